#pragma once

#include "platform/backends/sdl/SdlRenderer.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace Engine::Sdl {

// The headless backend's pixels: SDL's software renderer drawing into a surface in memory. No
// window, no video driver and no audio device are needed. Software rasterisation is slow, so
// callers rasterise only the frames they capture (see NullBackend for the recorded frames).
class SdlOffscreen {
public:
    // Null with the reason in error when SDL cannot make the surface or its renderer.
    static std::unique_ptr<SdlOffscreen> Create(int width, int height, std::string& error);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }

    void Rasterise(const DrawList& list);
    // The surface as it is now, RGBA with row 0 at the top.
    std::shared_ptr<Texture> ReadBack() const;
    // Rasterises `list` and writes it as a PNG; false with a log line on failure.
    bool Screenshot(const DrawList& list, const std::string& path);

private:
    SdlOffscreen(int width, int height, SDL_Surface* surface, SDL_Renderer* renderer);

    int _width;
    int _height;
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    std::unique_ptr<SdlRenderer> _raster;
};

} // namespace Engine::Sdl
