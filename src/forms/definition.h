#pragma once
// A window's layout as data: the form (FormDef), its controls in creation order
// (ControlDef) and its event bindings (EventDef). Values are design pixels at 96 ppi with
// a form font 13 pixels high; TForm scales them. A window unit keeps its tables beside
// its handlers and hands them to TForm, for example:
//
//   constexpr FormDef kForm{.name = "hab", .caption = L"About", .left = 295, .top = 240,
//                           .clientWidth = 457, .clientHeight = 313,
//                           .font = {L"MS Sans Serif", -11}};
//   constexpr const wchar_t* kTopics[] = {L"First", L"Second"};
//   constexpr ControlDef kControls[] = {
//       {.name = "Panel1", .kind = Kind::Panel, .left = 152, .top = 12, .width = 408,
//        .height = 38, .font = {L"MS Sans Serif", -13, true, clYellow}, .color = clRed,
//        .bevelInner = bvLowered, .bevelOuter = bvLowered, .bevelWidth = 2},
//       {.name = "list1", .kind = Kind::ListBox, .parent = "Panel1", .left = 2, .top = 2,
//        .width = 100, .height = 30, .items = kTopics},
//   };
//   const EventDef<Thp> kEvents[] = {{"", Event::Create, &Thp::FormCreate},
//                                    {"list1", Event::Click, &Thp::list1Click}};
//
// Fields a kind does not use are ignored. Texts are literals: the tables only point at
// them.
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "forms/types.h"

namespace bw {

class TObject;
class TControl;
class TWinControl;

// A font as a definition gives it. No face: the form's default font.
struct FontDef {
    const wchar_t* face = nullptr;
    int height = 0;  // negative: the character height in pixels
    bool bold = false;
    TColor color = clDefault;  // clDefault: the window-text colour
};

struct FormDef {
    std::string_view name{};
    const wchar_t* caption = L"";
    int left = 0, top = 0;
    // poScreenCenter: centred on the screen when first shown (left and top unused).
    TPosition position = poDesigned;
    int clientWidth = 0, clientHeight = 0;
    // The border is always a fixed dialog frame with a close button and system menu.
    FontDef font{L"MS Sans Serif", -11};
    TColor color = clBtnFace;
};

enum class Kind {
    // Standard controls.
    Edit,       // TEdit
    ListBox,    // TListBox
    Panel,      // TPanel
    Label,      // TLabel (windowless)
    StatusBar,  // TStatusBar
    ComboBox,   // TPTCombobox
    PopupMenu,  // TPopupMenu with its menuItems
    // Owner-drawn controls.
    ExplorerButton,  // TLMDExplorerButton (windowless)
    ShapeLabel,      // TLMDShapeLabel (windowless)
    Group,           // TPTGroup (windowed strip, takes no focus itself)
    SpeedButton,     // TLMDSpeedButton (windowless)
    Fill,            // TLMDFill (windowless)
    // Made by the definition's own factory (ControlDef::create).
    Custom,
};

// One item of a pop-up menu. Caption "-" is a separator; an empty name is allowed.
struct MenuItemDef {
    std::string_view name{};
    const wchar_t* caption = L"";
};

// How a caption is drawn by the owner-drawn kinds.
enum TTextEffect {
    teNone,
    teShadow,  // first in the shadow colour `textDepth` right and down, then in place
    teRaised,  // shadow colour `textDepth` right and down, highlight in place, then the
               // font colour 1 right and down
};

// How TLMDFill fills its inside.
enum TFillStyle {
    fsNone,              // not painted: what lies under shows through
    fsEllipseGradient,   // ellipses from gradientFrom (centre) to gradientTo (edge)
    fsVerticalGradient,  // bands from gradientFrom (top) to gradientTo (bottom)
};

struct ControlDef;
// Makes a Kind::Custom control. The control takes its bounds and the rest from `def`
// (its TControl base does) and joins `parent`; the form owns what it returns.
using CustomFactory = std::unique_ptr<TControl> (*)(TWinControl& parent, const ControlDef& def);

struct ControlDef {
    std::string_view name{};
    Kind kind = Kind::Panel;
    std::string_view parent{};  // empty: the form itself
    int left = 0, top = 0, width = 0, height = 0;
    TAlign align = alNone;
    FontDef font{};
    TColor color = clDefault;      // background; clDefault: the kind's default
    const wchar_t* caption = L"";  // caption, or the initial text of an edit field
    const wchar_t* hint = L"";
    bool showHint = false;
    TCursor cursor = crDefault;
    bool enabled = true;
    bool visible = true;
    int tabOrder = -1;              // -1: after the windowed controls created before it
    std::optional<bool> tabStop{};  // unset: the kind's default

    // Lists.
    std::span<const wchar_t* const> items{};
    bool sorted = false;  // without regard to case
    int dropDownCount = 8;
    std::span<const MenuItemDef> menuItems{};

    // Captions and glyphs.
    std::optional<TAlignment> alignment{};  // unset: the kind's default
    bool autoSize = true;                   // labels
    bool wordWrap = false;
    bool transparent = false;
    int glyph = 0;  // bitmap resource id
    int glyphImages = 1;
    TButtonLayout layout = blGlyphTop;
    int spacing = 0;      // pixels between glyph and caption
    int charSpacing = 0;  // extra pixels between caption characters (may be negative)
    TTextEffect textEffect = teNone;
    int textDepth = 1;
    int angle = 0;                 // caption rotation, degrees counter-clockwise
    std::string_view popupMenu{};  // drop-down menu of a speed button

    // Frames and fills.
    TBevelCut bevelInner = bvNone;
    TBevelCut bevelOuter = bvRaised;
    int bevelWidth = 1;
    int borderWidth = 0;
    int itemHeight = 0;  // list box line height; 0: from the font
    TFillStyle fill = fsNone;
    TColor gradientFrom = clMaroon;
    TColor gradientTo = clBlack;
    int gradientSteps = 16;
    int shadowDepth = 0;    // shape label: offset of its solid shadow
    int rimWidth = 0;       // shape label: width of its inset rim
    int cornerPercent = 0;  // shape label: corner ellipse, per cent of the shorter side

    CustomFactory create = nullptr;  // Kind::Custom
};

enum class Event {
    Create,  // the form's OnCreate (control name empty)
    Click,   // controls and menu items
    DblClick,
    Change,
    SelEndOk,
    MouseMove,
};

template <class F>
using NotifyHandler = void (F::*)(TObject* Sender);
template <class F>
using MouseMoveHandler = void (F::*)(TObject* Sender, TShiftState Shift, int X, int Y);

// Binds an event of a named control (or of the form, name empty) to a method of the
// form class F.
template <class F>
struct EventDef {
    std::string_view control{};
    Event event;
    std::variant<NotifyHandler<F>, MouseMoveHandler<F>> handler;
};

}  // namespace bw
