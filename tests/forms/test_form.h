#pragma once
// A small form defined as data, as the program's windows are, with a windowless probe
// control that records what the layer does to it.
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "forms/combobox.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "forms/status_bar.h"

namespace bwtest {

// Windowless, paints itself in its colour and logs its mouse events.
class TProbe : public bw::TGraphicControl {
public:
    TProbe(bw::TWinControl& parent, const bw::ControlDef& def) : TGraphicControl(parent, def) {}
    void Paint(HDC dc, const RECT& rect) override;
    void MouseDown(bw::TMouseButton b, bw::TShiftState s, int x, int y) override;
    void MouseUp(bw::TMouseButton b, bw::TShiftState s, int x, int y) override;
    void MouseEnter() override { log.push_back(L"enter"); }
    void MouseLeave() override { log.push_back(L"leave"); }
    void Click() override;

    std::vector<std::wstring> log;
    int failPaints = 0;  // how many of the next paints fail
    POINT lastDown{-1, -1};
    RECT paintedRect{};
    POINT paintOrigin{-1, -1};
};

class TTestForm : public bw::TForm {
public:
    TTestForm();

    bw::TPanel* Strip = nullptr;
    bw::TPTCombobox* Ext = nullptr;
    bw::TPTCombobox* Nav = nullptr;
    bw::TEdit* Edit1 = nullptr;
    bw::TPanel* Host = nullptr;
    TProbe* G1 = nullptr;
    TProbe* G2 = nullptr;
    TProbe* G3 = nullptr;
    bw::TListBox* list1 = nullptr;
    bw::TLabel* Label1 = nullptr;
    bw::TLabel* Label2 = nullptr;
    bw::TStatusBar* st2 = nullptr;
    bw::TPopupMenu* PopupMenu1 = nullptr;

    void FormCreate(bw::TObject* Sender);
    void ExtChange(bw::TObject* Sender);
    void NavSelEndOk(bw::TObject* Sender);
    void Edit1DblClick(bw::TObject* Sender);
    void G1Click(bw::TObject* Sender);
    void G2Click(bw::TObject* Sender);
    void Host1MouseMove(bw::TObject* Sender, bw::TShiftState Shift, int X, int Y);
    void Item1Click(bw::TObject* Sender);
    void Item2Click(bw::TObject* Sender);

    // What the handlers saw.
    std::vector<std::wstring> events;
    int createdWithControls = -1;  // FormCreate: whether the controls were bound then
    std::vector<std::wstring> changeTexts;
    std::vector<int> changeIndexes;
    std::vector<std::wstring> selEndOkTexts;
    int menuWasOpenInHandler = -1;
};

// A definition whose form is centred on first show, to test placement.
class TCentredForm : public bw::TForm {
public:
    TCentredForm();
};

std::unique_ptr<TTestForm> MakeTestForm();

}  // namespace bwtest
