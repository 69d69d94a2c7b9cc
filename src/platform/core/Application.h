#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Web: the page in a browser, mostly a phone's; its touches take the touch path like a phone's.
enum class RuntimePlatform { Desktop, Phone, Web };

// What the app knows about where it runs: its data folders, the platform kind, the frame-rate cap
// and the request to quit. main fills in the defaults from the backend (the persistent data folder
// comes from SDL there, or from --data-dir); the core itself starts with none.
class Application {
public:
    // Where the save file and preferences live. When main set none, logs one error and falls back
    // to "./prismory-data".
    static std::string PersistentDataPath();
    // Creates the folder. The path is kept even when that fails, so files never quietly go to
    // another place; the later writes then report their own errors.
    static bool SetPersistentDataPath(const std::string& dir);

    // "<persistent data path>/cache" unless set; created on first use.
    static std::string TemporaryCachePath();
    static bool SetTemporaryCachePath(const std::string& dir);

    // The app loop ends the frame, runs the quit calls and exits once this is set.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // -1 (the default) or any value below 1 means uncapped.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // Phones and the browser build take input through the touch path; desktops through the mouse.
    static bool UsesTouchPath();

    // Whether the system asks for less motion: the backend that can tell (the browser's
    // prefers-reduced-motion) sets a query, asked afresh each time so a change in the system's
    // settings shows at once; none (SDL reports no such setting on the desktop) means unknown.
    static std::optional<bool> SystemReducedMotion();
    static void SetSystemReducedMotionQuery(std::function<std::optional<bool>()> query);

    // Back to the state of a fresh process.
    static void ResetForTesting();
};

} // namespace Engine
