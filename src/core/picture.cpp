#include "core/picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

namespace bw {
namespace {

constexpr int kMaxSide = 1024;

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::invalid_argument("picture text, line " + std::to_string(line) + ": " + what);
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

bool IsKey(char c) { return c > ' ' && c <= '~' && c != '#' && c != '='; }

std::optional<int> Number(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (line = TrimLeft(line); !line.empty(); line = TrimLeft(line)) {
        size_t end = std::min(line.find_first_of(" \t"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgb> HexColour(std::string_view hex) {
    if (hex.size() != 6) return std::nullopt;
    std::array<uint8_t, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        rgb[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

std::string Quoted(char c) { return std::string("'") + c + "'"; }

void Put16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Transparent pixels must be black in the colour bitmap: Windows draws an icon by ANDing
// the mask onto the screen and then XORing the colours, so anything but black there
// would tint the background. Black is therefore always palette entry 0.
std::vector<Rgb> IconPalette(const Picture& picture) {
    Rgb key = KeyColour(picture);
    std::vector<Rgb> palette{Rgb{0, 0, 0}};
    for (const Rgb& pixel : picture.pixels) {
        if (pixel == key || std::find(palette.begin(), palette.end(), pixel) != palette.end()) {
            continue;
        }
        if (palette.size() == 16) {
            throw std::invalid_argument("icon picture " + std::to_string(picture.width) + " x " +
                                        std::to_string(picture.height) +
                                        " has more than 16 colours (black included)");
        }
        palette.push_back(pixel);
    }
    palette.resize(16, Rgb{0, 0, 0});
    return palette;
}

// Bitmap rows are stored bottom-up, each padded to a multiple of 4 bytes.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

std::vector<uint8_t> IconImage(const Picture& picture) {
    const int w = picture.width, h = picture.height;
    const std::vector<Rgb> palette = IconPalette(picture);
    const Rgb key = KeyColour(picture);
    const int colourRow = RowBytes(w, 4), maskRow = RowBytes(w, 1);

    std::vector<uint8_t> out;
    Put32(out, 40);  // BITMAPINFOHEADER size
    Put32(out, w);
    Put32(out, 2 * h);  // colour bitmap and mask stacked, as every icon entry has it
    Put16(out, 1);      // planes
    Put16(out, 4);      // bits per pixel
    Put32(out, 0);      // BI_RGB
    Put32(out, (colourRow + maskRow) * h);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);  // colours used: all 16
    Put32(out, 0);
    for (const Rgb& c : palette) {
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }

    std::vector<uint8_t> colours(static_cast<size_t>(colourRow) * h);
    std::vector<uint8_t> mask(static_cast<size_t>(maskRow) * h);
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const Rgb& pixel = picture.At(x, y);
            if (pixel == key) {
                mask[row * maskRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                continue;
            }
            auto index = std::find(palette.begin(), palette.end(), pixel) - palette.begin();
            colours[row * colourRow + x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
        }
    }
    out.insert(out.end(), colours.begin(), colours.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

using Palette = std::vector<std::pair<char, Rgb>>;

// "picture WIDTH HEIGHT images N"
void ParseHeader(std::string_view line, int lineNumber, Picture& picture) {
    auto words = Words(line);
    std::optional<int> w, h, n;
    if (words.size() == 5 && words[0] == "picture" && words[3] == "images") {
        w = Number(words[1]), h = Number(words[2]), n = Number(words[4]);
    }
    if (!w || !h || !n) Fail(lineNumber, "expected \"picture WIDTH HEIGHT images N\"");
    if (*w < 1 || *h < 1 || *n < 1 || *w > kMaxSide || *h > kMaxSide || *w * *n > kMaxSide) {
        Fail(lineNumber, "size out of range");
    }
    picture.width = *w, picture.height = *h, picture.images = *n;
    picture.pixels.reserve(static_cast<size_t>(*w) * *n * *h);
}

// "KEY = RRGGBB"
void ParsePaletteEntry(std::string_view line, int lineNumber, Palette& palette) {
    std::string_view rest = TrimLeft(line);
    char key = rest.front();
    rest = TrimLeft(rest.substr(1));
    std::optional<Rgb> colour;
    if (!rest.empty() && rest.front() == '=') colour = HexColour(TrimLeft(rest.substr(1)));
    if (!IsKey(key) || !colour) Fail(lineNumber, "expected \"KEY = RRGGBB\"");
    for (const auto& entry : palette) {
        if (entry.first == key) Fail(lineNumber, "key " + Quoted(key) + " defined twice");
    }
    palette.emplace_back(key, *colour);
}

// One row of keys across all images.
void ParseRow(std::string_view line, int lineNumber, const Palette& palette, Picture& picture) {
    const size_t rowLength = static_cast<size_t>(picture.width) * picture.images;
    if (line.size() != rowLength) {
        Fail(lineNumber, "row is " + std::to_string(line.size()) + " keys long, expected " +
                             std::to_string(rowLength));
    }
    for (size_t x = 0; x < line.size(); ++x) {
        auto entry = std::find_if(palette.begin(), palette.end(),
                                  [&](const auto& e) { return e.first == line[x]; });
        if (entry == palette.end()) {
            Fail(lineNumber, "key " + Quoted(line[x]) + " in column " + std::to_string(x + 1) +
                                 " is not in the palette");
        }
        picture.pixels.push_back(entry->second);
    }
}

}  // namespace

Picture ParsePicture(std::string_view text) {
    Picture picture;
    Palette palette;
    bool haveHeader = false;
    int rows = 0, lineNumber = 0;

    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = TrimRight(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (TrimLeft(line).empty() || line.front() == '#') continue;

        if (!haveHeader) {
            ParseHeader(line, lineNumber, picture);
            haveHeader = true;
        } else if (line.find('=') != std::string_view::npos) {
            if (rows > 0) Fail(lineNumber, "palette entry after the first row");
            ParsePaletteEntry(line, lineNumber, palette);
        } else {
            if (palette.empty()) Fail(lineNumber, "no palette before the first row");
            if (rows == picture.height) {
                Fail(lineNumber, "more than " + std::to_string(picture.height) + " rows");
            }
            ParseRow(line, lineNumber, palette, picture);
            ++rows;
        }
    }

    if (!haveHeader) Fail(lineNumber, "no \"picture\" header");
    if (rows != picture.height) {
        Fail(lineNumber,
             std::to_string(rows) + " rows, expected " + std::to_string(picture.height));
    }
    return picture;
}

Picture ImageOf(const Picture& picture, int index) {
    if (index < 0 || index >= picture.images) {
        throw std::out_of_range("picture has no image " + std::to_string(index));
    }
    Picture image{picture.width, picture.height, 1, {}};
    image.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        auto row = picture.pixels.begin() + (y * picture.images + index) * picture.width;
        image.pixels.insert(image.pixels.end(), row, row + picture.width);
    }
    return image;
}

Rgb KeyColour(const Picture& picture, int index) {
    if (index < 0 || index >= picture.images) {
        throw std::out_of_range("picture has no image " + std::to_string(index));
    }
    return picture.At(index * picture.width, picture.height - 1);
}

std::vector<uint8_t> WriteIcon(const std::vector<Picture>& sizes) {
    std::vector<std::vector<uint8_t>> images;
    for (const Picture& picture : sizes) {
        if (picture.images != 1 || picture.width > 256 || picture.height > 256) {
            throw std::invalid_argument("an icon picture is one image of at most 256 x 256");
        }
        images.push_back(IconImage(picture));
    }

    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<unsigned>(sizes.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        out.push_back(static_cast<uint8_t>(sizes[i].width));  // 256 wraps to 0, as it must
        out.push_back(static_cast<uint8_t>(sizes[i].height));
        out.push_back(16);  // colours
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 4);  // bits per pixel
        Put32(out, static_cast<uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace bw
