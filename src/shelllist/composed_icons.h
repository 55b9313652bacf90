#pragma once
// Icons composed by an image list, kept for the next paint.
//
// With a solid background ImageList_DrawEx composes the icon in a bitmap of its own and
// copies it over the target: what it draws depends on its arguments alone, so each icon
// is drawn once into a strip and copied from there. Under Wine each such compose makes two
// DCs and maps two DIB sections.
#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace bw {

class ComposedIcons {
public:
    struct Key {
        int image;
        UINT style;
        COLORREF foreground, background, highlight;
        bool operator==(const Key&) const = default;
    };

    ComposedIcons() = default;
    ~ComposedIcons();
    ComposedIcons(const ComposedIcons&) = delete;
    ComposedIcons& operator=(const ComposedIcons&) = delete;

    // The image list and icon size of the paint under way; the kept icons are let go when
    // either changes. False when the list has no icons of a size to keep.
    bool Use(HIMAGELIST images);
    SIZE Size() const { return size_; }
    // The icon as ImageList_DrawEx draws it with these arguments, at `at`.
    bool Copy(HDC target, POINT at, const Key& key);
    void Forget();

private:
    HIMAGELIST images_ = nullptr;
    SIZE size_{};
    // One icon above the next in one 32-bit bitmap, so that each takes pages of its own.
    HDC dc_ = nullptr;
    HBITMAP strip_ = nullptr;
    HGDIOBJ stripOld_ = nullptr;
    std::vector<Key> keys_;
};

// Whether the paint goes into a 32-bit DIB, where a copy from the strip is exactly the
// image list's own drawing.
bool DrawsIntoDib32(HDC dc);

// The list view's arguments for a row's icon (LISTVIEW_DrawItemPart): selected or cut rows
// of a focused list are blended, a cut row's icon drawn over white.
ComposedIcons::Key RowIconKey(int image, UINT state, bool selected, bool listFocused,
                              COLORREF listBackground);

}  // namespace bw
