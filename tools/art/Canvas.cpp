/*
 * Wraps a cairo image surface and adds per-pixel work: blurring, recolouring, rim shading,
 * turning, mirroring and saving. Drawing goes through the cairo context, while the pixel methods
 * read and write the surface's memory directly, so they flush before reading it and mark it dirty
 * after changing it. Blur and ShadeRim share the same box-blur helpers, which work on planes of
 * floats. The copying methods return a new canvas and leave this one's pixels alone. Colours stay
 * premultiplied throughout, so code that changes alpha has to scale the colour bytes with it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace Varnet::Art {

namespace {

// One running-sum box pass along a line of `count` samples `step` apart.
void BoxLine(float* data, int count, int step, int radius, std::vector<float>& scratch) {
    // The line is overwritten in place, yet the window still needs original samples it has already
    // passed, so they are read from this copy.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = data[i * step];
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0.0f;
    // Samples beyond either end count as zero, so shapes touching the border fade there. With
    // radius 1, the first sample of a line full of 255 becomes (0 + 255 + 255) / 3 = 170.
    auto at = [&](int i) { return i < 0 || i >= count ? 0.0f : scratch[static_cast<std::size_t>(i)]; };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        data[i * step] = sum * scale;
        // Slides the window one step by adding the sample that enters and dropping the one that
        // leaves, so the cost per sample does not grow with the radius.
        sum += at(i + radius + 1) - at(i - radius);
    }
}

// Blurs in place, rows and then columns in each pass. A radius of 8 gives 8 / 1.7 = 4.7, rounded
// to a box of 5, which is an 11-sample window; three passes then spread a pixel up to 15 px each
// way. The floor of 1 means even a tiny radius blurs a little.
void BlurPlane(std::vector<float>& plane, int width, int height, double radius) {
    // Three box passes of this size approximate a Gaussian of sigma ~ radius / 2.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxLine(plane.data() + static_cast<std::ptrdiff_t>(y) * width, width, 1, box, scratch);
        // A column is a line whose neighbouring samples lie a whole row apart, hence the step of
        // width.
        for (int x = 0; x < width; ++x)
            BoxLine(plane.data() + x, height, width, box, scratch);
    }
}

} // namespace

// The context is created from the surface, so _surface must stay declared before _cr: members are
// initialised in declaration order. A new ARGB32 surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : _width(width), _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::Blur(double radius) {
    if (radius <= 0.0) return;
    // Finishes pending cairo drawing before the bytes are read; the matching mark_dirty at the end
    // tells cairo that they changed behind its back.
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    const std::size_t n = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    // Channels are blurred as floats and rounded once at the end, so the three passes do not add
    // up rounding errors. Blurring premultiplied values also keeps transparent pixels from
    // bleeding their colour into the edge.
    for (int channel = 0; channel < 4; ++channel) {
        std::vector<float> plane(n);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                // Pixels are read as whole 32-bit words because cairo stores ARGB32 in native byte
                // order. By shift, channel 0 is blue, 1 green, 2 red and 3 alpha on any machine.
                const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
                plane[static_cast<std::size_t>(y * _width + x)] =
                    static_cast<float>((*px >> (8 * channel)) & 0xFFu);
            }
        BlurPlane(plane, _width, _height, radius);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
                const float v = std::clamp(plane[static_cast<std::size_t>(y * _width + x)], 0.0f, 255.0f);
                const auto byte = static_cast<std::uint32_t>(std::lround(v));
                *px = (*px & ~(0xFFu << (8 * channel))) | (byte << (8 * channel));
            }
    }
    // Rounding may leave a colour byte above its alpha; premultiplied pixels must not.
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            const std::uint32_t a = *px >> 24;
            std::uint32_t out = a << 24;
            for (int c = 0; c < 3; ++c)
                out |= std::min((*px >> (8 * c)) & 0xFFu, a) << (8 * c);
            *px = out;
        }
    cairo_surface_mark_dirty(_surface);
}

// The old colour is ignored and the new one is multiplied by the resulting alpha to stay
// premultiplied. A pixel of alpha 128 with a factor of 0.5 gets alpha 64, and a red of 0.5 is
// stored as 32.
void Canvas::Silhouette(double r, double g, double b, double alpha) {
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            const double a = static_cast<double>(*px >> 24) / 255.0 * alpha;
            auto byte = [](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
            };
            *px = byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
        }
    cairo_surface_mark_dirty(_surface);
}

// Finds the rim by blurring a copy of the alpha: deep inside it stays near 1, and on a straight
// edge it drops to about 0.5. Doubling the shortfall gives full depth at the edge, and squaring it
// makes the shade fall off quickly inwards. Coverage 0.75 gives edge 0.5, so a quarter of the
// depth. A shape that fills the canvas is shaded too, because the blur counts the outside as
// empty.
void Canvas::ShadeRim(double width, double depth) {
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    const std::size_t n = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    std::vector<float> coverage(n);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            coverage[static_cast<std::size_t>(y * _width + x)] =
                static_cast<float>(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) /
                255.0f;
    BlurPlane(coverage, _width, _height, width);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            const double edge =
                std::clamp((1.0 - coverage[static_cast<std::size_t>(y * _width + x)]) * 2.0, 0.0, 1.0);
            const double k = 1.0 - depth * edge * edge;
            // Alpha is kept as it was; only the three colour bytes are darkened, which for a depth
            // from 0 to 1 cannot lift them above it.
            std::uint32_t out = *px & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const double v = static_cast<double>((*px >> (8 * c)) & 0xFFu) * k;
                out |= static_cast<std::uint32_t>(std::lround(v)) << (8 * c);
            }
            *px = out;
        }
    cairo_surface_mark_dirty(_surface);
}

double Canvas::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0.0;
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    return static_cast<double>(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) / 255.0;
}

// The save and restore pair keeps the caller's source. The current clip still applies, which is
// how BoardArt holds an inner shadow inside its cell.
void Canvas::Paint(const Canvas& other, double x, double y, double alpha) {
    cairo_save(_cr);
    cairo_set_source_surface(_cr, other._surface, x, y);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
}

std::shared_ptr<Canvas> Canvas::Rotated(int quarterTurns) const {
    // The second modulo brings negative turns into 0 to 3, as C++ keeps the sign: -1 becomes 3,
    // one turn clockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const bool swap = turns % 2 == 1;
    auto out = std::make_shared<Canvas>(swap ? _height : _width, swap ? _width : _height);
    cairo_surface_flush(_surface);
    const unsigned char* src = cairo_image_surface_get_data(_surface);
    const int srcStride = cairo_image_surface_get_stride(_surface);
    unsigned char* dst = cairo_image_surface_get_data(out->_surface);
    const int dstStride = cairo_image_surface_get_stride(out->_surface);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            int dx = x, dy = y;
            // One turn sends the top-right pixel (_width - 1, 0) to (0, 0), and three turns send
            // the top-left one to the top-right corner. Odd turns need the swapped size chosen
            // above.
            if (turns == 1) dx = y, dy = _width - 1 - x;
            if (turns == 2) dx = _width - 1 - x, dy = _height - 1 - y;
            if (turns == 3) dx = _height - 1 - y, dy = x;
            reinterpret_cast<std::uint32_t*>(dst + dy * dstStride)[dx] =
                reinterpret_cast<const std::uint32_t*>(src + y * srcStride)[x];
        }
    cairo_surface_mark_dirty(out->_surface);
    return out;
}

std::shared_ptr<Canvas> Canvas::Mirrored() const {
    auto out = std::make_shared<Canvas>(_width, _height);
    cairo_surface_flush(_surface);
    const unsigned char* src = cairo_image_surface_get_data(_surface);
    const int srcStride = cairo_image_surface_get_stride(_surface);
    unsigned char* dst = cairo_image_surface_get_data(out->_surface);
    const int dstStride = cairo_image_surface_get_stride(out->_surface);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            reinterpret_cast<std::uint32_t*>(dst + y * dstStride)[_width - 1 - x] =
                reinterpret_cast<const std::uint32_t*>(src + y * srcStride)[x];
    cairo_surface_mark_dirty(out->_surface);
    return out;
}

std::shared_ptr<Canvas> Canvas::Tinted(double r, double g, double b, double a) const {
    auto out = Cropped(0, 0, _width, _height);
    unsigned char* data = cairo_image_surface_get_data(out->_surface);
    const int stride = cairo_image_surface_get_stride(out->_surface);
    // The factors follow the byte order from the lowest shift up: blue, green, red, alpha. Colours
    // are also scaled by a to stay premultiplied, so with r = 1 and a = 0.5 a pixel with red and
    // alpha of 200 ends with 100 in both.
    const double k[4] = {b * a, g * a, r * a, a};
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c) {
                const double channel = static_cast<double>((*px >> (8 * c)) & 0xFFu) * k[c];
                v |= static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0, 255.0))) << (8 * c);
            }
            *px = v;
        }
    cairo_surface_mark_dirty(out->_surface);
    return out;
}

std::shared_ptr<Canvas> Canvas::Cropped(int x, int y, int width, int height) const {
    auto out = std::make_shared<Canvas>(width, height);
    // SOURCE copies the pixels, alpha included, instead of blending them, and parts of the
    // rectangle outside this image come out transparent. OVER is put back afterwards so that later
    // drawing on the copy blends normally.
    cairo_set_operator(out->_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(out->_cr, _surface, -x, -y);
    cairo_paint(out->_cr);
    cairo_set_operator(out->_cr, CAIRO_OPERATOR_OVER);
    return out;
}

// Writes to a temporary name first, so a failed encode returns false and leaves an earlier PNG at
// this path untouched. The folder must already exist; AssetWriter::Save creates it before calling.
bool Canvas::WritePng(const std::string& path) const {
    cairo_surface_flush(_surface);
    const std::string temporary = path + ".tmp";
    if (cairo_surface_write_to_png(_surface, temporary.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace Varnet::Art
