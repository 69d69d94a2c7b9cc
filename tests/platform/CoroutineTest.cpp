/*
 * Steps the engine frame by frame and checks when coroutines start, wait, resume and stop. The
 * routines call Mark on the fixture, which records a word and the current frame number. A test
 * starts a routine on host, advances time with Frames and compares the trace with the expected
 * order. The body runs inside StartCoroutine up to its first wait, so marks can appear before any
 * frame is run.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Host : public Component {};

class CoroutineTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
        // The end-of-frame test acts on frame number 3, so that frame must still lie ahead when
        // SetUp is done. Running more frames here can break it.
        Frames(1);
        owner = GameObject::Create("Owner");
        host = owner->AddComponent<Host>();
    }
    GameObject* owner = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
    // The frame on which each step ran, to show exactly when a wait resumes.
    std::vector<std::int64_t> frames;
    // Adds to both lists together, so trace[i] ran on frames[i]. A test that reads frames by index
    // has to clear both lists, not only trace.
    void Mark(const std::string& what) {
        trace.push_back(what);
        frames.push_back(Time::frameCount());
    }
};

// Kind picks the wait and seconds matters for kinds 1 and 2 only. The coroutine keeps t as a
// reference, so the fixture must outlive every routine still waiting.
Routine Waits(CoroutineTest& t, int kind, float seconds = 0.0f) {
    t.Mark("begin");
    switch (kind) {
    case 0:
        co_await NextFrame();
        break;
    case 1:
        co_await WaitForSeconds(seconds);
        break;
    case 2:
        co_await WaitForSecondsRealtime(seconds);
        break;
    case 3:
        co_await WaitUntil([] { return true; });
        break;
    default:
        co_await WaitForEndOfFrame();
        break;
    }
    t.Mark("end");
}

struct WaitCase {
    const char* name;
    int kind;
    float seconds;
    std::int64_t framesLater; // how many frames after the starting frame "end" runs
};

} // namespace

TEST_F(CoroutineTest, EveryWaitResumesOnALaterFrameNeverTheSameOne) {
    // At 60 frames a second 0.5 s is 30 frames and 1/60 s is one. A wait that is already over,
    // such as zero seconds or a true condition, still costs one frame.
    const WaitCase cases[] = {
        {"NextFrame", 0, 0.0f, 1},
        {"zero seconds", 1, 0.0f, 1},
        {"one frame of seconds", 1, 1.0f / 60.0f, 1},
        {"half a second at 60 fps", 1, 0.5f, 30},
        {"realtime zero", 2, 0.0f, 1},
        {"WaitUntil already true", 3, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        frames.clear();
        std::int64_t startFrame = Time::frameCount();
        host->StartCoroutine(Waits(*this, c.kind, c.seconds));
        EXPECT_EQ(trace, (std::vector<std::string>{"begin"})) << "the body runs at once up to its first wait";
        // Must exceed the longest wait in the table, which is 30 frames.
        Frames(40);
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_EQ(frames[1] - startFrame, c.framesLater);
    }
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        CoroutineTest* t = nullptr;
        void LateUpdate() override {
            if (Time::frameCount() == 3) t->Mark("late");
        }
    };
    owner->AddComponent<Late>()->t = this;
    struct Starter : Component {
        CoroutineTest* t = nullptr;
        void Update() override {
            // Starting from Update puts "begin" before LateUpdate of the same frame. "end" must
            // then come after "late" and still on frame 3.
            if (Time::frameCount() == 3) StartCoroutine(Waits(*t, 4));
        }
    };
    owner->AddComponent<Starter>()->t = this;
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "late", "end"}));
    EXPECT_EQ(frames.back(), 3);
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealtimeOnes) {
    Time::SetTimeScale(0.0f);
    // Both routines wait 0.1 s, about 6 frames at 60 fps. After 30 frames at scale zero only the
    // realtime one has ended, which gives the single "end"; the other needs the scale restored
    // first.
    host->StartCoroutine(Waits(*this, 1, 0.1f));
    host->StartCoroutine(Waits(*this, 2, 0.1f));
    Frames(30);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "begin", "end"}));
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(CoroutineTest, OwnerDestroyedOrDeactivatedStopsTheRoutine) {
    for (int deactivate = 0; deactivate < 2; ++deactivate) {
        SCOPED_TRACE(deactivate ? "deactivated" : "destroyed");
        trace.clear();
        GameObject* go = GameObject::Create("Temp");
        Host* h = go->AddComponent<Host>();
        h->StartCoroutine(Waits(*this, 1, 0.1f));
        // One frame leaves the routine in the middle of its 0.1 s wait, so it is the loss of its
        // owner that keeps "end" from being marked.
        Frames(1);
        if (deactivate)
            go->SetActive(false);
        else
            Object::Destroy(go);
        Frames(20);
        EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
        if (deactivate) {
            go->SetActive(true);
            Frames(20);
            EXPECT_EQ(trace, (std::vector<std::string>{"begin"})) << "a stopped routine does not come back";
        }
    }
}

TEST_F(CoroutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    host->StartCoroutine(Waits(*this, 1, 0.1f));
    // Unlike deactivating the whole object, disabling the component leaves its waiting routines
    // alone.
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectDoesNothingAndLogs) {
    owner->SetActive(false);
    // Calling Waits only builds the Routine; its body begins in StartCoroutine. On an inactive
    // object not even "begin" is marked, and the returned handle tests false.
    Coroutine c = host->StartCoroutine(Waits(*this, 0));
    EXPECT_FALSE(c);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Logged("inactive"));
}

namespace {
Routine Inner(CoroutineTest& t, bool wait) {
    t.Mark("inner begin");
    // With wait false the body runs to its end without suspending, yet the co_await still makes
    // this function a coroutine.
    if (wait) co_await WaitForSeconds(0.05f);
    t.Mark("inner end");
}
Routine Outer(CoroutineTest& t, bool wait) {
    t.Mark("outer begin");
    co_await Inner(t, wait);
    t.Mark("outer end");
}
Routine Thrower(CoroutineTest& t) {
    t.Mark("thrower");
    co_await NextFrame();
    // Thrown after a wait, so the exception surfaces while a frame resumes the routine and not
    // inside StartCoroutine.
    throw std::runtime_error("boom");
}
Routine CatchesInner(CoroutineTest& t) {
    try {
        // An exception from the inner routine comes out of this co_await, so an outer routine can
        // catch it as in a plain call.
        co_await Thrower(t);
    } catch (const std::exception& e) {
        t.Mark(std::string("caught ") + e.what());
    }
}
} // namespace

TEST_F(CoroutineTest, NestedRoutineRunsAtOnceAndTheOuterGoesOnWhenItEnds) {
    host->StartCoroutine(Outer(*this, true));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begin", "inner begin"}));
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(frames[2], frames[3]) << "the outer routine resumes in the frame the inner one ends";
}

TEST_F(CoroutineTest, NestedRoutineThatNeverWaitsStillCostsTheOuterOneFrame) {
    std::int64_t start = Time::frameCount();
    host->StartCoroutine(Outer(*this, false));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begin", "inner begin", "inner end"}));
    Frames(2);
    ASSERT_EQ(trace.size(), 4u);
    // The inner routine ended at once, but the outer one goes on only in the next frame, as after
    // any other wait.
    EXPECT_EQ(frames[3], start + 1);
}

TEST_F(CoroutineTest, StopCoroutineEndsANestedChain) {
    Coroutine c = host->StartCoroutine(Outer(*this, true));
    host->StopCoroutine(c);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begin", "inner begin"}));
    // Stopping the outer handle must take the inner routine with it; a count above zero would mean
    // one was left registered.
    EXPECT_EQ(Rt->scene().Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    host->StartCoroutine(Thrower(*this));
    // A second routine on the same host shows that the exception does not stop its neighbours.
    host->StartCoroutine(Waits(*this, 1, 0.1f));
    Frames(10);
    EXPECT_TRUE(Logged("boom"));
    EXPECT_EQ(trace, (std::vector<std::string>{"thrower", "begin", "end"}));
    trace.clear();
    host->StartCoroutine(CatchesInner(*this));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"thrower", "caught boom"}));
}

TEST_F(CoroutineTest, ARoutineMayStopAllRoutinesOfItsOwnerAndDestroyIt) {
    // The lambda captures nothing and takes what it needs as parameters. Parameters are kept in
    // the coroutine's own frame, while captures would stay in the lambda object and depend on its
    // lifetime.
    auto selfStop = [](CoroutineTest& t, Host* h) -> Routine {
        co_await NextFrame();
        t.Mark("stopping");
        h->StopAllCoroutines();
        // From here on h must not be used, as its object is gone; the routine touches only t. Its
        // own frame has to stay alive until the next co_await, although it was stopped by the line
        // above.
        Object::DestroyImmediate(h->gameObject());
        t.Mark("still runs to its next wait");
        co_await NextFrame();
        t.Mark("never");
    };
    host->StartCoroutine(selfStop(*this, host));
    Frames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"stopping", "still runs to its next wait"}));
}
