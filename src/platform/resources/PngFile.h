#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture;

// PNG reading and writing through libpng (RGBA 8 bits per channel), reporting failures as text
// instead of logging, so each caller writes the one log line that fits its context.
class PngFile {
public:
    // Null, with the reason in error, when the file cannot be read or decoded.
    static std::shared_ptr<Texture> Read(const std::string& path, std::string& error);
    // The size from the header alone (the signature and the header chunk are checked); false
    // with the reason in error.
    static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
    // Decodes the file into pixels (width * height * 4 bytes, RGBA); false with the reason in
    // error when it cannot be read, cannot be decoded or is no longer that size.
    static bool DecodeInto(const std::string& path, int width, int height, std::vector<std::uint8_t>& pixels,
                           std::string& error);
    // Encodes in memory and writes the file atomically; false with the reason in error.
    static bool Write(const Texture& texture, const std::string& path, std::string& error);
};

} // namespace Engine
