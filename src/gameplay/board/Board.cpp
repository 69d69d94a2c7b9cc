/*
 * Runs one puzzle level from dealing to completion. Initialize links the tray, builds the hint
 * copy and starts one of two coroutines: a stored board is resumed, otherwise the loose pieces fly
 * together and are dealt at random to the decks. After that, events drive the board: a snap
 * spreads fixing outward from fixed pieces, and a drop schedules a delayed check that completes
 * the level once. A piece belongs in the cell with its own ID, and that match decides what fits,
 * what snaps and what counts as complete.
 */
#include "gameplay/board/Board.h"

#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ProgressSaver.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/GroupHandler.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"
#include "save/Persistent.h"
#include "save/SaveTrace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Varnet::Gameplay {

namespace {

constexpr int TweenCapacity = 500;
constexpr int SequenceCapacity = 20;
constexpr int FirstFlightOrder = 65;
constexpr int FlightOrderStep = 2;
constexpr int GatheredOrder = 60;
constexpr float FlightSpeed = 30.0f;
constexpr float PlaceTime = 0.2f;
constexpr float CompletionCheckDelay = 0.25f;

// Deals every piece of the list to the tray as single random hand-outs would (a random piece,
// a random deck, that deck's first slot), drawing the same random numbers in the same order,
// but each deck takes its pieces in one batch so the row is not pushed once per piece.
void DealToDecks(std::vector<Engine::Ref<Piece>>& list, const std::vector<Engine::Ref<Deck>>& decks,
                 bool animate, const std::string& typeName) {
    if (decks.empty()) return;
    std::vector<std::vector<Piece*>> perDeck(decks.size());
    std::vector<Piece*> dealt;
    dealt.reserve(list.size());
    while (!list.empty()) {
        // Both numbers are drawn before the piece and the deck are checked, so a vanished piece or
        // a deck without slots still uses up its two draws and the later ones do not shift.
        const int b = Engine::Random::Range(0, static_cast<int>(list.size()));
        const int c = Engine::Random::Range(0, static_cast<int>(decks.size()));
        Engine::Ref<Piece> piece = list[static_cast<std::size_t>(b)];
        list.erase(list.begin() + b);
        Deck* deck = decks[static_cast<std::size_t>(c)].Get();
        DeckHolder* slot = deck != nullptr && !deck->Holders.empty() ? deck->Holders.front().Get() : nullptr;
        if (!piece) continue;
        if (slot == nullptr) {
            Engine::Debug::LogError(Engine::Debug::FormatTyped(
                typeName, "a deck without slots was dealt a piece; it stays where it is"));
            continue;
        }
        piece->transform()->SetPosition(slot->transform()->position());
        perDeck[static_cast<std::size_t>(c)].push_back(piece.Get());
        dealt.push_back(piece.Get());
    }
    // A batch is filled only when its deck had a first slot, so the deck and the slot need no
    // second check here.
    for (std::size_t c = 0; c < decks.size(); ++c)
        if (!perDeck[c].empty()) decks[c]->Holders.front()->HoldEach(perDeck[c]);
    // MovePiece shrinks flying pieces towards 0.3, so full size is restored here: over PlaceTime
    // after the flights, at once when a stored board is resumed.
    for (Piece* piece : dealt) {
        piece->SetSpriteMaskInteraction(true);
        if (animate)
            Engine::Tweens::Scale(piece->transform(), Engine::Vector3::One(), PlaceTime);
        else
            piece->transform()->SetLocalScale(Engine::Vector3::One());
    }
}

// An object with its place and no components: what the hint copy keeps of a piece or a container.
Engine::GameObject* Bare(const Engine::GameObject& original) {
    Engine::GameObject* copy = Engine::GameObject::Create(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    const Engine::Transform* from = original.transform();
    Engine::Transform* to = copy->transform();
    // Local values rather than world ones: the copy matches the original once it hangs under a
    // parent placed like the original's.
    to->SetLocalPosition(from->localPosition());
    to->SetLocalEulerZ(from->localEulerZ());
    to->SetLocalScale(from->localScale());
    return copy;
}

// The pieces container as the hint shows it: every piece's sprites where they are, without the
// piece itself, its collider or its empty corner points. Copying only this is far cheaper than
// copying whole pieces and taking them apart again. Built inside the caller's build scope, so
// nothing in it wakes before the whole copy exists.
Engine::GameObject* CopySprites(const Engine::GameObject& container) {
    Engine::GameObject* copy = Bare(container);
    for (const Engine::Transform* piece : container.transform()->Children()) {
        Engine::GameObject* pieceCopy = Bare(*piece->gameObject());
        for (const Engine::Transform* part : piece->Children()) {
            const Engine::GameObject* object = part->gameObject();
            // The transform alone: a point the piece probes with, nothing to see.
            if (object->Components().size() <= 1 && part->childCount() == 0) continue;
            Engine::Prefabs::Instantiate(object, pieceCopy->transform(), false);
        }
        pieceCopy->transform()->SetParent(copy->transform(), false);
        // The active flag is mirrored, so a piece hidden on the board is hidden in the hint too.
        pieceCopy->SetActive(piece->gameObject()->activeSelf());
    }
    copy->SetActive(container.activeSelf());
    return copy;
}

constexpr std::array<NeighbourType, 4> Sides{NeighbourType::Up, NeighbourType::Right, NeighbourType::Left,
                                             NeighbourType::Down};

// The stored half-played board of a Relax level, when the save component has one that fits.
std::optional<Save::LevelState> LoadLevelState(int levelID) {
    // Returns a copy, so the resuming coroutine, which reads the state later, does not lean on the
    // saver's pointer. Empty when there is no saver or it has no state for this level.
    ProgressSaver* saver = Engine::FindObjectOfType<ProgressSaver>();
    const Save::LevelState* state = saver != nullptr ? saver->LoadLevelState(levelID) : nullptr;
    if (state == nullptr) return std::nullopt;
    return *state;
}

// Only a Relax board is stored, so only its changes go into the save trace.
bool TracesRelaxBoard() {
    return Save::SaveTrace::Enabled() && LevelManager::Mode == Mode::Relax;
}

// Which stored board the save trace names; only read when the trace is on.
std::string TracedLevelKey(int levelID) {
    ProgressSaver* saver = Engine::FindObjectOfType<ProgressSaver>();
    return saver != nullptr ? saver->GetLevelKey(levelID) : std::string();
}

const Save::PlayerData& PlayerRecord() {
    // Static, so the returned reference stays valid when no game is loaded.
    static const Save::PlayerData defaults;
    const Save::Game* game = Utils::Persistent::Game();
    return game != nullptr ? game->Data : defaults;
}

// The newest level unlocked in the mode being played is a first play; anything else a replay.
bool IsNewestLevel(int levelID) {
    const Save::PlayerData& data = PlayerRecord();
    switch (LevelManager::Mode) {
    case Mode::Relax:
        return levelID == data.LevelsUnlocked;
    case Mode::Time:
        return levelID == data.LevelsUnlockedChallenge;
    case Mode::Moves:
        return levelID == data.LevelsUnlockedMoves;
    }
    return false;
}

} // namespace

Utils::Executer& Board::DelayedCallsManager() {
    if (!_DelayedCallsManager) _DelayedCallsManager.emplace(this);
    return *_DelayedCallsManager;
}

Gameplay::Selector* Board::GetSelector() {
    // The scene is searched only while no selector is held, so callers must still expect null when
    // there is none.
    if (!Selector) Selector = Engine::FindObjectOfType<Gameplay::Selector>();
    return Selector.Get();
}

void Board::OnEnable() {
    // The callbacks capture this board, so the subscriptions are kept as members and dropped in
    // OnDisable. A disabled board then no longer reacts to drops, snaps or the menu, and enabling
    // it again does not leave it subscribed twice.
    _DroppedSubscription = Piece::Dropped.Subscribe([this] { IsLevelComplete(); });
    _SnapSubscription = Piece::Snap.Subscribe([this] { SnapPieces(); });
    _MenuSubscription = ScreenEvents::Menu.Subscribe([this] { DestroyMe(); });
}

void Board::OnDisable() {
    _DroppedSubscription.Reset();
    _SnapSubscription.Reset();
    _MenuSubscription.Reset();
}

// Pieces has to be filled before this call: it is read at once for activation, for the hint copy
// and for the total sent with PiecesFit. LevelID is set early because the start events and the
// lookup of the save key use it.
void Board::Initialize(const Level& level) {
    DelayedCallsManager();
    GetSelector();
    LevelID = level.ID;
    for (const Engine::Ref<Piece>& piece : Pieces)
        if (piece) piece->gameObject()->SetActive(true);

    // Tweens are recycled by the engine anyway; the rest is set once per level.
    Engine::Tweens::SetSafeMode(true);
    Engine::Tweens::SetLogBehaviour(Engine::TweenLogBehaviour::ErrorsOnly);
    Engine::Tweens::SetCapacity(TweenCapacity, SequenceCapacity);

    // Level construction hands the board its scene's tray; a board started any other way looks.
    if (Decks.empty())
        for (Deck* deck : Engine::FindObjectsOfType<Deck>())
            Decks.emplace_back(deck);
    // The tray builds its slots for this board when the level starts.
    for (const Engine::Ref<Deck>& deck : Decks)
        if (deck) deck->Board = this;

    if (IsNewestLevel(LevelID))
        LevelStart.Raise(LevelID);
    else
        LevelReplay.Raise(LevelID);

    // The hint copies the sprites where they stand now, so it has to be built before either
    // coroutine below starts moving pieces to the tray or into cells.
    InitializeHint();

    if (std::optional<Save::LevelState> state = LoadLevelState(level.ID)) {
        StartCoroutine(ResumeBoardAndDeck(std::move(*state)));
    } else {
        // Only a Relax board could have been resumed.
        if (TracesRelaxBoard()) Save::SaveTrace::Dealt(TracedLevelKey(LevelID));
        StartCoroutine(HandOverThePiecesToDeck(true));
    }

    // A first count for the listeners; both coroutines raise the event again once the pieces are
    // in place.
    PiecesFit.Raise(GetPiecesFit(), static_cast<int>(Pieces.size()));
}

void Board::InitializeHint() {
    // The parent of the first piece is taken as the container of them all. Without pieces, a
    // parent or a scene there is no hint, and the level goes on without it.
    if (Pieces.empty() || !Pieces[0]) return;
    Engine::Transform* container = Pieces[0]->transform()->parent();
    if (container == nullptr) return;
    Engine::Scene* scene = gameObject()->scene();
    if (scene == nullptr) return;
    // Built whole before anything in it wakes, so the overlay sets itself up knowing its board and
    // takes the copy's pieces apart before any of them would play.
    Engine::Scene::BuildScope scope(*scene);
    Engine::GameObject* copy = CopySprites(*container->gameObject());
    copy->transform()->SetPosition(Engine::Vector3::Zero());
    copy->transform()->SetEulerZ(0.0f);
    auto* overlay = copy->AddComponent<HintController>();
    overlay->SpritesOnly = true;
    overlay->Board = this;
    overlay->Selector = GetSelector();
}

// The timeline is a one-second wait, flights that start over about another second, and one more
// second for the last ones to arrive. Then fixed pieces go into their cells, the loose ones are
// dealt to the tray, and play opens 0.2 seconds later. With nothing to fly, only the two waits
// remain before the deal.
Engine::Routine Board::HandOverThePiecesToDeck(bool animate) {
    co_await Engine::WaitForSeconds(1.0f);

    Engine::GameObject* gathering = Engine::GameObject::Find("PiecesReference");
    if (gathering == nullptr)
        Engine::Debug::LogError(Engine::Debug::FormatTyped(TypeName(),
                                                           "no \"PiecesReference\": the pieces go "
                                                           "straight to the tray"));
    // The zero fallback is never flown to, since the flights below also require the gathering
    // point.
    const Engine::Vector3 reference =
        gathering != nullptr ? gathering->transform()->position() : Engine::Vector3{};

    int unfixed = 0;
    for (const Engine::Ref<Piece>& piece : Pieces)
        if (piece && !piece->IsFixed) ++unfixed;
    // Both counters are written before the event goes out, so a listener that reads them finds
    // this level's number.
    ChallengeModeTimerBar::UnfixedPieces = unfixed;
    MovesMode::UnfixedPieces = unfixed;
    UnfixedPiecesSet.Raise(LevelID);

    // The test for loose pieces also guards the division that gives the interval.
    if (unfixed > 0 && animate && gathering != nullptr) {
        // All the flights start within about one second, whatever the number of pieces: flight k
        // is due k intervals after the first, so on a board with more loose pieces than frames in
        // a second several start in one frame instead of one a frame.
        const double interval = 1.0 / static_cast<double>(unfixed);
        const double begin = Engine::Time::timeAsDouble();
        int started = 0;
        int order = FirstFlightOrder;
        // Walked by index, with the current piece held by reference, because the loop can pause
        // between two flights and a piece may be gone when it goes on.
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            Engine::Ref<Piece> piece = Pieces[i];
            if (!piece || piece->IsFixed) continue;
            Engine::Transform* t = piece->transform();
            Engine::SpriteRenderer* renderer =
                t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()
                                    : nullptr;
            // Each flight is drawn above the ones before it: the orders run 65, 67, 69 and so on
            // until MovePiece brings them back to 60.
            if (renderer != nullptr) renderer->SetSortingOrder(order);
            order += FlightOrderStep;
            StartCoroutine(MovePiece(piece, reference, renderer));
            ++started;
            // With 120 loose pieces at 60 frames a second the interval is 1/120 second, so after
            // the first flight each frame lets two more start. The 1e-9 keeps rounding from
            // costing a frame when the clock lands exactly on a flight's due time.
            while (Engine::Time::timeAsDouble() - begin < static_cast<double>(started) * interval - 1e-9)
                co_await Engine::NextFrame();
        }
    }

    co_await Engine::WaitForSeconds(1.0f);

    std::vector<Engine::Ref<Piece>> list;
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        Engine::Ref<Piece> piece = Pieces[i];
        if (!piece) continue;
        if (piece->IsFixed) {
            // The piece at index i goes into the cell at index i; a fixed piece is never dealt.
            if (i < Holders.size() && Holders[i]) Holders[i]->Hold(piece.Get());
        } else {
            list.push_back(piece);
        }
    }
    if (!list.empty() && Decks.empty())
        Engine::Debug::LogError(
            Engine::Debug::FormatTyped(TypeName(), "no deck in the scene: nothing is dealt"));
    DealToDecks(list, Decks, animate, TypeName());

    // A pass of its own, so that every piece has been given its holder before the first one is
    // grouped.
    for (const Engine::Ref<Piece>& piece : Pieces)
        if (piece && piece->Holder() != nullptr) GroupHandler::Group(piece.Get());

    PiecesFit.Raise(GetPiecesFit(), static_cast<int>(Pieces.size()));
    StartCoroutine(BroadcastCanPlayFlag(true, 0.2f));
    ShowHintButton.Raise();
}

Engine::Routine Board::MovePiece(Engine::Ref<Piece> piece, Engine::Vector3 reference,
                                 Engine::Ref<Engine::SpriteRenderer> renderer) {
    // The references are taken by value and tested after each wait, because the piece can be
    // destroyed while the coroutine is paused.
    if (!piece) co_return;
    Engine::Tweens::Scale(piece->transform(), {1.5f, 1.5f, 1.0f}, 0.5f);
    co_await Engine::WaitForSeconds(0.2f);
    if (!piece) co_return;
    Engine::Tweens::Scale(piece->transform(), {0.3f, 0.3f, 0.3f}, 0.5f);
    // The exact comparison can end the loop because MoveTowards stops on the target instead of
    // passing it. At 30 units a second a flight of 15 units takes about half a second.
    while (piece && piece->transform()->position() != reference) {
        Engine::Transform* t = piece->transform();
        t->SetPosition(
            Engine::Vector3::MoveTowards(t->position(), reference, FlightSpeed * Engine::Time::deltaTime()));
        co_await Engine::WaitForSeconds(0.0001f);
    }
    if (renderer) renderer->SetSortingOrder(GatheredOrder);
}

// Rebuilds a stored board: the records put pieces into cells and link their groups, and the pieces
// that no usable record names are dealt to the tray. The state is taken by value because the
// coroutine waits before it reads it.
Engine::Routine Board::ResumeBoardAndDeck(Save::LevelState levelState) {
    co_await Engine::WaitForSeconds(0.0f);

    const int pieceCount = static_cast<int>(Pieces.size());
    const int holderCount = static_cast<int>(Holders.size());
    // Indexed by piece ID and sized by the number of cells. On a board of 4, records for pieces 2
    // and 0 leave 1 and 3 marked, and those two are dealt below.
    std::vector<bool> missing(static_cast<std::size_t>(holderCount), true);
    auto validPiece = [&](int id) {
        return id >= 0 && id < pieceCount && Pieces[static_cast<std::size_t>(id)];
    };

    for (const Save::BoardConfiguration& record : levelState.BoardConfigurations()) {
        // A damaged record is left out rather than trusted with an index off the board.
        if (!validPiece(record.PieceID) || record.HolderID < 0 || record.HolderID >= holderCount ||
            !Holders[static_cast<std::size_t>(record.HolderID)]) {
            Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
                TypeName(), "saved cell " + std::to_string(record.HolderID) + " with piece " +
                                std::to_string(record.PieceID) + " is off this board; left out"));
            continue;
        }
        Piece* piece = Pieces[static_cast<std::size_t>(record.PieceID)].Get();
        BoardHolder* holder = Holders[static_cast<std::size_t>(record.HolderID)].Get();
        if (piece->ID >= 0 && piece->ID < holderCount) missing[static_cast<std::size_t>(piece->ID)] = false;
        holder->Hold(piece);
        if (piece->MainSprite) piece->MainSprite->SetSortingOrder(record.PieceSpriteOrder);
        piece->UpdateSortingLayers();
        // The flags are restored as they were stored, without going through Fix().
        piece->IsFixed = record.Fixed;
        piece->IsPlaced = record.Placed;
        piece->transform()->SetPosition(holder->transform()->position());

        const Save::GroupConfiguration& links = record.GroupConfiguration;
        const std::array<std::pair<NeighbourType, int>, 4> stored{
            {{NeighbourType::Up, links.UpNeighbourID},
             {NeighbourType::Right, links.RightNeighbourID},
             {NeighbourType::Down, links.DownNeighbourID},
             {NeighbourType::Left, links.LeftNeighbourID}}};
        // GetLevelState writes -1 for a side without a link; any other ID is checked against the
        // board before it is used as an index.
        for (const auto& [side, id] : stored)
            if (id != -1 && validPiece(id))
                piece->SetGroupNeighbour(side, Pieces[static_cast<std::size_t>(id)].Get());
        ShowHintButton.Raise();
    }

    std::vector<Engine::Ref<Piece>> list;
    for (int id = 0; id < holderCount; ++id)
        if (missing[static_cast<std::size_t>(id)] && validPiece(id))
            list.push_back(Pieces[static_cast<std::size_t>(id)]);
    DealToDecks(list, Decks, false, TypeName());

    // Picks go on from the stored draw order, so newly picked pieces are drawn above the restored
    // ones.
    if (Gameplay::Selector* selector = GetSelector())
        selector->LastSortingOrder = levelState.LastSortingOrder;
    PiecesFit.Raise(GetPiecesFit(), pieceCount);
    StartCoroutine(BroadcastCanPlayFlag(true, 0.0f));
    if (Save::SaveTrace::Enabled()) Save::SaveTrace::Resumed(TracedLevelKey(LevelID), GetLevelState());
}

// Records only occupied cells. Pieces in the tray are stored by being absent, so
// ResumeBoardAndDeck deals them at random again and their order in the tray is not kept.
Save::LevelState Board::GetLevelState() {
    Save::LevelState state;
    std::vector<Save::BoardConfiguration> records;
    auto linkedID = [](const Piece* piece, NeighbourType side) {
        const Piece* other = piece->GroupedNeighbour(side);
        return other != nullptr ? other->ID : -1;
    };
    for (const Engine::Ref<BoardHolder>& holder : Holders) {
        if (!holder || !holder->Piece) continue;
        const Piece* piece = holder->Piece.Get();
        const Save::GroupConfiguration links(
            linkedID(piece, NeighbourType::Up), linkedID(piece, NeighbourType::Right),
            linkedID(piece, NeighbourType::Down), linkedID(piece, NeighbourType::Left));
        records.emplace_back(holder->ID, piece->ID, piece->MainSprite ? piece->MainSprite->sortingOrder() : 0,
                             piece->IsFixed, piece->IsPlaced, links);
    }
    state.SetBoardConfigurations(records);
    if (Gameplay::Selector* selector = GetSelector()) state.LastSortingOrder = selector->LastSortingOrder;
    return state;
}

// Cells are numbered row by row from the top left. With Width 4 and Height 3, cell 7 is at the
// right edge because 8 % 4 is 0: Right, UpRight and DownRight give null, while Up is 3, Left is 6,
// Down is 11 and DownLeft is 10. Without the edge flags, Right would run on to cell 8 in the next
// row.
BoardHolder* Board::GetAdjacentHolder(int gridID, NeighbourType neighbour) const {
    const int w = Width;
    const int n = Height * Width;
    // A width of 0 has to be refused before the modulo below.
    if (w <= 0 || gridID < 0 || gridID >= n) return nullptr;
    const bool left = gridID % w == 0;
    const bool right = (gridID + 1) % w == 0;
    const bool top = gridID < w;
    const bool bottom = gridID >= n - w;
    int id = -1;
    switch (neighbour) {
    case NeighbourType::Up:
        id = top ? -1 : gridID - w;
        break;
    case NeighbourType::Right:
        id = right ? -1 : gridID + 1;
        break;
    case NeighbourType::Left:
        id = left ? -1 : gridID - 1;
        break;
    case NeighbourType::Down:
        id = bottom ? -1 : gridID + w;
        break;
    case NeighbourType::UpRight:
        id = top || right ? -1 : gridID - w + 1;
        break;
    case NeighbourType::DownRight:
        id = bottom || right ? -1 : gridID + w + 1;
        break;
    case NeighbourType::DownLeft:
        id = bottom || left ? -1 : gridID + w - 1;
        break;
    case NeighbourType::UpLeft:
        id = top || left ? -1 : gridID - w - 1;
        break;
    }
    // Holders may be shorter than the grid, so the range is checked against the list itself.
    if (id < 0 || id >= static_cast<int>(Holders.size())) return nullptr;
    return Holders[static_cast<std::size_t>(id)].Get();
}

Piece* Board::GetAdjacentPiece(int gridID, NeighbourType neighbour) const {
    // Looks in Pieces, which is ordered by ID, and not in the cells: the answer does not depend on
    // where the pieces lie at the moment. Diagonals give null.
    int id = -1;
    switch (neighbour) {
    case NeighbourType::Up:
        id = gridID - Width;
        break;
    case NeighbourType::Right:
        id = gridID + 1;
        break;
    case NeighbourType::Left:
        id = gridID - 1;
        break;
    case NeighbourType::Down:
        id = gridID + Width;
        break;
    default:
        return nullptr;
    }
    if (id < 0 || id >= Height * Width || id >= static_cast<int>(Pieces.size())) return nullptr;
    return Pieces[static_cast<std::size_t>(id)].Get();
}

BoardHolder* Board::FindNearestHolder(BoardHolder* boardHolder, Engine::Vector3 sourcePosition) const {
    // Only an occupied cell is asked for a way out; the result is the closest free cell among its
    // eight neighbours, or null when all of them are taken or off the board.
    if (boardHolder == nullptr || !boardHolder->Piece) return nullptr;
    struct Candidate {
        BoardHolder* Holder;
        float Distance;
    };
    std::vector<Candidate> candidates;
    for (NeighbourType type :
         {NeighbourType::Up, NeighbourType::Right, NeighbourType::Left, NeighbourType::Down,
          NeighbourType::UpRight, NeighbourType::DownRight, NeighbourType::DownLeft, NeighbourType::UpLeft}) {
        BoardHolder* cell = GetAdjacentHolder(boardHolder->ID, type);
        if (cell == nullptr || cell->Piece) continue;
        const Engine::Vector3 p = cell->transform()->position();
        // Distance is measured in the board's plane; z is left out, so the depth of the source
        // does not matter.
        const float dx = p.x - sourcePosition.x;
        const float dy = p.y - sourcePosition.y;
        candidates.push_back({cell, std::sqrt(dx * dx + dy * dy)});
    }
    // The stable sort keeps equally distant cells in the order listed above, so Up wins a tie with
    // Right, and a side wins a tie with a diagonal.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
    return candidates.empty() ? nullptr : candidates.front().Holder;
}

void Board::SnapPieces() {
    // Snap leaves its marks set, so they are all cleared before the first call; marks left from
    // the last run would hide cells that have changed since.
    for (const Engine::Ref<BoardHolder>& holder : Holders)
        if (holder) holder->Visited = false;
    // Every cell is offered as a starting point, and Snap returns at once from those without a
    // fixed piece.
    for (const Engine::Ref<BoardHolder>& holder : Holders)
        if (holder) Snap(holder.Get());
    // The board as the drop left it: what the save at the end of this frame must store.
    if (TracesRelaxBoard()) Save::SaveTrace::Placed(TracedLevelKey(LevelID), GetLevelState());
}

// Spreads outward from a fixed piece. If cell 5 is fixed and cell 6 beside it holds its own loose
// piece 6, that piece is fixed and the search goes on from cell 6; a wrong piece in cell 7 stops
// it there.
void Board::Snap(BoardHolder* holder) {
    if (holder == nullptr || !holder->Piece || !holder->Piece->IsFixed) return;
    for (NeighbourType side : Sides) {
        BoardHolder* next = GetAdjacentHolder(holder->ID, side);
        if (next == nullptr || next->Visited) continue;
        // Marked even when the piece does not match: the test below depends on the cell alone, so
        // coming from another side would give the same answer. The mark also bounds the recursion,
        // as no cell is entered twice.
        next->Visited = true;
        Piece* piece = next->Piece.Get();
        if (piece != nullptr && piece->ID == next->ID && !piece->IsFixed) {
            piece->Fix();
            Snap(next);
        }
    }
}

// Returns no answer: it only schedules CheckLevelComplete a quarter of a second after the drop,
// and each drop schedules a check of its own.
void Board::IsLevelComplete() {
    DelayedCallsManager().DelayExecute(
        CompletionCheckDelay, [this](const Utils::Executer::Parameters&) { CheckLevelComplete(); }, {});
}

void Board::CheckLevelComplete() {
    // Counts by place, piece ID against cell ID, so a piece lying in its own cell counts even when
    // it has not been fixed.
    int fit = 0;
    for (const Engine::Ref<BoardHolder>& holder : Holders)
        if (holder && holder->Piece && holder->Piece->ID == holder->ID) ++fit;
    const int total = static_cast<int>(Pieces.size());
    PiecesFit.Raise(fit, total);
    // Two drops within the delay schedule two checks that both see the finished board; the
    // level is completed (stars, missions, unlocks) only once.
    if (fit != total || _LevelCompleted) return;
    // Set before the completion is announced, so a check that runs during that call cannot
    // complete the level again.
    _LevelCompleted = true;
    if (TracesRelaxBoard()) Save::SaveTrace::Completed(TracedLevelKey(LevelID));
    LevelManager::Completed(LevelID);
    CanPlay.Raise(false);
}

int Board::GetPiecesFit() const {
    // Counts the IsFixed flags, so the number can be lower than the one from CheckLevelComplete
    // while a piece lies in its own cell without being fixed.
    return static_cast<int>(std::count_if(Pieces.begin(), Pieces.end(),
                                          [](const Engine::Ref<Piece>& p) { return p && p->IsFixed; }));
}

Piece* Board::GetUnfitPieceOnBoard() const {
    // Returns the first match in cell order: a loose piece in a wrong cell, held by a board cell
    // and linked to no neighbour. Pieces that belong to a group are passed over; null means that
    // no single piece qualifies.
    for (const Engine::Ref<BoardHolder>& holder : Holders) {
        if (!holder || !holder->Piece) continue;
        Piece* piece = holder->Piece.Get();
        if (piece->ID != holder->ID && !piece->IsFixed && piece->HolderAs<BoardHolder>() != nullptr &&
            piece->NeighboursCount() == 0)
            return piece;
    }
    return nullptr;
}

void Board::ClearsAllReserves() {
    for (const Engine::Ref<BoardHolder>& holder : Holders)
        if (holder) holder->OffReserve();
}

Engine::Routine Board::BroadcastCanPlayFlag(bool canPlay, float delay) {
    // The waiting time is 0.2 seconds after a fresh deal and 0 after a resumed board.
    co_await Engine::WaitForSeconds(delay);
    CanPlay.Raise(canPlay);
}

void Board::DestroyMe() {
    // The destruction is immediate, so the board's members must not be touched after this call.
    Engine::Object::DestroyImmediate(gameObject());
}

void Board::Log(const std::string& message) const {
    if (!Utils::Persistent::GameData()->Testing) return;
    Engine::Debug::Log(Engine::Debug::FormatTyped(TypeName(), message));
}

} // namespace Varnet::Gameplay
