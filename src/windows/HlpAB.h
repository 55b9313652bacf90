#pragma once
// The About window: the verse panel with a cross drawn over its left end, the reference
// label and the maker's name and contact lines. It has no handlers; created hidden, the
// browser window's vertical label shows it, and its close button only hides it.
#include <span>

#include "forms/definition.h"
#include "forms/draw/fill.h"
#include "forms/form.h"
#include "forms/label.h"

class Thab : public bw::TForm {
public:
    Thab();

    bw::TLabel* Label1 = nullptr;
    bw::TLabel* Label2 = nullptr;
    bw::TLMDFill* LMDFill1 = nullptr;
    bw::TLMDFill* LMDFill2 = nullptr;
    bw::TLMDFill* LMDFill3 = nullptr;
};

extern Thab* hab;

namespace HlpAB {
extern const bw::FormDef kForm;
extern const std::span<const bw::ControlDef> kControls;
}  // namespace HlpAB
