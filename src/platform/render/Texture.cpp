/*
 * Keeps RGBA pixel buffers that are either zero-filled at construction or decoded from a PNG on
 * demand. LoadPngOnFirstUse takes just the size and path; the first pixels() call then reaches
 * DecodeSource, and ReleaseUploadedPixels returns the texture to the undecoded state. The source
 * path decides what is possible: once it is empty, the buffer in memory is kept.
 */
#include "platform/render/Texture.h"

#include "platform/core/Debug.h"
#include "platform/resources/PngFile.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace Engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _name(std::move(name)),
      _id(g_nextTextureId.fetch_add(1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

// The pixel buffer stays empty here, so its memory is not spent until the first decode.
Texture::Texture(int width, int height, std::string name, std::string sourcePath, Pending)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _name(std::move(name)),
      _id(g_nextTextureId.fetch_add(1)), _source(std::move(sourcePath)), _decoded(false) {}

void Texture::DecodeSource() const {
    // Set before the attempt, so a failed decode is not tried again.
    _decoded = true;
    // The decoder sizes the buffer itself, in one allocation; clearing it first would cost a pass.
    _pixels.clear();
    std::string error;
    if (!PngFile::DecodeInto(_source, _width, _height, _pixels, error)) {
        // A failed decode can leave the buffer at another size; this restores width * height * 4
        // zero bytes, 8192 for 64x32.
        _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
        Debug::LogError("Texture: cannot decode '" + _source + "': " + error);
        // Transparent from now on, rather than a second line at every later use.
        _source.clear();
    }
}

void Texture::ReleaseUploadedPixels() const {
    if (_source.empty() || !_decoded) return;
    // clear() would keep the capacity; the swap gives the memory back.
    std::vector<std::uint8_t>().swap(_pixels);
    _decoded = false;
}

std::shared_ptr<Texture> Texture::LoadPngOnFirstUse(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (!PngFile::ReadSize(path, width, height, error)) return nullptr;
    return std::make_shared<Texture>(width, height, std::filesystem::path(path).stem().string(), path,
                                     Pending{});
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    std::string error;
    std::shared_ptr<Texture> texture = PngFile::Read(path, error);
    if (!texture) Debug::LogError("Texture: cannot load '" + path + "': " + error);
    return texture;
}

bool Texture::SavePng(const std::string& path) const {
    std::string error;
    if (PngFile::Write(*this, path, error)) return true;
    Debug::LogError("Texture: cannot write '" + path + "': " + error);
    return false;
}

} // namespace Engine
