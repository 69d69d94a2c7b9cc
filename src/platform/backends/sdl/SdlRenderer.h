#pragma once

#include "platform/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {
class Texture;
}

namespace Engine::Sdl {

// Rasterises a DrawList onto an SDL_Renderer (a window's or a software surface's) with
// SDL_RenderGeometry: straight-alpha blending, the quad's colour as a tint, linear filtering
// where the renderer offers it, and the clip rectangles. Runs of quads with the same texture and
// clip go to SDL in one call.
//
// Textures are uploaded once and kept, keyed by Texture::id(); a new Texture::version() uploads
// the pixels again. An entry whose Texture is gone is released on a later frame. The SDL_Renderer
// is borrowed and must outlive this object.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole target with the list's clear colour, then draws every quad in order.
    void Draw(const DrawList& list);
    // The target's pixels as RGBA, row 0 at the top; null (with a log line) on failure.
    std::shared_ptr<Texture> ReadPixels(const std::string& name) const;

    std::size_t CachedTextureCount() const { return _cache.size(); }
    SDL_Renderer* renderer() const { return _renderer; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    void Flush(SDL_Texture* texture);
    void ReleaseDeadTextures();

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Cached> _cache;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::uint64_t _frames = 0;
};

} // namespace Engine::Sdl
