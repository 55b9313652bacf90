// The Hints window's definition: form, controls and event bindings.
#include "windows/hlp.h"

namespace hlp {

using namespace bw;

const FormDef kForm{.name = "hp",
                    .caption = L"      Binwise operating hints",
                    .left = 254,
                    .top = 234,
                    .position = poScreenCenter,
                    .clientWidth = 589,
                    .clientHeight = 226,
                    .font = {L"MS Sans Serif", -11}};

const std::span<const ControlDef> kControls{};

}  // namespace hlp
