// Prismory: the command line, then the app loop.

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlPaths.h"
#include "scenes/SceneCatalog.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

// Headless runs use a virtual clock of exactly 1/60 s a frame, so they repeat exactly.
constexpr double HeadlessFrame = 1.0 / 60.0;
constexpr int HeadlessDefaultFrames = 600;

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Engine::CommandLine cl;
    if (std::string error = Engine::CommandLine::Parse(args, cl); !error.empty()) {
        std::fprintf(stderr, "prismory: %s\n%s", error.c_str(), Engine::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(Engine::CommandLine::Usage().c_str(), stdout);
        return 0;
    }

    std::string dataDir = !cl.dataDir.empty() ? cl.dataDir : Engine::Sdl::DefaultPersistentDataPath();
    if (dataDir.empty() || !Engine::Application::SetPersistentDataPath(dataDir)) {
        std::fprintf(stderr, "prismory: cannot use the data folder '%s'\n", dataDir.c_str());
        return 1;
    }
    Engine::Debug::OpenLogFile(Engine::Application::PersistentDataPath() + "/prismory.log", true);

    if (!cl.now.empty()) {
        Engine::DateTime start;
        if (!Engine::DateTime::TryParse(cl.now, start)) {
            std::fprintf(stderr, "prismory: --now needs YYYY-MM-DDTHH:MM:SS, not '%s'\n", cl.now.c_str());
            return 2;
        }
        Engine::Clock::SetFixed(start);
    }
    std::uint32_t seed =
        cl.seed ? *cl.seed
                : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Engine::Random::InitState(seed);

    Engine::Resources::SetRoot(!cl.assetsDir.empty() ? cl.assetsDir : ExecutableDir(argv[0]) + "/assets");
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);

    Varnet::Scenes::RegisterAll();
    Engine::Runtime runtime;
    if (!runtime.LoadScene(Varnet::Scenes::StartScene)) return 1;

    int frames = HeadlessDefaultFrames;
    if (cl.frames)
        frames = *cl.frames;
    else if (cl.seconds)
        frames = static_cast<int>(*cl.seconds / HeadlessFrame + 0.5);

    int ran = 0;
    for (; ran < frames && !Engine::Application::IsQuitRequested(); ++ran)
        runtime.Step(HeadlessFrame);

    runtime.Quit();
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log("Quit after " + std::to_string(ran) + " frames");
    Engine::Debug::CloseLogFile();
    return 0;
}
