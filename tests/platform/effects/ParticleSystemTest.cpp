// The engine's particle emitter: births by rate into a fixed pool, motion, fading, and no memory
// taken from the heap once the pool is built.

#include "platform/effects/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::ParticleSystem;

class ParticleSystemTest : public Testing::EngineFixture {
public:
    ParticleSystem* Make(ParticleSystem::Settings settings) {
        Engine::GameObject* object = Engine::GameObject::Create("Emitter");
        auto* system = object->AddComponent<ParticleSystem>();
        system->Config = settings;
        return system;
    }

    static int EnabledRenderers(const ParticleSystem* system) {
        int n = 0;
        for (int k = 0; k < system->transform()->childCount(); ++k)
            if (system->transform()
                    ->GetChild(k)
                    ->gameObject()
                    ->GetComponent<Engine::SpriteRenderer>()
                    ->enabled())
                ++n;
        return n;
    }
};

TEST_F(ParticleSystemTest, BuildsItsPoolOnceAndDrawsOnlyTheLiving) {
    ParticleSystem::Settings s;
    s.MaxParticles = 10;
    s.EmissionRate = 0.0f;
    ParticleSystem* system = Make(s);
    EXPECT_FALSE(system->Built());
    Frames(1);
    ASSERT_TRUE(system->Built());
    EXPECT_EQ(system->PoolSize(), 10);
    EXPECT_EQ(system->transform()->childCount(), 10);
    EXPECT_EQ(EnabledRenderers(system), 0);

    system->Emit(3);
    EXPECT_EQ(system->AliveCount(), 3);
    EXPECT_EQ(EnabledRenderers(system), 3);
    // A full pool skips births instead of growing.
    system->Emit(50);
    EXPECT_EQ(system->AliveCount(), 10);
    EXPECT_EQ(system->transform()->childCount(), 10);
    system->Clear();
    EXPECT_EQ(system->AliveCount(), 0);
    EXPECT_EQ(EnabledRenderers(system), 0);
}

TEST_F(ParticleSystemTest, EmitsByRateAndEachParticleDiesAtTheEndOfItsLife) {
    ParticleSystem::Settings s;
    s.MaxParticles = 100;
    s.EmissionRate = 10.0f;
    s.Lifetime = 1.0f;
    ParticleSystem* system = Make(s);
    Frames(1);
    system->Simulate(0.25f); // 2.5 owed: two born, half a birth carried over
    EXPECT_EQ(system->AliveCount(), 2);
    system->Simulate(0.25f); // 2.5 + 0.5 carried
    EXPECT_EQ(system->AliveCount(), 5);
    system->Config.Emitting = false;
    system->Simulate(0.8f); // the first two are now 1.05 s old, the other three 0.8 s
    EXPECT_EQ(system->AliveCount(), 3);
    system->Simulate(0.5f);
    EXPECT_EQ(system->AliveCount(), 0);
}

TEST_F(ParticleSystemTest, MovesWithVelocityAndGravitySpinsAndFades) {
    ParticleSystem::Settings s;
    s.MaxParticles = 1;
    s.EmissionRate = 0.0f;
    s.Lifetime = 10.0f;
    s.Velocity = {1.0f, 0.0f};
    s.Gravity = {0.0f, -2.0f};
    s.Spin = 90.0f;
    s.FadeIn = 0.1f;  // the first second
    s.FadeOut = 0.2f; // the last two
    s.StartColor = {1.0f, 1.0f, 1.0f, 0.5f};
    ParticleSystem* system = Make(s);
    Frames(1);
    system->Emit(1);
    Engine::Transform* particle = system->transform()->GetChild(0);
    auto* renderer = particle->gameObject()->GetComponent<Engine::SpriteRenderer>();
    EXPECT_NEAR(renderer->color().a, 0.0f, 1e-6f); // born invisible, fading in
    const float rotation0 = particle->localEulerZ();

    for (int k = 0; k < 10; ++k)
        system->Simulate(0.1f); // 1 s
    EXPECT_NEAR(particle->localPosition().x, 1.0f, 1e-4f);
    // Semi-implicit steps of 0.1 s under -2: -0.1 * (1 + 2 + ... + 10) * 0.2 = -1.1
    EXPECT_NEAR(particle->localPosition().y, -1.1f, 1e-4f);
    EXPECT_NEAR(particle->localEulerZ() - rotation0, 90.0f, 1e-3f);
    EXPECT_NEAR(renderer->color().a, 0.5f, 1e-6f); // fully in: the start colour's own alpha

    for (int k = 0; k < 80; ++k)
        system->Simulate(0.1f); // 9 s: one second before its end
    EXPECT_GT(renderer->color().a, 0.0f);
    EXPECT_LT(renderer->color().a, 0.5f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleSystem::Settings s;
    s.MaxParticles = 2;
    s.EmissionRate = 0.0f;
    s.Lifetime = 5.0f;
    for (bool world : {false, true}) {
        s.WorldSpace = world;
        ParticleSystem* system = Make(s);
        system->transform()->SetPosition({2.0f, 3.0f, 0.0f});
        Frames(1);
        system->Emit(1);
        system->transform()->SetPosition({-1.0f, 0.0f, 0.0f});
        system->Simulate(0.1f);
        const Engine::Vector3 at = system->transform()->GetChild(0)->position();
        if (world) {
            EXPECT_NEAR(at.x, 2.0f, 1e-4f);
            EXPECT_NEAR(at.y, 3.0f, 1e-4f);
        } else {
            EXPECT_NEAR(at.x, -1.0f, 1e-4f);
            EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        }
    }
}

TEST_F(ParticleSystemTest, AllocatesNothingOnceStarted) {
    ParticleSystem::Settings s;
    s.MaxParticles = 32;
    s.EmissionRate = 30.0f;
    s.Lifetime = 0.5f;
    s.LifetimeJitter = 0.2f;
    s.SpawnExtents = {2.0f, 3.0f};
    s.VelocityJitter = {1.0f, 1.0f};
    s.Gravity = {0.0f, -1.0f};
    s.SpinJitter = 40.0f;
    s.WorldSpace = true;
    ParticleSystem* system = Make(s);
    Frames(2);
    ASSERT_TRUE(system->Built());

    AllocationCount::Allocations = 0;
    AllocationCount::Counting = true;
    // Births, deaths and reuse of slots, many times over the pool: several lifetimes of 0.5 s.
    int mostAlive = 0;
    for (int k = 0; k < 600; ++k) {
        system->Simulate(1.0f / 60.0f);
        mostAlive = std::max(mostAlive, system->AliveCount());
    }
    system->Emit(100);
    system->Clear();
    AllocationCount::Counting = false;
    EXPECT_EQ(AllocationCount::Allocations.load(), 0);
    EXPECT_GE(mostAlive, 10); // the pool really was in use
}

} // namespace

namespace {

// A pooled burst (confetti): slots made while it waits inactive, a fresh burst each time it is
// shown, and nothing new made for it once it has been shown.
TEST_F(ParticleSystemTest, APreparedBurstWaitsInactiveAndThrowsItsParticlesEachTimeItIsShown) {
    ParticleSystem::Settings s;
    s.MaxParticles = 6;
    s.BurstOnEnable = 4;
    s.Emitting = false;
    s.Lifetime = 1.0f;
    ParticleSystem* system = Make(s);
    system->Prepare();
    Engine::GameObject* object = system->gameObject();
    object->SetActive(false);
    ASSERT_TRUE(system->Built());
    EXPECT_EQ(system->transform()->childCount(), 6);
    EXPECT_EQ(system->AliveCount(), 0);

    object->SetActive(true);
    EXPECT_EQ(system->AliveCount(), 4);
    Frames(30);
    EXPECT_EQ(EnabledRenderers(system), 4);
    Frames(40); // past the lifetime
    EXPECT_EQ(system->AliveCount(), 0);
    EXPECT_EQ(EnabledRenderers(system), 0);

    // Put away mid-flight and shown again: a whole new burst, on the same slots.
    object->SetActive(false);
    object->SetActive(true);
    Frames(10);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(system->AliveCount(), 4);
    Frames(1);
    EXPECT_EQ(EnabledRenderers(system), 4);
    EXPECT_EQ(system->transform()->childCount(), 6);
}

} // namespace
