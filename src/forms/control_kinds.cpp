#include "forms/control_kinds.h"

#include <array>

#include "forms/combobox.h"
#include "forms/edit.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/panel.h"
#include "forms/status_bar.h"

namespace bw {
namespace {

template <class T>
std::unique_ptr<TControl> Make(TWinControl& parent, const ControlDef& def) {
    return std::make_unique<T>(parent, def);
}

constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Custom) + 1;

// Filled before main (the owner-drawn kinds register from their headers' initialisers),
// so it must be ready before any of them: a function-local static is.
std::array<ControlFactory, kKinds>& Factories() {
    static std::array<ControlFactory, kKinds> factories = [] {
        std::array<ControlFactory, kKinds> f{};
        f[static_cast<std::size_t>(Kind::Edit)] = &Make<TEdit>;
        f[static_cast<std::size_t>(Kind::ListBox)] = &Make<TListBox>;
        f[static_cast<std::size_t>(Kind::Panel)] = &Make<TPanel>;
        f[static_cast<std::size_t>(Kind::Label)] = &Make<TLabel>;
        f[static_cast<std::size_t>(Kind::StatusBar)] = &Make<TStatusBar>;
        f[static_cast<std::size_t>(Kind::ComboBox)] = &Make<TPTCombobox>;
        return f;
    }();
    return factories;
}

}  // namespace

bool RegisterControlKind(Kind kind, ControlFactory factory) {
    Factories()[static_cast<std::size_t>(kind)] = factory;
    return true;
}

ControlFactory RegisteredControlKind(Kind kind) {
    return Factories()[static_cast<std::size_t>(kind)];
}

}  // namespace bw
