#pragma once
// The browser window: the shell list view under the toolbar strip (navigation box,
// extension boxes, command buttons), the vertical label on the left and the status bar.
// The layout is data (BW32_def.cpp); the handlers (BW32.cpp) only call the list's
// operations and set the controls' properties.
#include <span>

#include "forms/combobox.h"
#include "forms/definition.h"
#include "forms/draw/explorer_button.h"
#include "forms/draw/group.h"
#include "forms/draw/shape_label.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/status_bar.h"

namespace bw {
class TPTShellList;
}

class TBW1 : public bw::TForm {
public:
    TBW1();

    bw::TLMDShapeLabel* shape1 = nullptr;
    bw::TPTGroup* PTGroup1 = nullptr;
    bw::TLMDExplorerButton* UPOne = nullptr;
    bw::TLMDExplorerButton* NewFolder = nullptr;
    bw::TLMDExplorerButton* RecOpen = nullptr;
    bw::TLMDExplorerButton* RecEmpty = nullptr;
    bw::TLMDExplorerButton* licons = nullptr;
    bw::TLMDExplorerButton* sicon = nullptr;
    bw::TLMDExplorerButton* list = nullptr;
    bw::TLMDExplorerButton* details = nullptr;
    bw::TLMDExplorerButton* hlpbutn = nullptr;
    bw::TPTCombobox* PTCombobox1 = nullptr;
    bw::TPTCombobox* ch2 = nullptr;
    bw::TEdit* Edit1 = nullptr;
    bw::TPTShellList* PTShellList1 = nullptr;
    bw::TStatusBar* st2 = nullptr;

    void FormCreate(bw::TObject* Sender);
    void ch2SelEndOk(bw::TObject* Sender);
    void PTCombobox1Change(bw::TObject* Sender);
    void Edit1DblClick(bw::TObject* Sender);
    void UPOneClick(bw::TObject* Sender);
    void NewFolderClick(bw::TObject* Sender);
    void PTShellList1DblClick(bw::TObject* Sender);
    void liconsClick(bw::TObject* Sender);
    void siconClick(bw::TObject* Sender);
    void listClick(bw::TObject* Sender);
    void detailsClick(bw::TObject* Sender);
    void RecOpenClick(bw::TObject* Sender);
    void RecEmptyClick(bw::TObject* Sender);
    void PTShellList1MouseMove(bw::TObject* Sender, bw::TShiftState Shift, int X, int Y);
    void hlpbutnClick(bw::TObject* Sender);
    void shape1Click(bw::TObject* Sender);
};

extern TBW1* BW1;

namespace BW32 {
extern const bw::FormDef kForm;
extern const std::span<const bw::ControlDef> kControls;
extern const std::span<const bw::EventDef<TBW1>> kEvents;
}  // namespace BW32
