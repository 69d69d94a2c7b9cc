/*
 * Builds the scrolling list of level buttons from the level and segment data, styles it for the
 * current mode and switches between the modes. Start picks the mode, builds the list and styles
 * it; OnEnable restyles it on later showings. The state they share is
 * Gameplay::LevelManager::Mode, which ModeChange writes and UpdateButtons and SnapToLevelButton
 * read, so the mode has to change before the buttons are restyled. A press on a locked mode leaves
 * the mode alone and opens the lock screen with a message instead.
 */
#include "ui/LevelSelection.h"

#include "gameplay/level/DifficultySegmentation.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ModeProgress.h"
#include "gameplay/modes/TimeLockSlider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "services/SoundManager.h"
#include "ui/LevelBtnCol.h"
#include "ui/LevelButton.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <limits>

namespace Varnet::UserInterface {

namespace {

// LockText finds the popup's text by this exact object name, so the scene object and this constant
// have to be renamed together.
constexpr const char* LockTextName = "Mode Lock Text";

// Null while there is no Game object, so callers check the result and fall back to the look of a
// new player: one level open, no stars, the other modes locked.
Save::PlayerData* Data() {
    Save::Game* game = Utils::Persistent::Game();
    return game != nullptr ? &game->Data : nullptr;
}

std::string ModeTitle(Gameplay::Mode mode) {
    return Gameplay::ModeProgress::StoredName(mode) + " Mode";
}

// Hands over the configured value together with the one a default GameData carries. The click
// handler, the lock bar and the lock message all take the number from here, so they agree on when
// the mode opens.
int TimeCriterion() {
    const Gameplay::GameData defaults;
    return Gameplay::TimeLockSlider::Criterion("TimeModeLevelLockCriteria",
                                               Utils::Persistent::GameData()->TimeModeLevelLockCriteria,
                                               static_cast<int>(defaults.TimeModeLevelLockCriteria));
}

int MovesCriterion() {
    const Gameplay::GameData defaults;
    return Gameplay::TimeLockSlider::Criterion("MovesModeLevelLockCriteria",
                                               Utils::Persistent::GameData()->MovesModeLevelLockCriteria,
                                               static_cast<int>(defaults.MovesModeLevelLockCriteria));
}

// A direct child by its exact name: segment names are content and may hold any character.
Engine::Transform* ChildNamed(Engine::Transform* parent, const std::string& name) {
    // An object waiting to be destroyed can still hang in the tree under its old name, and buttons
    // moved into it would go with it.
    for (Engine::Transform* child : parent->Children())
        if (child->gameObject()->name() == name && !child->gameObject()->IsDestroyPending()) return child;
    return nullptr;
}

void TestingLog(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatTyped("LevelSelection", message));
}

} // namespace

// The order matters: PlacementName pairs the name at position k with the running total at position
// k. BuildList then looks for a grid called "Buttons-" plus that name, so the spelling has to
// match the segments' Difficulty.
const std::vector<std::string>& LevelSelection::SegmentNames() {
    static const std::vector<std::string> names{"Easy",   "Beginner", "Novice",    "Medium", "Hard",
                                                "Expert", "Master",   "Legendary", "Insane"};
    return names;
}

LevelSelection::ButtonLook LevelSelection::LookOf(int index, int unlocked, Gameplay::Mode mode, int stars) {
    // The unlocked count includes the level still to be played. With 5 unlocked, indices 0 to 3
    // are completed, index 4 is next and index 5 onwards is locked.
    if (index < unlocked - 1) {
        const bool starred = mode != Gameplay::Mode::Relax;
        // A value of -1 hides the star row altogether, while 0 shows it with no star filled. Relax
        // therefore gets -1, and a stored count outside 1 to 3 becomes 0.
        return {ButtonState::Completed, starred ? (stars >= 1 && stars <= 3 ? stars : 0) : -1};
    }
    if (index == unlocked - 1) return {ButtonState::Next, -1};
    return {ButtonState::Locked, -1};
}

std::vector<int>
LevelSelection::RunningTotals(const std::vector<std::shared_ptr<const DifficultySegmentation>>& segments) {
    std::vector<int> totals;
    totals.reserve(segments.size());
    // Segments of 10, 20 and 30 levels give 10, 30 and 60, each total being the first index past
    // its segment. A null segment repeats the previous total, so it covers no level but positions
    // still line up. The sum is kept wide and capped at the largest int on output.
    long long sum = 0;
    for (const auto& segment : segments) {
        if (segment) sum += segment->NumberOfLevels;
        totals.push_back(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
    }
    return totals;
}

std::optional<std::string> LevelSelection::PlacementName(int index, const std::vector<int>& totals) {
    const std::vector<std::string>& names = SegmentNames();
    // With totals 10 and 30, index 9 is "Easy" and index 10 is already "Beginner". The shorter of
    // the two lists ends the search, and a level past it gets no name.
    for (std::size_t k = 0; k < names.size() && k < totals.size(); ++k)
        if (index < totals[k]) return names[k];
    return std::nullopt;
}

int LevelSelection::SnapIndex(int unlocked, int levelCount) {
    // With 5 of 100 levels unlocked the target is index 4, the next level to play; with all 100
    // unlocked it is index 99. An unlocked count of 0 still gives index 0, and -1 is returned only
    // for an empty list.
    if (levelCount <= 0) return -1;
    if (unlocked < levelCount) return std::max(0, unlocked - 1);
    return levelCount - 1;
}

std::string LevelSelection::TimeModeLockText(int criterion) {
    return "Complete level " + std::to_string(criterion) +
           " in <color=yellow>\"Relax Mode\"</color> to unlock Time Mode!";
}

std::string LevelSelection::MovesModeLockText(int criterion) {
    return "Complete level " + std::to_string(criterion) +
           " in <color=yellow>\"Time Mode\"</color> to unlock Moves Mode!";
}

void LevelSelection::LogOnce(const std::string& key, const std::string& message) {
    // The key decides, not the message: insert reports true only the first time a key is seen, so
    // a later warning under the same key is dropped even if its text differs.
    if (_Logged.insert(key).second)
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped("LevelSelection", message));
}

void LevelSelection::GetDependencies() {
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>();
    if (!LevelManager) LevelManager = Engine::FindObjectOfType<Gameplay::LevelManager>();
}

void LevelSelection::OnEnable() {
    transform()->SetLocalScale(Engine::Vector3::One());
    GetDependencies();
    if (!_Built) {
        // The first showing: the list is built on this screen's first frame, which restores the
        // mode last chosen before anything is restyled.
        TestingLog("Level buttons not loaded.");
        CalculateTotalStars();
        return;
    }
    // Progress may have changed while the screen was hidden, so buttons and total are worked out
    // again. ModeChange is called with the mode already set, just to refresh the tabs and the lock
    // bar.
    UpdateButtons();
    CalculateTotalStars();
    ModeChange(Gameplay::LevelManager::Mode);
}

void LevelSelection::Start() {
    GetDependencies();
    Gameplay::Mode mode = Gameplay::Mode::Relax;
    if (Save::PlayerData* data = Data()) {
        // An empty name means no mode was stored and passes without a warning; only a name that
        // cannot be matched is logged.
        if (!Gameplay::ModeProgress::FromStoredName(data->LastPlayedMode, mode) &&
            !data->LastPlayedMode.empty())
            LogOnce("mode", "the last played mode '" + data->LastPlayedMode + "' is no mode; Relax is used");
    }
    // This comes before UpdateButtons, which styles for the mode set here, and BuildList comes
    // between them because it creates the buttons to style.
    ModeChange(mode);
    BuildList();
    // The screen is on show while it starts, so the list takes the look of the mode now.
    UpdateButtons();
    CalculateTotalStars();
    if (PlayedTimeModeBubble) PlayedTimeModeBubble->transform()->SetLocalScale(Engine::Vector3::Zero());
    if (PlayedMovesModeBubble) PlayedMovesModeBubble->transform()->SetLocalScale(Engine::Vector3::Zero());
}

void LevelSelection::BuildList() {
    // Set before any of the early returns below, so a build that stops halfway still counts as
    // done and later showings restyle the buttons it managed to make.
    _Built = true;
    Levels = LevelManager ? LevelManager->Levels() : std::vector<std::shared_ptr<const Gameplay::Level>>{};
    const std::vector<std::shared_ptr<const DifficultySegmentation>> segments =
        LevelManager ? LevelManager->DifficultySegments
                     : std::vector<std::shared_ptr<const DifficultySegmentation>>{};
    if (segments.size() != SegmentNames().size())
        LogOnce("segments", std::to_string(segments.size()) +
                                " difficulty segments, the list sorts levels under " +
                                std::to_string(SegmentNames().size()) +
                                "; levels the names do not cover stay in their own segment's grid");
    if (auto colors = Engine::Resources::Load<UserInterface::LevelBtnCol>(ColorsPath))
        LevelBtnCol = colors->LevelBtnCols;
    if (LevelBtnCol.size() < Levels.size())
        LogOnce("colors", std::to_string(LevelBtnCol.size()) + " button colours for " +
                              std::to_string(Levels.size()) + " levels; the rest stay grey when completed");
    Engine::RectTransform* content =
        Content ? Content.Get() : (LSScrollRect ? LSScrollRect->content() : nullptr);
    if (content == nullptr) {
        LogOnce("content", "the list has no content to fill");
        return;
    }
    // Kept because SnapToLevelButton moves the list through Content, also when it was found by way
    // of the scroll rect.
    Content = content;

    std::vector<Engine::Transform*> grids;
    for (const auto& segment : segments) {
        // Banner and grid are created in turn under the same parent, so each heading comes
        // directly before its own buttons.
        Engine::GameObject* banner = Engine::Prefabs::Instantiate(BannerPath, content->transform());
        Engine::GameObject* grid = Engine::Prefabs::Instantiate(ButtonsGridPath, content->transform());
        if (banner == nullptr || grid == nullptr) return;
        banner->SetName("Banner-" + segment->Difficulty);
        if (auto* text = banner->GetComponentInChildren<Engine::Text>(true))
            text->SetText(segment->Difficulty);
        Engine::Color color;
        if (auto* image = banner->GetComponent<Engine::Image>()) {
            if (Engine::Color::TryParseHtml(segment->BannerColor.c_str(), color))
                image->SetColor(color);
            else
                LogOnce("banner " + segment->Difficulty, "the banner colour '" + segment->BannerColor +
                                                             "' of " + segment->Difficulty +
                                                             " is no HTML colour; the banner keeps its own");
        }
        banner->transform()->SetLocalScale(Engine::Vector3::One());
        grid->SetName("Buttons-" + segment->Difficulty);
        grid->transform()->SetLocalScale(Engine::Vector3::One());
        // One grid per segment, in segment order, so grids[k] belongs to NumberOfLevels[k] in the
        // loop below.
        grids.push_back(grid->transform());
    }
    NumberOfLevels = RunningTotals(segments);

    Engine::Transform* spare = nullptr; // for levels past every segment, so none is lost
    LevelButtons.clear();
    LevelButtons.reserve(Levels.size());
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const int index = static_cast<int>(i);
        std::size_t home = 0;
        // Stops at the first total above the index: with totals 10 and 30, index 10 passes the
        // first and lands in grid 1. Past the last total, home equals the size and the level goes
        // to the spare grid.
        while (home < NumberOfLevels.size() && index >= NumberOfLevels[home])
            ++home;
        Engine::Transform* parent = home < grids.size() ? grids[home] : nullptr;
        if (parent == nullptr) {
            if (spare == nullptr) {
                Engine::GameObject* grid =
                    Engine::Prefabs::Instantiate(ButtonsGridPath, content->transform());
                if (grid == nullptr) return;
                grid->SetName("Buttons-More");
                spare = grid->transform();
                LogOnce("beyond", "levels from " + std::to_string(index + 1) +
                                      " on lie past every difficulty segment; they are listed at the end");
            }
            parent = spare;
        }
        Engine::GameObject* object = Engine::Prefabs::Instantiate(LevelButtonPath, parent);
        if (object == nullptr) return;
        auto* button = object->GetComponent<LevelButton>();
        if (button == nullptr) {
            LogOnce("template", std::string("the template ") + LevelButtonPath + " has no LevelButton");
            Engine::Object::Destroy(object);
            return;
        }
        const Gameplay::Level& level = *Levels[i];
        if (button->LevelNo) button->LevelNo->SetText(std::to_string(index + 1));
        if (button->GridSize)
            button->GridSize->SetText(std::to_string(level.BoardWidth) + "x" +
                                      std::to_string(level.BoardHeight));
        object->SetName("Button: Level " + std::to_string(index + 1));
        if (button->Button) {
            // The listener holds a Ref rather than the bare pointer, so it can tell when the
            // button is gone and do nothing. The index is copied, so each button keeps its own
            // level.
            Engine::Ref<LevelButton> target = button;
            button->Button->onClick.AddListener([target, index] {
                if (!target) return;
                target->OnClick(index);
                if (auto* sound = Engine::FindObjectOfType<Services::SoundManager>())
                    sound->PlayButtonSound();
            });
        }
        // The button starts in the grid of the segment its index falls in, then moves to the grid
        // that bears the matching fixed name. The two differ when the segments are named or
        // ordered otherwise than SegmentNames. Without such a grid it stays put, but the level
        // still takes the fixed name as its difficulty.
        if (const std::optional<std::string> name = PlacementName(index, NumberOfLevels)) {
            if (Engine::Transform* grid = ChildNamed(content->transform(), "Buttons-" + *name)) {
                if (grid != object->transform()->parent()) object->transform()->SetParent(grid, false);
            } else {
                LogOnce("grid " + *name,
                        "no segment is named " + *name + "; its levels stay in their own grid");
            }
            level.Difficulty = *name;
        }
        object->transform()->SetLocalScale(Engine::Vector3::One());
        // A failed button ends the build instead of being skipped, so position i in LevelButtons
        // is always level i. UpdateButtons relies on that for stars, colours and lock state.
        LevelButtons.emplace_back(button);
    }
}

void LevelSelection::UpdateButtons() {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    const Save::PlayerData* data = Data();
    // Without player data one level counts as unlocked, which makes the first button the next
    // level and locks the rest.
    const int unlocked = data != nullptr ? Gameplay::ModeProgress::UnlockedLevels(*data, mode) : 1;
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        LevelButton* button = LevelButtons[i].Get();
        if (button == nullptr) continue;
        const int index = static_cast<int>(i);
        const int stars = data != nullptr ? Gameplay::ModeProgress::StoredStars(*data, mode, index) : 0;
        const ButtonLook look = LookOf(index, unlocked, mode, stars);
        Engine::Color background = OpenGrey;
        // A completed level beyond the end of the colour list keeps the grey.
        if (look.State == ButtonState::Completed && i < LevelBtnCol.size()) background = LevelBtnCol[i];
        if (button->Image) button->Image->SetColor(background);
        // A locked button's number keeps its old colour, since LockLevel hides it anyway.
        if (button->LevelNo) {
            if (look.State == ButtonState::Completed) button->LevelNo->SetColor(CompletedNumber);
            if (look.State == ButtonState::Next) button->LevelNo->SetColor(Engine::Color::White());
        }
        if (button->InnerStroke) button->InnerStroke->SetActive(look.State == ButtonState::Next);
        if (look.State == ButtonState::Locked)
            button->LockLevel();
        else
            button->UnlockLevel();
        if (Engine::GameObject* row = button->StarRow()) {
            row->SetActive(look.Stars >= 0);
            if (look.Stars >= 0) button->ShowStars(look.Stars);
        }
    }
    // Comes last, because the layout it measures has to include the changes made above.
    SnapToLevelButton();
}

void LevelSelection::SnapToLevelButton() {
    Engine::RectTransform* content = Content.Get();
    Engine::RectTransform* view = LSScrollRect ? LSScrollRect->viewport() : nullptr;
    if (content == nullptr || view == nullptr || LevelButtons.empty()) return;
    // Buttons may have just been created or moved to another grid, so the layout is brought up to
    // date before positions are read.
    Engine::UiSystem::Layout();
    const Save::PlayerData* data = Data();
    const int unlocked =
        data != nullptr ? Gameplay::ModeProgress::UnlockedLevels(*data, Gameplay::LevelManager::Mode) : 1;
    // The list is known not to be empty here, so SnapIndex cannot return -1 and the cast to an
    // unsigned index holds.
    const int target = SnapIndex(unlocked, static_cast<int>(LevelButtons.size()));
    LevelButton* button = LevelButtons[static_cast<std::size_t>(target)].Get();
    auto* rect = button != nullptr ? button->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // The button's origin h + 60 below the top of the view, as seen in the view's own space.
    const float d = view->CanvasToLocal(rect->LocalToCanvas({0.0f, 0.0f})).y;
    const float h = rect->rect().height;
    const float top = view->rect().yMax();
    LSScrollRect->StopMovement();
    Engine::Vector2 position = content->anchoredPosition();
    // Shifts the content by the gap between where the button should be and where it is. With the
    // view's top at 500 and a button 100 high, the wanted height is 340; a button now at -200
    // moves the content up by 540.
    position.y += (top - h - 60.0f) - d;
    content->SetAnchoredPosition(position);
}

void LevelSelection::ModeChange(Gameplay::Mode mode) {
    Gameplay::LevelManager::Mode = mode;
    // Changes only the player data in memory; nothing is written to storage here.
    if (Save::PlayerData* data = Data()) data->LastPlayedMode = Gameplay::ModeProgress::StoredName(mode);
    if (TextCurrentMode) TextCurrentMode->SetText(ModeTitle(mode));
    const std::pair<Engine::Ref<Engine::Button>*, Gameplay::Mode> tabs[] = {
        {&ButtonRelax, Gameplay::Mode::Relax},
        {&ButtonTime, Gameplay::Mode::Time},
        {&ButtonMoves, Gameplay::Mode::Moves}};
    for (const auto& [tab, tabMode] : tabs) {
        Engine::Button* button = tab->Get();
        if (button == nullptr) continue;
        const bool selected = tabMode == mode;
        if (auto* rect = button->GetComponent<Engine::RectTransform>()) {
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                            selected ? SelectedTabHeight : TabHeight);
            rect->SetAnchoredPositionY(selected ? SelectedTabLift : 0.0f);
        }
        if (Engine::Transform* label = button->transform()->GetChild(0))
            label->SetLocalPosition({0.0f, selected ? SelectedTabLift : 0.0f, 0.0f});
        // The selected tab stops taking presses, so the current mode cannot be chosen again; the
        // other tabs are turned back on.
        button->SetInteractable(!selected);
    }
    ShowLockProgress();
}

// The bar under the tabs follows the next mode still locked; with every mode open it goes.
void LevelSelection::ShowLockProgress() {
    const Save::PlayerData* data = Data();
    // A mode opens once the unlocked count exceeds its criterion. With a criterion of 10, a count
    // of 10 means level 10 is still to be played, so the mode opens at 11. The click handlers test
    // the same condition the other way round.
    const bool timeLocked = data == nullptr || TimeCriterion() >= data->LevelsUnlocked;
    const bool movesLocked = data == nullptr || MovesCriterion() >= data->LevelsUnlockedChallenge;
    if (LockProgress) LockProgress->SetActive(timeLocked || movesLocked);
    if (timeLocked || movesLocked)
        ShowLockProgressOf(timeLocked ? Gameplay::Mode::Time : Gameplay::Mode::Moves);
}

void LevelSelection::ShowLockProgressOf(Gameplay::Mode mode) {
    if (LockSlider) LockSlider->SetText(mode == Gameplay::Mode::Time ? "time" : "moves");
    if (LockProgressCaption) LockProgressCaption->SetText(ModeTitle(mode));
}

void LevelSelection::OnClickRelaxModeButton() {
    // Relax has no criterion to meet, so the switch is unconditional.
    ModeChange(Gameplay::Mode::Relax);
    UpdateButtons();
}

void LevelSelection::OnClickTimeModeButton() {
    const Save::PlayerData* data = Data();
    if (data != nullptr && TimeCriterion() < data->LevelsUnlocked) {
        ModeChange(Gameplay::Mode::Time);
        UpdateButtons();
        return;
    }
    TestingLog("Mode: Relax");
    // The message is written before the lock screen opens, so the popup does not appear with the
    // text of an earlier press.
    SetTimeModeLockText();
    GetDependencies();
    if (UIManager) UIManager->ModeLockScreen("time");
}

void LevelSelection::OnClickMovesModeButton() {
    const Save::PlayerData* data = Data();
    // Moves is measured against LevelsUnlockedChallenge, while Time is measured against
    // LevelsUnlocked.
    if (data != nullptr && MovesCriterion() < data->LevelsUnlockedChallenge) {
        ModeChange(Gameplay::Mode::Moves);
        UpdateButtons();
        return;
    }
    TestingLog("Mode: Moves");
    SetMovesModeLockText();
    GetDependencies();
    if (UIManager) UIManager->ModeLockScreen("moves");
}

Engine::Text* LevelSelection::LockText() {
    // The whole scene is searched only while no object is remembered. The name alone is not
    // enough: an object without a Text component is passed over and the search goes on.
    if (!LockScreenText) {
        // The popup is hidden until it opens, so the search includes hidden objects.
        if (Engine::Scene* scene = Engine::Scene::Active())
            for (Engine::GameObject* object : scene->AllObjects(true))
                if (object->name() == LockTextName && object->GetComponent<Engine::Text>() != nullptr) {
                    LockScreenText = object;
                    break;
                }
    }
    return LockScreenText ? LockScreenText->GetComponent<Engine::Text>() : nullptr;
}

void LevelSelection::SetLockText(const std::string& text) {
    if (Engine::Text* lock = LockText()) {
        // The lock messages carry a colour tag around the mode's name, which would show as plain
        // characters without rich text.
        lock->SetRichText(true);
        lock->SetText(text);
    } else {
        LogOnce("lock text", std::string("no text named '") + LockTextName + "' for the mode lock message");
    }
}

void LevelSelection::SetTimeModeLockText() {
    // Listeners are told which mode was pressed before the caption and the message are set.
    ModeButtonClicked.Raise("time");
    if (LockProgressCaption) LockProgressCaption->SetText(ModeTitle(Gameplay::Mode::Time));
    SetLockText(TimeModeLockText(TimeCriterion()));
}

void LevelSelection::SetMovesModeLockText() {
    ModeButtonClicked.Raise("moves");
    if (LockProgressCaption) LockProgressCaption->SetText(ModeTitle(Gameplay::Mode::Moves));
    SetLockText(MovesModeLockText(MovesCriterion()));
}

void LevelSelection::CalculateTotalStars() {
    // Read afresh on each call and not tied to the current mode, so the mode buttons do not need
    // to call it. Without player data the total shows 0.
    const Save::PlayerData* data = Data();
    if (TotalStarsCollected)
        TotalStarsCollected->SetText(
            std::to_string(data != nullptr ? Gameplay::ModeProgress::TotalStars(*data) : 0));
}

} // namespace Varnet::UserInterface
