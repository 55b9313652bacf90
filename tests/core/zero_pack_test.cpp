#include "core/zero_pack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ZeroPack, EveryStringComesBackAsItWentInWithinItsRoom) {
    const std::vector<std::vector<unsigned char>> cases = {
        {},
        {0},
        {7},
        Bytes(std::string("\0\0\0\0\0\0\0\0", 8)),  // one whole group of zeros
        Bytes("abcdefgh"),                          // one whole group without any
        Bytes("abcdefghi"),                         // a group and one byte more
        Bytes(std::string("abcdefgh\0\0\0", 11)),   // and a part of a group of zeros
        Bytes(std::string("R\0e\0p\0o\0r\0t\0.\0d\0o\0c\0\0\0", 22)),
        Bytes(std::string("\x8e\0\x32\0\0\0\0\0\x93\x5d\xc7\x1a \0Agenda.xls\0\0\\\0", 29)),
        std::vector<unsigned char>(70000, 0xFF),  // longer than any identifier list
    };
    for (const auto& in : cases) {
        std::vector<unsigned char> packed(ZeroPackRoom(in.size()) + 1, 0xAB);
        unsigned char* end = ZeroPack(in.data(), in.size(), packed.data());
        const auto used = static_cast<std::size_t>(end - packed.data());
        EXPECT_LE(used, ZeroPackRoom(in.size()));
        EXPECT_EQ(packed.back(), 0xAB) << "wrote beyond its room";
        std::vector<unsigned char> out(in.size(), 0xCD);
        const unsigned char* read = ZeroUnpack(packed.data(), in.size(), out.data());
        EXPECT_EQ(read, end) << "read as much as was written";
        EXPECT_EQ(out, in);
    }
}

// Every pattern of zero and non-zero bytes a group can have, whole and cut short, each
// beside a group of another kind.
TEST(ZeroPack, EveryPatternOfAGroupComesBack) {
    for (unsigned marks = 0; marks < 256; ++marks) {
        std::vector<unsigned char> in;
        for (unsigned k = 0; k < 8; ++k)
            in.push_back((marks >> k) & 1u ? static_cast<unsigned char>(0x80 + k * 15 + 1) : 0);
        in.insert(in.end(), {'x', 0, 'y', 0, 'z', 0, '.', 0});
        for (std::size_t size : {in.size(), std::size_t{8}, std::size_t{5}, in.size() - 3}) {
            const std::vector<unsigned char> part(in.begin(), in.begin() + size);
            std::vector<unsigned char> packed(ZeroPackRoom(size) + 1, 0xAB);
            unsigned char* end = ZeroPack(part.data(), size, packed.data());
            EXPECT_EQ(packed.back(), 0xAB) << "wrote beyond its room, marks " << marks;
            std::vector<unsigned char> out(size, 0xCD);
            EXPECT_EQ(ZeroUnpack(packed.data(), size, out.data()), end) << "marks " << marks;
            EXPECT_EQ(out, part) << "marks " << marks << ", size " << size;
            EXPECT_EQ(packed[0], size >= 8 ? marks : (marks & ((1u << size) - 1)));
        }
    }
}

TEST(ZeroPack, ZerosTakeNoRoomOfTheirOwn) {
    const std::vector<unsigned char> name = Bytes(std::string("N\0o\0t\0e\0s\0\0\0", 12));
    std::vector<unsigned char> packed(ZeroPackRoom(name.size()));
    EXPECT_EQ(ZeroPack(name.data(), name.size(), packed.data()) - packed.data(), 2 + 5);
}

}  // namespace
}  // namespace bw
