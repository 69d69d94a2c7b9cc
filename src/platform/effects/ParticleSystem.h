#pragma once

#include "platform/core/Component.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A small 2D particle emitter: particles are born inside a rectangle around the object, drift
// with a velocity and gravity, spin, and fade in and out over their lifetime. Each particle is a
// child object with one SpriteRenderer, made once when the system starts; from then on emitting,
// moving and dying reuse those slots and allocate nothing. A dead slot's renderer is switched off,
// so it costs the renderer nothing. When every slot is busy a new birth is
// skipped, never queued.
//
// Positions are local to the emitter, so moving the emitter carries its particles along, unless
// the settings put them in world space. Runs on game time (a paused game pauses it).
class ParticleSystem : public Component {
public:
    struct Settings {
        int MaxParticles = 24;       // slots in the pool, fixed when the system starts
        float EmissionRate = 2.0f;   // births per second while emitting
        float Lifetime = 6.0f;       // seconds
        float LifetimeJitter = 0.0f; // +- seconds
        Vector2 SpawnExtents{};      // half-size of the birth rectangle
        Vector2 Velocity{};          // units per second at birth
        Vector2 VelocityJitter{};    // +- per axis
        Vector2 Gravity{};           // units per second squared
        float StartScale = 1.0f;
        float ScaleJitter = 0.0f; // +-
        float Spin = 0.0f;        // degrees per second
        float SpinJitter = 0.0f;  // +-
        Color StartColor = Color::White();
        float FadeIn = 0.2f;  // share of the lifetime spent fading in
        float FadeOut = 0.3f; // share spent fading out at the end
        int SortingOrder = 0;
        std::shared_ptr<const Sprite> ParticleSprite;
        bool Emitting = true;
        // Born where the emitter is and left behind when it moves (a trail), instead of riding
        // along with it.
        bool WorldSpace = false;
        // Seconds simulated at start, so a backdrop is already full when first seen.
        float Prewarm = 0.0f;
        // Particles born at once each time the system is enabled after its slots exist (a pooled
        // burst: confetti shown by activating a copy).
        int BurstOnEnable = 0;
        std::uint64_t Seed = 1;
    };

    Settings Config;

    // Births up to `count` particles now (fewer when the pool is full).
    void Emit(int count);
    // Advances every particle by dt seconds and emits what the rate owes.
    void Simulate(float dt);
    // Kills every particle at once.
    void Clear();
    // Makes the slots now instead of at start: a pooled copy that waits inactive until it is
    // needed gets them while the game loads, so showing it allocates nothing.
    void Prepare() { BuildPool(); }

    int AliveCount() const { return _alive; }
    int PoolSize() const { return static_cast<int>(_particles.size()); }
    bool Built() const { return _built; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        bool Alive = false;
        float Age = 0.0f, Life = 1.0f;
        Vector2 Position{}, Velocity{};
        float Rotation = 0.0f, Spin = 0.0f, Scale = 1.0f;
        Ref<SpriteRenderer> Renderer;
    };

    void BuildPool();
    void Birth(Particle& p);
    void Show(Particle& p);
    void Hide(Particle& p);

    std::vector<Particle> _particles;
    RandomStream _random{1};
    float _owed = 0.0f;
    int _alive = 0;
    bool _built = false;
    bool _settled = false; // the slots' renderers are started and switched by Alive
};

} // namespace Engine
