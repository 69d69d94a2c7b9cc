// The sound switch and the listener volume it drives: what a launch applies from the saved choice,
// and what a change stores.

#include "ui/SwitchToggle.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "save/Game.h"
#include "services/SoundEffectController.h"
#include "services/SoundPreference.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Varnet::Services::SoundEffectController;
using Varnet::Services::SoundPreference;
using Varnet::UserInterface::SwitchToggle;

// PlayerPrefs and the listener's volume outlive a single test, so both are reset before and after
// each one. Launch builds the scene without running a frame, which lets a test look at the state
// before anything has been applied.
class SwitchToggleTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::ResetForTesting();
        SoundPreference::ResetWarningForTesting();
        Engine::AudioListener::SetVolume(0.5f); // neither of the two values the game sets
    }
    void TearDown() override {
        Engine::AudioListener::SetVolume(1.0f);
        Engine::PlayerPrefs::ResetForTesting();
        EngineFixture::TearDown();
    }

    // A launch: the save component with a record that says `soundOn`, the listener's controller,
    // and the switch (built inactive, as the popup is) whose toggle starts in `toggleOn`.
    void Launch(bool soundOn, bool toggleOn) {
        Rt->LoadScene("switch", [] {
            Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject::Create("Sound")->AddComponent<SoundEffectController>();
        });
        Game = Engine::FindObjectOfType<Varnet::Save::Game>();
        // The record is set after the scene loads but before its first frame, because that frame
        // is when the saved choice gets applied.
        Game->Data.GameSoundsEnabled = soundOn;

        Engine::GameObject* handle = Engine::GameObject::Create("Handle");
        Handle = handle->AddComponent<Engine::RectTransform>();
        // This is the sound-on position. For sound off both coordinates are negated, giving (-44,
        // -3), so the nonzero y shows that the whole position is mirrored and not just x.
        Handle->SetAnchoredPosition({44.0f, 3.0f});
        Track = Engine::GameObject::Create("Track")->AddComponent<Engine::Image>();
        Engine::GameObject* go = Engine::GameObject::Create("Sound Switch");
        // The object stays inactive until the toggle state, handle, track and sprites are all in
        // place, so the switch never becomes active with its fields half set.
        go->SetActive(false);
        auto* toggle = go->AddComponent<Engine::Toggle>();
        toggle->SetIsOnWithoutNotify(toggleOn);
        Switch = go->AddComponent<SwitchToggle>();
        Switch->ToggleHandlePosition = Handle;
        Switch->ToggleBackgroundImage = Track;
        Switch->OnBackgroundSprite = OnSprite;
        Switch->OffBackgroundSprite = OffSprite;
        go->SetActive(true);
    }
    // Checks every visible and audible result together: toggle, handle, track sprite and listener
    // volume. The toggle is inverted relative to the sound, so a sound that is on expects isOn()
    // to be false.
    void ExpectShows(bool soundOn, const std::string& what) {
        EXPECT_EQ(Switch->Toggle->isOn(), !soundOn) << what << ": the toggle's on state is sound off";
        EXPECT_FLOAT_EQ(Handle->anchoredPosition().x, soundOn ? 44.0f : -44.0f) << what;
        EXPECT_FLOAT_EQ(Handle->anchoredPosition().y, soundOn ? 3.0f : -3.0f) << what;
        EXPECT_EQ(Track->sprite(), soundOn ? OnSprite : OffSprite) << what;
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), soundOn ? 1.0f : 0.0f) << what;
    }

    std::shared_ptr<const Engine::Sprite> OnSprite =
        Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 10, 10));
    std::shared_ptr<const Engine::Sprite> OffSprite =
        Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 20, 20));
    Varnet::Save::Game* Game = nullptr;
    SwitchToggle* Switch = nullptr;
    Engine::RectTransform* Handle = nullptr;
    Engine::Image* Track = nullptr;
};

// In two of the four combinations the toggle is built against the record, for example saved on
// with the toggle on, which means sound off. The first frame must correct the toggle to match the
// record and must not write the toggle's state back into it.
TEST_F(SwitchToggleTest, TheFirstFrameShowsTheSavedChoiceWhateverTheToggleWasBuiltAs) {
    for (bool soundOn : {true, false}) {
        for (bool toggleOn : {true, false}) {
            const std::string what = std::string(soundOn ? "saved on" : "saved off") +
                                     (toggleOn ? ", toggle built on" : ", toggle built off");
            Launch(soundOn, toggleOn);
            EXPECT_EQ(Game->Data.GameSoundsEnabled, soundOn)
                << what << ": nothing applied before the first frame";
            Frames(1);
            EXPECT_EQ(Game->Data.GameSoundsEnabled, soundOn) << what;
            EXPECT_EQ(SoundPreference::Read(), soundOn) << what;
            ExpectShows(soundOn, what);
        }
    }
}

TEST_F(SwitchToggleTest, TurningTheSoundOffMutesAndSavesItTwiceOver) {
    // The toggle is built off, which already agrees with a saved sound-on, so the changes below
    // are the only ones made.
    Launch(true, false);
    Frames(1);
    // Counted after the first frame, so any save made during the launch is left out of the
    // comparison.
    const int saves = Game->SaveCount();

    // No frame runs between the change and the checks, so muting, redrawing and saving all have to
    // happen inside SetIsOn.
    Switch->Toggle->SetIsOn(true); // on means sound off
    ExpectShows(false, "off");
    EXPECT_FALSE(Game->Data.GameSoundsEnabled);
    // The default of -1 tells a key that was never written apart from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("isSound", -1), 0);
    // Each change saves the game exactly once.
    EXPECT_EQ(Game->SaveCount(), saves + 1);

    Switch->Toggle->SetIsOn(false);
    ExpectShows(true, "on again");
    EXPECT_TRUE(Game->Data.GameSoundsEnabled);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("isSound", -1), 1);
    EXPECT_EQ(Game->SaveCount(), saves + 2);
}

// Store prepares the preference before the launch and RecordOn is the saved record. StoredAfter is
// the value of "isSound" after one frame, with -1 meaning the key is still absent.
struct StartCase {
    const char* Name;
    bool RecordOn;
    std::function<void()> Store;
    float Volume;
    int StoredAfter;
};

// The listener follows the saved switch from the first frame, before the popup is ever opened,
// and "isSound" is brought in line with it.
TEST_F(SwitchToggleTest, TheListenerFollowsTheSavedSwitchAtStart) {
    // The record wins over the stored preference in every case. The key is rewritten only where it
    // disagrees: a missing key or a 7 already reads as on, so with the record on they stay as they
    // are, while a stored 0 becomes 1. With the record off the key ends at 0 whatever it held.
    const std::vector<StartCase> cases = {
        {"on, nothing stored", true, [] {}, 1.0f, -1},
        {"off, nothing stored", false, [] {}, 0.0f, 0},
        {"on, stored off", true, [] { SoundPreference::Write(false); }, 1.0f, 1},
        {"off, stored on", false, [] { SoundPreference::Write(true); }, 0.0f, 0},
        {"off, stored 7", false, [] { Engine::PlayerPrefs::SetInt("isSound", 7); }, 0.0f, 0},
        {"on, stored 7", true, [] { Engine::PlayerPrefs::SetInt("isSound", 7); }, 1.0f, 7},
        {"off, stored text", false, [] { Engine::PlayerPrefs::SetString("isSound", "no"); }, 0.0f, 0},
    };
    for (const StartCase& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        // Half volume is neither expected result, so a launch that never touches the listener
        // fails in every case.
        Engine::AudioListener::SetVolume(0.5f);
        c.Store();
        // There is no switch in this scene, so the controller has to apply the saved choice on its
        // own.
        Rt->LoadScene("launch", [] {
            Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject::Create("Sound")->AddComponent<SoundEffectController>();
        });
        Engine::FindObjectOfType<Varnet::Save::Game>()->Data.GameSoundsEnabled = c.RecordOn;
        Frames(1);
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), c.Volume) << c.Name;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("isSound", -1), c.StoredAfter) << c.Name;
        // Reading the preference must give the record's choice even where the key is absent or
        // holds 7.
        EXPECT_EQ(SoundPreference::Read(), c.RecordOn) << c.Name;
    }
}

} // namespace
