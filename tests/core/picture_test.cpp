#include "core/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using bw::Rgb;

constexpr Rgb kKey{0xFF, 0x00, 0xFF};
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kBlue{0x00, 0x00, 0xFF};

std::string ReadSourceFile(const std::string& path) {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/" + path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(Picture, ParsesPaletteAndRowsAndCutsOutImages) {
    const auto picture = bw::ParsePicture(
        "# two images of 2 x 2, with CR LF, blanks and comments about\r\n"
        "picture 2 2 images 2\r\n"
        ". = FF00FF\n"
        "  r = ff0000\n"
        "b = 0000ff\n"
        "\n"
        "w=ffffff\n"
        "rw.b  \n"
        "# a comment between rows\n"
        ".r.w\n");
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    ASSERT_EQ(picture.images, 2);
    EXPECT_EQ(picture.pixels,
              (std::vector<Rgb>{kRed, kWhite, kKey, kBlue, kKey, kRed, kKey, kWhite}));

    const auto second = bw::ImageOf(picture, 1);
    EXPECT_EQ(second.width, 2);
    EXPECT_EQ(second.height, 2);
    EXPECT_EQ(second.images, 1);
    EXPECT_EQ(second.pixels, (std::vector<Rgb>{kKey, kBlue, kKey, kWhite}));
    EXPECT_EQ(bw::ImageOf(picture, 0).pixels, (std::vector<Rgb>{kRed, kWhite, kKey, kRed}));
    EXPECT_EQ(bw::KeyColour(picture, 1), kKey);
    EXPECT_THROW(bw::ImageOf(picture, 2), std::out_of_range);
    EXPECT_THROW(bw::ImageOf(picture, -1), std::out_of_range);
}

TEST(Picture, RejectsMalformedTextNamingTheLine) {
    const std::string palette = ". = 008080\nx = 000000\n";
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"", "no \"picture\" header"},
        {"picture 2 2\n" + palette + "..\n..\n", "line 1: expected \"picture"},
        {"picture 0 2 images 1\n", "line 1: size out of range"},
        {"picture 2 x images 1\n", "line 1: expected \"picture"},
        {"picture 2 2 images 1\n..\n..\n", "line 2: no palette"},
        {"picture 2 2 images 1\n" + palette + "..\n...\n",
         "line 5: row is 3 keys long, expected 2"},
        {"picture 2 2 images 2\n" + palette + "..\n..\n", "line 4: row is 2 keys long, expected 4"},
        {"picture 2 2 images 1\n" + palette + "..\n.y\n", "line 5: key 'y' in column 2 is not in"},
        {"picture 2 2 images 1\n" + palette + "..\n", "line 4: 1 rows, expected 2"},
        {"picture 2 1 images 1\n" + palette + "..\n..\n", "line 5: more than 1 rows"},
        {"picture 2 2 images 1\n" + palette + "x = 111111\n", "line 4: key 'x' defined twice"},
        {"picture 2 2 images 1\n. = 00808\n", "line 2: expected \"KEY = RRGGBB\""},
        {"picture 2 2 images 1\n. = 00808g\n", "line 2: expected \"KEY = RRGGBB\""},
        {"picture 2 2 images 1\nxy = 008080\n", "line 2: expected \"KEY = RRGGBB\""},
        {"picture 2 2 images 1\n" + palette + "..\ny = 111111\n..\n",
         "line 5: palette entry after"},
    };
    for (const auto& c : cases) {
        try {
            bw::ParsePicture(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << "message: " << e.what() << "\nexpected: " << c.expected;
        }
    }
}

TEST(Picture, WritesA16ColourIconWithMaskWhereTheKeyColourIs) {
    const auto picture = bw::ParsePicture(
        "picture 2 2 images 1\n"
        ". = ff00ff\nr = ff0000\nw = ffffff\n"
        "rw\n"
        ".r\n");
    const auto ico = bw::WriteIcon({picture});
    ASSERT_EQ(ico.size(), 6u + 16 + 40 + 64 + 8 + 8);

    // ICONDIR, then the one ICONDIRENTRY.
    EXPECT_EQ(Le16(ico, 0), 0);
    EXPECT_EQ(Le16(ico, 2), 1);
    EXPECT_EQ(Le16(ico, 4), 1);
    EXPECT_EQ(ico[6], 2);   // width
    EXPECT_EQ(ico[7], 2);   // height
    EXPECT_EQ(ico[8], 16);  // colours
    EXPECT_EQ(Le16(ico, 10), 1);
    EXPECT_EQ(Le16(ico, 12), 4);
    EXPECT_EQ(Le32(ico, 14), 40u + 64 + 8 + 8);
    EXPECT_EQ(Le32(ico, 18), 22u);

    // BITMAPINFOHEADER: double height for colours and mask.
    const size_t bmp = 22;
    EXPECT_EQ(Le32(ico, bmp), 40u);
    EXPECT_EQ(Le32(ico, bmp + 4), 2u);
    EXPECT_EQ(Le32(ico, bmp + 8), 4u);
    EXPECT_EQ(Le16(ico, bmp + 12), 1);
    EXPECT_EQ(Le16(ico, bmp + 14), 4);
    EXPECT_EQ(Le32(ico, bmp + 16), 0u);
    EXPECT_EQ(Le32(ico, bmp + 20), 16u);

    // Palette as BGR0: black first (under the transparent pixels), then red and white in
    // order of appearance, the rest black.
    const size_t palette = bmp + 40;
    EXPECT_EQ(std::vector<uint8_t>(ico.begin() + palette, ico.begin() + palette + 12),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0}));
    for (size_t i = palette + 12; i < palette + 64; ++i) EXPECT_EQ(ico[i], 0) << i;

    // Colour rows bottom-up, 4 bits a pixel, each row padded to 4 bytes; then the mask.
    const size_t bits = palette + 64;
    EXPECT_EQ(std::vector<uint8_t>(ico.begin() + bits, ico.end()),
              (std::vector<uint8_t>{0x01, 0, 0, 0, 0x12, 0, 0, 0,  // ".r" then "rw"
                                    0x80, 0, 0, 0, 0x00, 0, 0, 0}));
}

// A strip of 1 x 1 keys 'a', 'b', ... in the colours 000001, 000002, ...; 'a' is the key.
bw::Picture Strip(int colours) {
    std::string palette, row;
    for (int i = 0; i < colours; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06x", i + 1);
        palette += std::string(1, static_cast<char>('a' + i)) + " = " + hex + "\n";
        row += static_cast<char>('a' + i);
    }
    return bw::ParsePicture("picture " + std::to_string(colours) + " 1 images 1\n" + palette + row +
                            "\n");
}

TEST(Picture, IconRejectsMoreThanSixteenColoursAndSeveralImages) {
    EXPECT_NO_THROW(bw::WriteIcon({Strip(16)}));  // 15 colours besides the key, and black
    EXPECT_THROW(bw::WriteIcon({Strip(17)}), std::invalid_argument);
    const auto two = bw::ParsePicture("picture 1 1 images 2\n. = 000000\n..\n");
    EXPECT_THROW(bw::WriteIcon({two}), std::invalid_argument);
}

// The program's pictures: the sizes the buttons expect, and each image's top-left pixel
// transparent too, since the grey rendition at rest keeps that colour as it is.
TEST(Picture, ProgramPicturesHaveTheirSizesAndTransparentCorners) {
    struct Expected {
        const char* file;
        int side, images;
    } pictures[] = {
        {"upone.txt", 24, 2},    {"newfolder.txt", 24, 2}, {"recopen.txt", 24, 2},
        {"recempty.txt", 24, 2}, {"hints.txt", 24, 2},     {"licons.txt", 32, 1},
        {"sicon.txt", 32, 1},    {"list.txt", 32, 1},      {"details.txt", 32, 1},
        {"icon32.txt", 32, 1},   {"icon16.txt", 16, 1},
    };
    for (const auto& expected : pictures) {
        SCOPED_TRACE(expected.file);
        const auto picture =
            bw::ParsePicture(ReadSourceFile(std::string("src/app/pictures/") + expected.file));
        EXPECT_EQ(picture.width, expected.side);
        EXPECT_EQ(picture.height, expected.side);
        EXPECT_EQ(picture.images, expected.images);
        for (int i = 0; i < picture.images; ++i) {
            EXPECT_EQ(picture.At(i * picture.width, 0), bw::KeyColour(picture, i)) << i;
        }
    }
}

// Binwise.ico is committed as a binary; it must stay what its pixel text gives.
TEST(Picture, CommittedProgramIconMatchesItsPixelText) {
    const auto ico = bw::WriteIcon({
        bw::ParsePicture(ReadSourceFile("src/app/pictures/icon32.txt")),
        bw::ParsePicture(ReadSourceFile("src/app/pictures/icon16.txt")),
    });
    const std::string committed = ReadSourceFile("src/app/Binwise.ico");
    EXPECT_TRUE(std::equal(ico.begin(), ico.end(), committed.begin(), committed.end(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
        << "regenerate with: bw_pictures icon src/app/Binwise.ico "
           "src/app/pictures/icon32.txt src/app/pictures/icon16.txt";
}

}  // namespace
