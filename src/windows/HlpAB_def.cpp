// The About window's definition: form and controls.
#include "windows/HlpAB.h"

namespace HlpAB {

using namespace bw;

const FormDef kForm{.name = "hab",
                    .caption = L"      About Quillmere",
                    .left = 295,
                    .top = 240,
                    .clientWidth = 457,
                    .clientHeight = 313,
                    .font = {L"MS Sans Serif", -11}};

const std::span<const ControlDef> kControls{};

}  // namespace HlpAB
