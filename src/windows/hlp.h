#pragma once
// The Hints window: a drop-down menu of topics; the chosen topic's title in the red
// banner and its lines in the list below.
#include <span>

#include "forms/form.h"

class Thp : public bw::TForm {
public:
    Thp();
};

extern Thp* hp;

namespace hlp {
extern const bw::FormDef kForm;
extern const std::span<const bw::ControlDef> kControls;
}  // namespace hlp
