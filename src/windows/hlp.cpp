// The Hints window's handlers.
#include "windows/hlp.h"

Thp* hp = nullptr;

Thp::Thp() : TForm(hlp::kForm, hlp::kControls) {}
