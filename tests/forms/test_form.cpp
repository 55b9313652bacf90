#include "test_form.h"

namespace bwtest {

using namespace bw;

namespace {

std::unique_ptr<TControl> MakeProbe(TWinControl& parent, const ControlDef& def) {
    return std::make_unique<TProbe>(parent, def);
}

constexpr FontDef kBold11{L"MS Sans Serif", -11, true};
constexpr const wchar_t* kExtensions[] = {L"TXT", L"ALL", L"bmp", L"Dat", L"EXE"};
constexpr const wchar_t* kPlaces[] = {L"AppData", L"Control panels", L"Desktop", L"Drives"};
constexpr const wchar_t* kLines[] = {L"one", L"two", L"three"};
constexpr MenuItemDef kMenu[] = {
    {"", L""}, {"Item1", L"First"}, {"n1", L"-"}, {"Item2", L"Second"}};

constexpr FormDef kForm{.name = "TestForm",
                        .caption = L"  Test form",
                        .left = 120,
                        .top = 90,
                        .clientWidth = 400,
                        .clientHeight = 260,
                        .font = {L"MS Sans Serif", -11}};

constexpr ControlDef kControls[] = {
    {.name = "Strip",
     .kind = Kind::Panel,
     .left = 0,
     .top = 0,
     .width = 400,
     .height = 40,
     .align = alTop,
     .cursor = crHandPoint},
    {.name = "Ext",
     .kind = Kind::ComboBox,
     .parent = "Strip",
     .left = 2,
     .top = 10,
     .width = 80,
     .height = 21,
     .font = kBold11,
     .color = clInactiveBorder,
     .caption = L"File Ext",
     .hint = L"File Extensions",
     .showHint = true,
     .cursor = crHandPoint,
     .tabOrder = 0,
     .items = kExtensions,
     .sorted = true,
     .dropDownCount = 30},
    {.name = "Edit1",
     .kind = Kind::Edit,
     .parent = "Strip",
     .left = 220,
     .top = 10,
     .width = 60,
     .height = 21,
     .font = kBold11,
     .tabOrder = 2},
    {.name = "Nav",
     .kind = Kind::ComboBox,
     .parent = "Strip",
     .left = 90,
     .top = 10,
     .width = 120,
     .height = 21,
     .font = kBold11,
     .color = clSilver,
     .caption = L"  Navagation",
     .tabOrder = 1,
     .items = kPlaces,
     .dropDownCount = 15},
    {.name = "Host",
     .kind = Kind::Panel,
     .left = 10,
     .top = 50,
     .width = 250,
     .height = 60,
     .cursor = crHandPoint,
     .bevelOuter = bvLowered},
    {.name = "G1",
     .kind = Kind::Custom,
     .parent = "Host",
     .left = 10,
     .top = 10,
     .width = 60,
     .height = 30,
     .color = clRed,
     .create = MakeProbe},
    {.name = "G2",
     .kind = Kind::Custom,
     .parent = "Host",
     .left = 50,
     .top = 10,
     .width = 60,
     .height = 30,
     .color = clBlue,
     .cursor = crCross,
     .create = MakeProbe},
    {.name = "G3",
     .kind = Kind::Custom,
     .parent = "Host",
     .left = 90,
     .top = 10,
     .width = 40,
     .height = 30,
     .color = clYellow,
     .cursor = crNo,
     .enabled = false,
     .create = MakeProbe},
    {.name = "list1",
     .kind = Kind::ListBox,
     .left = 270,
     .top = 50,
     .width = 120,
     .height = 100,
     .font = {L"MS Sans Serif", -13, true},
     .color = clInfoBk,
     .items = kLines,
     .itemHeight = 16},
    {.name = "Label1",
     .kind = Kind::Label,
     .left = 10,
     .top = 120,
     .width = 66,
     .height = 16,
     .font = {L"MS Sans Serif", -13, true, clNavy},
     .color = clScrollBar,
     .caption = L"John 3:16"},
    {.name = "Label2",
     .kind = Kind::Label,
     .left = 10,
     .top = 140,
     .width = 200,
     .height = 60,
     .font = {L"MS Sans Serif", -16, true, clBlack},
     .caption = L"\r\nQuillmere\r\nA much longer line\r\n",
     .alignment = taCenter,
     .transparent = true},
    {.name = "st2",
     .kind = Kind::StatusBar,
     .left = 0,
     .top = 230,
     .width = 400,
     .height = 30,
     .align = alBottom,
     .font = kBold11,
     .cursor = crHandPoint},
    {.name = "PopupMenu1", .kind = Kind::PopupMenu, .menuItems = kMenu},
};

const EventDef<TTestForm> kEvents[] = {
    {"", Event::Create, &TTestForm::FormCreate},
    {"Ext", Event::Change, &TTestForm::ExtChange},
    {"Nav", Event::SelEndOk, &TTestForm::NavSelEndOk},
    {"Edit1", Event::DblClick, &TTestForm::Edit1DblClick},
    {"G1", Event::Click, &TTestForm::G1Click},
    {"G2", Event::Click, &TTestForm::G2Click},
    {"Host", Event::MouseMove, &TTestForm::Host1MouseMove},
    {"Item1", Event::Click, &TTestForm::Item1Click},
    {"Item2", Event::Click, &TTestForm::Item2Click},
};

constexpr FormDef kCentredForm{.name = "Centred",
                               .caption = L"Centred",
                               .left = 254,
                               .top = 234,
                               .position = poScreenCenter,
                               .clientWidth = 589,
                               .clientHeight = 226};
constexpr ControlDef kCentredControls[] = {
    {.name = "list1", .kind = Kind::ListBox, .left = 10, .top = 10, .width = 100, .height = 50},
};

bool MenuOpen() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

}  // namespace

void TProbe::Paint(HDC dc, const RECT& rect) {
    if (failPaints > 0) {
        --failPaints;
        throw Error(u"paint failed");
    }
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    paintedRect = rect;
    GetViewportOrgEx(dc, &paintOrigin);
    log.push_back(L"paint");
}

void TProbe::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    lastDown = {x, y};
    log.push_back(s & ssDouble ? L"double" : L"down");
    TGraphicControl::MouseDown(b, s, x, y);
}

void TProbe::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    log.push_back(L"up");
    TGraphicControl::MouseUp(b, s, x, y);
}

void TProbe::Click() {
    log.push_back(L"click");
    TGraphicControl::Click();
}

TTestForm::TTestForm() : TForm(kForm, kControls) {
    Bind(Strip, "Strip");
    Bind(Ext, "Ext");
    Bind(Nav, "Nav");
    Bind(Edit1, "Edit1");
    Bind(Host, "Host");
    Bind(G1, "G1");
    Bind(G2, "G2");
    Bind(G3, "G3");
    Bind(list1, "list1");
    Bind(Label1, "Label1");
    Bind(Label2, "Label2");
    Bind(st2, "st2");
    Bind(PopupMenu1, "PopupMenu1");
    BindEvents<TTestForm>(kEvents);
}

void TTestForm::FormCreate(TObject*) {
    createdWithControls = st2 != nullptr && Handle() != nullptr;
    events.push_back(L"create");
}

void TTestForm::ExtChange(TObject*) {
    changeTexts.push_back(Ext->Text());
    changeIndexes.push_back(Ext->ItemIndex());
}

void TTestForm::NavSelEndOk(TObject*) { selEndOkTexts.push_back(Nav->Text()); }

void TTestForm::Edit1DblClick(TObject*) { events.push_back(L"Edit1 dblclick"); }

void TTestForm::G1Click(TObject*) { events.push_back(L"G1 click"); }

void TTestForm::G2Click(TObject*) { events.push_back(L"G2 click"); }

void TTestForm::Host1MouseMove(TObject* Sender, TShiftState, int X, int Y) {
    events.push_back(L"Host move " + std::to_wstring(X) + L"," + std::to_wstring(Y) +
                     (Sender == Host ? L"" : L" wrong sender"));
}

void TTestForm::Item1Click(TObject*) {
    menuWasOpenInHandler = MenuOpen();
    events.push_back(L"Item1");
}

void TTestForm::Item2Click(TObject*) {
    menuWasOpenInHandler = MenuOpen();
    events.push_back(L"Item2");
}

TCentredForm::TCentredForm() : TForm(kCentredForm, kCentredControls) {}

std::unique_ptr<TTestForm> MakeTestForm() {
    auto form = std::make_unique<TTestForm>();
    form->AfterConstruction();
    return form;
}

}  // namespace bwtest
