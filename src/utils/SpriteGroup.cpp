/*
 * Walks a transform tree, recording each sprite renderer with its colour, then fades the recorded
 * sprites by index. The two lists run in parallel, so they must be cleared and extended together.
 */
#include "utils/SpriteGroup.h"

#include "platform/core/GameObject.h"
#include "platform/tweens/Tweens.h"

namespace Varnet::Utils {

void SpriteGroup::Initialize() {
    _Pack.clear();
    DefaultColor.clear();
    UpdatePack(transform());
}

void SpriteGroup::UpdatePack(Engine::Transform* root) {
    if (root == nullptr) return;
    if (auto* sprite = root->gameObject()->GetComponent<Engine::SpriteRenderer>()) {
        _Pack.emplace_back(sprite);
        DefaultColor.push_back(sprite->color());
    }
    for (Engine::Transform* child : root->Children())
        UpdatePack(child);
}

void SpriteGroup::DOFade(float endValue, float Duration, bool instant) {
    for (std::size_t i = 0; i < _Pack.size(); ++i) {
        Engine::SpriteRenderer* sprite = _Pack[i].Get();
        if (sprite == nullptr) continue;
        if (instant) {
            sprite->SetColor(sprite->color().WithAlpha(endValue));
            continue;
        }
        // The tween holds this reference by value: if the sprite is destroyed midway, the getter
        // reads 0 and the setter does nothing.
        Engine::Ref<Engine::SpriteRenderer> ref = _Pack[i];
        // The target scales the collected alpha, not the current one: 0.8 collected and an
        // endValue of 0.5 give 0.4, however often it is repeated.
        Engine::Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                           [ref](float alpha) {
                               if (ref) ref->SetColor(ref->color().WithAlpha(alpha));
                           },
                           DefaultColor[i].a * endValue, Duration)
            .SetTarget(sprite);
    }
}

} // namespace Varnet::Utils
