#pragma once
// How a form makes the control of each Kind. The standard kinds are built in; the
// owner-drawn kinds register their makers here, from their own headers, so that a window
// unit that includes a kind's header can use it in its tables:
//
//   inline const bool kExplorerButtonKind =
//       bw::RegisterControlKind(bw::Kind::ExplorerButton, [](bw::TWinControl& parent,
//           const bw::ControlDef& def) -> std::unique_ptr<bw::TControl> {
//           return std::make_unique<TLMDExplorerButton>(parent, def);
//       });
#include <memory>

#include "forms/definition.h"

namespace bw {

class TControl;
class TWinControl;

using ControlFactory = std::unique_ptr<TControl> (*)(TWinControl& parent, const ControlDef& def);

// Always returns true (for use as an initialiser). A later registration of the same kind
// replaces the earlier one.
bool RegisterControlKind(Kind kind, ControlFactory factory);
ControlFactory RegisteredControlKind(Kind kind);

}  // namespace bw
