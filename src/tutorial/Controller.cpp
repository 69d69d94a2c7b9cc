/*
 * Drives the tutorial from game events as a small state machine. StartTutorial begins the level 1
 * script when play opens, PieceSelected swaps the hand for a pulse on the goal cell, and
 * PieceDropped starts the two corrections and moves the running script on. TutorialState names the
 * script and IncorrectBoardState its pass. CurrentPiece is shared by the handlers and the hand, so
 * it must be set before StartHand or StartPulse. Homes are found by number: piece n belongs on the
 * cell at index n of the board's holders.
 */
#include "tutorial/Controller.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/tweens/SpriteTweens.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "tutorial/HandTrail.h"
#include "tutorial/TutorialMessages.h"

#include <climits>

namespace Varnet::Tutorial {

namespace {

using Gameplay::BoardHolder;
using Gameplay::DeckHolder;
using Gameplay::Piece;

constexpr std::size_t FirstLevelMessage = 0, PlaceMessage = 1, WrongBoardMessage = 2;

bool Relax() {
    return Gameplay::LevelManager::Mode == Gameplay::Mode::Relax;
}

// Accepts an empty reference and skips an object already in the wanted state, so it can be called
// repeatedly, as LateUpdate does while the preview is open.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

} // namespace

int Controller::StoredCount(const char* key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return 0;
    // The key exists at this point, so getting the fallback back means the value could not be read
    // as an int. A fallback of 0 would look like a real count and hide that.
    const int count = Engine::PlayerPrefs::GetInt(key, INT_MIN);
    if (count == INT_MIN) {
        Engine::Debug::LogWarning(std::string("Tutorial: the count in '") + key +
                                  "' is not a whole number; counted as 0");
        return 0;
    }
    return count;
}

void Controller::Awake() {
    if (Messages.size() < TutorialMessages::Count) {
        if (!Messages.empty())
            Engine::Debug::LogWarning(
                "Tutorial: the scene gives too few instruction texts; the authored ones are used");
        // A list that is too short is replaced whole, not topped up, so the texts keep matching
        // the message indices.
        Messages = TutorialMessages::Load();
    }
    GetDependencies();
    // A trail set in the scene is kept; otherwise one is made from the prefab, tied to the hand's
    // reference rect and left hidden until Hand shows it.
    if (!HandTrailGO && Engine::Prefabs::Has(HandTrailPath)) {
        if (Engine::GameObject* trail = Engine::Prefabs::Instantiate(HandTrailPath)) {
            trail->transform()->SetPosition({0.0f, 0.0f, 0.0f});
            if (auto* follow = trail->GetComponent<HandTrail>()) follow->Target = RefHandTrailRT;
            trail->SetActive(false);
            HandTrailGO = trail;
        }
    }
    TutorialState = Varnet::Tutorial::TutorialState::NotSet;
    IncorrectBoardState = Varnet::Tutorial::IncorrectBoardState::NotStarted;
}

// The handlers capture this, so their subscriptions are held in members and reset in OnDisable.
// Level complete, back and reset all end in StopTutorial, which ignores their number.
void Controller::OnEnable() {
    _PieceSelected =
        Gameplay::Selector::OnPieceSelected.Subscribe([this](Piece* piece) { PieceSelected(piece); });
    _PieceDropped = Gameplay::Selector::OnPieceDropped.Subscribe([this] { PieceDropped(); });
    _CanPlay = Gameplay::Board::CanPlay.Subscribe([this](bool canPlay) { StartTutorial(canPlay); });
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int) { StopTutorial(); });
    _LevelBack = Gameplay::ScreenEvents::LevelBack.Subscribe([this](int) { StopTutorial(); });
    _LevelReset = Gameplay::LevelManager::LevelReset.Subscribe([this](int) { StopTutorial(); });
}

void Controller::OnDisable() {
    _PieceSelected.Reset();
    _PieceDropped.Reset();
    _CanPlay.Reset();
    _LevelComplete.Reset();
    _LevelBack.Reset();
    _LevelReset.Reset();
}

void Controller::LateUpdate() {
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>(true);
    const bool covered = PreviewHint && PreviewHint->PreviewingHint;
    // Fading the group hides the hand without stopping its coroutine, so the sequence runs on
    // under the preview. The trail is switched off separately and stays off until Hand turns it on
    // in a later step.
    if (Group) Group->SetAlpha(covered ? 0.0f : 1.0f);
    if (covered) SetActive(HandTrailGO, false);
}

// Fills in references that are still empty and leaves the others as they are. It is called again
// before each use because some objects may not exist yet when Awake runs.
void Controller::GetDependencies() {
    if (!LevelManager) LevelManager = Engine::FindObjectOfType<Gameplay::LevelManager>(true);
    if (!Deck) Deck = Engine::FindObjectOfType<Gameplay::Deck>(true);
    if (!Instruction) Instruction = Engine::FindObjectOfType<Tutorial::Instruction>(true);
}

void Controller::ShowMessage(std::size_t index) {
    if (Instruction && index < Messages.size()) Instruction->SetMessage(Messages[index], true);
}

void Controller::Lock(Piece* piece) {
    PieceLocked.Raise(piece != nullptr ? piece->gameObject() : nullptr);
}

// --- the scripts --------------------------------------------------------------------------------

void Controller::StartTutorial(bool canPlay) {
    if (!canPlay) return;
    GetDependencies();
    // Looked up afresh on each start, replacing the board of an earlier level; PieceDropped
    // searches only when the reference is empty.
    Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Board) return;
    if (Board->LevelID == 1 && Relax()) {
        ShowMessage(FirstLevelMessage);
        TutorialState = Varnet::Tutorial::TutorialState::FirstLevel;
    }
    if (TutorialState == Varnet::Tutorial::TutorialState::FirstLevel && Relax()) {
        // A resumed board may hold pieces on wrong cells. One whose own cell is free is shown
        // home first; with more, the player must be free to move them, so the hand steps aside.
        std::vector<Piece*> misplaced;
        for (const Engine::Ref<Piece>& ref : Board->Pieces) {
            const BoardHolder* cell = ref ? ref->HolderAs<BoardHolder>() : nullptr;
            // A piece in the tray has no board cell and is skipped. For example, piece 4 on cell 7
            // is misplaced unless it is fixed, while piece 4 on cell 4 is home.
            if (cell != nullptr && cell->ID != ref->ID && !ref->IsFixed) misplaced.push_back(ref.Get());
        }
        Piece* piece = nullptr;
        if (misplaced.empty())
            piece = NextDemonstrationPiece();
        else if (misplaced.size() == 1 && CorrectCell(misplaced[0]) != nullptr &&
                 !CorrectCell(misplaced[0])->Piece)
            piece = misplaced[0];
        if (piece == nullptr) {
            Engine::Debug::Log(
                "Tutorial: nothing on level 1 can be shown to its cell; every piece is left free");
            StopTutorial();
            return;
        }
        // Set before StartHand because Hand reads this member anew in each round instead of taking
        // the piece as an argument.
        CurrentPiece = piece;
        Lock(piece);
        StartHand(Towards::Cell);
    }
}

// Can be called when nothing is running. The stored counts are not touched here, so a correction
// that is cut short does not use up one of its showings.
void Controller::StopTutorial() {
    StopRunning();
    HideHand();
    CurrentPiece = nullptr;
    NextPiece = nullptr;
    Lock(nullptr);
    if (Instruction) Instruction->SetMessage("", false);
    TutorialState = Varnet::Tutorial::TutorialState::NotSet;
    // A correction cut short by the level's end starts from its beginning next time.
    IncorrectBoardState = Varnet::Tutorial::IncorrectBoardState::NotStarted;
}

void Controller::PieceSelected(Piece* piece) {
    // Recorded even when no script runs, because the drop event carries no piece and PieceDropped
    // relies on this value.
    CurrentPiece = piece;
    using State = Varnet::Tutorial::TutorialState;
    if (TutorialState != State::FirstLevel && TutorialState != State::IncorrectPlacement &&
        TutorialState != State::IncorrectBoard)
        return;
    StopRunning();
    HideHand();
    // In the first half of the wrong-picture script the piece is headed for the tray, so its own
    // cell must not be pulsed as the goal.
    if (TutorialState != State::IncorrectBoard ||
        IncorrectBoardState == Varnet::Tutorial::IncorrectBoardState::SecondPass)
        StartPulse();
}

void Controller::PieceDropped() {
    // Steps 1 and 2 only choose a script; steps 3 to 5 then act on it in the same call, so the
    // drop that triggers a correction also starts its hand. Step 1 comes first and leaves NotSet,
    // which keeps step 2 from starting for the same drop.
    if (!CurrentPiece) return;
    GetDependencies();
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Board) return;
    using State = Varnet::Tutorial::TutorialState;
    using Pass = Varnet::Tutorial::IncorrectBoardState;
    const std::shared_ptr<Gameplay::GameData> settings = Utils::Persistent::GameData();

    // 1. A full board with the wrong picture: the first misplaced piece goes back to the tray.
    if (Board->LevelID > 1 && TutorialState == State::NotSet &&
        StoredCount(Save::PrefConsts::TUTORIAL_INCORRECT_BOARD) < settings->IncorrectBoardOccurrence &&
        Relax() && BoardIsFull()) {
        if (Piece* unfit = Board->GetUnfitPieceOnBoard()) {
            // The piece to show need not be the one just dropped, so CurrentPiece is replaced
            // before step 5 reads its cell.
            CurrentPiece = unfit;
            ShowMessage(WrongBoardMessage);
            TutorialState = State::IncorrectBoard;
            Lock(unfit);
        }
    }

    // 2. A piece dropped on a wrong cell of an early level: show where it belongs.
    if (Board->LevelID > 1 && TutorialState == State::NotSet &&
        StoredCount(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT) <
            settings->IncorrectPlacementOccurrence &&
        LevelManager && LevelManager->CurrentLevel <= 1 && Relax()) {
        const BoardHolder* cell = CurrentPiece->HolderAs<BoardHolder>();
        if (cell != nullptr && cell->ID != CurrentPiece->ID) {
            ShowMessage(PlaceMessage);
            TutorialState = State::IncorrectPlacement;
            Lock(CurrentPiece.Get());
        }
    }

    if (!Relax()) return;

    // 3. Level 1: the next tray piece once this one is home; the same one again when it is not.
    if (TutorialState == State::FirstLevel) {
        StopRunning();
        // Must run before CurrentPiece changes, since the pulse lit this piece's cell. Stopping
        // the pulse alone would leave the cell at whatever alpha it had reached.
        FadeCell(CurrentPiece.Get(), 0.1f);
        const BoardHolder* home = CorrectCell(CurrentPiece.Get());
        const bool placed = home != nullptr && home->Piece.Get() == CurrentPiece.Get();
        // A piece whose cell another piece holds (a resumed board) cannot be shown home: the
        // player would be locked out of moving the one in the way.
        const bool blocked = home == nullptr || (home->Piece && !placed);
        // If piece 5 was dropped elsewhere and cell 5 is empty, piece 5 is shown again. If it is
        // on cell 5, or piece 2 sits there, the tray supplies the next one.
        Piece* piece = placed || blocked ? NextDemonstrationPiece() : CurrentPiece.Get();
        if (piece == nullptr) {
            StopTutorial();
            return;
        }
        CurrentPiece = piece;
        Lock(piece);
        StartHand(Towards::Cell);
        return;
    }

    // 4. The placement correction: counted once the piece is home, or its cell is taken.
    if (TutorialState == State::IncorrectPlacement) {
        const BoardHolder* cell = CurrentPiece->HolderAs<BoardHolder>();
        const BoardHolder* home = CorrectCell(CurrentPiece.Get());
        // A piece put back in the tray has no board cell, so nothing is counted and the hand
        // starts again.
        if (cell != nullptr && (cell->ID == CurrentPiece->ID || (home != nullptr && home->Piece &&
                                                                 home->Piece.Get() != CurrentPiece.Get()))) {
            Engine::PlayerPrefs::SetInt(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT,
                                        StoredCount(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT) + 1);
            StopTutorial();
            return;
        }
        StopRunning();
        FadeCell(CurrentPiece.Get(), 0.5f);
        StartHand(Towards::Cell);
        return;
    }

    // 5. The wrong picture: the misplaced piece to the tray, then the right one into its cell.
    if (TutorialState == State::IncorrectBoard) {
        const BoardHolder* cell = CurrentPiece->HolderAs<BoardHolder>();
        // The holder may be a tray slot or the deck itself; both count as being in the tray.
        const bool inTray = CurrentPiece->HolderAs<DeckHolder>() != nullptr ||
                            CurrentPiece->HolderAs<Gameplay::Deck>() != nullptr;
        // The passes run in order: NotStarted sends the hand to the tray, FirstPass waits for the
        // piece to arrive there, and SecondPass waits for the right piece on its cell. A drop that
        // fits no branch leaves the pass unchanged.
        if (cell != nullptr && IncorrectBoardState == Pass::NotStarted) {
            IncorrectBoardState = Pass::FirstPass;
            if (cell->ID == CurrentPiece->ID) return;
            // The cell's number picks the piece that belongs there: a misplaced piece on cell 7
            // makes Pieces[7] next. A number outside the list leaves NextPiece empty, and the
            // script then stops without being counted when the misplaced piece reaches the tray.
            NextPiece = cell->ID >= 0 && cell->ID < static_cast<int>(Board->Pieces.size())
                            ? Board->Pieces[static_cast<std::size_t>(cell->ID)]
                            : Engine::Ref<Piece>();
            StartHand(Towards::Deck);
        } else if (inTray && IncorrectBoardState == Pass::FirstPass) {
            IncorrectBoardState = Pass::SecondPass;
            CurrentPiece = NextPiece;
            if (!CurrentPiece) {
                StopTutorial();
                return;
            }
            Lock(CurrentPiece.Get());
            ShowMessage(PlaceMessage);
            StartHand(Towards::Cell);
        } else if (cell != nullptr && IncorrectBoardState == Pass::SecondPass &&
                   cell->ID == CurrentPiece->ID) {
            // Counted here, after both passes are finished, and before StopTutorial clears the
            // state.
            Engine::PlayerPrefs::SetInt(Save::PrefConsts::TUTORIAL_INCORRECT_BOARD,
                                        StoredCount(Save::PrefConsts::TUTORIAL_INCORRECT_BOARD) + 1);
            StopTutorial();
        }
    }
}

// --- helpers --------------------------------------------------------------------------------------

Piece* Controller::NextDemonstrationPiece() const {
    if (!Deck) return nullptr;
    // Accepts a piece whose cell exists and is empty; showing any other would lock the player to a
    // piece that cannot go home.
    auto homeFree = [this](const Piece* piece) {
        const BoardHolder* home = CorrectCell(piece);
        return home != nullptr && !home->Piece;
    };
    if (const DeckHolder* nearest = Deck->FindClosestHolder({0.0f, 0.0f, 0.0f}))
        if (nearest->Piece && homeFree(nearest->Piece.Get())) return nearest->Piece.Get();
    for (const Engine::Ref<DeckHolder>& slot : Deck->Holders)
        if (slot && slot->Piece && homeFree(slot->Piece.Get())) return slot->Piece.Get();
    return nullptr;
}

BoardHolder* Controller::CellOf(int index) const {
    // Rejects negative and too large indices before the cast to size_t, where -1 would turn into a
    // huge number. The result can also be null for an empty entry.
    if (!Board || index < 0 || index >= static_cast<int>(Board->Holders.size())) return nullptr;
    return Board->Holders[static_cast<std::size_t>(index)].Get();
}

BoardHolder* Controller::CorrectCell(const Piece* piece) const {
    return piece != nullptr ? CellOf(piece->ID) : nullptr;
}

// True when each cell holds a piece and at least one of them is not fixed, as a board of fixed
// pieces leaves the player nothing to move. The caller must have checked Board.
bool Controller::BoardIsFull() const {
    bool anyUnfixed = false;
    for (const Engine::Ref<BoardHolder>& cell : Board->Holders) {
        if (!cell || !cell->Piece) return false;
        anyUnfixed = anyUnfixed || !cell->Piece->IsFixed;
    }
    return anyUnfixed && !Board->Holders.empty();
}

void Controller::StopRunning() {
    if (_Running) StopCoroutine(_Running);
    _Running = {};
    // The tween is held apart from the coroutine, so it has to be killed as well or it could go on
    // moving the hand.
    _HandMove.Kill(false);
}

void Controller::HideHand() {
    SetActive(Tap, false);
    if (HandRT) SetActive(Engine::Ref<Engine::GameObject>(HandRT->gameObject()), false);
    SetActive(HandTrailGO, false);
}

void Controller::FadeCell(const Piece* piece, float duration) {
    BoardHolder* cell = CorrectCell(piece);
    if (cell == nullptr || !cell->MainSprite) return;
    // An earlier fade on this sprite is removed first, so that two fades do not set its alpha at
    // once.
    Engine::Tweens::Kill(cell->MainSprite.Get());
    Engine::SpriteTweens::Fade(cell->MainSprite.Get(), 0.0f, duration);
}

void Controller::StartHand(Towards towards) {
    StopRunning();
    // Coroutines are started only while the component is active; otherwise the old sequence is
    // stopped and none replaces it.
    if (isActiveAndEnabled()) _Running = StartCoroutine(Hand(towards));
}

void Controller::StartPulse() {
    StopRunning();
    // The pulse receives the piece's number by value, so it stays on that cell even if
    // CurrentPiece changes, unlike the hand.
    if (CurrentPiece && isActiveAndEnabled()) _Running = StartCoroutine(Pulse(CurrentPiece->ID));
}

Engine::Vector2 Controller::ScreenPointOf(Engine::Vector3 world) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return {};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Takes a screen point and converts it to the parent's local space, keeping the hand's depth. If
// there is no parent or the conversion fails, the hand stays where it was.
void Controller::PlaceHand(Engine::Vector2 screen) {
    if (!HandRT) return;
    Engine::RectTransform* parent = HandRT->parentRect();
    Engine::Vector2 local;
    if (parent == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local))
        return;
    Engine::Transform* t = HandRT->transform();
    t->SetLocalPosition({local.x, local.y, t->localPosition().z});
}

Engine::Vector2 Controller::HandScreenPoint() const {
    if (!HandRT) return {};
    const std::array<Engine::Vector2, 4> corners = HandRT->GetScreenCorners();
    // The pivot is the fingertip: the local origin's screen point.
    const Engine::Vector2 pivot = HandRT->pivot();
    // Finds the pivot by interpolating along the bottom and top edges, then between them. With
    // bottom corners (100,200) and (180,200), top corners at y 300 and pivot (0.25,0.9), the edges
    // give (120,200) and (120,300), and the result is (120,290).
    const Engine::Vector2 bottom = corners[0] + (corners[1] - corners[0]) * pivot.x;
    const Engine::Vector2 top = corners[3] + (corners[2] - corners[3]) * pivot.x;
    return bottom + (top - bottom) * pivot.y;
}

Engine::Routine Controller::Hand(Towards towards) {
    for (;;) {
        co_await Engine::WaitForSeconds(0.5f);
        // The trail is off while the hand jumps back to the piece and is moved along by Follow
        // before it is shown, so the jump is not drawn as a stroke.
        SetActive(HandTrailGO, false);
        if (!CurrentPiece) co_return;
        PlaceHand(ScreenPointOf(CurrentPiece->transform()->position()));
        if (HandTrailGO)
            if (auto* follow = HandTrailGO->GetComponent<HandTrail>()) follow->Follow();
        SetActive(Tap, false);
        if (HandRT) SetActive(Engine::Ref<Engine::GameObject>(HandRT->gameObject()), true);
        SetActive(HandTrailGO, true);
        co_await Engine::WaitForSeconds(0.3f);

        SetActive(Tap, true);
        co_await Engine::WaitForSeconds(1.0f);

        // The piece may have gone during the waits, so it is checked again. Its own position is
        // the fallback when no tray slot or cell is found, which keeps the hand in place.
        Engine::Vector3 target = CurrentPiece ? CurrentPiece->transform()->position() : Engine::Vector3{};
        if (towards == Towards::Deck) {
            if (Deck)
                if (const DeckHolder* slot = Deck->FindClosestHolder({0.0f, 0.0f, 0.0f}))
                    target = slot->transform()->position();
        } else if (const BoardHolder* cell = CorrectCell(CurrentPiece.Get())) {
            target = cell->transform()->position();
        }
        _HandMove.Kill(false);
        // Both ends are screen points, matching what HandScreenPoint reads and PlaceHand writes.
        // The move takes 1 second of the 2 second wait below, so the hand rests on the target for
        // about a second.
        _HandMove =
            Engine::Tweens::To([this] { return HandScreenPoint(); },
                               [this](Engine::Vector2 at) { PlaceHand(at); }, ScreenPointOf(target), 1.0f)
                .SetTarget(this);
        co_await Engine::WaitForSeconds(2.0f);

        SetActive(Tap, false);
        co_await Engine::WaitForSeconds(0.3f);

        if (HandRT) SetActive(Engine::Ref<Engine::GameObject>(HandRT->gameObject()), false);
        co_await Engine::WaitForSeconds(0.5f);
    }
}

Engine::Routine Controller::Pulse(int index) {
    for (;;) {
        BoardHolder* cell = CellOf(index);
        if (cell == nullptr || !cell->MainSprite) co_return;
        // Read again each round, so the pulse changes as the cell's flag does: a flagged cell goes
        // to alpha 0.2 and back in 0.5 seconds, another to 0.5 and back in 1 second.
        const bool target = cell->Reservered;
        const float alpha = target ? 0.2f : 0.5f;
        const float time = target ? 0.25f : 0.5f;
        Engine::SpriteTweens::Fade(cell->MainSprite.Get(), alpha, time);
        co_await Engine::WaitForSeconds(time);
        // Looked up again because the board or its cells may have changed during the wait.
        cell = CellOf(index);
        if (cell == nullptr || !cell->MainSprite) co_return;
        Engine::SpriteTweens::Fade(cell->MainSprite.Get(), 0.0f, time);
        co_await Engine::WaitForSeconds(time);
    }
}

} // namespace Varnet::Tutorial
