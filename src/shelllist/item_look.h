#pragma once
// What a row shows: display name, icon, overlay and dimming, and the details columns.
// All of it is fetched for the rows actually drawn and cached on the item.
#include <windows.h>

#include <shlobj.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/item_model.h"
#include "shelllist/wine_display_names.h"

namespace bw {

struct ColumnSpec {
    enum Kind { Name, Size, Type, Modified, Shell };
    Kind kind = Name;
    std::wstring title;
    int width = 100;
    int format = LVCFMT_LEFT;
    int shellColumn = 0;  // the folder's column number: what CompareIDs sorts by
};

class ItemLook {
public:
    // The folder whose items are shown; `hasPath` when it is a file-system folder, which
    // gets the list's own four columns.
    void SetFolder(const ComPtr<IShellFolder>& folder, bool hasPath, HWND measureWith);
    const std::vector<ColumnSpec>& Columns() const { return columns_; }

    const std::wstring& DisplayName(ShellItem& item) const;
    int Icon(ShellItem& item) const;
    // Overlay (share, shortcut) and the dimmed look of ghosted items, as ListView states.
    static UINT State(const ShellItem& item);
    const std::wstring& Cell(ShellItem& item, int column) const;
    // The Type column's text, shared by all items of one type and not kept on the item;
    // `key` is the item's key.
    static const std::wstring& TypeText(const ShellItem& item, const std::wstring& key);
    // The item's key (its parsing name), asked of the folder.
    std::wstring Key(const ShellItem& item) const;

    // A width the user gave one of the list's own columns: it stays for the rest of the run.
    void RememberOwnWidth(ColumnSpec::Kind kind, int width);

private:
    std::wstring OwnCell(const ShellItem& item, ColumnSpec::Kind kind) const;
    // A column's title (item null) or an item's cell, from IShellFolder2 or, where the
    // folder has none, its view's IShellDetails.
    HRESULT DetailsOf(PCUITEMID_CHILD item, UINT column, SHELLDETAILS& described) const;

    ComPtr<IShellFolder> folder_;
    ComPtr<IShellFolder2> folder2_;
    ComPtr<IShellDetails> details_;
    std::vector<ColumnSpec> columns_;
    std::array<int, 4> remembered_{};  // Name, Size, Type, Modified; 0 when not set
    mutable std::optional<WineDisplayNames> wineNames_;  // under Wine, for Wine's folders
};

// The extension of a file name (from its last dot, as PathFindExtension finds it) in lower
// case, into `extension`, whose room is used again: what types and their icons are known by.
void LowerExtension(const std::wstring& name, std::wstring& extension);

// The image lists the rows' icons index (shared, never destroyed): the system image lists
// with the share and shortcut overlays; under Wine, lists made as Wine makes its own
// (wine_icon_lists.h).
HIMAGELIST RowImageList(bool large);

}  // namespace bw
