// The sound effects against the recording backend: which clip each game event plays, at which
// volume and when; the snap variations; the switch that silences them.

#include "services/SoundManager.h"
#include "audio/WavWriter.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "services/AudioType.h"
#include "services/SoundPreference.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Varnet::Gameplay::Board;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Piece;
using Varnet::Gameplay::ScreenEvents;
using Varnet::Gameplay::Selector;
using Varnet::Services::AudioType;
using Varnet::Services::SoundManager;
using Varnet::Services::SoundPreference;

// Each position is the index into AudioClips, so the order must match the AudioType values. The
// same text names the WAV file that SetUp writes. With fewer names than AudioTypeCount the array
// would end in null pointers, which SetUp cannot join to a path.
const std::array<const char*, Varnet::Services::AudioTypeCount> Names = {
    "ButtonClick",    "PieceSelected",  "PieceDropped", "PieceSnap", "PuzzleStart",
    "PuzzleComplete", "PlaceHolderSFX", "Star1",        "Star2",     "Star3"};
// Every clip sounds this long, so "still playing" is a matter of a few frames.
constexpr double ClipSeconds = 0.25;

// Builds a SoundManager on real WAV files in a temporary folder and lets the null backend record
// its plays. Tests raise game events, step frames and read the record through Heard.
class SoundManagerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::ResetForTesting();
        SoundPreference::ResetWarningForTesting();
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(Folder.Path());
        std::filesystem::create_directories(Folder.Path() + "/Sounds");
        for (const char* name : Names)
            AudioTests::WriteWav(Folder.Path() + "/Sounds/" + name + ".wav", ClipSeconds);
        // Five files are the most that SetSnapClips can ask for.
        for (int i = 1; i <= 5; ++i)
            AudioTests::WriteWav(Folder.Path() + "/Sounds/Snap " + std::to_string(i) + ".wav", ClipSeconds);
        Backend = std::make_shared<Engine::NullAudioBackend>();
        Engine::AudioBackend::Set(Backend);
        Engine::AudioListener::SetVolume(1.0f);
        // A fixed seed makes the random snap choices the same on each run.
        Engine::Random::InitState(7);

        Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
        // The object stays inactive until the source and the clips are in place, so the
        // SoundManager does not become active half set up.
        go->SetActive(false);
        go->AddComponent<Engine::AudioSource>();
        Sound = go->AddComponent<SoundManager>();
        for (std::size_t i = 0; i < Names.size(); ++i)
            Sound->AudioClips[i] = Clip(Names[i]);
        // Three clips give a predictable order: the first two take turns, so a snap from index 0
        // plays "Snap 2".
        SetSnapClips(3);
        go->SetActive(true);
    }
    void TearDown() override {
        Engine::AudioBackend::Set(nullptr);
        Engine::Resources::ResetForTesting();
        Engine::PlayerPrefs::ResetForTesting();
        EngineFixture::TearDown();
    }

    static std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name) {
        return Engine::Resources::Load<Engine::AudioClip>("Sounds/" + name);
    }
    // Fills the list with "Snap 1" up to "Snap count"; zero leaves it empty. CurrentPieceSnapClip
    // is left as it was, so a test that needs a known first snap sets it too.
    void SetSnapClips(int count) {
        Sound->PieceSnapClips.clear();
        for (int i = 1; i <= count; ++i)
            Sound->PieceSnapClips.push_back(Clip("Snap " + std::to_string(i)));
    }
    // Lists the clips in the order they were started since the last ClearPlays, including those
    // that have already finished.
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& play : Backend->plays())
            clips.push_back(play.clip);
        return clips;
    }
    // Snaps far enough apart that none is still sounding when the next comes.
    std::vector<std::string> Snaps(int count) {
        Backend->ClearPlays();
        for (int i = 0; i < count; ++i) {
            Piece::Grouped.Raise();
            // Thirty frames are half a second, twice the 0.25 seconds a clip lasts.
            Frames(30);
        }
        return Heard();
    }

    EngineTests::TempFolder Folder{"sound"};
    std::shared_ptr<Engine::NullAudioBackend> Backend;
    // Not owned here: it points to the component on the object made in SetUp.
    SoundManager* Sound = nullptr;
};

// Clips and Volumes run in parallel, one entry per expected play, in the order of the plays.
struct EventCase {
    const char* Name;
    std::function<void()> Raise;
    std::vector<std::string> Clips;
    std::vector<float> Volumes;
};

TEST_F(SoundManagerTest, EachGameEventPlaysItsEffectsAtTheirVolumes) {
    const std::vector<EventCase> cases = {
        {"picked", [] { Selector::OnPieceSelected.Raise(nullptr); }, {"PieceSelected"}, {0.75f}},
        {"dropped", [] { Selector::OnPieceDropped.Raise(); }, {"PieceDropped"}, {1.0f}},
        {"grouped", [] { Piece::Grouped.Raise(); }, {"Snap 2"}, {1.0f}},
        {"fixed", [] { Piece::Fixed.Raise(); }, {"Snap 2"}, {1.0f}},
        // Both effects of a completed level start together, in this order.
        {"completed",
         [] { LevelManager::LevelComplete.Raise(4); },
         {"PuzzleComplete", "PlaceHolderSFX"},
         {1.0f, 1.0f}},
        {"button", [this] { Sound->PlayButtonSound(); }, {"ButtonClick"}, {1.0f}},
        {"star", [this] { Sound->PlayAudio(AudioType::Star2); }, {"Star2"}, {1.0f}},
    };
    for (const EventCase& c : cases) {
        // Starting from index 0 makes the grouped and the fixed case both step to index 1, "Snap
        // 2", whatever the case before them chose.
        Sound->CurrentPieceSnapClip = 0;
        Backend->ClearPlays();
        c.Raise();
        EXPECT_EQ(Heard(), c.Clips) << c.Name;
        // Stops the test on a mismatch, because the loop below indexes the plays by the number of
        // volumes.
        ASSERT_EQ(Backend->plays().size(), c.Volumes.size()) << c.Name;
        for (std::size_t i = 0; i < c.Volumes.size(); ++i) {
            EXPECT_FLOAT_EQ(Backend->plays()[i].volume, c.Volumes[i]) << c.Name;
            // No frame passes between the plays of one event, so they must all carry the time of
            // the first.
            EXPECT_EQ(Backend->plays()[i].time, Backend->plays()[0].time) << c.Name;
        }
        // Lets the effects run out; a snap still sounding from "grouped" would hold back the one
        // in "fixed".
        Frames(30);
    }
}

TEST_F(SoundManagerTest, TheStartSoundComesThreeSecondsAfterTheNewestLevelStartsAndNeverOnAReplay) {
    Board::LevelStart.Raise(3);
    // At 60 frames a second, 179 frames end just short of three seconds and the two after them
    // pass it.
    Frames(179);
    EXPECT_TRUE(Heard().empty()) << "not before three seconds";
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PuzzleStart"});

    Backend->ClearPlays();
    Board::LevelReplay.Raise(2);
    // Five seconds reach well past the three-second delay, so a late start sound would show up
    // here.
    Frames(5 * 60);
    EXPECT_TRUE(Heard().empty()) << "an earlier level replayed starts quietly";

    Board::LevelResume.Raise(3);
    Frames(181);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PuzzleStart"});
}

TEST_F(SoundManagerTest, ALevelLeftByBackWithinThreeSecondsPlaysNoStartSound) {
    Board::LevelStart.Raise(3);
    Frames(60);
    // Pressed one second after the start, with two seconds of the delay left. The four seconds
    // that follow cover the moment the sound would have come. The test does not clear the flag
    // itself, yet the next start must play.
    ScreenEvents::BackButtonPressed = true;
    Frames(4 * 60);
    EXPECT_TRUE(Heard().empty());

    // The next level the player opens is a level of its own: its start sound plays.
    Board::LevelStart.Raise(3);
    Frames(181);
    EXPECT_EQ(Heard(), std::vector<std::string>{"PuzzleStart"});
}

TEST_F(SoundManagerTest, ALevelStartedWhileAnotherStartSoundWaitsPlaysOnlyItsOwn) {
    Board::LevelStart.Raise(3);
    Frames(60);
    ScreenEvents::BackButtonPressed = true; // left for the menu...
    Frames(60);
    Board::LevelStart.Raise(4); // ...and straight into another level
    // The first start was due at 3 seconds and the second, raised at 2, is due at 5. The wait ends
    // at 6, so both moments have passed and a single play proves that the first was dropped.
    Frames(4 * 60);
    ASSERT_EQ(Heard(), std::vector<std::string>{"PuzzleStart"});
    // The tolerance of 0.05 seconds is three frames.
    EXPECT_NEAR(Backend->plays()[0].time, 2.0 + 3.0, 0.05) << "three seconds after the second start";
}

TEST_F(SoundManagerTest, PiecesJoiningInTheSameMomentPlayOneSnap) {
    // No frames pass between these three events, so the first snap is still sounding when the
    // others arrive. Grouped and Fixed share the one snap.
    Piece::Grouped.Raise();
    Piece::Grouped.Raise();
    Piece::Fixed.Raise();
    EXPECT_EQ(Heard().size(), 1u);
    Frames(30); // the snap has finished
    Piece::Grouped.Raise();
    EXPECT_EQ(Heard().size(), 2u);

    // Another effect still sounding does not hold a snap back.
    Frames(30);
    Backend->ClearPlays();
    // The drop is raised in the same moment as the snap, so it is certainly still sounding.
    Selector::OnPieceDropped.Raise();
    Piece::Grouped.Raise();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PieceDropped", "Snap 2"}));
}

// The length of Expected also sets how many snaps are raised.
struct SnapCase {
    const char* Name;
    int Clips;
    std::vector<std::string> Expected; // empty: checked by the rule below instead
};

// With no snap clips the plain "PieceSnap" effect steps in. With a single clip there is no other
// to change to, so a choice that insisted on a different one would never end. With three, the
// index goes 0, 1, 0, 1 and the third clip is not used.
TEST_F(SoundManagerTest, SnapClipsVaryAsConfiguredAndNeverHang) {
    const std::vector<SnapCase> cases = {
        {"none: the plain snap", 0, {"PieceSnap", "PieceSnap", "PieceSnap"}},
        {"one: always it", 1, {"Snap 1", "Snap 1", "Snap 1"}},
        {"two: they take turns", 2, {"Snap 2", "Snap 1", "Snap 2", "Snap 1"}},
        {"three: the first two take turns", 3, {"Snap 2", "Snap 1", "Snap 2", "Snap 1", "Snap 2", "Snap 1"}},
    };
    for (const SnapCase& c : cases) {
        SetSnapClips(c.Clips);
        Sound->CurrentPieceSnapClip = 0;
        EXPECT_EQ(Snaps(static_cast<int>(c.Expected.size())), c.Expected) << c.Name;
    }

    // Five: any of the first four, never the same twice running, never the fifth.
    SetSnapClips(5);
    // Sixty snaps give each of the four clips ample chance to turn up, as the set comparison
    // needs.
    const std::vector<std::string> heard = Snaps(60);
    std::set<std::string> used(heard.begin(), heard.end());
    EXPECT_EQ(used, (std::set<std::string>{"Snap 1", "Snap 2", "Snap 3", "Snap 4"}));
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_NE(heard[i], heard[i - 1]) << "snap " << i;
}

// Silence must not freeze the state: the last effect asked for is still noted and the snap index
// still moves, here 0 to 1 and back to 0. Once the switch is on again, the next snap is therefore
// "Snap 2".
TEST_F(SoundManagerTest, WithTheSwitchOffNothingSoundsButTheChoicesMoveOn) {
    SoundPreference::Write(false);
    Sound->PlayAudio(AudioType::PuzzleComplete);
    Piece::Grouped.Raise();
    Piece::Grouped.Raise();
    Board::LevelStart.Raise(1);
    Frames(4 * 60);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Sound->LastPlayedAudioType, AudioType::PuzzleStart);
    EXPECT_EQ(Sound->CurrentPieceSnapClip, 0) << "two snaps: there and back";

    SoundPreference::Write(true);
    Piece::Grouped.Raise();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Snap 2"});
}

// Store puts a raw value under the key, past SoundPreference::Write, so it can have a type or
// number that the switch itself would not store.
struct StoredCase {
    const char* Name;
    std::function<void()> Store;
    bool Plays;
    bool Warns;
};

// Only the integer 0 silences the effects. A decimal 0.0 or the text "off" is odd rather than off,
// so it plays and warns.
TEST_F(SoundManagerTest, AnOddStoredSwitchPlaysAsOnWithOneWarning) {
    const std::vector<StoredCase> cases = {
        {"none", [] { Engine::PlayerPrefs::DeleteKey("isSound"); }, true, false},
        {"one", [] { Engine::PlayerPrefs::SetInt("isSound", 1); }, true, false},
        {"zero", [] { Engine::PlayerPrefs::SetInt("isSound", 0); }, false, false},
        {"seven", [] { Engine::PlayerPrefs::SetInt("isSound", 7); }, true, true},
        {"minus one", [] { Engine::PlayerPrefs::SetInt("isSound", -1); }, true, true},
        {"text", [] { Engine::PlayerPrefs::SetString("isSound", "off"); }, true, true},
        {"decimal", [] { Engine::PlayerPrefs::SetFloat("isSound", 0.0f); }, true, true},
    };
    for (const StoredCase& c : cases) {
        // The warning comes once until it is reset. Without this, the case "seven" would use it up
        // and "minus one" would find none.
        SoundPreference::ResetWarningForTesting();
        Logs.clear();
        Backend->ClearPlays();
        c.Store();
        // Three presses show that the warning is not repeated: an odd value gives three plays but
        // one log line.
        for (int i = 0; i < 3; ++i) {
            Sound->PlayButtonSound();
            Frames(30);
        }
        EXPECT_EQ(Heard().size(), c.Plays ? 3u : 0u) << c.Name;
        int warnings = 0;
        for (const std::string& line : Logs)
            if (line.find("isSound") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, c.Warns ? 1 : 0) << c.Name;
    }
}

} // namespace
