/*
 * Holds the app's process-wide settings behind static functions that share the one object returned
 * by State, without locking. Quit only raises a flag; the loop has to poll IsQuitRequested and do
 * the stopping. The cache folder hangs off the data folder unless it is set, so the order in which
 * the two are set and read matters.
 */
#include "platform/core/Application.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneStatic.h"
#include "platform/resources/Files.h"

namespace Engine {

namespace {
struct ApplicationState {
    std::string dataPath;
    std::string cachePath;
    bool warnedNoDataPath = false;
    bool cacheCreated = false;
    // A launch's own state: a relaunch neither quits at once nor keeps the last run's cap.
    LaunchStatic<bool> quitRequested = false;
    LaunchStatic<int> targetFrameRate = -1;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::function<std::optional<bool>()> reducedMotion;
};

// Built on first use, so it exists even for a caller that runs during static initialisation.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

constexpr const char* FallbackDataPath = "./prismory-data";
} // namespace

std::string Application::PersistentDataPath() {
    ApplicationState& s = State();
    if (s.dataPath.empty()) {
        if (!s.warnedNoDataPath) {
            // Limits the error and the folder's creation to the first call; later calls just
            // return the path.
            s.warnedNoDataPath = true;
            Debug::LogError(std::string("Application: no persistent data folder was set; using ") +
                            FallbackDataPath);
            Files::CreateDirectories(FallbackDataPath);
        }
        return FallbackDataPath;
    }
    return s.dataPath;
}

bool Application::SetPersistentDataPath(const std::string& dir) {
    State().dataPath = dir;
    // The default cache folder lies under this path, so it has to be created again at the new
    // place.
    State().cacheCreated = false;
    return Files::CreateDirectories(dir);
}

std::string Application::TemporaryCachePath() {
    ApplicationState& s = State();
    std::string path = s.cachePath.empty() ? PersistentDataPath() + "/cache" : s.cachePath;
    // A failed creation leaves the flag false, so the next call tries again; the path is returned
    // either way.
    if (!s.cacheCreated) s.cacheCreated = Files::CreateDirectories(path);
    return path;
}

bool Application::SetTemporaryCachePath(const std::string& dir) {
    State().cachePath = dir;
    State().cacheCreated = Files::CreateDirectories(dir);
    return State().cacheCreated;
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}
void Application::ClearQuitRequest() {
    State().quitRequested = false;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates are all stored as -1, so 0 reads back as -1.
    State().targetFrameRate = framesPerSecond < 1 ? -1 : framesPerSecond;
}

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}
bool Application::UsesTouchPath() {
    return State().platform == RuntimePlatform::Phone || State().platform == RuntimePlatform::Web;
}

std::optional<bool> Application::SystemReducedMotion() {
    const auto& query = State().reducedMotion;
    // An unset query gives an empty result, which callers must tell apart from false.
    return query ? query() : std::nullopt;
}
void Application::SetSystemReducedMotionQuery(std::function<std::optional<bool>()> query) {
    State().reducedMotion = std::move(query);
}

void Application::ResetForTesting() {
    State() = ApplicationState{};
}

} // namespace Engine
