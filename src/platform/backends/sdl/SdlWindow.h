#pragma once

#include "platform/backends/sdl/SdlRenderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine::Sdl {

// The window backend: an SDL2 window (resizable, high-DPI aware) with a GPU renderer where one
// exists (SDL's software renderer otherwise), vsync, and the frame cap of
// Application::TargetFrameRate() (not in the browser, which paces frames itself). Screen's size
// is the drawable size in pixels.
//
// Input: mouse buttons and motion go to Input's mouse (window points scaled to drawable pixels,
// y flipped to the bottom-left origin); fingers go to Input's touches (and mark touch as
// supported), while SDL's mouse events made from the first finger are kept, so the mouse path
// works on a touch screen too. Escape and the Android back key are the back key. Closing the
// window asks the app to quit (Application::Quit), which the app loop turns into a clean quit.
class SdlWindow {
public:
    // Initialises SDL's video; null with the reason in error on failure.
    static std::unique_ptr<SdlWindow> Create(int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pumps every pending SDL event into Input and refreshes Screen's size. Call before a frame.
    void PollEvents();
    // Waits out the frame cap, then returns the real seconds since the previous call (1/60 the
    // first time).
    double NextFrameDelta();

    void Present(const DrawList& list);
    // Draws `list` without showing it and writes the pixels as a PNG; false with a log line.
    bool Screenshot(const DrawList& list, const std::string& path);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    void Handle(const SDL_Event& e);
    void RefreshSize();
    int FingerSlot(std::int64_t sdlFinger, bool allocate);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    std::unique_ptr<SdlRenderer> _raster;
    int _windowW = 1, _windowH = 1;
    int _drawableW = 1, _drawableH = 1;
    std::map<std::int64_t, int> _fingers; // SDL finger id -> Input's finger id
    std::uint64_t _lastFrame = 0;
};

} // namespace Engine::Sdl
