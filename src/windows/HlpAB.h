#pragma once
// The About window: the verse panel with its cross, the reference label and the maker's
// name and contact lines. It has no handlers.
#include <span>

#include "forms/form.h"

class Thab : public bw::TForm {
public:
    Thab();
};

extern Thab* hab;

namespace HlpAB {
extern const bw::FormDef kForm;
extern const std::span<const bw::ControlDef> kControls;
}  // namespace HlpAB
