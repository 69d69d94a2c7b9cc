#pragma once

#include <memory>
#include <string>

namespace Engine {

class Texture;

// PNG reading and writing through libpng (RGBA 8 bits per channel), reporting failures as text
// instead of logging, so each caller writes the one log line that fits its context.
class PngFile {
public:
    // Null, with the reason in error, when the file cannot be read or decoded.
    static std::shared_ptr<Texture> Read(const std::string& path, std::string& error);
    // Encodes in memory and writes the file atomically; false with the reason in error.
    static bool Write(const Texture& texture, const std::string& path, std::string& error);
};

} // namespace Engine
