/*
 * Opens an SDL window with a renderer, turns SDL's events into calls on Input and Application,
 * paces the frames and shows draw lists. Create does the setup that can fail, and the destructor
 * undoes it. Both the window size in points and the drawable size in pixels are kept as shared
 * state: RefreshSize sets them, and Handle uses their ratio to place the mouse, so it has to run
 * before events are handled. NextFrameDelta keeps the time of its previous return, which serves
 * both the frame cap and the delta.
 */
#include "platform/backends/sdl/SdlWindow.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <optional>

namespace Engine::Sdl {

namespace {
// The game's key for a key of the keyboard (Escape and a phone's back button are both back).
std::optional<KeyCode> GameKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_TAB:
        return KeyCode::Tab;
    default:
        // The empty result makes Handle drop the key, so letters and digits are not passed on to
        // Input.
        return std::nullopt;
    }
}
} // namespace

// Each failure path undoes what was made before it and leaves SDL's reason in error. Once the
// SdlWindow exists, its destructor takes over that duty.
std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("Prismory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        // SDL's message is copied before the clean-up calls, which could replace it.
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Debug::LogWarning(std::string("SdlWindow: no GPU renderer (") + SDL_GetError() +
                          "); drawing in software");
        // This second try asks for no vsync, so the pace may rest on the frame cap alone.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
    // A touch device known at launch counts at once; one that shows up later is noticed at its
    // first SDL_FINGERDOWN.
    if (SDL_GetNumTouchDevices() > 0) Input::SetTouchSupported(true);
    // Gives Screen its real size before the first PollEvents, so code that lays itself out in
    // between does not see a stale one.
    w->RefreshSize();
    return w;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : _window(window), _renderer(renderer), _raster(std::make_unique<SdlRenderer>(renderer)) {}

SdlWindow::~SdlWindow() {
    _raster.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    // Balances the SDL_InitSubSystem in Create, as SDL counts the users of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(_window, &_windowW, &_windowH);
    // When the renderer cannot tell its size, points are taken as pixels and the scale becomes 1.
    if (SDL_GetRendererOutputSize(_renderer, &_drawableW, &_drawableH) != 0) {
        _drawableW = _windowW;
        _drawableH = _windowH;
    }
    // Handle and the DPI below divide by these, so a zero size must not get through.
    if (_windowW <= 0) _windowW = 1;
    if (_windowH <= 0) _windowH = 1;
    Screen::SetSize(_drawableW, _drawableH);
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    // The display's DPI is scaled to drawable pixels: 96 with 1600 pixels across 800 points gives
    // 192. Without a usable reading, Screen keeps the DPI it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen::SetDpi(dpi * static_cast<float>(_drawableW) / static_cast<float>(_windowW));
}

void SdlWindow::PollEvents() {
    RefreshSize();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
        Handle(e);
}

// Gives the small id under which Input knows an SDL finger. With allocate false an unknown finger
// yields -1, so a move or lift without a known press is ignored.
int SdlWindow::FingerSlot(std::int64_t sdlFinger, bool allocate) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id not in use, as phones number their touches.
    int id = 0;
    // The map is ordered by SDL's finger id and not by slot, so each hit raises id and scans again
    // from the start. With slots 0 and 2 in use, 0 is taken, 1 matches nothing, and 1 is returned.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [sdl, slot] : _fingers)
            if (slot == id) {
                taken = true;
                ++id;
                break;
            }
    }
    _fingers[sdlFinger] = id;
    return id;
}

void SdlWindow::Handle(const SDL_Event& e) {
    // Worked out afresh for each event, so a resize in the middle of the queue applies to the
    // events after it.
    float sx = static_cast<float>(_drawableW) / static_cast<float>(_windowW);
    float sy = static_cast<float>(_drawableH) / static_cast<float>(_windowH);
    // SDL counts y down from the top. On an 800x600 window with a 1600x1200 drawable, (100, 50)
    // becomes (200, 1100).
    auto fromWindow = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx,
                       static_cast<float>(_drawableH) - static_cast<float>(y) * sy};
    };
    // SDL gives finger positions as fractions of the window, so they scale by the drawable size
    // directly: (0.5, 0.25) on 1600x1200 becomes (800, 900).
    auto fromFinger = [&](float x, float y) {
        return Vector2{x * static_cast<float>(_drawableW), (1.0f - y) * static_cast<float>(_drawableH)};
    };
    // Further buttons, such as the side ones, become -1, and both callers drop them.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : (b == SDL_BUTTON_RIGHT ? 1 : (b == SDL_BUTTON_MIDDLE ? 2 : -1));
    };

    switch (e.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
        break;
    case SDL_KEYDOWN:
        if (const std::optional<KeyCode> key = GameKey(e.key.keysym.sym)) {
            // A held arrow walks on, as in any list; every other key acts once per press.
            const bool arrow = *key == KeyCode::Left || *key == KeyCode::Right || *key == KeyCode::Up ||
                               *key == KeyCode::Down;
            if (arrow || e.key.repeat == 0) Input::InjectKeyDown(*key);
        }
        break;
    case SDL_MOUSEMOTION:
        Input::InjectMouseMove(fromWindow(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (int b = button(e.button.button); b >= 0)
            Input::InjectMouseDown(b, fromWindow(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (int b = button(e.button.button); b >= 0)
            Input::InjectMouseUp(b, fromWindow(e.button.x, e.button.y));
        break;
    case SDL_MOUSEWHEEL: {
        // Notches as the wheel turns, whatever way the system has been told to flip them.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::InjectMouseWheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
        break;
    }
    case SDL_FINGERDOWN: {
        Input::SetTouchSupported(true);
        int id = FingerSlot(e.tfinger.fingerId, true);
        Input::InjectTouchDown(fromFinger(e.tfinger.x, e.tfinger.y), id);
        break;
    }
    case SDL_FINGERMOTION:
        if (int id = FingerSlot(e.tfinger.fingerId, false); id >= 0)
            Input::InjectTouchMove(fromFinger(e.tfinger.x, e.tfinger.y), id);
        break;
    case SDL_FINGERUP:
        if (int id = FingerSlot(e.tfinger.fingerId, false); id >= 0) {
            Input::InjectTouchUp(fromFinger(e.tfinger.x, e.tfinger.y), id);
            // Erased only after the lift has been sent with its id. The number is then free: with
            // fingers 0 and 1 down, lifting 0 lets the next finger be 0 again.
            _fingers.erase(e.tfinger.fingerId);
        }
        break;
    default:
        break;
    }
}

double SdlWindow::NextFrameDelta() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks that no frame has been timed yet, so there is nothing to measure or wait for.
    if (_lastFrame == 0) {
        _lastFrame = now;
        return 1.0 / 60.0;
    }
#if defined(__EMSCRIPTEN__)
    // The browser paces the frames (requestAnimationFrame); waiting here would only stall the page.
    const int cap = 0;
#else
    const int cap = Application::TargetFrameRate();
#endif
    if (cap > 0) {
        auto frameTicks = static_cast<std::uint64_t>(frequency / cap);
        // Counted from the previous return, so the work done during the frame shortens the wait,
        // and a frame that is already late skips it.
        std::uint64_t due = _lastFrame + frameTicks;
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay overshoots.
        while (now < due) {
            double left = static_cast<double>(due - now) / frequency;
            // The cast drops the fraction: 10.5 ms left sleeps 9 ms. From 2 ms down the loop only
            // reads the counter.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    // This is the measured time and not the nominal frame length, with no upper limit, so a long
    // stall comes back as one long delta.
    double delta = static_cast<double>(now - _lastFrame) / frequency;
    _lastFrame = now;
    return delta;
}

void SdlWindow::Present(const DrawList& list) {
    _raster->Draw(list);
    SDL_RenderPresent(_renderer);
}

bool SdlWindow::Screenshot(const DrawList& list, const std::string& path) {
    // The pixels are read without a present in between, because SDL does not keep the back
    // buffer's contents past SDL_RenderPresent.
    _raster->Draw(list);
    std::shared_ptr<Texture> pixels = _raster->ReadPixels("screenshot");
    return pixels && pixels->SavePng(path);
}

} // namespace Engine::Sdl
