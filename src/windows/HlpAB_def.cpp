// The About window's definition: form and controls. All the controls are windowless and
// drawn in this order, so the fills lie over the labels: LMDFill1 paints only its edge
// and caption, and Label1 shows through its inside.
#include "windows/HlpAB.h"

namespace HlpAB {

using namespace bw;

namespace {

constexpr FormDef kAboutForm{.name = "hab",
                             .caption = L"      About Quillmere",
                             .left = 295,
                             .top = 240,
                             .clientWidth = 457,
                             .clientHeight = 313,
                             .font = {L"MS Sans Serif", -11}};

constexpr ControlDef kAboutControls[] = {
    {.name = "Label1",
     .kind = Kind::Label,
     .left = 348,
     .top = 138,
     .width = 66,
     .height = 16,
     .font = {L"MS Sans Serif", -13, true, clNavy},
     .color = clScrollBar,
     .caption = L"John 3:16"},
    {.name = "Label2",
     .kind = Kind::Label,
     .left = 112,
     .top = 179,
     .width = 274,
     .height = 140,
     .font = {L"MS Sans Serif", -16, true, clBlack},
     .caption = L"\r\n"
                L"Quillmere\r\n"
                L"Box 316, 14 Lantern Row\r\n"
                L"Harbourne, ME 04101\r\n"
                L"U.S.A.\r\n"
                L"  E-Mail: quillmere@example.com  \r\n",
     .alignment = taCenter,
     .transparent = true},
    // A 2-pixel sunken edge (two nested 1-pixel lowered frames) and nothing inside.
    {.name = "LMDFill1",
     .kind = Kind::Fill,
     .left = 20,
     .top = 28,
     .width = 429,
     .height = 163,
     .font = {L"MS Sans Serif", -24, true, clRed},
     .caption = L"        For God so loved the world    that He gave His only Son.",
     .alignment = taCenter,
     .wordWrap = true,
     .textEffect = teRaised,
     .textDepth = 2,
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered,
     .bevelWidth = 1,
     .fill = fsNone},
    // The cross: a tall bar and a short wide one near its top.
    {.name = "LMDFill2",
     .kind = Kind::Fill,
     .left = 37,
     .top = 7,
     .width = 31,
     .height = 289,
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered,
     .bevelWidth = 1,
     .fill = fsEllipseGradient,
     .gradientFrom = clMaroon,
     .gradientTo = clBlack,
     .gradientSteps = 16},
    {.name = "LMDFill3",
     .kind = Kind::Fill,
     .left = 6,
     .top = 41,
     .width = 100,
     .height = 24,
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered,
     .bevelWidth = 1,
     .fill = fsVerticalGradient,
     .gradientFrom = clMaroon,
     .gradientTo = clBlack,
     .gradientSteps = 16},
};

}  // namespace

const FormDef kForm = kAboutForm;
const std::span<const ControlDef> kControls = kAboutControls;

}  // namespace HlpAB
