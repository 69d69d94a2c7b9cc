/*
 * Builds the tutorial's objects and hands them to its controller. The trail is registered as a
 * template under the path the controller declares, while the hand and the instruction text are
 * created directly under one root on the canvas. That root stays inactive until the controller's
 * references are filled in, and switching it on is the last step.
 */
#include "scenes/TutorialLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuilder.h"
#include "tutorial/Controller.h"
#include "tutorial/HandTrail.h"
#include "tutorial/Instruction.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

namespace {

constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
// The hand art is 232 x 264 with the fingertip 108 px from its left and 36 px from its top.
constexpr Engine::Vector2 HandSize{232.0f, 264.0f};
// Art is measured from the top, pivots and anchors from the bottom, hence the 1 - y: 108 / 232 is
// about 0.466 and 1 - 36 / 264 about 0.864.
constexpr Engine::Vector2 Fingertip{108.0f / 232.0f, 1.0f - 36.0f / 264.0f};
// Above every piece, even one picked many times (the running order grows by 10 per pick).
constexpr int TrailOrder = 30000;

// Makes one trail object on each call. At 40 particles a second living 0.5 s about 20 are alive at
// once; with the full 0.1 s of jitter added it is 24, still under the cap of 28. Raising the rate
// or lifetime means raising the cap too.
Engine::GameObject* BuildHandTrail() {
    Engine::GameObject* trail = Engine::GameObject::Create("Hand Trail");
    trail->AddComponent<Tutorial::HandTrail>();
    auto* particles = trail->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings& c = particles->Config;
    c.MaxParticles = 28;
    c.EmissionRate = 40.0f;
    c.Lifetime = 0.5f;
    c.LifetimeJitter = 0.1f;
    c.SpawnExtents = {0.03f, 0.03f};
    c.StartScale = 0.55f;
    c.ScaleJitter = 0.12f;
    c.StartColor = {1.0f, 1.0f, 1.0f, 0.8f};
    c.FadeIn = 0.05f;
    c.FadeOut = 0.8f;
    c.SortingOrder = TrailOrder;
    // Particles stay where they were emitted while the object moves on, which is what draws a tail
    // behind it.
    c.WorldSpace = true;
    c.ParticleSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/Tutorial/Hand Trail");
    return trail;
}

} // namespace

void TutorialLayer::RegisterTemplates() {
    Engine::Prefabs::Register(Tutorial::Controller::HandTrailPath, BuildHandTrail);
}

void TutorialLayer::Build(Engine::Canvas* canvas, UserInterface::UIManager* /*manager*/) {
    Engine::RectTransform* root = UiBuilder::StretchRect("Tutorial", canvas->transform(), 0, 0, 0, 0);
    // Everything is wired before the controller wakes, so it finds its hand and text at once.
    root->gameObject()->SetActive(false);

    Engine::RectTransform* instruction =
        UiBuilder::PointRect("Instruction", root->transform(), {0.0f, 0.0f}, {984.0f, 132.0f});
    auto* instructionComponent = instruction->gameObject()->AddComponent<Tutorial::Instruction>();
    Engine::Text* message = UiBuilder::AddText(
        UiBuilder::StretchRect("Message", instruction->transform(), 0, 0, 0, 0), "", 44.0f, Ink, true);
    message->SetWrapping(true);
    message->SetRichText(true);
    instructionComponent->Message = message;
    // Only the text's object is hidden. The Instruction component sits on its parent, which stays
    // active under the root.
    message->gameObject()->SetActive(false);

    Engine::RectTransform* hand = UiBuilder::PointRect("Hand", root->transform(), {0.0f, 0.0f}, HandSize);
    // With the pivot on the fingertip, placing the hand at a point puts the finger there, and
    // scaling or turning keeps it there.
    hand->SetPivot(Fingertip);
    // The tap mark sits under the fingertip, drawn below the hand.
    Engine::RectTransform* tap =
        UiBuilder::PointRect("Tap Mark", hand->transform(), Fingertip, {192.0f, 192.0f});
    // Created before the hand image because siblings draw in order; swapped, the mark would cover
    // the hand.
    UiBuilder::AddImage(tap, "Sprites/Tutorial/Tap Mark");
    UiBuilder::AddImage(UiBuilder::StretchRect("Hand Image", hand->transform(), 0, 0, 0, 0),
                        "Sprites/Tutorial/Hand");
    // Shares the fingertip anchor and moves with the hand, giving the trail a point to follow.
    Engine::RectTransform* trailPoint =
        UiBuilder::PointRect("Trail Point", hand->transform(), Fingertip, {8.0f, 8.0f});
    tap->gameObject()->SetActive(false);
    hand->gameObject()->SetActive(false);

    auto* controller = root->gameObject()->AddComponent<Tutorial::Controller>();
    controller->Instruction = instructionComponent;
    controller->HandRT = hand;
    controller->Tap = tap->gameObject();
    controller->RefHandTrailRT = trailPoint;
    controller->Group = root->gameObject()->AddComponent<Engine::CanvasGroup>();
    root->gameObject()->SetActive(true);
}

} // namespace Varnet::Scenes
