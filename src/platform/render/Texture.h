#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Pixels in memory, RGBA 8 bits per channel, row 0 at the top (as PNG stores them). The core
// decodes and keeps them; a backend uploads a texture once, keyed by its id, and re-uploads when
// the version changes (text textures are redrawn when their string changes).
//
// A texture made by LoadPngOnFirstUse knows its size from the file's header and decodes the file
// the first time its pixels are asked for (a backend's first draw, a screenshot): a headless run
// that never rasterises never decodes a sprite. Once a backend has uploaded such a texture it may
// let the decoded pixels go (ReleaseUploadedPixels); asking for them again decodes the file again.
class Texture {
public:
    Texture(int width, int height, std::string name = {});

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }

    // Writable pixels are the caller's from then on: the texture no longer lets them go.
    std::vector<std::uint8_t>& pixels() {
        Decode();
        _source.clear();
        return _pixels;
    }
    const std::vector<std::uint8_t>& pixels() const {
        Decode();
        return _pixels;
    }
    // False only for a texture read from a file whose pixels are not in memory now.
    bool decoded() const { return _decoded; }
    // For a backend that holds its own copy of the pixels: frees them where the file can give them
    // back, does nothing otherwise.
    void ReleaseUploadedPixels() const;
    // Call after changing pixels(), so the backend uploads them again.
    void MarkChanged() { ++_version; }

    // PNG through libpng; null with a log line naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // Reads only the header now (null, with the reason in error, when it is not a usable PNG);
    // the pixels follow on first use. A file that then fails to decode is reported in one log
    // line and leaves the texture transparent.
    static std::shared_ptr<Texture> LoadPngOnFirstUse(const std::string& path, std::string& error);
    // Writes the texture as a PNG; false with a log line on failure.
    bool SavePng(const std::string& path) const;

private:
    struct Pending {};

public:
    // For LoadPngOnFirstUse only (the tag is private).
    Texture(int width, int height, std::string name, std::string sourcePath, Pending);

private:
    void Decode() const {
        if (!_decoded) DecodeSource();
    }
    void DecodeSource() const;

    int _width;
    int _height;
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    mutable std::vector<std::uint8_t> _pixels;
    // The file the pixels are decoded from, while they can be decoded from it again.
    mutable std::string _source;
    mutable bool _decoded = true;
};

} // namespace Engine
