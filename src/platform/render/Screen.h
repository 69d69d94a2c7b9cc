#pragma once

namespace Engine {

// The size of the screen (window or offscreen surface) in pixels, set by the backend.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 440.0f;
};

} // namespace Engine
