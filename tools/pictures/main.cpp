// bw_pictures icon OUT.ico IN.txt...      the program icon, one entry per pixel text
// bw_pictures preview OUT.ppm IN.txt [N]  a review sheet, N times the size (8)
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/picture.h"
#include "preview.h"

namespace {

bw::Picture ReadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return bw::ParsePicture(text);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

int Usage() {
    std::cerr << "usage: bw_pictures icon OUT.ico IN.txt...\n"
                 "       bw_pictures preview OUT.ppm IN.txt [SCALE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "icon") {
            std::vector<bw::Picture> sizes;
            for (size_t i = 2; i < args.size(); ++i) sizes.push_back(ReadPicture(args[i]));
            WriteFile(args[1], bw::WriteIcon(sizes));
            return 0;
        }
        if ((args.size() == 3 || args.size() == 4) && args[0] == "preview") {
            const int scale = args.size() == 4 ? std::stoi(args[3]) : 8;
            if (scale < 1 || scale > 64) throw std::runtime_error("scale must be 1 to 64");
            WriteFile(args[1], bw::tools::PreviewSheet(ReadPicture(args[2]), scale));
            return 0;
        }
        return Usage();
    } catch (const std::exception& e) {
        std::cerr << "bw_pictures: " << e.what() << "\n";
        return 1;
    }
}
