// The remote configuration document. Whatever it holds, the fetch ends once, every setting it feeds
// either keeps its value or takes one inside its sane range, and a document that is not a JSON
// object leaves the settings on the defaults table.

#include "FuzzSupport.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/resources/Files.h"
#include "platform/services/JsonRemoteConfigService.h"
#include "save/GameData.h"
#include "services/RemoteConfigController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using Engine::JsonRemoteConfigService;
using Varnet::Gameplay::GameData;
using Varnet::Services::RemoteConfigController;

namespace {

constexpr std::string_view Target = "RemoteConfigFuzz";
std::string Folder;

// Checks the settings after an update against the ranges the game can work with, whatever document
// they came from.
void CheckSane(const GameData& d) {
    // Both ends are allowed, so 0 and 100 pass; a NaN or an infinity does not.
    auto percent = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 100.0f; };
    Fuzz::Check(percent(d.Percentage3Star) && percent(d.Percentage2Star) && percent(d.Percentage1Star) &&
                    percent(d.Percentage3Star_Moves) && percent(d.Percentage2Star_Moves) &&
                    percent(d.Percentage1Star_Moves),
                Target, "a star threshold left 0..100");
    // Zero is allowed here and there is no upper bound. A NaN fails too, because it compares false
    // with zero.
    Fuzz::Check(d.FirstIACD >= 0.0f && d.IACD >= 0.0f && d.ExtraTime >= 0 && d.ExtraMoves >= 0 &&
                    d.RateUsFrequency >= 0 && d.TimeModeLevelLockCriteria >= 0.0f &&
                    d.MovesModeLevelLockCriteria >= 0.0f,
                Target, "a time, count or criterion went negative");
    Fuzz::Check(d.ChallengeTimerValue > 0.0f, Target, "the time per piece is not positive");
    Fuzz::Check(std::isfinite(d.MovesMultiplier) && d.MovesMultiplier > 0.0f && d.MovesMultiplier <= 1000.0f,
                Target, "the moves multiplier left its range");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    Folder = Fuzz::ScratchDataFolder(Target);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Clear(Folder);
    const std::string path = Folder + "/config.json";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Fuzz::Check(Engine::Files::WriteAtomic(path, text), Target, "the scratch document could not be written");

    // A new service for each input, so no fetched value carries over. It is made the current one
    // and given its defaults before the fetch starts.
    auto service = std::make_shared<JsonRemoteConfigService>(path);
    Engine::RemoteConfigService::SetCurrent(service);
    service->SetDefaults(RemoteConfigController::Defaults("A"));
    int answers = 0;
    // The callback holds a reference to the local counter, which is sound because the queue is run
    // below while this function is still active.
    service->FetchAndActivate([&](auto) { ++answers; });
    // The answer has to arrive through the main thread queue, so the count is still zero when
    // FetchAndActivate returns.
    Fuzz::Check(answers == 0, Target, "the fetch answered inside its own call");
    Engine::MainThreadQueue::RunPending();
    // The second pass would run a repeated answer that the first one had queued, and the count
    // must still be 1 after it.
    Engine::MainThreadQueue::RunPending();
    Fuzz::Check(answers == 1, Target, "the fetch did not answer exactly once");

    // The same reads the controller makes when its fetch has finished.
    RemoteConfigController reader;
    // Starts from fresh settings, so the checks see the effect of this one update.
    GameData settings;
    settings.HandleRemoteUpdate(reader.ReadAll());
    CheckSane(settings);

    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Works out independently whether the fetch should succeed. Size counts as well: valid JSON
    // longer than MaxDocumentBytes must be refused.
    const bool usable =
        size <= JsonRemoteConfigService::MaxDocumentBytes && !doc.is_discarded() && doc.is_object();
    Fuzz::Check(usable == (service->Info().LastFetchStatus == Engine::RemoteConfigInfo::Status::Success),
                Target, "the fetch outcome does not match the document");
    if (!usable) {
        // These four numbers are what the table for "A" must give, so a change to those defaults
        // has to be made here too.
        Fuzz::Check(settings.ExtraTime == 60 && settings.IACD == 0.0f && settings.RateUsFrequency == 0 &&
                        settings.MovesMultiplier == 2.5f,
                    Target, "a refused document did not leave the defaults table");
    }
    // Drops the global reference, so this input's service does not stay current into the next run.
    Engine::RemoteConfigService::SetCurrent(nullptr);
    return 0;
}
