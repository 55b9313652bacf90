// The About window: only its controls, bound by name.
#include "windows/HlpAB.h"

Thab* hab = nullptr;

Thab::Thab() : TForm(HlpAB::kForm, HlpAB::kControls) {
    Bind(Label1, "Label1");
    Bind(Label2, "Label2");
    Bind(LMDFill1, "LMDFill1");
    Bind(LMDFill2, "LMDFill2");
    Bind(LMDFill3, "LMDFill3");
}
