#include "info_fixture.h"

#include <cstring>

#include "forms/application.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"

namespace infotest {
namespace {

class TStandIn : public bw::TForm {
public:
    static constexpr bw::FormDef kDef{.name = "BW1",
                                      .caption = L"stand-in main window",
                                      .left = 20,
                                      .top = 20,
                                      .clientWidth = 200,
                                      .clientHeight = 100};
    TStandIn() : TForm(kDef, {}) {}
};

TStandIn* standIn = nullptr;

}  // namespace

void MakeWindows() {
    if (standIn) return;
    bw::Application.Initialize();
    bw::Application.CreateForm(standIn);
    bw::Application.CreateForm(hab);
    bw::Application.CreateForm(hp);
}

Capture::Capture(const bw::TForm& form) {
    RECT client;
    GetClientRect(form.Handle(), &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(form.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    GdiFlush();
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    std::memcpy(pixels_.data(), bits, pixels_.size() * sizeof(std::uint32_t));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

COLORREF Capture::At(int x, int y) const {
    std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];  // 0x00RRGGBB
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace infotest
