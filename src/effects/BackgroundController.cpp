/*
 * Gives the camera a backdrop colour that depends on the group a level belongs to. SetBackground
 * picks the colour and fades to it, while LateUpdate holds it between fades and swaps in
 * PreviewColor during a hint preview. PreviousColor carries the chosen colour between the two, and
 * every change goes through SetCameraColor.
 */
#include "effects/BackgroundController.h"

#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/RandomGenerator.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/tweens/Tweens.h"
#include "save/Game.h"
#include "save/Persistent.h"

namespace Varnet::Effects {

int BackgroundController::GetLevelGroup(int levelID) const {
    const int size = LevelClassSize > 0 ? LevelClassSize : 1;
    // Integer division rounds down to the first number of the group: with a size of 10, levels 20
    // to 29 all give 20. A size of zero or less counts as 1, which avoids dividing by zero.
    return size * (levelID / size);
}

Engine::Color BackgroundController::ColorForLevel(int levelID) const {
    if (!BackgroundData || BackgroundData->Colors.empty()) {
        // Warns once per controller, as this can run at every level change.
        if (!_ToldEmpty)
            Engine::Debug::LogWarning(std::string("BackgroundController: the palette '") +
                                      Effects::BackgroundData::ResourcePath +
                                      "' holds no colours; the plain backdrop is shown");
        _ToldEmpty = true;
        return Effects::BackgroundData::Fallback;
    }
    // Seeding with the group number right before the draw gives all levels of a group the same
    // colour, as long as the palette keeps its length.
    Utils::RandomGenerator::Initialize(GetLevelGroup(levelID));
    const int index = Utils::RandomGenerator::GetInt(0, static_cast<int>(BackgroundData->Colors.size()));
    return BackgroundData->Colors[static_cast<std::size_t>(index)];
}

void BackgroundController::SetBackground(int levelID) {
    PreviousColor = ColorForLevel(levelID);
    SetCameraColor(PreviousColor, CrossFadeTime);
}

void BackgroundController::GetDependencies() {
    if (!Camera) Camera = GetComponent<Engine::Camera>();
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>(true);
    if (!BackgroundData)
        BackgroundData =
            Engine::Resources::Load<Effects::BackgroundData>(Effects::BackgroundData::ResourcePath);
}

void BackgroundController::Awake() {
    GetDependencies();
    const Save::Game* game = Utils::Persistent::Game();
    // The colour of the newest level from the start, so the menus before any level are not black.
    PreviousColor = ColorForLevel(game != nullptr ? game->Data.LevelsUnlocked : 1);
    SetCameraColor(PreviousColor, 0.0f);
}

void BackgroundController::OnEnable() {
    // The handler captures this, so OnDisable has to drop the subscription.
    _LevelStart =
        Gameplay::LevelManager::LevelStart.Subscribe([this](int levelID) { LevelStarted(levelID); });
}

void BackgroundController::OnDisable() {
    _LevelStart.Reset();
}

void BackgroundController::LateUpdate() {
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>(true);
    if (PreviewHint && PreviewHint->PreviewingHint) {
        // This also kills a running fade, so after the preview the camera goes straight to
        // PreviousColor instead of resuming the fade.
        SetCameraColor(PreviewColor, 0.0f);
        return;
    }
    // A running fade is left alone, since writing the final colour here would end it on its first
    // frame.
    if (!_Fade.IsActive()) SetCameraColor(PreviousColor, 0.0f);
}

void BackgroundController::SetCameraColor(Engine::Color color, float duration) {
    // The old fade must stop first, or it would keep writing its own colour over the new one.
    _Fade.Kill(false);
    if (!Camera) Camera = GetComponent<Engine::Camera>();
    if (!Camera) return;
    if (duration <= 0.0f) {
        Camera->SetBackgroundColor(color);
        return;
    }
    // The callbacks hold their own reference instead of this, and test it on each call because the
    // camera may be gone before the fade ends.
    Engine::Ref<Engine::Camera> camera = Camera;
    _Fade = Engine::Tweens::To([camera] { return camera ? camera->backgroundColor() : Engine::Color{}; },
                               [camera](Engine::Color c) {
                                   if (camera) camera->SetBackgroundColor(c);
                               },
                               color, duration)
                .SetEase(Engine::Ease::Linear)
                .SetTarget(Camera.Get());
}

} // namespace Varnet::Effects
