/*
 * Turns named flags into chest motion: SetBool stores each flag, then either opens the chest or
 * starts or stops its hop. Opening ends the hop and blocks new ones until Reset, and the hop's
 * resting height is kept so that stopping puts the chest back on it.
 */
#include "ui/ChestAnimator.h"

#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"
#include "save/MotionPreference.h"

namespace Varnet::UserInterface {

namespace {

constexpr float HopHeight = 24.0f; // one grid step of the canvas
constexpr float HopTime = 0.45f;
constexpr float OpenPunch = 0.22f;
constexpr float OpenPunchTime = 0.5f;

bool IsOpenFlag(const std::string& name) {
    constexpr std::string_view suffix = "Opened";
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

void ChestAnimator::SetBool(const std::string& name, bool value) {
    _Flags[name] = value;
    // Clearing an open flag only records it; the chest stays open until Reset.
    if (IsOpenFlag(name)) {
        if (value) Open();
        return;
    }
    if (value && !_Open)
        StartBounce();
    else if (!value)
        StopBounce();
}

bool ChestAnimator::GetBool(const std::string& name) const {
    const auto found = _Flags.find(name);
    return found != _Flags.end() && found->second;
}

void ChestAnimator::Reset() {
    StopBounce();
    _Flags.clear();
    _Open = false;
    if (Chest && ClosedSprite) Chest->SetSprite(ClosedSprite);
}

void ChestAnimator::OnDisable() {
    // The popup closes under a bouncing chest: it must not come back mid-hop.
    StopBounce();
}

void ChestAnimator::StartBounce() {
    // A running hop must not be started again, or its mid-air height would be saved as the rest.
    // From y 100 the chest swings between 100 and 124.
    if (_Bounce.IsActive() || Save::MotionPreference::Reduced()) return;
    _RestY = transform()->localPosition().y;
    _Bounce = Engine::Tweens::LocalMoveY(transform(), _RestY + HopHeight, HopTime)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(-1, Engine::LoopType::Yoyo);
}

void ChestAnimator::StopBounce() {
    // _RestY is set only when a hop begins, so without a running hop the position is left alone.
    if (!_Bounce.IsActive()) return;
    _Bounce.Kill();
    Engine::Vector3 at = transform()->localPosition();
    at.y = _RestY;
    transform()->SetLocalPosition(at);
}

void ChestAnimator::Open() {
    if (_Open) return;
    StopBounce();
    _Open = true;
    if (Chest && OpenSprite) Chest->SetSprite(OpenSprite);
    if (Save::MotionPreference::Reduced()) return;
    Engine::Tweens::PunchScale(transform(), {OpenPunch, OpenPunch, 0.0f}, OpenPunchTime);
}

} // namespace Varnet::UserInterface
