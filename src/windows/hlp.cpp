// The Hints window's handlers: each topic item shows its topic; "Exit hints" hides the
// window.
#include "windows/hlp.h"

Thp* hp = nullptr;

Thp::Thp() : TForm(hlp::kForm, hlp::kControls) {
    Bind(LMDSpeedButton1, "LMDSpeedButton1");
    Bind(Panel2, "Panel2");
    Bind(list1, "list1");
    Bind(Panel1, "Panel1");
    Bind(PopupMenu1, "PopupMenu1");
    BindEvents<Thp>(hlp::kEvents);
}

void Thp::ShowTopic(const hlp::Topic& topic) {
    Panel1->SetCaption(topic.title);
    list1->Items.Clear();
    list1->Items.Add(L"");
    for (const wchar_t* line : topic.lines) list1->Items.Add(line);
}

void Thp::About1Click(bw::TObject*) { ShowTopic(hlp::kAbout); }
void Thp::Contextmenus1Click(bw::TObject*) { ShowTopic(hlp::kContextMenus); }
void Thp::Editkeys1Click(bw::TObject*) { ShowTopic(hlp::kEditKeys); }
void Thp::Fileextensions1Click(bw::TObject*) { ShowTopic(hlp::kFileExtensions); }
void Thp::Navagation1Click(bw::TObject*) { ShowTopic(hlp::kNavagation); }
void Thp::Recycle1Click(bw::TObject*) { ShowTopic(hlp::kRecycle); }
void Thp::Openbin1Click(bw::TObject*) { ShowTopic(hlp::kOpenBin); }
void Thp::Emptybin1Click(bw::TObject*) { ShowTopic(hlp::kEmptyBin); }
void Thp::Otherfunctions1Click(bw::TObject*) { ShowTopic(hlp::kOtherFunctions); }
void Thp::Exithints1Click(bw::TObject*) { Close(); }
