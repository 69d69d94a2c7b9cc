/*
 * Runs a fixed pool of particles, each shown by a child object's sprite renderer. Start builds the
 * pool and prewarms it; each later Update ages and moves the live particles, hides the expired
 * ones and then pays out the births that the emission rate has built up. Birth and Hide keep the
 * alive count in step with the slots' flags. Until the first Update a dead slot is hidden by a
 * transparent color, and after that by switching its renderer off.
 */
#include "platform/effects/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// Prewarming steps at the frame rate the game runs at, so a prewarmed field looks like one that
// has been running.
constexpr float PrewarmStep = 1.0f / 30.0f;

// Eases with a flat slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

} // namespace

void ParticleSystem::OnEnable() {
    // The first enable comes before the slots exist unless Prepare was called, so it bursts
    // nothing.
    if (!_built || Config.BurstOnEnable <= 0) return;
    Clear();
    Emit(Config.BurstOnEnable);
}

void ParticleSystem::Start() {
    BuildPool();
    for (float t = 0.0f; t < Config.Prewarm; t += PrewarmStep)
        Simulate(PrewarmStep);
}

void ParticleSystem::Update() {
    if (!_built) return;
    // The slots' renderers have had their own start by now (they were made during this system's
    // start, and join the same flush); from here on switching them costs the scene nothing.
    if (!_settled) {
        _settled = true;
        for (Particle& p : _particles)
            if (p.Renderer) p.Renderer->SetEnabled(p.Alive);
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::BuildPool() {
    // Start calls this again after Prepare; the early return keeps the existing slots and the
    // random sequence.
    if (_built) return;
    _built = true;
    _random = RandomStream(Config.Seed);
    const int count = std::max(0, Config.MaxParticles);
    _particles.assign(static_cast<std::size_t>(count), Particle{});
    for (int k = 0; k < count; ++k) {
        GameObject* slot = GameObject::Create("Particle " + std::to_string(k));
        slot->transform()->SetParent(transform(), false);
        auto* renderer = slot->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Config.ParticleSprite);
        renderer->SetSortingOrder(Config.SortingOrder);
        // Fully transparent, because renderers are not switched off before the system has settled.
        renderer->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        _particles[static_cast<std::size_t>(k)].Renderer = renderer;
    }
}

void ParticleSystem::Emit(int count) {
    for (Particle& p : _particles) {
        if (count <= 0) return;
        if (p.Alive) continue;
        Birth(p);
        --count;
    }
}

void ParticleSystem::Birth(Particle& p) {
    const Settings& c = Config;
    p.Alive = true;
    p.Age = 0.0f;
    // The lower bound keeps Show's division by Life away from zero when the jitter exceeds the
    // lifetime.
    p.Life = std::max(0.05f, c.Lifetime + _random.Range(-c.LifetimeJitter, c.LifetimeJitter));
    p.Position = {_random.Range(-c.SpawnExtents.x, c.SpawnExtents.x),
                  _random.Range(-c.SpawnExtents.y, c.SpawnExtents.y)};
    p.Velocity = {c.Velocity.x + _random.Range(-c.VelocityJitter.x, c.VelocityJitter.x),
                  c.Velocity.y + _random.Range(-c.VelocityJitter.y, c.VelocityJitter.y)};
    if (c.WorldSpace) {
        // Only the emitter's position is added, so its rotation and scale don't shape a
        // world-space birth rectangle.
        const Vector3 at = transform()->position();
        p.Position = {p.Position.x + at.x, p.Position.y + at.y};
    }
    p.Rotation = _random.Range(0.0f, 360.0f);
    p.Spin = c.Spin + _random.Range(-c.SpinJitter, c.SpinJitter);
    p.Scale = std::max(0.0f, c.StartScale + _random.Range(-c.ScaleJitter, c.ScaleJitter));
    ++_alive;
    if (_settled && p.Renderer) p.Renderer->SetEnabled(true);
    Show(p);
}

// Must only be called for a live particle, since it lowers the count without checking; both
// callers test Alive first.
void ParticleSystem::Hide(Particle& p) {
    p.Alive = false;
    --_alive;
    if (p.Renderer) {
        if (_settled)
            p.Renderer->SetEnabled(false);
        else
            p.Renderer->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void ParticleSystem::Show(Particle& p) {
    SpriteRenderer* renderer = p.Renderer.Get();
    if (renderer == nullptr) return;
    const float u = p.Age / p.Life;
    float alpha = 1.0f;
    if (Config.FadeIn > 0.0f && u < Config.FadeIn) alpha = Smooth01(u / Config.FadeIn);
    // With Life 6 and FadeOut 0.3, age 5.1 gives u = 0.85 and 0.15 / 0.3 = 0.5, so alpha is half.
    // Where the two fades overlap, this one replaces the fade in.
    if (Config.FadeOut > 0.0f && u > 1.0f - Config.FadeOut) alpha = Smooth01((1.0f - u) / Config.FadeOut);
    Color color = Config.StartColor;
    color.a *= alpha;
    renderer->SetColor(color);
    Transform* t = renderer->transform();
    if (Config.WorldSpace)
        t->SetPosition({p.Position.x, p.Position.y, transform()->position().z});
    else
        t->SetLocalPosition({p.Position.x, p.Position.y, 0.0f});
    t->SetLocalEulerZ(p.Rotation);
    t->SetLocalScale({p.Scale, p.Scale, 1.0f});
}

void ParticleSystem::Simulate(float dt) {
    if (!_built || dt <= 0.0f) return;
    for (Particle& p : _particles) {
        if (!p.Alive) continue;
        p.Age += dt;
        if (p.Age >= p.Life) {
            Hide(p);
            continue;
        }
        // Velocity is updated before position, so gravity already acts on this step's movement.
        p.Velocity = {p.Velocity.x + Config.Gravity.x * dt, p.Velocity.y + Config.Gravity.y * dt};
        p.Position = {p.Position.x + p.Velocity.x * dt, p.Position.y + p.Velocity.y * dt};
        p.Rotation += p.Spin * dt;
        Show(p);
    }
    if (!Config.Emitting || Config.EmissionRate <= 0.0f) {
        // Dropping the fraction means that emission starts from nothing when it is switched back
        // on.
        _owed = 0.0f;
        return;
    }
    // Whole births are paid now and the fraction is carried over: 45 per second over 0.05 s owes
    // 2.25, so two are born and 0.25 stays. Births that find no free slot are still deducted. New
    // particles come after the loop above and first age in the next step.
    _owed += Config.EmissionRate * dt;
    const int births = static_cast<int>(_owed);
    _owed -= static_cast<float>(births);
    Emit(births);
}

void ParticleSystem::Clear() {
    for (Particle& p : _particles)
        if (p.Alive) Hide(p);
}

} // namespace Engine
