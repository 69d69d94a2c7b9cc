#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Pixels in memory, RGBA 8 bits per channel, row 0 at the top (as PNG stores them). The core
// decodes and keeps them; a backend uploads a texture once, keyed by its id, and re-uploads when
// the version changes (text textures are redrawn when their string changes).
class Texture {
public:
    Texture(int width, int height, std::string name = {});

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }

    std::vector<std::uint8_t>& pixels() { return _pixels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Call after changing pixels(), so the backend uploads them again.
    void MarkChanged() { ++_version; }

    // PNG through libpng; null with a log line naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // Writes the texture as a PNG; false with a log line on failure.
    bool SavePng(const std::string& path) const;

private:
    int _width;
    int _height;
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine
