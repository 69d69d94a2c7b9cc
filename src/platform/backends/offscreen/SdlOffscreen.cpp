/*
 * Keeps an RGBA surface in memory, an SDL software renderer that targets it, and an SdlRenderer
 * that turns draw lists into calls on that renderer. Create makes the surface and then the
 * renderer, and the destructor releases them in the reverse order. Rasterise leaves its result in
 * the surface, ReadBack copies it out into a Texture, and Screenshot runs both and saves the PNG.
 */
#include "platform/backends/offscreen/SdlOffscreen.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"

#include <SDL.h>

namespace Engine::Sdl {

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the offscreen size must be positive";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        // The surface is not the renderer's to free, so it must be released here by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlOffscreen>(new SdlOffscreen(width, height, surface, renderer));
}

SdlOffscreen::SdlOffscreen(int width, int height, SDL_Surface* surface, SDL_Renderer* renderer)
    : _width(width), _height(height), _surface(surface), _renderer(renderer),
      _raster(std::make_unique<SdlRenderer>(renderer)) {}

SdlOffscreen::~SdlOffscreen() {
    _raster.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

void SdlOffscreen::Rasterise(const DrawList& list) {
    _raster->Draw(list);
    // SDL may queue render commands; the flush runs them, so the surface holds the finished frame
    // on return.
    SDL_RenderFlush(_renderer);
}

std::shared_ptr<Texture> SdlOffscreen::ReadBack() const {
    return _raster->ReadPixels("screenshot");
}

bool SdlOffscreen::Screenshot(const DrawList& list, const std::string& path) {
    Rasterise(list);
    std::shared_ptr<Texture> pixels = ReadBack();
    return pixels && pixels->SavePng(path);
}

} // namespace Engine::Sdl
