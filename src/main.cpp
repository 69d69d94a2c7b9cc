// Prismory: the command line, then the app loop.

#include "app/Autoplayer.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelValidator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlPaths.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRunner.h"
#include "platform/render/Screen.h"
#include "platform/resources/Files.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonRemoteConfigService.h"
#include "platform/ui/TextRasterizer.h"
#include "save/Local.h"
#include "save/SaveTrace.h"
#include "scenes/SceneCatalog.h"
#include "services/analytics/AnalyticsUploader.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
constexpr int HeadlessWidth = 1080, HeadlessHeight = 1920;
constexpr int WindowWidth = 540, WindowHeight = 960;

// How long the loop runs besides the script: a number of frames, real seconds (window), or
// until the window is closed.
struct Budget {
    std::optional<int> frames;
    std::optional<double> seconds;
    bool untilClosed = false;

    bool Left(int ran, double elapsed) const {
        if (frames) return ran < *frames;
        if (seconds) return elapsed < *seconds;
        return untilClosed;
    }
};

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
    // Both would drive the same pointer.
    if (cl.autoplay && !cl.scriptFile.empty()) {
        std::fprintf(stderr, "prismory: --autoplay and --script cannot be used together\n");
        return 2;
    }

    std::string dataDir = !cl.dataDir.empty() ? cl.dataDir : Engine::Sdl::DefaultPersistentDataPath();
    if (dataDir.empty() || !Engine::Application::SetPersistentDataPath(dataDir)) {
        std::fprintf(stderr, "prismory: cannot use the data folder '%s'\n", dataDir.c_str());
        return 1;
    }
    Engine::Debug::OpenLogFile(Engine::Application::PersistentDataPath() + "/prismory.log", true);
    Varnet::Save::SaveTrace::SetEnabled(cl.traceSaves);
    if (cl.slowWritesMs) {
        Engine::Files::SetWriteFaultForTesting([ms = *cl.slowWritesMs](const std::string&, std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return false;
        });
    }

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

    const std::string assets = !cl.assetsDir.empty() ? cl.assetsDir : ExecutableDir(argv[0]) + "/assets";
    // Without its resource tree the game would open blank and log an error for every asset.
    if (std::string problem = Engine::ResourcePath::TreeProblem(assets, Varnet::Gameplay::Level::Folder);
        !problem.empty()) {
        Engine::Debug::LogError("prismory: no game assets: '" + Engine::LogText::Excerpt(assets, 1024) +
                                "' " + problem + " (give the resource tree with --assets DIR)");
        Engine::Debug::CloseLogFile();
        return 2;
    }
    Engine::Resources::SetRoot(assets);
    Varnet::Scenes::RegisterAssetTypes();
    if (cl.validateLevels) {
        int result = Varnet::Gameplay::LevelValidator::Main(std::cout);
        Engine::Debug::CloseLogFile();
        return result;
    }
    // Real glyphs everywhere, headless screenshots included; sound only with a window (headless
    // runs keep the recording backend, so what would have been heard is still logged).
    Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
    if (!cl.headless) {
        if (auto audio = Engine::Sdl::SdlAudio::Open()) Engine::AudioBackend::Set(audio);
    }

    // The whole script is read before anything runs, so a typo on the last line costs no run.
    std::optional<Engine::InputScript> script;
    if (!cl.scriptFile.empty()) {
        Engine::InputScript parsed;
        std::string errors;
        if (!Engine::InputScript::Load(cl.scriptFile, parsed, errors)) {
            std::size_t start = 0;
            while (start < errors.size()) {
                std::size_t end = errors.find('\n', start);
                if (end == std::string::npos) end = errors.size();
                Engine::Debug::LogError(std::string_view(errors).substr(start, end - start));
                start = end + 1;
            }
            Engine::Debug::CloseLogFile();
            return 2;
        }
        script = std::move(parsed);
    }

    // The outside services: with no remote source the fetch fails and the defaults apply.
    Engine::RemoteConfigService::SetCurrent(
        std::make_shared<Engine::JsonRemoteConfigService>(cl.remoteConfig));
    Varnet::Services::AnalyticsUploader::DefaultUrl = cl.analyticsUrl;

    Varnet::Scenes::RegisterAll();
    // Checked before any window opens, so a typo costs nothing but this line.
    const std::string startScene = !cl.scene.empty() ? cl.scene : Varnet::Scenes::StartScene;
    if (!Engine::Runtime::HasScene(startScene)) {
        Engine::Debug::LogError("prismory: no scene named '" + startScene + "'");
        Engine::Debug::CloseLogFile();
        return 2;
    }
    Engine::Runtime runtime;

    // Backends: the frame is always recorded; the window shows every frame, while headless runs
    // rasterise only the frames they capture (software rasterisation is slow).
    std::unique_ptr<Engine::Sdl::SdlWindow> window;
    std::unique_ptr<Engine::Sdl::SdlOffscreen> offscreen;
    std::optional<Engine::NullBackend> recorder;
    if (cl.headless) {
        Engine::Screen::SetSize(cl.width > 0 ? cl.width : HeadlessWidth,
                                cl.height > 0 ? cl.height : HeadlessHeight);
        recorder.emplace(runtime);
    } else {
        std::string error;
        window = Engine::Sdl::SdlWindow::Create(cl.width > 0 ? cl.width : WindowWidth,
                                                cl.height > 0 ? cl.height : WindowHeight, error);
        if (!window) {
            Engine::Debug::LogError("prismory: " + error);
            Engine::Debug::CloseLogFile();
            return 1;
        }
        recorder.emplace(runtime, [w = window.get()](const Engine::DrawList& frame) { w->Present(frame); });
    }
    auto screenshot = [&](const std::string& path) -> bool {
        const Engine::DrawList& frame =
            recorder->FramesRendered() > 0 ? recorder->LastFrame() : recorder->BuildNow();
        if (window) return window->Screenshot(frame, path);
        if (!offscreen) {
            std::string error;
            offscreen =
                Engine::Sdl::SdlOffscreen::Create(Engine::Screen::width(), Engine::Screen::height(), error);
            if (!offscreen) {
                Engine::Debug::LogError("prismory: " + error);
                return false;
            }
        }
        return offscreen->Screenshot(frame, path);
    };
    std::optional<Engine::InputScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), screenshot, cl.input);
    // Made before the scene loads, so it sees the first level start.
    std::optional<Varnet::Utils::Autoplayer> autoplayer;
    if (cl.autoplay) {
        autoplayer.emplace(
            *cl.autoplay,
            [](const std::string& line) {
                std::fputs((line + "\n").c_str(), stdout);
                std::fflush(stdout);
            },
            cl.input);
        if (cl.frames || cl.seconds)
            Engine::Debug::Log(
                "prismory: --autoplay runs until its levels are played; --frames and --seconds "
                "are not used");
    }

    if (!runtime.LoadScene(startScene)) return 1;

    Budget budget;
    if (cl.frames)
        budget.frames = *cl.frames;
    else if (cl.seconds && cl.headless)
        budget.frames = static_cast<int>(*cl.seconds / HeadlessFrame + 0.5);
    else if (cl.seconds)
        budget.seconds = *cl.seconds;
    else if (!runner && cl.headless)
        budget.frames = HeadlessDefaultFrames;
    else
        budget.untilClosed = !runner;

    int exitCode = 0;
    int ran = 0;
    double elapsed = 0.0;
    for (;;) {
        if (window) window->PollEvents();
        if (Engine::Application::IsQuitRequested()) break;
        // A script runs to its end; the budget can only make the run longer.
        bool scriptFrame = runner && runner->BeforeFrame();
        if (runner && runner->Failed()) {
            exitCode = 1;
            break;
        }
        // Autoplay ends the run itself once its levels are played (or it fails).
        if (autoplayer) {
            autoplayer->BeforeFrame();
            if (autoplayer->Failed()) {
                exitCode = 1;
                break;
            }
        }
        if (!scriptFrame && !autoplayer && !budget.Left(ran, elapsed)) break;
        double delta = window ? window->NextFrameDelta() : HeadlessFrame;
        runtime.Step(delta, delta);
        ++ran;
        elapsed += delta;
    }

    if (!cl.screenshotFile.empty()) {
        if (screenshot(cl.screenshotFile))
            Engine::Debug::Log("Screenshot written to " + cl.screenshotFile);
        else
            exitCode = 1;
    }
    runtime.Quit();
    Engine::PlayerPrefs::Save();
    // The player was told on screen; scripts and CI learn it here.
    if (const int failed = Varnet::Save::Local::FailedSaves(); failed > 0) {
        Engine::Debug::LogError(
            "prismory: " + std::to_string(failed) +
            " save(s) of this run could not be written: " + Varnet::Save::Local::LastFailure());
        exitCode = 1;
    }
    // Requests still in flight are let go: what they carried is kept for the next launch.
    Engine::HttpClient::Shutdown();
    Engine::Debug::Log("Quit after " + std::to_string(ran) + " frames");
    Engine::Debug::CloseLogFile();
    runner.reset();
    recorder.reset();
    offscreen.reset();
    window.reset();
    return exitCode;
}
