#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace Varnet::Art {

// One ARGB image being drawn: a cairo surface with its context, plus the pixel work cairo does
// not do for us (blur, shading by coverage). Pixels are premultiplied, as cairo keeps them.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    cairo_t* Cr() const { return _cr; }
    cairo_surface_t* Surface() const { return _surface; }

    // Gaussian-like blur (three box passes) of every channel.
    void Blur(double radius);
    // Every pixel takes colour (r, g, b) and keeps its alpha times `alpha`: a silhouette.
    void Silhouette(double r, double g, double b, double alpha);
    // Darkens the colour near the shape's edge by up to `depth`, reaching `width` px inwards,
    // the same on every side, so a rotated copy reads the same.
    void ShadeRim(double width, double depth);
    // Alpha of one pixel in [0, 1]; 0 outside the image.
    double AlphaAt(int x, int y) const;

    // Draws `other` with its top-left corner at (x, y).
    void Paint(const Canvas& other, double x, double y, double alpha = 1.0);

    // Copies: turned counter-clockwise by quarter turns as seen on screen, mirrored left to
    // right, or a rectangle cut out. Pixel-exact, so a turned tab still fits its notch.
    std::shared_ptr<Canvas> Rotated(int quarterTurns) const;
    std::shared_ptr<Canvas> Mirrored() const;
    // A copy with every channel multiplied: how the game's sprite colour shows this image.
    std::shared_ptr<Canvas> Tinted(double r, double g, double b, double a) const;
    std::shared_ptr<Canvas> Cropped(int x, int y, int width, int height) const;

    bool WritePng(const std::string& path) const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

} // namespace Varnet::Art
