#include "platform/resources/PngFile.h"

#include "platform/render/Texture.h"
#include "platform/resources/Files.h"

#include <png.h>
#if defined(PRISMORY_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include <cstdlib>
#include <cstring>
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

#if defined(PRISMORY_HAVE_LIBDEFLATE)
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Undoes one row's PNG filter in place; prior is the row above (already restored), or null for the
// first row. Four bytes a pixel.
bool Unfilter(unsigned filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    constexpr std::size_t Bpp = 4;
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t x = Bpp; x < length; ++x)
            row[x] = static_cast<std::uint8_t>(row[x] + row[x - Bpp]);
        return true;
    case 2:
        if (prior != nullptr)
            for (std::size_t x = 0; x < length; ++x)
                row[x] = static_cast<std::uint8_t>(row[x] + prior[x]);
        return true;
    case 3:
        if (prior == nullptr) {
            for (std::size_t x = Bpp; x < length; ++x)
                row[x] = static_cast<std::uint8_t>(row[x] + (row[x - Bpp] >> 1));
            return true;
        }
        for (std::size_t x = 0; x < Bpp && x < length; ++x)
            row[x] = static_cast<std::uint8_t>(row[x] + (prior[x] >> 1));
        for (std::size_t x = Bpp; x < length; ++x)
            row[x] = static_cast<std::uint8_t>(row[x] + ((row[x - Bpp] + prior[x]) >> 1));
        return true;
    case 4:
        if (prior == nullptr) { // Paeth over an empty row above is Sub
            for (std::size_t x = Bpp; x < length; ++x)
                row[x] = static_cast<std::uint8_t>(row[x] + row[x - Bpp]);
            return true;
        }
        for (std::size_t x = 0; x < Bpp && x < length; ++x)
            row[x] = static_cast<std::uint8_t>(row[x] + prior[x]);
        for (std::size_t x = Bpp; x < length; ++x) {
            const int a = row[x - Bpp], b = prior[x], c = prior[x - Bpp];
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            row[x] = static_cast<std::uint8_t>(row[x] + predicted);
        }
        return true;
    default:
        return false;
    }
}

// The common case of our own art, without libpng: 8-bit RGBA, not interlaced, no colour-space
// chunk that libpng would convert for. libdeflate inflates the image data in one call, several
// times faster than zlib, and the rows are unfiltered where they land. False whenever the file is
// anything else or anything is wrong with it (a bad checksum included): libpng then reads it and
// gives the reason.
bool DecodeQuickly(const std::string& bytes, png_uint_32 width, png_uint_32 height,
                   std::vector<std::uint8_t>& pixels) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 8 + 25 || std::memcmp(data, Signature, 8) != 0) return false;
    std::string compressed;
    bool header = false, ended = false;
    for (std::size_t at = 8; !ended;) {
        if (size - at < 12) return false;
        const std::uint32_t length = BigEndian(data + at);
        if (length > size - at - 12) return false;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = data + at + 8;
        if (libdeflate_crc32(0, type, length + 4) != BigEndian(body + length)) return false;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || length != 13) return false;
            // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filters, no interlace.
            if (BigEndian(body) != width || BigEndian(body + 4) != height || body[8] != 8 || body[9] != 6 ||
                body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            header = true;
        } else if (name == "IDAT") {
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (name == "IEND") {
            ended = true;
        } else if (name == "gAMA" || name == "cHRM" || name == "iCCP" || (type[0] & 0x20) == 0) {
            return false; // a colour conversion, or a critical chunk only libpng knows
        }
        at += 12 + std::size_t{length};
    }
    const std::size_t stride = std::size_t{width} * 4;
    const std::size_t filtered = (stride + 1) * height;
    pixels.resize(filtered);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(),
                                                pixels.data(), filtered, nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    // Each row comes one filter byte later than it belongs: move it down over the byte, then restore it.
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + y * stride;
        const unsigned filter = row[y];
        std::memmove(row, row + y + 1, stride);
        if (!Unfilter(filter, row, y == 0 ? nullptr : row - stride, stride)) return false;
    }
    pixels.resize(stride * height);
    return true;
}
#endif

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
#if defined(PRISMORY_HAVE_LIBDEFLATE)
    if (DecodeQuickly(bytes, image.width, image.height, pixels)) {
        png_image_free(&image);
        return true;
    }
#endif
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
