#pragma once
// TForm: a top-level window built from a window definition (definition.h). A window unit
// derives its class from TForm, passes its tables to the constructor, which creates the
// window and every control in order, then binds its named members and its handlers in
// its own constructor body; FormCreate runs after that, from AfterConstruction (which
// Application.CreateForm calls):
//
//   class Thp : public bw::TForm {
//   public:
//       Thp();
//       bw::TPanel* Panel1 = nullptr;
//       bw::TListBox* list1 = nullptr;
//       void FormCreate(bw::TObject* Sender);
//       void About1Click(bw::TObject* Sender);
//   };
//
//   Thp::Thp() : TForm(kForm, kControls) {
//       Bind(Panel1, "Panel1");
//       Bind(list1, "list1");
//       BindEvents<Thp>(kEvents);
//   }
//
//   Application.CreateForm(hp);  // created hidden; hp->Show() shows it
//
// Scaling: fonts by the screen's pixels per inch over 96; positions and sizes by the text
// height of the form's font over 13 (so at 96 ppi with "MS Sans Serif" -11 nothing
// changes).
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/definition.h"

namespace bw {

class TForm : public TWinControl {
public:
    TForm(const FormDef& def, std::span<const ControlDef> controls);
    ~TForm() override;

    // The component of that name, of type T; throws std::logic_error when there is none
    // (a fault of the tables, not of the user).
    template <class T>
    T& Find(std::string_view name) const {
        T* found = dynamic_cast<T*>(FindComponent(name));
        if (!found) throw std::logic_error("no component " + std::string(name) + " of that type");
        return *found;
    }
    template <class T>
    void Bind(T*& member, std::string_view name) const {
        member = &Find<T>(name);
    }
    TComponent* FindComponent(std::string_view name) const;

    // Connects each binding's control event to the method of this form (an F).
    template <class F>
    void BindEvents(std::span<const EventDef<F>> events);

    // Runs OnCreate once (inside bw::Guarded). Application.CreateForm calls it after the
    // derived constructor has bound its members.
    void AfterConstruction();

    // Shows the form, not modally; a shown form is brought to the front. The first show
    // places a centred form and puts the focus on the first control in tab order (an edit
    // field with its text selected). A hidden form keeps its position.
    void Show();
    void Hide();
    // The main form's Close ends the application; any other form's hides it.
    void Close();
    bool Showing() const;
    // Whether the form is the active window now.
    bool Active() const { return active_; }

    const TFont& DefaultFont() const { return defaultFont_; }
    // Design pixels to screen pixels, and a design font height to a screen one.
    int Scale(int designPixels) const;
    int ScaleFontHeight(int designHeight) const;
    TFont MakeFont(const FontDef& def) const;  // no face: the default font (its colour
                                               // replaced when def.color is given)

    // Moves the focus to the next (or previous) control in tab order, as Tab does.
    void SelectNext(bool forward);
    // The windowed controls Tab visits, in order.
    std::vector<TWinControl*> TabSequence() const;
    TWinControl* ActiveControl() const;

    // The tooltip window of this form, or nullptr until it is made: when `create`, or
    // when the pointer first moves over the form. Until then the controls whose hints
    // show only say so; they are its tools from the moment it is made.
    HWND Tooltip(bool create = true);
    // A control's hint is to show once the tooltip is made.
    void HintWanted() { hintWanted_ = true; }
    bool HintsWaiting() const { return hintWanted_ && !tooltip_; }
    // The pointer moved over this form (`move` is its message): a tooltip wanted is made
    // now, and told of this move so that its pause starts here.
    void PointerMoved(const MSG& move);

    TNotifyEvent OnCreate;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls(std::span<const ControlDef> controls);
    void Register(TComponent& component);
    void BindEvent(std::string_view control, Event event, TNotifyEvent notify,
                   TMouseMoveEvent mouseMove);

    FormDef def_;
    TFont defaultFont_;
    int ppi_ = 96;
    int textHeight_ = 13;
    bool created_ = false;
    bool shownOnce_ = false;
    bool active_ = false;
    HWND lastFocus_ = nullptr;
    HWND tooltip_ = nullptr;
    bool hintWanted_ = false;
    std::vector<std::unique_ptr<TComponent>> owned_;  // in creation order
    std::map<std::string, TComponent*, std::less<>> names_;
};

template <class F>
void TForm::BindEvents(std::span<const EventDef<F>> events) {
    F* self = static_cast<F*>(this);
    for (const EventDef<F>& e : events) {
        if (auto notify = std::get_if<NotifyHandler<F>>(&e.handler)) {
            auto method = *notify;
            BindEvent(
                e.control, e.event, [self, method](TObject* s) { (self->*method)(s); }, nullptr);
        } else {
            auto method = std::get<MouseMoveHandler<F>>(e.handler);
            BindEvent(e.control, e.event, nullptr,
                      [self, method](TObject* s, TShiftState shift, int x, int y) {
                          (self->*method)(s, shift, x, y);
                      });
        }
    }
}

}  // namespace bw
