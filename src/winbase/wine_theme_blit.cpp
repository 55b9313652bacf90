#include "winbase/wine_theme_blit.h"

#include <cstring>

#include "winbase/display_depth.h"
#include "winbase/wine.h"

namespace bw {

namespace {

using TransparentBltCall = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
using ResolveCall = PVOID(WINAPI*)(PVOID, const void*, PVOID, PVOID, IMAGE_THUNK_DATA*, ULONG);

// Past this many pixels a call is handed on: the kept bitmaps stay small.
constexpr long kMostKeptPixels = 512 * 512;

TransparentBltCall SystemTransparentBlt() {
    static const auto call = reinterpret_cast<TransparentBltCall>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "GdiTransparentBlt")));
    return call;
}

ResolveCall systemResolve = nullptr;
IMAGE_THUNK_DATA* resolveSlot = nullptr;
bool inUse = false;

void WriteSlot(IMAGE_THUNK_DATA* slot, ULONG_PTR value) {
    DWORD old = 0;
    if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &old)) return;
    slot->u1.Function = value;
    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, old, &old);
}

// The work bitmap (24 bits, as Wine makes it for a screen or a device-dependent target)
// and the one-bit mask, each in a memory DC of its own. Only the top left corner of each
// is used by a call; both grow to the largest call so far.
class KeptBitmaps {
public:
    ~KeptBitmaps() {
        Drop(work_, workBitmap_, workOld_);
        Drop(mask_, maskBitmap_, maskOld_);
    }
    bool Hold(int width, int height) {
        if (!work_) work_ = CreateCompatibleDC(nullptr);
        if (!mask_) mask_ = CreateCompatibleDC(nullptr);
        if (!work_ || !mask_) return false;
        if (width <= width_ && height <= height_) return true;
        const int newWidth = width > width_ ? width : width_;
        const int newHeight = height > height_ ? height : height_;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), newWidth, newHeight, 1, 24, BI_RGB};
        HBITMAP work = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        HBITMAP mask = CreateBitmap(newWidth, newHeight, 1, 1, nullptr);
        if (!work || !mask) {
            if (work) DeleteObject(work);
            if (mask) DeleteObject(mask);
            return false;
        }
        Swap(work_, workBitmap_, workOld_, work);
        Swap(mask_, maskBitmap_, maskOld_, mask);
        width_ = newWidth;
        height_ = newHeight;
        return true;
    }
    HDC Work() const { return work_; }
    HDC Mask() const { return mask_; }

private:
    static void Swap(HDC dc, HBITMAP& held, HGDIOBJ& original, HBITMAP next) {
        HGDIOBJ out = SelectObject(dc, next);
        if (held) {
            DeleteObject(out);
        } else {
            original = out;
        }
        held = next;
    }
    static void Drop(HDC dc, HBITMAP bitmap, HGDIOBJ original) {
        if (dc && bitmap) SelectObject(dc, original);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    HDC work_ = nullptr, mask_ = nullptr;
    HBITMAP workBitmap_ = nullptr, maskBitmap_ = nullptr;
    HGDIOBJ workOld_ = nullptr, maskOld_ = nullptr;
    int width_ = 0, height_ = 0;
};

KeptBitmaps& Kept() {
    static KeptBitmaps kept;
    return kept;
}

// Where Wine makes its work bitmap with 24 bits: a screen DC, or a memory DC holding a
// device-dependent bitmap, on a 32-bit display. Other targets get other work bitmaps there.
bool CoveredTarget(HDC target) {
    const DWORD type = GetObjectType(target);
    if (type != OBJ_DC && type != OBJ_MEMDC) return false;
    if (GetDeviceCaps(target, TECHNOLOGY) != DT_RASDISPLAY || DisplayBitsPerPixel() != 32)
        return false;
    if (type == OBJ_DC) return true;
    DIBSECTION dib{};
    return GetObjectW(GetCurrentObject(target, OBJ_BITMAP), sizeof dib, &dib) == sizeof(BITMAP);
}

PVOID WINAPI ResolveForTheme(PVOID base, const void* descriptor, PVOID dllHook, PVOID systemHook,
                             IMAGE_THUNK_DATA* slot, ULONG flags) {
    PVOID found = systemResolve(base, descriptor, dllHook, systemHook, slot, flags);
    HMODULE images = GetModuleHandleW(L"msimg32.dll");
    const PVOID imagesBlt =
        images ? reinterpret_cast<PVOID>(GetProcAddress(images, "TransparentBlt")) : nullptr;
    const PVOID systemBlt = reinterpret_cast<PVOID>(SystemTransparentBlt());
    if (!found || !slot || (found != systemBlt && found != imagesBlt)) return found;
    // The engine's slot for TransparentBlt was just filled: it takes ours instead, and the
    // engine's later lookups go to the system again.
    WriteSlot(slot, reinterpret_cast<ULONG_PTR>(&ThemeTransparentBlt));
    if (resolveSlot) WriteSlot(resolveSlot, reinterpret_cast<ULONG_PTR>(systemResolve));
    resolveSlot = nullptr;
    inUse = true;
    return reinterpret_cast<PVOID>(&ThemeTransparentBlt);
}

// The slot of `module`'s import table that holds `name`, whichever DLL it comes from.
IMAGE_THUNK_DATA* ImportSlot(HMODULE module, const char* name) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return nullptr;
    for (auto* from = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         from->Name; ++from) {
        const DWORD namesAt =
            from->OriginalFirstThunk ? from->OriginalFirstThunk : from->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + from->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* entry =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(entry->Name), name) == 0) return slots;
        }
    }
    return nullptr;
}

}  // namespace

void UseQuickThemeBlits() {
    if (!RunningOnWine() || inUse || resolveSlot || !SystemTransparentBlt()) return;
    // Wine's theme engine loads msimg32 only when it first draws a part with a transparent
    // colour, and finds TransparentBlt through ResolveDelayLoadedAPI, which it imports as
    // any other function: that import is where the engine's lookup can be answered.
    HMODULE theme = LoadLibraryW(L"uxtheme.dll");
    if (!theme) return;
    IMAGE_THUNK_DATA* slot = ImportSlot(theme, "ResolveDelayLoadedAPI");
    if (!slot) return;
    systemResolve = reinterpret_cast<ResolveCall>(slot->u1.Function);
    resolveSlot = slot;
    WriteSlot(slot, reinterpret_cast<ULONG_PTR>(&ResolveForTheme));
}

bool QuickThemeBlitsInUse() { return inUse; }

BOOL WINAPI ThemeTransparentBlt(HDC target, int x, int y, int width, int height, HDC source,
                                int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                                UINT transparent) {
    static const DWORD keeper = GetCurrentThreadId();
    const TransparentBltCall system = SystemTransparentBlt();
    auto handOn = [&] {
        return system ? system(target, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                               sourceHeight, transparent)
                      : FALSE;
    };
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0 || width == 0 ||
        height == 0 || static_cast<long>(width) * height > kMostKeptPixels ||
        GetCurrentThreadId() != keeper || !CoveredTarget(target) ||
        (GetObjectType(source) != OBJ_MEMDC && GetObjectType(source) != OBJ_DC) ||
        !Kept().Hold(width, height))
        return handOn();
    HDC work = Kept().Work(), mask = Kept().Mask();
    // Wine's steps: the source stretched into the work bitmap; the mask marks the
    // transparent colour there; the work bitmap goes black under the mask and the target
    // black outside it, and the two are joined. A new work bitmap is black, so the part a
    // source smaller than the area leaves unwritten is black here too.
    const COLORREF oldBack = SetBkColor(target, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
    const int oldStretch = GetStretchBltMode(source);
    const bool stretchMode = oldStretch == BLACKONWHITE || oldStretch == WHITEONBLACK;
    if (stretchMode) SetStretchBltMode(source, COLORONCOLOR);
    BOOL drawn = FALSE;
    if (PatBlt(work, 0, 0, width, height, BLACKNESS) &&
        StretchBlt(work, 0, 0, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                   SRCCOPY)) {
        SetBkColor(work, transparent);
        if (BitBlt(mask, 0, 0, width, height, work, 0, 0, SRCCOPY)) {
            SetBkColor(work, RGB(0, 0, 0));
            SetTextColor(work, RGB(255, 255, 255));
            drawn = BitBlt(work, 0, 0, width, height, mask, 0, 0, SRCAND) &&
                    BitBlt(target, x, y, width, height, mask, 0, 0, SRCAND) &&
                    BitBlt(target, x, y, width, height, work, 0, 0, SRCPAINT);
        }
        // As a new DC has them, for the next call.
        SetBkColor(work, RGB(255, 255, 255));
        SetTextColor(work, RGB(0, 0, 0));
    }
    if (stretchMode) SetStretchBltMode(source, oldStretch);
    SetBkColor(target, oldBack);
    SetTextColor(target, oldText);
    return drawn;
}

}  // namespace bw
