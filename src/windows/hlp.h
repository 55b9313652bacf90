#pragma once
// The Hints window: a drop-down menu of topics; the chosen topic's title in the red
// banner and its lines in the list below. Created hidden; the browser window's Hints
// button shows it, and closing it only hides it, so it keeps the last topic.
#include <span>

#include "forms/definition.h"
#include "forms/draw/speed_button.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"

namespace hlp {

// A topic: the banner's title and the list's lines below the empty first one.
struct Topic {
    const wchar_t* title;
    std::span<const wchar_t* const> lines;
};

extern const Topic kAbout, kEditKeys, kContextMenus, kFileExtensions, kNavagation, kRecycle,
    kOpenBin, kEmptyBin, kOtherFunctions;

}  // namespace hlp

class Thp : public bw::TForm {
public:
    Thp();

    bw::TLMDSpeedButton* LMDSpeedButton1 = nullptr;
    bw::TPanel* Panel2 = nullptr;
    bw::TListBox* list1 = nullptr;
    bw::TPanel* Panel1 = nullptr;
    bw::TPopupMenu* PopupMenu1 = nullptr;

    void About1Click(bw::TObject* Sender);
    void Contextmenus1Click(bw::TObject* Sender);
    void Editkeys1Click(bw::TObject* Sender);
    void Fileextensions1Click(bw::TObject* Sender);
    void Navagation1Click(bw::TObject* Sender);
    void Recycle1Click(bw::TObject* Sender);
    void Openbin1Click(bw::TObject* Sender);
    void Emptybin1Click(bw::TObject* Sender);
    void Otherfunctions1Click(bw::TObject* Sender);
    void Exithints1Click(bw::TObject* Sender);

private:
    void ShowTopic(const hlp::Topic& topic);
};

extern Thp* hp;

namespace hlp {
extern const bw::FormDef kForm;
extern const std::span<const bw::ControlDef> kControls;
extern const std::span<const bw::EventDef<Thp>> kEvents;
}  // namespace hlp
