#include "platform/backends/sdl/SdlRenderer.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

Uint8 Channel(float v) {
    float c = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<Uint8>(c);
}

// Neither turned nor mirrored: its edges run along the pixel rows and columns.
bool Upright(const DrawQuad& q) {
    return q.corners[0].y == q.corners[1].y && q.corners[0].x == q.corners[3].x &&
           q.corners[1].x > q.corners[0].x && q.corners[3].y > q.corners[0].y;
}

// True when the quad cannot change a pixel of a width x height target: transparent, of no area,
// or wholly outside the target or its clip (draw-list pixels, y up). Such quads are not sent, so a
// sprite still off screen (a board sliding in) is neither decoded nor uploaded until it shows.
bool Invisible(const DrawQuad& q, float width, float height) {
    if (Channel(q.color.a) == 0) return true;
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, q.corners[k].x);
        x1 = std::max(x1, q.corners[k].x);
        y0 = std::min(y0, q.corners[k].y);
        y1 = std::max(y1, q.corners[k].y);
    }
    float left = 0.0f, bottom = 0.0f, right = width, top = height;
    if (q.clipped) {
        // Rounded as Draw rounds the clip it hands to SDL.
        left = std::max(left, static_cast<float>(std::lround(q.clip.xMin())));
        right = std::min(right, static_cast<float>(std::lround(q.clip.xMax())));
        bottom = std::max(bottom, height - static_cast<float>(std::lround(height - q.clip.yMin())));
        top = std::min(top, height - static_cast<float>(std::lround(height - q.clip.yMax())));
    }
    return x1 <= x0 || y1 <= y0 || x1 <= left || x0 >= right || y1 <= bottom || y0 >= top;
}

// Release textures of dead Texture objects this often; a sweep walks the whole cache.
constexpr std::uint64_t SweepEveryFrames = 120;

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : _cache)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    auto [it, added] = _cache.try_emplace(texture->id());
    Cached& entry = it->second;
    if (!added && entry.version == texture->version()) return entry.texture;
    if (added) entry.source = texture;

    int w = texture->width(), h = texture->height();
    bool complete = w > 0 && h > 0 &&
                    texture->pixels().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (entry.texture != nullptr) {
        int tw = 0, th = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
    }
    if (entry.texture == nullptr && complete) {
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture == nullptr) {
            Debug::LogError("SdlRenderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                            " texture for '" + texture->name() + "': " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    if (entry.texture != nullptr) {
        SDL_UpdateTexture(entry.texture, nullptr, texture->pixels().data(), w * 4);
        // The renderer keeps its own copy; a sprite's file can give the pixels back if asked.
        texture->ReleaseUploadedPixels();
    }
    // Remember the version even after a failure, so a broken texture is reported once, not every frame.
    entry.version = texture->version();
    return entry.texture;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (_indices.empty()) return;
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::Draw(const DrawList& list) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const float height = static_cast<float>(outH);

    SDL_RenderSetClipRect(_renderer, nullptr);
    const Color& bg = list.clearColor;
    SDL_SetRenderDrawColor(_renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), Channel(bg.a));
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;

    SDL_Texture* batchTexture = nullptr;
    bool batchClipped = false;
    SDL_Rect batchClip{0, 0, 0, 0};
    for (const DrawQuad& q : list.Quads()) {
        if (Invisible(q, static_cast<float>(outW), height)) continue;
        SDL_Texture* texture = nullptr;
        if (q.texture) {
            texture = TextureFor(q.texture);
            if (texture == nullptr) continue; // reported when it failed to upload
        }
        SDL_Rect clip{0, 0, 0, 0};
        if (q.clipped) {
            // Screen pixels bottom-left up to SDL's top-left rows.
            int x0 = static_cast<int>(std::lround(q.clip.xMin())),
                x1 = static_cast<int>(std::lround(q.clip.xMax()));
            int y0 = static_cast<int>(std::lround(height - q.clip.yMax()));
            int y1 = static_cast<int>(std::lround(height - q.clip.yMin()));
            clip = {x0, y0, x1 - x0, y1 - y0};
            if (clip.w <= 0 || clip.h <= 0) continue;
        }
        bool sameClip =
            q.clipped == batchClipped && (!q.clipped || (clip.x == batchClip.x && clip.y == batchClip.y &&
                                                         clip.w == batchClip.w && clip.h == batchClip.h));
        if (texture != batchTexture || !sameClip) {
            Flush(batchTexture);
            if (!sameClip) {
                SDL_RenderSetClipRect(_renderer, q.clipped ? &clip : nullptr);
                batchClipped = q.clipped;
                batchClip = clip;
            }
            batchTexture = texture;
        }
        SDL_Color color{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
        int base = static_cast<int>(_vertices.size());
        // The software renderer blits an upright quad as a whole-pixel rectangle, cutting its
        // position and its size separately; two quads that meet at a fractional edge (the slices
        // of a nine-sliced panel at 720 x 1280) then leave a line of background between them.
        // Cutting the corners themselves, as it cuts the position, keeps a shared edge shared.
        const bool snap = software && Upright(q);
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            v.position = {q.corners[k].x, height - q.corners[k].y};
            if (snap) v.position = {std::floor(v.position.x), std::floor(v.position.y)};
            v.color = color;
            v.tex_coord = {q.uv[k].x, q.uv[k].y};
            _vertices.push_back(v);
        }
        // Corners arrive bottom-left first; starting the triangles at the top-left (SDL's first
        // corner) lets SDL's software renderer see an upright quad and blit it, which is both
        // faster and exact where its triangle path loses precision on tiny textures.
        // A mirrored quad turned a quarter (its bottom edge runs up or down the screen) maps the
        // texture transposed, which that blit path gets wrong: such quads go as four triangles
        // around their centre, which SDL always draws as triangles.
        Vector2 bottom = q.corners[1] - q.corners[0], left = q.corners[3] - q.corners[0];
        bool mirrored = bottom.x * left.y - bottom.y * left.x < 0.0f;
        bool quarterTurned = std::fabs(bottom.y) > std::fabs(bottom.x);
        if (mirrored && quarterTurned) {
            SDL_Vertex centre;
            centre.position = {(q.corners[0].x + q.corners[2].x) * 0.5f,
                               height - (q.corners[0].y + q.corners[2].y) * 0.5f};
            centre.color = color;
            centre.tex_coord = {(q.uv[0].x + q.uv[2].x) * 0.5f, (q.uv[0].y + q.uv[2].y) * 0.5f};
            _vertices.push_back(centre);
            for (int k = 0; k < 4; ++k) {
                _indices.push_back(base + k);
                _indices.push_back(base + (k + 1) % 4);
                _indices.push_back(base + 4);
            }
            continue;
        }
        for (int i : {3, 2, 1, 3, 1, 0})
            _indices.push_back(base + i);
    }
    Flush(batchTexture);
    SDL_RenderSetClipRect(_renderer, nullptr);

    if (++_frames % SweepEveryFrames == 0) ReleaseDeadTextures();
}

void SdlRenderer::ReleaseDeadTextures() {
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<Texture> SdlRenderer::ReadPixels(const std::string& name) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Debug::LogError(std::string("SdlRenderer: cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, name);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texture->pixels().data(), w * 4) !=
        0) {
        Debug::LogError(std::string("SdlRenderer: cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    return texture;
}

} // namespace Engine::Sdl
