#pragma once

namespace Varnet::Utils {

// The visible world size of the screen through the main camera. With the camera centred on the
// origin these are the full visible height and width; both read 0 while there is no camera.
class ScreenSize {
public:
    // 2 x the world y of the camera's top-right viewport corner.
    static float GetScreenToWorldHeight();
    // 2 x the world x of the same corner.
    static float GetScreenToWorldWidth();
};

} // namespace Varnet::Utils
