#include "platform/resources/PngFile.h"

#include "platform/render/Texture.h"
#include "platform/resources/Files.h"

#include <png.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

namespace {
// Larger than any screen or atlas we make; keeps a damaged header from asking for gigabytes.
constexpr png_uint_32 MaxSide = 16384;

std::string Message(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("libpng gave no reason");
}

// Starts reading the file held in bytes: true once the header is read and its size is usable.
bool BeginRead(png_image& image, const std::string& bytes, std::string& error) {
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = "not a readable PNG (" + Message(image) + ")";
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        error = "unusable size " + std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    std::string reason;
    if (Files::ReadAll(path, bytes, &reason)) return true;
    error = reason.empty() ? "cannot open the file" : reason;
    return false;
}

bool FinishRead(png_image& image, std::uint8_t* pixels, std::string& error) {
    image.format = PNG_FORMAT_RGBA;
    if (png_image_finish_read(&image, nullptr, pixels, 0, nullptr) != 0) return true;
    error = "cannot decode (" + Message(image) + ")";
    png_image_free(&image);
    return false;
}

} // namespace

std::shared_ptr<Texture> PngFile::Read(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return nullptr;
    png_image image{};
    if (!BeginRead(image, bytes, error)) return nullptr;
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height),
                                             std::filesystem::path(path).stem().string());
    if (!FinishRead(image, texture->pixels().data(), error)) return nullptr;
    return texture;
}

bool PngFile::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
    // The chunks before the image data are read and checked; the image data is left alone.
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return false;
    png_image image{};
    if (!BeginRead(image, bytes, error)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

bool PngFile::DecodeInto(const std::string& path, int width, int height, std::vector<std::uint8_t>& pixels,
                         std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return false;
    png_image image{};
    if (!BeginRead(image, bytes, error)) return false;
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
        error = "its size changed to " + std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        return false;
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return FinishRead(image, pixels.data(), error);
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
    // Room for the worst case, so the image is encoded once: asking libpng for the exact size
    // first would run the whole encoder twice (a full-screen shot costs most of its time there).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    // Left uninitialised on purpose (the browser's standard library has no make_unique_for_overwrite).
    std::unique_ptr<char[]> buffer(new char[size]);
    if (png_image_write_to_memory(&image, buffer.get(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        error = "cannot encode (" + Message(image) + ")";
        return false;
    }
    if (!Files::WriteAtomic(path, std::string_view(buffer.get(), size))) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

} // namespace Engine
