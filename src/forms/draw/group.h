#pragma once
// TPTGroup: the toolbar strip, a windowed frame panel that holds buttons and boxes. Its
// etched frame lies in a 2-pixel border outside its client area, so its children's
// positions count from inside the frame. It takes no focus itself.
#include <memory>

#include "forms/control.h"
#include "forms/control_kinds.h"

namespace bw {

// Settings taken from the definition: color (the face), cursor, align.
class TPTGroup : public TWinControl {
public:
    static constexpr int kBorder = 2;

    TPTGroup(TWinControl& parent, const ControlDef& def);

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintFrame();
};

inline const bool kGroupKind = RegisterControlKind(
    Kind::Group, [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TPTGroup>(parent, def);
    });

}  // namespace bw
