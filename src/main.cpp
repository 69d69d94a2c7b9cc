// Prismory: the command line, then the app loop.

#include "app/Autoplayer.h"
#include "colors/ColorVision.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelValidator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlDesktop.h"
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
#include "platform/core/Scene.h"
#include "platform/core/SceneDump.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRunner.h"
#include "platform/render/Screen.h"
#include "platform/resources/Files.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentService.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonRemoteConfigService.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalConsentService.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/NotificationService.h"
#include "platform/ui/TextRasterizer.h"
#include "save/ColorVisionPreference.h"
#include "save/Local.h"
#include "save/SaveTrace.h"
#include "scenes/SceneCatalog.h"
#include "ui/ScreenNames.h"
#include "ui/UIManager.h"
#if defined(__EMSCRIPTEN__)
#include "app/MoveList.h"
#include "platform/backends/web/BrowserPage.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetQuery.h"

#include <emscripten.h>

// For the browser tests: what a finger could do next, as JSON (see MoveList).
extern "C" EMSCRIPTEN_KEEPALIVE const char* prismory_moves() {
    static std::string json;
    json = Varnet::Utils::MoveList::Json();
    return json.c_str();
}

// For the browser tests: the screen point (origin bottom-left) of the one live control whose text
// (else name) holds `text`, as a script's tapon finds it; "null" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* prismory_widget(const char* text) {
    static std::string json;
    json = "null";
    std::string error;
    if (const Engine::Scene* scene = Engine::Scene::Active())
        if (Engine::Selectable* widget = Engine::WidgetQuery::FindTappable(*scene, text, error)) {
            const Engine::Vector2 at = widget->rectTransform()->screenRect().center();
            json = "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
        }
    return json.c_str();
}
#endif
#include "services/LocalNotification.h"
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

#if !defined(__EMSCRIPTEN__)
std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}
#endif

// Headless runs use a virtual clock of exactly 1/60 s a frame, so they repeat exactly.
constexpr double HeadlessFrame = 1.0 / 60.0;
constexpr int HeadlessDefaultFrames = 600;
constexpr int HeadlessWidth = 1080, HeadlessHeight = 1920;
constexpr int WindowWidth = 540, WindowHeight = 960;

// The level the command line asks to play at launch, or none.
std::optional<Varnet::UserInterface::LaunchLevel> LaunchRequest(const Engine::CommandLine& cl) {
    if (cl.mode.empty() && !cl.level) return std::nullopt;
    Varnet::UserInterface::LaunchLevel request;
    if (cl.mode == "time")
        request.Mode = Varnet::Gameplay::Mode::Time;
    else if (cl.mode == "moves")
        request.Mode = Varnet::Gameplay::Mode::Moves;
    if (cl.level) request.LevelIndex = *cl.level - 1;
    return request;
}

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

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
#if defined(__EMSCRIPTEN__)
    // The arguments come from the page's address; a bad one costs the player nothing.
    args = Engine::Web::BrowserPage::Arguments(args);
    if (std::string error = Engine::CommandLine::Parse(args, cl); !error.empty()) {
        Engine::Debug::LogWarning("prismory: the page's arguments not used: " + error);
        args.clear();
    }
    cl = Engine::CommandLine{};
#endif
    if (std::string error = Engine::CommandLine::Parse(args, cl); !error.empty()) {
        std::fprintf(stderr, "prismory: %s\n%s", error.c_str(), Engine::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(Engine::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.listScreens) {
        for (const auto& name : Varnet::UserInterface::ScreenNames::All())
            std::fputs((Varnet::UserInterface::ScreenNames::Format(name) + "\n").c_str(), stdout);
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
    if (!cl.colourVision.empty()) {
        const auto vision = Varnet::Colors::ParseColorVision(cl.colourVision);
        if (!vision) {
            std::fprintf(
                stderr, "prismory: --colour-vision needs normal, protan, deutan or tritan, not '%s'\n%s",
                Engine::LogText::Excerpt(cl.colourVision).c_str(), Engine::CommandLine::Usage().c_str());
            Engine::Debug::CloseLogFile();
            return 2;
        }
        // Stored like a choice made in the settings, so it lasts into later runs.
        Varnet::Save::ColorVisionPreference::Write(*vision);
    }
    if (cl.cvd && !cl.validateLevels) {
        std::fprintf(stderr, "prismory: --cvd goes with --validate-levels\n");
        Engine::Debug::CloseLogFile();
        return 2;
    }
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

#if defined(__EMSCRIPTEN__)
    const std::string assets = "/assets"; // packed into prismory.data
#else
    const std::string assets = !cl.assetsDir.empty() ? cl.assetsDir : ExecutableDir(argv[0]) + "/assets";
#endif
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
        int result = Varnet::Gameplay::LevelValidator::Main(std::cout, "A", cl.cvd);
        Engine::Debug::CloseLogFile();
        return result;
    }
    // Real glyphs everywhere, headless screenshots included; sound only with a window (headless
    // runs keep the recording backend, so what would have been heard is still logged). The
    // window's device opens with the first sound played.
    Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
    if (!cl.headless) Engine::AudioBackend::Set(Engine::Sdl::SdlAudio::Create());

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

    // The outside services of this machine: consent asked only when QA asks for it, and a launch
    // from a reminder told to the notification service before anything listens.
    const std::string data = Engine::Application::PersistentDataPath();
    Engine::ConsentService::Set(
        std::make_shared<Engine::LocalConsentService>(cl.consentRequired, data + "/consent.json"));
    auto notifications = std::make_shared<Engine::LocalNotificationService>(data + "/notifications.json");
    Engine::NotificationService::Set(notifications);
    if (!cl.openedFrom.empty()) {
        const auto reminder = Varnet::Services::LocalNotification::ReminderWithId(cl.openedFrom);
        if (!reminder) {
            Engine::Debug::LogError(
                "prismory: --opened-from needs a reminder id (1_Hour, 3_Hour, 8_Hour, 24_Hour, "
                "48_Hour, 72_Hour or 168_Hour), not '" +
                Engine::LogText::Excerpt(cl.openedFrom, 80) + "'");
            Engine::Debug::CloseLogFile();
            return 2;
        }
        Engine::DeliveredNotification opened;
        opened.Content = Varnet::Services::LocalNotification::PrepareNotificationContent(
            Varnet::Services::LocalNotification::PRISMORY, "", reminder->Body);
        notifications->SetLaunchNotification(opened);
    }

    // The house adverts answer as asked; off leaves the advertising layer out of the scene.
    const Engine::AdsMode ads =
        cl.ads.value_or(cl.autoplay ? Engine::AdsMode::Instant : Engine::AdsMode::Normal);
    if (ads == Engine::AdsMode::Off)
        Engine::AdNetwork::Set(nullptr);
    else
        Engine::AdNetwork::Set(std::make_shared<Engine::LocalAdNetwork>(Engine::LocalAdBehaviour::For(ads)));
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
        Engine::Sdl::InstallDesktopServices();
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
    // Both made before the scene loads, so they see the first level start: the command line's
    // autoplayer, or the one a script's "autoplay" lines play through.
    std::optional<Varnet::Utils::Autoplayer> autoplayer, scriptAutoplayer;
    if (script) {
        runner.emplace(std::move(*script), screenshot, cl.input);
        scriptAutoplayer.emplace(Varnet::Utils::Autoplayer::Idle{}, PrintLine, cl.input);
        runner->SetAutoplay({[&scriptAutoplayer](int levels) { scriptAutoplayer->Play(levels); },
                             [&scriptAutoplayer](std::string& error) {
                                 scriptAutoplayer->BeforeFrame();
                                 if (scriptAutoplayer->Failed()) error = scriptAutoplayer->Error();
                                 return scriptAutoplayer->Playing();
                             }});
    }
    if (cl.autoplay) {
        autoplayer.emplace(*cl.autoplay, PrintLine, cl.input);
        if (cl.frames || cl.seconds)
            Engine::Debug::Log(
                "prismory: --autoplay runs until its levels are played; --frames and --seconds "
                "are not used");
    }

    // Set once the runtime exists (it starts the launch's statics afresh), read by the screen
    // manager's start.
    Varnet::UserInterface::UIManager::LaunchRequest = LaunchRequest(cl);
    // Autoplay plays levels, so it goes straight to the board even where a launch opens the menu.
    if (cl.autoplay && !Varnet::UserInterface::UIManager::LaunchRequest.Get())
        Varnet::UserInterface::UIManager::LaunchRequest = Varnet::UserInterface::LaunchLevel{};
    if (!cl.show.empty()) {
        const auto shown = Varnet::UserInterface::ScreenNames::Parse(cl.show);
        if (!shown) {
            std::string names;
            for (const auto& name : Varnet::UserInterface::ScreenNames::All())
                names += " " + Varnet::UserInterface::ScreenNames::Format(name);
            std::fprintf(stderr, "prismory: --show needs one of:%s; not '%s'\n", names.c_str(),
                         Engine::LogText::Excerpt(cl.show, 80).c_str());
            Engine::Debug::CloseLogFile();
            return 2;
        }
        Varnet::UserInterface::UIManager::ShowAtLaunch = shown;
    }
#if defined(__EMSCRIPTEN__)
    Engine::Web::BrowserPage::Start();
#endif
    if (!runtime.LoadScene(startScene)) return 1;
    // The pack is known once the scene has loaded it, before the first frame plays anything.
    if (cl.level) {
        const Varnet::Gameplay::LevelManager* manager = Varnet::Gameplay::LevelManager::Current();
        const int levels = manager != nullptr ? static_cast<int>(manager->Levels().size()) : 0;
        if (*cl.level > levels) {
            std::fprintf(stderr, "prismory: --level %d: the level pack has %d levels\n%s", *cl.level, levels,
                         Engine::CommandLine::Usage().c_str());
            runtime.Quit();
            Engine::Debug::CloseLogFile();
            return 2;
        }
    }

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
    // One pass of the app loop; false once the run is over. The browser calls it once a frame.
    auto pass = [&]() -> bool {
        if (window) window->PollEvents();
        if (Engine::Application::IsQuitRequested()) return false;
        // A script runs to its end; the budget can only make the run longer.
        bool scriptFrame = runner && runner->BeforeFrame();
        if (runner && runner->Failed()) {
            exitCode = 1;
            return false;
        }
        // Autoplay ends the run itself once its levels are played (or it fails).
        if (autoplayer) {
            autoplayer->BeforeFrame();
            if (autoplayer->Failed()) {
                exitCode = 1;
                return false;
            }
        }
        if (!scriptFrame && !autoplayer && !budget.Left(ran, elapsed)) return false;
        double delta = window ? window->NextFrameDelta() : HeadlessFrame;
        runtime.Step(delta, delta);
        ++ran;
        elapsed += delta;
        return true;
    };
    auto finish = [&]() -> int {
        if (!cl.screenshotFile.empty()) {
            if (screenshot(cl.screenshotFile))
                Engine::Debug::Log("Screenshot written to " + cl.screenshotFile);
            else
                exitCode = 1;
        }
        if (!cl.dumpFile.empty()) {
            // Written from the scene as the last frame left it, before quitting tears it down.
            const Engine::Scene* scene = Engine::Scene::Active();
            if (scene == nullptr) {
                Engine::Debug::LogError("prismory: no scene to dump into '" + cl.dumpFile + "'");
                exitCode = 1;
            } else if (Engine::SceneDump::WriteFile(*scene, cl.dumpFile)) {
                Engine::Debug::Log("Scene dump written to " + cl.dumpFile);
            } else {
                exitCode = 1; // the dump said why
            }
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
    };
#if defined(__EMSCRIPTEN__)
    Engine::Web::BrowserPage::Run(pass, finish);
    return 0;
#else
    while (pass()) {
    }
    return finish();
#endif
}
