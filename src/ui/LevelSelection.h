#pragma once

#include "gameplay/level/LevelSelectionEvents.h"
#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine

namespace Varnet {
class DifficultySegmentation;
} // namespace Varnet

namespace Varnet::Gameplay {
class Level;
class LevelManager;
class TimeLockSlider;
} // namespace Varnet::Gameplay

namespace Varnet::UserInterface {

class LevelButton;
class UIManager;

// The level-selection screen: one scroll list of the segment banners and every level's button,
// the three mode tabs, and the game-wide mode switch. The list is built once, on the first frame
// the screen is shown, and restyled every time it is shown and on every tab change.
class LevelSelection : public Engine::Component {
public:
    // "time" or "moves" when a locked mode's tab is pressed; declared with the puzzle, which hears it.
    static inline Engine::Event<std::string>& ModeButtonClicked =
        Gameplay::LevelSelectionEvents::ModeButtonClicked;

    // Template paths, and the asset of the completed buttons' colours.
    static constexpr const char* LevelButtonPath = "Prefabs/UI/Button_Level_Challenge";
    static constexpr const char* BannerPath = "Prefabs/UI/Banner";
    static constexpr const char* ButtonsGridPath = "Prefabs/UI/ButtonsGrid";
    static constexpr const char* ColorsPath = "Scriptable Objects/Level Button Colors";

    // The segment names the list sorts levels under, in order; the list expects nine segments.
    static const std::vector<std::string>& SegmentNames();

    // Grey of the next playable and the locked buttons; ink of a completed button's number.
    static constexpr Engine::Color OpenGrey{0.64f, 0.64f, 0.64f, 1.0f};
    static constexpr Engine::Color CompletedNumber{0.1960784f, 0.1960784f, 0.1960784f, 1.0f};

    // How one button looks for a mode.
    enum class ButtonState { Completed, Next, Locked };
    struct ButtonLook {
        ButtonState State = ButtonState::Locked;
        // Filled stars shown on the star row; -1 hides the row.
        int Stars = -1;
    };
    // Level index i with n levels unlocked in `mode` and s stored stars.
    static ButtonLook LookOf(int index, int unlocked, Gameplay::Mode mode, int stars);
    // Entry k = levels in segments 0..k.
    static std::vector<int>
    RunningTotals(const std::vector<std::shared_ptr<const DifficultySegmentation>>& segments);
    // The segment name the placement table gives index i, or none past the table's last total.
    static std::optional<std::string> PlacementName(int index, const std::vector<int>& totals);
    // The index the list scrolls to: the next playable level, or the last one once all are done.
    static int SnapIndex(int unlocked, int levelCount);
    // The lock popup's message for a criterion.
    static std::string TimeModeLockText(int criterion);
    static std::string MovesModeLockText(int criterion);

    std::vector<std::shared_ptr<const Gameplay::Level>> Levels;
    std::vector<Engine::Ref<LevelButton>> LevelButtons;
    std::vector<int> NumberOfLevels;
    std::vector<Engine::Color> LevelBtnCol;
    Engine::Ref<Engine::ScrollRect> LSScrollRect;
    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::GameObject> LockScreenText; // the mode-lock popup's message
    Engine::Ref<Engine::Text> TotalStarsCollected;
    Engine::Ref<Engine::Text> TextCurrentMode;
    Engine::Ref<Engine::GameObject> PlayedTimeModeBubble, PlayedMovesModeBubble;
    Engine::Ref<Engine::Button> ButtonRelax, ButtonTime, ButtonMoves;
    Engine::Ref<UserInterface::UIManager> UIManager;
    Engine::Ref<Gameplay::LevelManager> LevelManager;
    // The unlock progress of the next locked mode ("4 / 10"), shown while a mode is locked.
    Engine::Ref<Gameplay::TimeLockSlider> LockSlider;
    Engine::Ref<Engine::GameObject> LockProgress;
    Engine::Ref<Engine::Text> LockProgressCaption; // "Time Mode" or "Moves Mode": the mode it counts towards

    // Tab heights and lift: the selected tab stands taller and a little higher.
    float SelectedTabHeight = 60.0f;
    float TabHeight = 50.0f;
    float SelectedTabLift = 5.0f;

    void ModeChange(Gameplay::Mode mode);
    void UpdateButtons();
    void SnapToLevelButton();
    void OnClickRelaxModeButton();
    void OnClickTimeModeButton();
    void OnClickMovesModeButton();
    void SetTimeModeLockText();
    void SetMovesModeLockText();
    void CalculateTotalStars();

    bool Built() const { return _Built; }

    void OnEnable() override;
    void Start() override;
    std::string TypeName() const override { return "LevelSelection"; }

private:
    void GetDependencies();
    void BuildList();
    void ShowLockProgress();
    void ShowLockProgressOf(Gameplay::Mode mode);
    void SetLockText(const std::string& text);
    Engine::Text* LockText();
    // One line per kind of content problem, however often it shows.
    void LogOnce(const std::string& key, const std::string& message);

    bool _Built = false;
    std::set<std::string> _Logged;
};

} // namespace Varnet::UserInterface
