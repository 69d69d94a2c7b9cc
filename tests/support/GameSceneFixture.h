#pragma once

#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "scenes/PieceTemplates.h"
#include "scenes/SceneCatalog.h"
#include "services/SessionTracker.h"
#include "support/EngineFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Testing {

// The real Game scene over the generated assets of the build tree, as a launch of the app opens
// it: every process-wide registration done, the resource cache dropped. The statics of a run
// (the mode, the launch already counted, the cached settings) need nothing here: the Runtime
// puts them back itself when it is made and when its scene is unloaded.
class GameSceneFixture : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        PrepareProcess(7);
    }
    void TearDown() override {
        Rt.reset();
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }

    // What a process does before its first scene: the asset tree, the loaders, the seed.
    static void PrepareProcess(std::uint32_t seed, int width = 1080, int height = 1920) {
        Engine::Screen::SetSize(width, height);
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        Varnet::Scenes::RegisterAssetTypes();
        Varnet::Scenes::RegisterAll();
        Engine::Random::InitState(seed);
        Varnet::Save::Local::ResetFailuresForTesting();
    }

    // Loads the game scene; the caller may change the loaded record before the first frame.
    void LoadGame() { ASSERT_TRUE(Rt->LoadScene(Varnet::Scenes::GameSceneName)); }

    // Quits as the app does and starts a new run on the same data folder, with nothing kept in
    // memory that a new process would not have.
    void Relaunch(std::uint32_t seed) {
        Rt->Quit();
        Engine::PlayerPrefs::Save();
        Rt.reset();
        Engine::PlayerPrefs::Reload();
        PrepareProcess(seed, Engine::Screen::width(), Engine::Screen::height());
        Rt = std::make_unique<Engine::Runtime>();
        LoadGame();
    }
};

} // namespace Testing
