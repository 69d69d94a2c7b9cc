/*
 * Compares a PNG decoder with libpng's own simplified reader, pixel for pixel. WriteFiltered makes
 * test files with a chosen row filter and an optional gamma, Decoded runs the decoder under test,
 * and LibpngPixels supplies the expected bytes. The remaining tests feed it damaged data, which
 * must be refused with an error text, and the sprites found in the build folder.
 */
#include "platform/resources/PngFile.h"

#include "platform/TempFolder.h"
#include "platform/resources/Files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;
using EngineTests::TempFolder;

namespace {

// What libpng's own reader makes of a file: the pixels every decode path must give.
std::vector<std::uint8_t> LibpngPixels(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(Files::ReadAll(path, bytes, nullptr)) << path;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This step reads the header and fills in width and height. It must come before
    // PNG_IMAGE_SIZE, which works from those and the format. A failure here or in the finishing
    // step gives an empty vector.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    return pixels;
}

// The size handed to DecodeInto, which takes the expected width and height from its caller.
struct Written {
    int width = 0;
    int height = 0;
};

// A width x height RGBA file whose rows all use one filter (or libpng's choice with
// PNG_ALL_FILTERS), with a gAMA chunk when gamma > 0. The pixels mix smooth ramps, hard edges and
// noise, so every predictor sees all kinds of neighbours, alpha included.
Written WriteFiltered(const std::string& path, int width, int height, int filters, double gamma = 0) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    // A fixed start value gives the same picture on each run.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The product is formed in 64 bits and then cut to the low 32, so the step does not
            // overflow.
            noise = static_cast<std::uint32_t>((std::uint64_t{noise} * 1103515245u + 12345u) & 0xFFFFFFFFu);
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            // A ramp from 0 to 255 across the row. The max keeps a one-pixel-wide image from
            // dividing by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            // Blocks three pixels wide switch between 250 and 5 and swap over on the next row,
            // which gives hard edges in both directions.
            p[1] = static_cast<std::uint8_t>((x / 3 + y) % 2 == 0 ? 250 : 5);
            // The top byte is used because the low bits of a generator like this repeat after
            // short periods.
            p[2] = static_cast<std::uint8_t>(noise >> 24);
            // Each fourth row, starting with the first, is fully transparent; the others have
            // alpha between 128 and 255.
            p[3] = static_cast<std::uint8_t>(y % 4 == 0 ? 0 : 128 + (x * 7 + y * 13) % 128);
        }
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value. The test is then
    // marked failed and control goes on to the clean-up below, so the writer and the file are
    // released on both paths. The pixel buffer is created before this point, so the jump skips no
    // destructor of it.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write " << path;
    } else {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // The gamma has to be set before png_write_info, which writes the chunks that stand ahead
        // of the image data.
        if (gamma > 0) png_set_gAMA(png, info, gamma);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, &pixels[static_cast<std::size_t>(y * width * 4)]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return {width, height};
}

std::vector<std::uint8_t> Decoded(const std::string& path, Written size, std::string& error) {
    std::vector<std::uint8_t> pixels;
    // A failed decode may have filled part of the buffer; clearing it gives callers an empty
    // picture instead of half of one.
    if (!PngFile::DecodeInto(path, size.width, size.height, pixels, error)) pixels.clear();
    return pixels;
}

} // namespace

TEST(PngFileTest, EveryRowFilterDecodesToWhatLibpngReads) {
    TempFolder folder("png-filters");
    // A width of 33 leaves one pixel over after groups of 2, 4, 8, 16 or 32, so code that handles
    // several pixels at once must also get the rest right. In the image one pixel wide no pixel
    // has a left neighbour, and in all of them the first row has none above.
    struct Case {
        const char* name;
        int filters;
        int width;
    } cases[] = {
        {"none", PNG_FILTER_NONE, 33},
        {"sub", PNG_FILTER_SUB, 33},
        {"up", PNG_FILTER_UP, 33},
        {"average", PNG_FILTER_AVG, 33},
        {"paeth", PNG_FILTER_PAETH, 33},
        {"chosen", PNG_ALL_FILTERS, 33},
        {"one pixel wide", PNG_FILTER_PAETH, 1},
        {"two wide, average", PNG_FILTER_AVG, 2},
    };
    for (const Case& c : cases) {
        const std::string path = folder / (std::string(c.name) + ".png");
        const Written size = WriteFiltered(path, c.width, 9, c.filters);
        std::string error;
        const std::vector<std::uint8_t> pixels = Decoded(path, size, error);
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(pixels, LibpngPixels(path)) << c.name;
    }
}

TEST(PngFileTest, AFileWithItsOwnGammaIsConvertedAsLibpngConvertsIt) {
    TempFolder folder("png-gamma");
    const std::string path = folder / "gamma.png";
    // A gamma of 1.0 marks the samples as linear, while libpng's 8-bit output is sRGB, so the
    // values must change on the way.
    const Written size = WriteFiltered(path, 16, 8, PNG_ALL_FILTERS, 1.0);
    std::string error;
    const std::vector<std::uint8_t> pixels = Decoded(path, size, error);
    const std::vector<std::uint8_t> expected = LibpngPixels(path);
    EXPECT_EQ(pixels, expected);
    // A conversion did happen: the ramp's second red value is 255 / 15 = 17 in the file.
    ASSERT_FALSE(expected.empty());
    // Index 4 is the red byte of the second pixel, since each pixel takes four bytes.
    EXPECT_NE(expected[4], 17);
}

TEST(PngFileTest, DamagedImageDataIsAnErrorNotAPicture) {
    TempFolder folder("png-damaged");
    const std::string path = folder / "good.png";
    const Written size = WriteFiltered(path, 24, 12, PNG_ALL_FILTERS);
    std::string bytes;
    ASSERT_TRUE(Files::ReadAll(path, bytes, nullptr));
    // Finds the type field of the first image data chunk. Its four letters are followed directly
    // by the compressed data.
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a flipped bit in the image data", bytes},
        {"the image data cut short", bytes.substr(0, data + 20)},
    };
    // Offset 10 is four bytes of type and six of data, so the flipped bit lies beyond the two-byte
    // zlib header, in the compressed stream. The other case keeps 16 bytes of data after the type.
    cases[0].bytes[data + 10] = static_cast<char>(cases[0].bytes[data + 10] ^ 0x10);
    for (const Case& c : cases) {
        const std::string damaged = folder / "damaged.png";
        ASSERT_TRUE(Files::WriteAtomic(damaged, c.bytes));
        std::string error;
        std::vector<std::uint8_t> pixels;
        EXPECT_FALSE(PngFile::DecodeInto(damaged, size.width, size.height, pixels, error)) << c.name;
        EXPECT_NE(error, "") << c.name;
    }
}

TEST(PngFileTest, EverySpriteOfTheGameDecodesToWhatLibpngReads) {
    // PRISMORY_BINARY_DIR comes from the build, so the assets must have been placed there before
    // the test runs.
    const std::filesystem::path sprites = std::filesystem::path(PRISMORY_BINARY_DIR) / "assets" / "Sprites";
    ASSERT_TRUE(std::filesystem::is_directory(sprites)) << sprites;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sprites)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        int width = 0, height = 0;
        std::string error;
        // The size is read from the file first, because DecodeInto needs it. An assertion ends the
        // test at the first bad sprite and names its path.
        ASSERT_TRUE(PngFile::ReadSize(path, width, height, error)) << path << ": " << error;
        const std::vector<std::uint8_t> pixels = Decoded(path, {width, height}, error);
        ASSERT_EQ(pixels, LibpngPixels(path)) << path << ": " << error;
        ++checked;
    }
    // Without this the test would pass on a folder that holds no PNG files.
    EXPECT_GT(checked, 0);
}
