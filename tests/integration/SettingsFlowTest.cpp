// The settings popup in the real Game scene, tapped as a player taps it: the sound switch (saved,
// silent, still off after a relaunch), the grouping switch (linked pieces then move as one), the
// piece theme and the colour-vision choice (both worn by the next board built).

#include "colors/ColorVision.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/backends/null/NullAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetQuery.h"
#include "save/ColorVisionPreference.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "services/SoundPreference.h"
#include "support/PlayerFixture.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using Gameplay::Board;
using Gameplay::BoardHolder;
using Gameplay::DeckHolder;
using Gameplay::Piece;

// Waits are given in frames, so 4 * Second is 240 frames and Second / 2 is 30.
constexpr int Second = 60;

// The first object of that name at any depth under `root`.
Engine::Transform* Deep(const Engine::Transform* root, const std::string& name) {
    // Depth first: a child is tested before its own subtree, and that subtree is searched before
    // the next sibling. The root itself is not tested, and null comes back when nothing matches.
    for (Engine::Transform* child : root->Children()) {
        if (child->name() == name) return child;
        if (Engine::Transform* found = Deep(child, name)) return found;
    }
    return nullptr;
}

// Adds a recording audio backend and helpers for the settings popup to the player fixture. Levels
// and the popup are opened through the UI manager's handlers, while everything inside the popup is
// tapped with the pointer. Helpers that assert return only from themselves on failure, so tests
// wrap them in ASSERT_NO_FATAL_FAILURE to stop there too.
class SettingsFlowTest : public Testing::PlayerFixture {
public:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The backend, the volume and the warning state are process-wide and outlive a test.
        // Without this reset a muted volume or an already spent warning from an earlier test would
        // change the result of the next one.
        Backend = std::make_shared<Engine::NullAudioBackend>();
        Engine::AudioBackend::Set(Backend);
        Engine::AudioListener::SetVolume(1.0f);
        Services::SoundPreference::ResetWarningForTesting();
        Save::ColorVisionPreference::ResetWarningForTesting();
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        // Takes this test's recorder out of the global slot, so that later tests do not play into
        // it; the fixture keeps its own reference until it is destroyed.
        Engine::AudioBackend::Set(nullptr);
        Engine::AudioListener::SetVolume(1.0f);
    }

    // Looked up on each call, so it can be used after a relaunch without holding a reference from
    // the earlier run.
    static Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }
    static UserInterface::UIManager* Manager() {
        return Engine::FindObjectOfType<UserInterface::UIManager>();
    }
    // The enum value doubles as the index into the popup list. A scene with a UIManager has to be
    // loaded before this is called.
    static Engine::GameObject* Popup() {
        return Manager()->PopupScreens[static_cast<std::size_t>(UserInterface::UIPopupScreen::Setting)].Get();
    }
    // Clip names in the backend's order, counted from the last ClearPlays().
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& play : Backend->plays())
            clips.push_back(play.clip);
        return clips;
    }
    bool WasHeard(const std::string& clip) const {
        const std::vector<std::string> clips = Heard();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }

    // Builds level `index` (zero-based) as the level buttons do, and lets the deal settle.
    void OpenLevel(int index) {
        // The index is zero-based while level ids start at 1, so index 0 builds level 1. The board
        // is replaced, so callers fetch TheBoard() again afterwards.
        Manager()->OnClickButton(index);
        Frames(4 * Second);
    }
    void OpenSettings() {
        Manager()->OnClickSetting();
        // The popup gets 30 frames to open; then both its object and the text a player would read
        // have to be there.
        Frames(Second / 2);
        ASSERT_TRUE(Popup()->activeInHierarchy());
        ASSERT_TRUE(Engine::WidgetQuery::Shows(*Engine::Scene::Active(), "Settings"));
    }
    void CloseSettings() {
        ASSERT_NO_FATAL_FAILURE(TapOn("Done"));
        Frames(Second / 2);
        EXPECT_FALSE(Popup()->activeSelf());
    }

    // --- the pointer, in screen pixels -----------------------------------------------------------
    // Taps the one live widget the player would read or recognise by `what`, as a script's tapon.
    void TapOn(const std::string& what) {
        std::string error;
        // On failure the query returns null and puts its reason into the error text, which becomes
        // the assertion's message.
        Engine::Selectable* widget = Engine::WidgetQuery::FindTappable(*Engine::Scene::Active(), what, error);
        ASSERT_NE(widget, nullptr) << error;
        // The centre of the widget's rectangle on screen, so the tap goes through the same pointer
        // input as a player's.
        MouseTo(widget->rectTransform()->screenRect().center());
        Press();
        Lift();
    }
    // Picks a tray piece as a player does and drops it on a board cell.
    void DragFromTray(Piece* piece, BoardHolder* cell) {
        // Checked first so that a piece already on the board is reported as such, and not as a
        // failed pick.
        ASSERT_NE(piece->HolderAs<DeckHolder>(), nullptr) << "piece " << piece->ID << " is not in the tray";
        ASSERT_TRUE(Carry(piece, cell->transform()->position()))
            << "piece " << piece->ID << " was not picked";
    }

    // Shared with the engine's global slot; the tests read the recorded plays through this
    // reference.
    std::shared_ptr<Engine::NullAudioBackend> Backend;
};

TEST_F(SettingsFlowTest, SoundTurnedOffIsSavedSilentAndStillOffAfterARelaunch) {
    LoadGame();
    Frames(4 * Second);
    ASSERT_NE(TheBoard(), nullptr) << "a first launch opens the newest level";
    EXPECT_TRUE(WasHeard("PuzzleStart")) << "the level's start was heard while the sound was on";

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapOn("Sound Switch"));
    EXPECT_FALSE(Data().GameSoundsEnabled);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("isSound", -1), 0);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    ASSERT_NO_FATAL_FAILURE(CloseSettings());

    // Silent from here on, and in the next run.
    Backend->ClearPlays();
    OpenLevel(0);
    // The message is evaluated only when the expectation fails, that is when there is a first clip
    // to name.
    EXPECT_TRUE(Heard().empty()) << Heard().front();
    // The volume survives Relaunch() because the process stays the same. Left at 0, it would make
    // the check for a muted launch pass without the stored choice being applied.
    Engine::AudioListener::SetVolume(1.0f); // where a new process starts
    Relaunch(7);
    Frames(Second);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f) << "the next launch starts muted";
    OpenLevel(0);
    EXPECT_TRUE(Heard().empty()) << Heard().front();

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    const auto* sound = Deep(Popup()->transform(), "Sound Switch");
    ASSERT_NE(sound, nullptr);
    // The toggle is inverted: isOn() is true when the sound is off.
    EXPECT_TRUE(sound->gameObject()->GetComponent<Engine::Toggle>()->isOn())
        << "the switch is on its off side";
    const auto* track = Deep(sound, "Track")->gameObject()->GetComponent<Engine::Image>();
    EXPECT_EQ(track->sprite(), Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Toggle Off"));
    const auto* handle = Deep(sound, "Handle")->gameObject()->GetComponent<Engine::RectTransform>();
    EXPECT_LT(handle->anchoredPosition().x, 0.0f) << "the handle sits on the off side";

    // One tap brings it back.
    ASSERT_NO_FATAL_FAILURE(TapOn("Sound Switch"));
    EXPECT_TRUE(Data().GameSoundsEnabled);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
}

// A stored "isSound" that is neither 0 nor 1: the effects play, the switch shows on, one warning.
class OddSoundSwitchTest : public SettingsFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OddSoundSwitchTest, PlaysAsOnWithOneWarningAndNoCrash) {
    // The parameter is a C string, so it is wrapped to compare text and not pointers. The value is
    // stored before the game loads, so the first launch already meets it: once as a number out of
    // range, once as text under a key that normally holds a number.
    if (std::string(GetParam()) == "seven")
        Engine::PlayerPrefs::SetInt("isSound", 7);
    else
        Engine::PlayerPrefs::SetString("isSound", "loud");
    LoadGame();
    Frames(4 * Second);
    ASSERT_NE(TheBoard(), nullptr);
    EXPECT_TRUE(WasHeard("PuzzleStart"));
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    const auto* sound = Deep(Popup()->transform(), "Sound Switch");
    EXPECT_FALSE(sound->gameObject()->GetComponent<Engine::Toggle>()->isOn()) << "shown on";
    // Counted after both the level's start and the opening of the popup, so a warning repeated by
    // either would be caught.
    EXPECT_EQ(
        std::count_if(Logs.begin(), Logs.end(),
                      [](const std::string& l) { return l.find("'isSound' holds") != std::string::npos; }),
        1);
}

// The parameter also becomes the test's name, so it must be made of characters that GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Stored, OddSoundSwitchTest, ::testing::Values("seven", "text"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// Level 6's middle row touches no anchor, so pieces 9 and 10 taken home stay loose and, with
// grouping on, link; dragging one of them then carries the other.
class GroupingSwitchTest : public SettingsFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GroupingSwitchTest, LinkedPiecesMoveAsOneOnlyWhenItIsOn) {
    const bool switchedOn = GetParam();
    LoadGame();
    // Set after loading but before the first frame, which is when the scene picks the level to
    // open; later it would still be level 1.
    Data().LevelsUnlocked = 6;
    Frames(4 * Second);
    ASSERT_FALSE(Data().GroupingEnabled) << "a new player starts with grouping off";
    if (switchedOn) {
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        // Read with the popup already open, so a save made while opening it cannot pass for the
        // one the switch makes.
        const int saves = Utils::Persistent::Game()->SaveCount();
        ASSERT_NO_FATAL_FAILURE(TapOn("Grouping Switch"));
        EXPECT_TRUE(Data().GroupingEnabled);
        EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves) << "the choice is saved at once";
        ASSERT_NO_FATAL_FAILURE(CloseSettings());
    }
    Board* board = TheBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->LevelID, 6);
    // A piece's index equals its id, and the holder with the same index is its home cell.
    Piece* nine = board->Pieces[9].Get();
    Piece* ten = board->Pieces[10].Get();
    ASSERT_NO_FATAL_FAILURE(DragFromTray(nine, board->Holders[9].Get()));
    ASSERT_NO_FATAL_FAILURE(DragFromTray(ten, board->Holders[10].Get()));
    ASSERT_EQ(nine->HolderAs<BoardHolder>(), board->Holders[9].Get());
    ASSERT_EQ(ten->HolderAs<BoardHolder>(), board->Holders[10].Get());
    // Grouping was switched on with the level already dealt, so this also shows that the choice
    // applies to the board in play, unlike the theme and the colour mode.
    EXPECT_EQ(nine->HasNeighbours(), switchedOn);

    // Pick 9 off the board and hold it a cell higher: 10 comes along only when linked.
    const Vector3 nineAt = nine->transform()->position(), tenAt = ten->transform()->position();
    MouseTo(ScreenOf(nineAt));
    Press();
    Glide(ScreenOf({nineAt.x, nineAt.y + 1.0f, 0.0f}), 12);
    Frames(Second / 2);
    // Only a rough lift is asked of piece 9, since it is held at an offset from the pointer. Piece
    // 10 is then measured against what 9 really moved, within 0.02.
    const float nineMoved = nine->transform()->position().y - nineAt.y;
    const float tenMoved = ten->transform()->position().y - tenAt.y;
    EXPECT_GT(nineMoved, 0.5f);
    if (switchedOn)
        EXPECT_NEAR(tenMoved, nineMoved, 0.02f) << "the linked piece moves with it";
    else
        EXPECT_NEAR(tenMoved, 0.0f, 0.02f) << "an unlinked piece stays";
    // A held piece rides OffsetY above the pointer, so the pointer stops that far below the home
    // cell for the piece to be dropped back onto it.
    Glide(ScreenOf({nineAt.x, nineAt.y - TheSelector()->OffsetY, 0.0f}), 12);
    Lift();
    Frames(Second);

    // The choice outlives the run.
    Relaunch(7);
    Frames(Second);
    // Checked for the untouched case too: a relaunch must not turn grouping on by itself.
    EXPECT_EQ(Data().GroupingEnabled, switchedOn);
}

INSTANTIATE_TEST_SUITE_P(Switch, GroupingSwitchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "LeftOff"; });

// The four piece bodies of a theme folder (images are cached by path, so a piece that took one
// holds the very same sprite).
std::set<const Engine::Sprite*> Bodies(const std::string& folder) {
    // The pointers serve only as identities to compare and are not dereferenced.
    std::set<const Engine::Sprite*> bodies;
    for (int k = 1; k <= 4; ++k)
        bodies.insert(Engine::Resources::Load<Engine::Sprite>("Sprites/Pieces/" + folder + "/Pieces/" +
                                                              std::to_string(k))
                          .get());
    return bodies;
}

// True only if each piece has a "Main" child whose sprite belongs to the theme. An empty board
// gives false, so a board without pieces cannot pass as dressed.
bool BoardWears(const Board& board, const std::set<const Engine::Sprite*>& bodies) {
    for (const auto& piece : board.Pieces) {
        const Engine::Transform* main = piece->transform()->Find("Main");
        if (main == nullptr) return false;
        const auto* renderer = main->gameObject()->GetComponent<Engine::SpriteRenderer>();
        if (bodies.count(renderer->sprite().get()) != 1) return false;
    }
    return !board.Pieces.empty();
}

TEST_F(SettingsFlowTest, APieceThemeChosenDressesTheNextBoard) {
    LoadGame();
    Frames(4 * Second);
    ASSERT_NE(TheBoard(), nullptr);
    // Fixes the starting point; without it the later change to theme 3 could go unnoticed as no
    // change at all.
    ASSERT_TRUE(BoardWears(*TheBoard(), Bodies("Theme 1")));

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapOn("Theme 3 Button"));
    EXPECT_EQ(Data().CurrentTheme, "theme3");
    // The marker stays in place on all four buttons and is shown or hidden by its scale: 1 on the
    // chosen theme, 0 on the others.
    for (int i = 1; i <= 4; ++i) {
        const auto* marker =
            Deep(Popup()->transform(), "Theme " + std::to_string(i) + " Button")->Find("Theme_Using");
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->localScale().x, i == 3 ? 1.0f : 0.0f) << "theme " << i;
    }
    EXPECT_TRUE(BoardWears(*TheBoard(), Bodies("Theme 1"))) << "the board in play keeps its pieces";
    ASSERT_NO_FATAL_FAILURE(CloseSettings());

    OpenLevel(0);
    ASSERT_NE(TheBoard(), nullptr);
    EXPECT_TRUE(BoardWears(*TheBoard(), Bodies("Theme 3")));
}

std::vector<Engine::Color> PieceColours(const Board& board) {
    std::vector<Engine::Color> colours;
    // A piece without a main sprite still adds a default colour, so entry i belongs to piece i and
    // two lists can be compared position by position.
    for (const auto& piece : board.Pieces)
        colours.push_back(piece->MainSprite ? piece->MainSprite->color() : Engine::Color{});
    return colours;
}

TEST_F(SettingsFlowTest, TheColourVisionChoiceIsStoredApartFromTheSaveAndPaintsTheNextBoard) {
    LoadGame();
    Frames(4 * Second);
    ASSERT_NE(TheBoard(), nullptr);
    const std::vector<Engine::Color> normal = PieceColours(*TheBoard());

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // Reads the sprite afresh on each call, so the same label can be checked before and after the
    // tap.
    const auto face = [](const char* label) {
        return Deep(Popup()->transform(), label)->gameObject()->GetComponent<Engine::Image>()->sprite();
    };
    const auto chosen = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Tab Active");
    EXPECT_EQ(face("Normal"), chosen) << "nothing stored reads as normal";
    const int saves = Utils::Persistent::Game()->SaveCount();
    ASSERT_NO_FATAL_FAILURE(TapOn("Blue-weak (tritan)"));
    EXPECT_EQ(Save::ColorVisionPreference::Read(), Colors::ColorVision::Tritan);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Colour_Vision"), "tritan");
    // The opposite of the grouping switch, which has to raise this count: the colour mode lives in
    // the preferences alone.
    EXPECT_EQ(Utils::Persistent::Game()->SaveCount(), saves) << "the save file is untouched";
    EXPECT_EQ(face("Blue-weak (tritan)"), chosen);
    EXPECT_NE(face("Normal"), chosen);
    EXPECT_EQ(PieceColours(*TheBoard()), normal) << "the board in play keeps its colours";
    ASSERT_NO_FATAL_FAILURE(CloseSettings());

    OpenLevel(0);
    ASSERT_NE(TheBoard(), nullptr);
    // A first launch opens level 1, which is index 0, so the same level is compared with itself
    // and one differing piece is enough.
    EXPECT_NE(PieceColours(*TheBoard()), normal) << "the next board is painted for the new mode";
}

} // namespace
