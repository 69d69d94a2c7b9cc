#include "platform/resources/PngFile.h"

#include "platform/render/Texture.h"
#include "platform/resources/Files.h"

#include <png.h>

#include <filesystem>

namespace Engine {

namespace {
// Larger than any screen or atlas we make; keeps a damaged header from asking for gigabytes.
constexpr png_uint_32 MaxSide = 16384;

std::string Message(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("libpng gave no reason");
}
} // namespace

std::shared_ptr<Texture> PngFile::Read(const std::string& path, std::string& error) {
    std::string bytes;
    std::string reason;
    if (!Files::ReadAll(path, bytes, &reason)) {
        error = reason.empty() ? "cannot open the file" : reason;
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = "not a readable PNG (" + Message(image) + ")";
        png_image_free(&image);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        error = "unusable size " + std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height),
                                             std::filesystem::path(path).stem().string());
    if (png_image_finish_read(&image, nullptr, texture->pixels().data(), 0, nullptr) == 0) {
        error = "cannot decode (" + Message(image) + ")";
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

bool PngFile::Write(const Texture& texture, const std::string& path, std::string& error) {
    const auto& pixels = texture.pixels();
    std::size_t expected =
        static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
    if (texture.width() <= 0 || texture.height() <= 0 || pixels.size() != expected) {
        error = "the texture holds no complete image";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr) == 0) {
        error = "cannot encode (" + Message(image) + ")";
        return false;
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        error = "cannot encode (" + Message(image) + ")";
        return false;
    }
    bytes.resize(size);
    if (!Files::WriteAtomic(path, bytes)) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

} // namespace Engine
