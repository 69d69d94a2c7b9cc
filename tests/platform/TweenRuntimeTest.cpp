#include "support/EngineFixture.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Ease;
using Engine::GameObject;
using Engine::Sequence;
using Engine::Time;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

namespace {

// Tweens driven by the real frame loop: step 6 of Runtime::Step.
class TweenRuntimeTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Testing::EngineFixture::SetUp();
        // A level built by an earlier test in this process leaves the tweens logging errors only;
        // these tests read the warnings.
        Tweens::SetLogBehaviour(Engine::TweenLogBehaviour::Default);
        Rt->LoadScene("t", [this] {
            A = GameObject::Create("a")->transform();
            B = GameObject::Create("b")->transform();
        });
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    Transform* A = nullptr;
    Transform* B = nullptr;
};

TEST_F(TweenRuntimeTest, RealTimeTweensIgnoreAFrozenTimeScale) {
    Tween game = Tweens::LocalMove(A, {1, 0, 0}, 1).SetEase(Ease::Linear);
    Tween real = Tweens::LocalMove(B, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    int gameCalls = 0, realCalls = 0;
    Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([&] { ++gameCalls; });
    Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([&] { ++realCalls; }).SetUpdate(true);
    Tweens::Delay(
        0.25f, [&] { ++realCalls; }, true);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(A->localPosition(), Vector3(0, 0, 0));
    ExpectNear(B->localPosition(), {0.5f, 0, 0});
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 2);
    Time::SetTimeScale(1.0f);
    Frames(30);
    ExpectNear(A->localPosition(), {0.5f, 0, 0});
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenRuntimeTest, ATweenEndsQuietlyWhenItsTargetIsDestroyed) {
    int calls = 0;
    Tween t = Tweens::LocalMove(A, {1, 0, 0}, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    float alpha = 1.0f;
    GameObject* holder = GameObject::Create("holder");
    Tween fade = Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f)
                     .SetTarget(holder)
                     .OnComplete([&] { ++calls; });
    Frames(10);
    Vector3 left = A->localPosition();
    Engine::Object::Destroy(A->gameObject());
    Engine::Object::Destroy(holder);
    Frames(1); // destruction happens at the end of this frame
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_GT(left.x, 0.0f);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
}

TEST_F(TweenRuntimeTest, ATweenCreatedInUpdateAdvancesThatFrame) {
    struct Starter : Engine::Component {
        Tween Made;
        void Update() override {
            if (!Made.IsActive()) Made = Tweens::LocalMove(transform(), {1, 0, 0}, 1);
        }
    };
    auto* starter = A->gameObject()->AddComponent<Starter>();
    Frames(1); // Start, then the Update that makes the tween, then step 6
    ASSERT_TRUE(starter->Made.IsActive());
    EXPECT_NEAR(starter->Made.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenRuntimeTest, TransformHelpers) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    B->SetParent(parent->transform(), false);
    Tweens::Move(B, {12, 1, 0}, 0.5f);
    A->SetLocalEulerZ(350.0f);
    Tween turn = Tweens::LocalRotate(A, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(A->localEulerZ(), 360.0f, 1e-3f) << "the short way, through 0";
    Frames(30);
    ExpectNear(B->localPosition(), {2, 1, 0});
    Tweens::Scale(A, 2.0f, 0.5f);
    Tweens::MoveY(B, 5.0f, 0.5f);
    Tweens::LocalRotate(B, 720.0f, 0.5f, Engine::RotateMode::Beyond360);
    Frames(30);
    EXPECT_EQ(A->localScale(), Vector3(2, 2, 2));
    ExpectNear(B->position(), {12, 5, 0});
    EXPECT_NEAR(B->localEulerZ(), 720.0f, 1e-3f);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 0}, 1).IsActive());
    EXPECT_TRUE(Logged("no transform"));
}

TEST_F(TweenRuntimeTest, KillByTargetCountsAndCompletes) {
    Tweens::LocalMove(A, {1, 0, 0}, 1);
    Tweens::Scale(A, 3.0f, 1);
    Tween other = Tweens::LocalMove(B, {1, 0, 0}, 1);
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(A));
    EXPECT_EQ(Tweens::Kill(A, true), 2);
    EXPECT_EQ(A->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(A->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(Tweens::IsTweening(A));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(A), 0);
    // A helper's target is its transform for good.
    Tweens::LocalMove(B, {1, 0, 0}, 1).SetTarget(A);
    EXPECT_EQ(Tweens::Kill(B), 2);
}

// Kills by target go through the target index: a tween follows a new target, leaves the index
// when it dies, and a kill ends the target's tweens in the order they were made.
TEST_F(TweenRuntimeTest, KillByTargetFollowsRetargetsAndKeepsCreationOrder) {
    std::vector<int> killed;
    Tween early = Tweens::Delay(5.0f, [] {}).SetTarget(B).OnKill([&] { killed.push_back(1); });
    Tweens::Delay(5.0f, [] {}).SetTarget(A).OnKill([&] { killed.push_back(2); });
    Tweens::Delay(5.0f, [] {}).OnKill([&] { killed.push_back(3); });
    early.SetTarget(A); // later in A's list than tween 2, made before it
    EXPECT_EQ(Tweens::Kill(B), 0);
    EXPECT_TRUE(Tweens::IsTweening(A));
    EXPECT_EQ(Tweens::Kill(A), 2);
    EXPECT_EQ(killed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Tweens::IsTweening(A));

    // Cleared of its target, a tween is no target's any more.
    Tween loose = Tweens::Delay(5.0f, [] {}).SetTarget(A);
    loose.SetTarget(nullptr);
    EXPECT_EQ(Tweens::Kill(A), 0);
    EXPECT_TRUE(loose.IsActive());

    // A kill from inside a kill's callback, and tweens made there, are not counted twice.
    Tweens::Delay(5.0f, [] {}).SetTarget(A).OnKill([&] {
        Tweens::Kill(A);
        Tweens::Delay(5.0f, [] {}).SetTarget(A);
    });
    Tweens::Delay(5.0f, [] {}).SetTarget(A);
    EXPECT_EQ(Tweens::Kill(A), 1);
    Frames(1);
    EXPECT_EQ(Tweens::Kill(A), 1); // the one the callback made
}

// A destroyed target's handle slot is taken by the next object; its tweens are not the new one's.
TEST_F(TweenRuntimeTest, KillByTargetIgnoresTweensOfAnEarlierObjectInTheSameSlot) {
    GameObject* gone = GameObject::Create("gone");
    Tweens::Delay(5.0f, [] {}).SetTarget(gone);
    Engine::Object::DestroyImmediate(gone);
    GameObject* next = GameObject::Create("next");
    EXPECT_FALSE(Tweens::IsTweening(next));
    EXPECT_EQ(Tweens::Kill(next), 0);
    Frames(1); // the orphan ends quietly and leaves the index
    Tweens::Delay(5.0f, [] {}).SetTarget(next);
    EXPECT_EQ(Tweens::Kill(next), 1);
}

TEST_F(TweenRuntimeTest, LoadingASceneClearsTweensWithoutCallbacks) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(A, {1, 0, 0}, 1)).OnKill([&] { ++calls; });
    Tween d = Tweens::Delay(0.1f, [&] { ++calls; });
    Frames(2);
    Rt->LoadScene("next", [] { GameObject::Create("x"); });
    Frames(30);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenRuntimeTest, ACallbackDestroyingALaterTweensTargetIsSafe) {
    Tweens::LocalMove(A, {1, 0, 0}, 0.1f).OnComplete([this] {
        Engine::Object::DestroyImmediate(B->gameObject());
    });
    Tween later = Tweens::LocalMove(B, {1, 0, 0}, 1);
    Frames(30);
    EXPECT_FALSE(later.IsActive());
}

} // namespace
