// The stand-alone disk reference: writes the bytes of FILE (a save file the game wrote) COUNT
// times beside it, each a single write and an fsync, and prints the median in milliseconds.
//   prismory_raw_write FILE [COUNT]     (default 21)

#include "reference/RawWrite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [COUNT]\n", argv[0]);
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 21;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || count < 1) {
        std::fprintf(stderr, "cannot read '%s'\n", argv[1]);
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string target = std::string(argv[1]) + ".raw-reference";
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!Bench::RawWriteFsync(target, bytes)) {
            std::fprintf(stderr, "cannot write '%s': %s\n", target.c_str(), std::strerror(errno));
            return 1;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::remove(target.c_str());
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    std::printf("%zu bytes: %.3f ms\n", bytes.size(), ms[ms.size() / 2]);
    return 0;
}
