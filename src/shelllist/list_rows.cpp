#include "shelllist/list_rows.h"

#include <string>

namespace bw {

namespace {

// `scratch` holds a text that is not kept on the item.
const std::wstring& RowText(const ItemLook& look, ShellItem& item, const LVITEMW& request,
                            std::wstring& scratch) {
    if (request.iSubItem > 0) return look.Cell(item, request.iSubItem);
    // Under Wine the small-icon and list styles measure every row's label, asking for the
    // text alone, before they draw a single row; the display name costs a third of a
    // millisecond there, so such requests get the cheap parsing name until the row is
    // drawn (a drawing request asks for the icon too).
    if (item.KnownDisplayName() || (request.mask & ~LVIF_TEXT)) return look.DisplayName(item);
    scratch = look.Key(item);
    return scratch;
}

}  // namespace

void AnswerDisplayInfo(const ItemLook& look, std::vector<ShellItem>& items, LVITEMW& request) {
    if (request.iItem < 0 || static_cast<std::size_t>(request.iItem) >= items.size()) return;
    ShellItem& item = items[static_cast<std::size_t>(request.iItem)];
    if ((request.mask & LVIF_TEXT) && request.pszText && request.cchTextMax > 0) {
        std::wstring scratch;
        lstrcpynW(request.pszText, RowText(look, item, request, scratch).c_str(),
                  request.cchTextMax);
    }
    if (request.mask & LVIF_IMAGE) request.iImage = look.Icon(item);
    if (request.mask & LVIF_STATE)
        request.state |= ItemLook::State(item) & request.stateMask & (LVIS_OVERLAYMASK | LVIS_CUT);
}

LRESULT FindRow(const ItemLook& look, const std::vector<ShellItem>& items,
                const NMLVFINDITEMW& find) {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    const std::wstring wanted = find.lvfi.psz;
    const int count = static_cast<int>(items.size());
    if (count == 0) return -1;
    const bool wrap = (find.lvfi.flags & LVFI_WRAP) != 0;
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int step = 0; step < count; ++step) {
        const int row = start + step;
        if (row >= count && !wrap) break;
        const ShellItem& item = items[static_cast<std::size_t>(row % count)];
        const std::wstring* known = item.KnownDisplayName();
        const std::wstring name = known ? *known : look.Key(item);
        const bool match = (find.lvfi.flags & LVFI_PARTIAL)
                               ? _wcsnicmp(name.c_str(), wanted.c_str(), wanted.size()) == 0
                               : _wcsicmp(name.c_str(), wanted.c_str()) == 0;
        if (match) return row % count;
    }
    return -1;
}

}  // namespace bw
