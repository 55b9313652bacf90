#include "shelllist/drop_target_effect.h"

#include <shlwapi.h>

namespace bw {

DWORD ShellDropEffect(DWORD keys, DWORD allowed, bool sameDrive) {
    const bool ctrl = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool alt = (keys & MK_ALT) != 0;
    DWORD asked = DROPEFFECT_NONE;
    if ((ctrl && shift) || alt)
        asked = DROPEFFECT_LINK;
    else if (ctrl)
        asked = DROPEFFECT_COPY;
    else if (shift)
        asked = DROPEFFECT_MOVE;
    if (asked != DROPEFFECT_NONE) return (allowed & asked) ? asked : DROPEFFECT_NONE;

    const DWORD usual = sameDrive ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    if (allowed & usual) return usual;
    for (DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (allowed & effect) return effect;
    return DROPEFFECT_NONE;
}

namespace {

std::wstring RootOf(const std::wstring& path) {
    wchar_t root[MAX_PATH] = {};
    if (path.size() >= MAX_PATH) return {};
    lstrcpynW(root, path.c_str(), MAX_PATH);
    // "C:\" for drive paths, "\\server\share" for shares.
    if (!PathStripToRootW(root)) return {};
    std::wstring text = root;
    while (!text.empty() && text.back() == L'\\') text.pop_back();
    return text;
}

}  // namespace

bool SameDrive(const std::wstring& a, const std::wstring& b) {
    const std::wstring rootA = RootOf(a), rootB = RootOf(b);
    return !rootA.empty() && _wcsicmp(rootA.c_str(), rootB.c_str()) == 0;
}

}  // namespace bw
