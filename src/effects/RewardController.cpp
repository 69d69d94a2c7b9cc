/*
 * Answers a completed level with two independent coroutines, one for confetti and one for praise.
 * PlayConfetti starts a number of Burst routines, each of which borrows a pooled copy, shows it at
 * a random spot and gives it back by deactivating it. ShowPraise picks a text from the mode and
 * the stars, ShowText chooses the widget for it, and Animate types or fades it in. Both paths draw
 * on RewardData, which Start loads and initialises, so Start has to come before the first
 * completion.
 */
#include "effects/RewardController.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeStars.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiTweens.h"
#include "save/GameData.h"
#include "save/MotionPreference.h"
#include "save/Persistent.h"

#include <cstdint>
#include <limits>

namespace Varnet::Effects {

namespace {

int StarsEarned() {
    return Gameplay::ModeStars::Gained(Gameplay::LevelManager::Mode);
}

// Puts a widget's pivot on a screen point; a widget on no canvas stays where it is.
void PlaceOnScreen(Engine::Text* text, Engine::Vector2 screenPoint) {
    auto* rect = text->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    Engine::Vector2 local;
    if (parent == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, local))
        return;
    // A local position is relative to the parent, which is why the screen point was converted into
    // the parent's rectangle. The old z is kept so the widget's depth does not change.
    Engine::Transform* t = text->transform();
    t->SetLocalPosition({local.x, local.y, t->localPosition().z});
}

} // namespace

Utils::Executer& RewardController::DelayedCallsManager() {
    // Built on first use, so a delayed call can be made whether or not Start has run.
    if (!_DelayedCallsManager) _DelayedCallsManager.emplace(this);
    return *_DelayedCallsManager;
}

Gameplay::Board* RewardController::Board() {
    // The search is repeated while the cached reference is empty, so a board that appears later is
    // still found.
    if (!_Board) _Board = Engine::FindObjectOfType<Gameplay::Board>();
    return _Board.Get();
}

float RewardController::Height() {
    const Gameplay::Board* board = Board();
    // Half the board's height, which Burst uses as a range on both sides of the origin. Without a
    // board the 0 keeps the bursts on the centre line.
    return board != nullptr ? static_cast<float>(board->Height / 2) : 0.0f;
}

float RewardController::Width() {
    const Gameplay::Board* board = Board();
    return board != nullptr ? static_cast<float>(board->Width / 2) : 0.0f;
}

void RewardController::Log(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing) Engine::Debug::Log(message);
}

void RewardController::OnEnable() {
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe(
        [this](int levelID) { HandleLevelComplete(levelID); });
}

void RewardController::OnDisable() {
    _LevelComplete.Reset();
}

void RewardController::Start() {
    DelayedCallsManager();
    if (RelaxModeReward) RelaxModeReward->gameObject()->SetActive(false);
    if (ChallengeModeReward) ChallengeModeReward->gameObject()->SetActive(false);
    // Data that already names a prefab is kept. Otherwise the asset is assigned by value, so
    // Initialize works on this controller's own copy.
    if (RewardData.ConfettiPrefab.empty())
        if (auto asset = Engine::Resources::Load<Effects::RewardData>(Effects::RewardData::ResourcePath))
            RewardData = *asset;
    RewardData.Initialize();
}

void RewardController::HandleLevelComplete(int levelID) {
    Log("Level complete: " + std::to_string(levelID));
    const auto settings = Utils::Persistent::GameData();
    // A still screen has no confetti at all; the praise still comes, faded in.
    if (settings->ConfettiEnable && !Save::MotionPreference::Reduced()) StartCoroutine(PlayConfetti());
    if (!settings->RewardTextEnable) return;
    // A praise still waiting for the previous popup would otherwise come through as well and write
    // to the same widget.
    if (_Praise) StopCoroutine(_Praise);
    _Praise = StartCoroutine(ShowPraise());
}

Engine::Routine RewardController::ShowPraise() {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (mode != Gameplay::Mode::Relax) {
        // The popup's text types while the popup is up, not behind the completion wave; by then
        // every listener of the completion has counted the stars.
        Engine::Ref<Engine::Text> challenge = ChallengeModeReward;
        if (challenge) {
            // Emptied first, so the popup does not open with the praise of an earlier level.
            challenge->SetText("");
            challenge->gameObject()->SetActive(true);
        }
        // SetActive above sets only the widget's own flag; activeInHierarchy also needs its
        // parents active, so this waits for the popup to open. A widget that is unset or destroyed
        // ends the wait instead of holding the routine for good.
        co_await Engine::WaitUntil(
            [challenge] { return !challenge || challenge->gameObject()->activeInHierarchy(); });
    }
    const int stars = StarsEarned();
    if (mode != Gameplay::Mode::Relax) Log("starsEarned " + std::to_string(stars));
    const auto pick = static_cast<unsigned>(Engine::Random::Range(0, std::numeric_limits<int>::max()));
    // No wait follows, so there is nothing left for a later completion to stop.
    _Praise = {};
    ShowText(RewardData.ChooseText(mode, stars, pick));
}

Engine::Routine RewardController::PlayConfetti() {
    co_await Engine::WaitForSeconds(ConfettiDelay);
    for (int k = 0; k < Bursts; ++k) {
        // This copy is only read for its rotation and is not activated; Burst asks for one of its
        // own after its random delay. Finding none skips this burst and the loop goes on.
        const Engine::GameObject* copy = RewardData.GetConfetti();
        if (copy == nullptr) continue;
        StartCoroutine(Burst(copy->transform()->localEulerZ()));
    }
}

Engine::Routine RewardController::Burst(float rotation) {
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.0f, BurstSpread));
    // Another burst may have taken the copy seen at the start; any free one will do.
    Engine::Ref<Engine::GameObject> copy = RewardData.GetConfetti();
    if (!copy) co_return;
    const float x = Engine::Random::Range(-Width(), Width());
    const float y = Engine::Random::Range(-Height(), Height());
    Engine::Transform* t = copy->transform();
    t->SetPosition({x, y, BurstDepth});
    t->SetLocalEulerZ(rotation);
    // Shown only once it is placed and turned, so it does not flash up where it was last used.
    copy->SetActive(true);
    co_await Engine::WaitForSeconds(BurstHold);
    // Deactivating the copy ends this burst's use of it. The reference is tested again because the
    // object may have been destroyed during the hold.
    if (copy) copy->SetActive(false);
}

float RewardController::TypingTime(const std::string& text) const {
    // AnimationDuration works as a factor on the typing speed: with a factor of 2 and 20
    // characters per second, 30 visible characters take 2 * 30 / 20 = 3 seconds. Only visible
    // characters count, so markup in the text adds no time.
    return AnimationDuration * static_cast<float>(Engine::RichText::VisibleLength(text)) /
           CharactersPerSecond;
}

void RewardController::HideRelaxTextAfter(float seconds) {
    // The delayed call holds its own reference and tests it when it runs, since the widget may be
    // gone by then.
    Engine::Ref<Engine::Text> relax = RelaxModeReward;
    DelayedCallsManager().DelayExecute(seconds,
                                       [relax](const Utils::Executer::Parameters&) {
                                           if (relax) relax->gameObject()->SetActive(false);
                                       },
                                       {});
}

void RewardController::ShowText(const std::string& text) {
    _LastText = text;
    // Counted under reduced motion too, where Animate sets the whole text at once; a Relax praise
    // then simply stays up that much longer.
    const float typing = TypingTime(text);
    if (Gameplay::LevelManager::Mode == Gameplay::Mode::Relax) {
        Engine::Text* relax = RelaxModeReward.Get();
        if (relax == nullptr) return;
        relax->gameObject()->SetActive(true);
        // Without a main camera or a board the praise is still shown, at the place the widget
        // already has.
        if (Engine::Camera* camera = Engine::Camera::main(); camera != nullptr && Board() != nullptr) {
            const Engine::Vector3 at = camera->WorldToScreenPoint(Board()->transform()->position());
            PlaceOnScreen(relax, {at.x, at.y});
        }
        Animate(relax, text);
        // Only once the text is whole: a long praise would otherwise vanish while it types.
        HideRelaxTextAfter(typing + TextHold);
        return;
    }
    // A Relax praise still up from the level before goes too.
    HideRelaxTextAfter(TextHold);
    Engine::Text* challenge = ChallengeModeReward.Get();
    if (challenge == nullptr) return;
    Animate(challenge, text);
}

void RewardController::Animate(Engine::Text* target, const std::string& text) {
    // The sequence below is tied to the text while its punches move the transform, so both are
    // cleared before a new run. The scale is then reset because a punch cut short can leave it
    // away from one.
    Engine::Tweens::Kill(target);
    Engine::Tweens::Kill(target->transform());
    target->transform()->SetLocalScale(Engine::Vector3::One());
    const float typing = TypingTime(text);
    if (Save::MotionPreference::Reduced()) {
        target->SetText(text);
        target->SetAlpha(0.0f);
        Engine::UiTweens::Fade(target, 1.0f, FadeTime).SetEase(Engine::Ease::Linear);
        return;
    }
    // A fade that was killed halfway leaves the text partly transparent, and typing does not
    // change the alpha.
    target->SetAlpha(1.0f);
    target->SetText("");
    // Each punch lasts an eighth of AnimationDuration, so a value of 2 gives 0.25 seconds. They
    // are appended after the typing, first outward and then inward, and so start only when the
    // text is whole.
    const float punch = AnimationDuration * 0.125f;
    Engine::Transform* t = target->transform();
    Engine::Tweens::NewSequence()
        .Append(Engine::UiTweens::TypeText(target, text, typing).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::PunchScale(t, {Punch, Punch, Punch}, punch, 10, 1.0f))
        .Append(Engine::Tweens::PunchScale(t, {-Punch, -Punch, -Punch}, punch, 10, 1.0f))
        .SetTarget(target);
}

} // namespace Varnet::Effects
