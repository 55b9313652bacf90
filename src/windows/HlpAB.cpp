// The About window.
#include "windows/HlpAB.h"

Thab* hab = nullptr;

Thab::Thab() : TForm(HlpAB::kForm, HlpAB::kControls) {}
