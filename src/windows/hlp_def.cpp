// The Hints window's definition: form, controls, topic menu and event bindings.
#include <iterator>

#include "core/picture_ids.h"
#include "windows/hlp.h"

namespace hlp {

using namespace bw;

namespace {

// The stored position 254, 234 gives way to centring on the first showing.
constexpr FormDef kHintsForm{.name = "hp",
                             .caption = L"      Binwise operating hints",
                             .left = 254,
                             .top = 234,
                             .position = poScreenCenter,
                             .clientWidth = 589,
                             .clientHeight = 226,
                             .font = {L"MS Sans Serif", -11}};

constexpr MenuItemDef kTopicMenu[] = {
    {"", L""},  // a blank first item that does nothing
    {"About1", L"About"},
    {"Contextmenus1", L"Context menus"},
    {"Editkeys1", L"Edit keys"},
    {"Fileextensions1", L"File extensions"},
    {"Navagation1", L"Navagation"},
    {"n1", L"-"},
    {"Recycle1", L"Recycle"},
    {"Openbin1", L"Open bin"},
    {"Emptybin1", L"Empty bin"},
    {"N2", L"-"},
    {"Otherfunctions1", L"Other functions"},
    {"N3", L"-"},
    {"Exithints1", L"Exit hints"},
};
static_assert(std::size(kTopicMenu) == 14);

constexpr ControlDef kHintsControls[] = {
    {.name = "LMDSpeedButton1",
     .kind = Kind::SpeedButton,
     .left = 12,
     .top = 12,
     .width = 105,
     .height = 32,
     .font = {L"MS Sans Serif", -16, true},
     .caption = L"Hints",
     .glyph = IDP_HINTS,
     .glyphImages = 2,
     .layout = blGlyphLeft,
     .spacing = 2,
     .textEffect = teShadow,
     .textDepth = 1,
     .popupMenu = "PopupMenu1",
     .bevelOuter = bvRaised},
    // A frame around the banner and the list; its caption lies under them.
    {.name = "Panel2",
     .kind = Kind::Panel,
     .left = 134,
     .top = 4,
     .width = 443,
     .height = 209,
     .caption = L"Panel2",
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered},
    {.name = "list1",
     .kind = Kind::ListBox,
     .left = 152,
     .top = 51,
     .width = 408,
     .height = 151,
     .font = {L"MS Sans Serif", -13, true},
     .color = clInfoBk,
     .itemHeight = 16},
    {.name = "Panel1",
     .kind = Kind::Panel,
     .left = 152,
     .top = 12,
     .width = 408,
     .height = 38,
     .font = {L"MS Sans Serif", -13, true, clYellow},
     .color = clRed,
     .alignment = taCenter,
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered,
     .bevelWidth = 2,
     .borderWidth = 1},
    {.name = "PopupMenu1", .kind = Kind::PopupMenu, .menuItems = kTopicMenu},
};

const EventDef<Thp> kHintsEvents[] = {
    {"About1", Event::Click, &Thp::About1Click},
    {"Contextmenus1", Event::Click, &Thp::Contextmenus1Click},
    {"Editkeys1", Event::Click, &Thp::Editkeys1Click},
    {"Fileextensions1", Event::Click, &Thp::Fileextensions1Click},
    {"Navagation1", Event::Click, &Thp::Navagation1Click},
    {"Recycle1", Event::Click, &Thp::Recycle1Click},
    {"Openbin1", Event::Click, &Thp::Openbin1Click},
    {"Emptybin1", Event::Click, &Thp::Emptybin1Click},
    {"Otherfunctions1", Event::Click, &Thp::Otherfunctions1Click},
    {"Exithints1", Event::Click, &Thp::Exithints1Click},
};

}  // namespace

const FormDef kForm = kHintsForm;
const std::span<const ControlDef> kControls = kHintsControls;
const std::span<const EventDef<Thp>> kEvents = kHintsEvents;

}  // namespace hlp
