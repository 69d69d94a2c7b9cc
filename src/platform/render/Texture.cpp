#include "platform/render/Texture.h"

#include "platform/core/Debug.h"
#include "platform/resources/PngFile.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _name(std::move(name)),
      _id(g_nextTextureId.fetch_add(1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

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
