/*
 * Checks that Executer runs callbacks later, after a delay or once a condition holds, as work tied
 * to a scene component. Most tests schedule on the fixture's Owner, step the virtual clock frame
 * by frame and read the order of events from Owner's Calls list. Calls can be given as a function
 * or by a name looked up in the owner's table, and a returned id stops a pending one. The pending
 * work belongs to the owner's side and not to the Executer: it outlives the Executer but ends with
 * the owner.
 */
#include "utils/Executer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Varnet::Utils::Executer;
using Varnet::Utils::INamedOperations;
using Varnet::Utils::InvokeId;

namespace {

// A component that owns delayed calls and offers two operations by name ("Ring" twice, to show
// that the first one wins).
class Owner : public Engine::Component, public INamedOperations {
public:
    // Entries are in the order the callbacks ran, so comparing the whole list checks order and
    // count together.
    std::vector<std::string> Calls;

    // The order of the entries matters, since a lookup takes the first match. "Ring" needs a
    // std::string as its first parameter: at(0) throws on an empty list, and any_cast throws on
    // another type, a string literal included.
    Table NamedOperations() override {
        return {
            {"Ring",
             [this](const Parameters& p) { Calls.push_back("Ring " + std::any_cast<std::string>(p.at(0))); }},
            {"Ring", [this](const Parameters&) { Calls.push_back("second Ring"); }},
            {"Chime", [this](const Parameters&) { Calls.push_back("Chime"); }}};
    }
};

// A component with nothing to call by name.
class Plain : public Engine::Component {};

class ExecuterTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
        Frames(1);
        object = Engine::GameObject::Create("Owner");
        owner = object->AddComponent<Owner>();
    }

    // A callback that records its name.
    Executer::Callback Record(std::string name) {
        // The name is copied into the callback, which runs long after Record has returned.
        return [this, name](const Executer::Parameters&) { owner->Calls.push_back(name); };
    }
    // Counts every coroutine in the scene, not those of one Executer, so a test has to compare it
    // with an earlier count.
    std::size_t Pending() { return Rt->scene().Coroutines().Count(); }

    Engine::GameObject* object = nullptr;
    Owner* owner = nullptr;
};

} // namespace

TEST_F(ExecuterTest, ADelayedCallRunsOnTheFirstFrameItsDelayHasPassedAndNotBefore) {
    struct Case {
        float Delay;
        int FramesLater; // at 60 frames a second
    };
    // The frame is the delay times 60, and at least one: 0.25 s lands on frame 15, and a zero
    // delay still waits for the next frame.
    const Case cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.25f, 15}, {1.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Delay);
        // All cases share one owner, so the calls of the case before have to be cleared.
        owner->Calls.clear();
        Executer executer(owner);
        executer.DelayExecute(c.Delay, Record("call"), {});
        EXPECT_TRUE(owner->Calls.empty()) << "never inside the scheduling call";
        // For the cases due after one frame this steps zero frames, and the check below repeats
        // the one above.
        Frames(c.FramesLater - 1);
        EXPECT_TRUE(owner->Calls.empty()) << "not a frame early";
        Frames(1);
        EXPECT_EQ(owner->Calls, std::vector<std::string>{"call"});
        Frames(30);
        EXPECT_EQ(owner->Calls.size(), 1u) << "exactly once";
    }
}

TEST_F(ExecuterTest, TheCallbackGetsItsParameters) {
    Executer executer(owner);
    std::vector<std::any> got;
    // The callback writes to a local by reference, so the frames that run it have to pass before
    // this test returns. A delay of 0.1 s is six frames, and ten are stepped.
    executer.DelayExecute(0.1f, [&](const Executer::Parameters& p) { got = p; },
                          {std::any(3), std::any(std::string("x"))});
    Frames(10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(got[0]), 3);
    EXPECT_EQ(std::any_cast<std::string>(got[1]), "x");
}

TEST_F(ExecuterTest, StoppingAtOnceMeansTheCallNeverRuns) {
    Executer executer(owner);
    InvokeId id = executer.DelayExecute(0.25f, Record("f"), {});
    executer.StopExecute(id);
    Frames(60);
    EXPECT_TRUE(owner->Calls.empty());
}

TEST_F(ExecuterTest, StoppingOneCallLeavesTheOthers) {
    Executer executer(owner);
    InvokeId first = executer.DelayExecute(0.25f, Record("first"), {});
    executer.DelayExecute(0.25f, Record("second"), {});
    // The condition holds from the start, so this call runs on the next frame, well inside the
    // five stepped below. The two delayed calls are due at frame 15 and are still pending when the
    // first is stopped.
    InvokeId third = executer.ConditionExecute([] { return true; }, Record("third"), {});
    Frames(5);
    executer.StopExecute(first);
    executer.StopExecute(third); // already ran: nothing happens
    Frames(30);
    EXPECT_EQ(owner->Calls, (std::vector<std::string>{"third", "second"}));
}

TEST_F(ExecuterTest, ACallWhoseOwnerGoesBeforeItsDelayNeverRuns) {
    struct Case {
        const char* How;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*Remove)(Owner*);
    };
    const Case cases[] = {
        {"object destroyed", [](Owner* o) { Engine::Object::Destroy(o->gameObject()); }},
        {"component destroyed at once", [](Owner* o) { Engine::Object::DestroyImmediate(o); }},
        {"object deactivated", [](Owner* o) { o->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        // The Ref turns empty once the object is destroyed, which is what the check before the
        // reactivation relies on. A raw pointer would dangle there.
        Engine::Ref<Engine::GameObject> go = Engine::GameObject::Create("Doomed");
        Owner* doomed = go->AddComponent<Owner>();
        bool ran = false;
        bool open = false;
        Executer executer(doomed);
        executer.DelayExecute(0.25f, [&](const Executer::Parameters&) { ran = true; }, {});
        // The condition is false until the owner has gone, so this call can't run early. Both
        // kinds of call set the same flag, so either one running fails the case.
        executer.ConditionExecute([&] { return open; }, [&](const Executer::Parameters&) { ran = true; }, {});
        c.Remove(doomed);
        Frames(1); // a Destroy lands at the end of this frame
        open = true;
        // The delay of 0.25 s would be over after 15 frames, so by now both calls would have run
        // had they survived.
        Frames(30);
        if (go) go->SetActive(true); // reactivating does not bring the calls back
        Frames(30);
        EXPECT_FALSE(ran);
    }
}

TEST_F(ExecuterTest, PendingCallsOutliveTheExecuterThatMadeThem) {
    {
        // The inner block destroys the Executer before a single frame has passed, with the call
        // still pending.
        Executer shortLived(owner);
        shortLived.DelayExecute(0.1f, Record("still runs"), {});
    }
    Frames(10);
    EXPECT_EQ(owner->Calls, std::vector<std::string>{"still runs"});
}

TEST_F(ExecuterTest, AConditionIsTestedOnceAFrameFromTheNextFrameOn) {
    Executer executer(owner);
    int tests = 0;
    bool open = false;
    executer.ConditionExecute(
        [&] {
            ++tests;
            return open;
        },
        Record("opened"), {});
    EXPECT_EQ(tests, 0) << "not tested inside the scheduling call";
    Frames(3);
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(owner->Calls.empty());
    open = true;
    // The fourth test of the condition finds it true, and the callback runs in that same frame.
    // This is why the count below stays at 4.
    Frames(1);
    EXPECT_EQ(owner->Calls, std::vector<std::string>{"opened"});
    Frames(3);
    EXPECT_EQ(tests, 4) << "no more tests once the call has run";
}

TEST_F(ExecuterTest, AConditionAlreadyTrueRunsOnTheNextFrameNotDuringTheCall) {
    Executer executer(owner);
    const std::int64_t scheduled = Engine::Time::frameCount();
    // No frame has the number -1, so it stands for "has not run".
    std::int64_t ranOn = -1;
    executer.ConditionExecute([] { return true; },
                              [&](const Executer::Parameters&) { ranOn = Engine::Time::frameCount(); }, {});
    EXPECT_EQ(ranOn, -1);
    Frames(1);
    EXPECT_EQ(ranOn, scheduled + 1);
}

TEST_F(ExecuterTest, ByNameCallsTheFirstOperationWithThatNameAndCanBeStopped) {
    Executer executer(owner);
    // Ring is due after six frames and Chime on the next one, so Chime comes first in the list
    // although it was scheduled second. "Ring bell" instead of "second Ring" shows that the first
    // table entry was used.
    std::optional<InvokeId> ring = executer.DelayExecute(0.1f, "Ring", {std::any(std::string("bell"))});
    std::optional<InvokeId> chime = executer.ConditionExecute([] { return true; }, "Chime", {});
    std::optional<InvokeId> stopped = executer.DelayExecute(0.1f, "Chime", {});
    // The optionals have to be checked before the id is taken out of one of them below.
    ASSERT_TRUE(ring && chime && stopped);
    executer.StopExecute(*stopped);
    Frames(10);
    EXPECT_EQ(owner->Calls, (std::vector<std::string>{"Chime", "Ring bell"}));
}

TEST_F(ExecuterTest, ByNameWithANameTheOwnerLacksSchedulesNothing) {
    // Plain sits on the same object as Owner, which does offer "Ring". The lookup must therefore
    // ask only the component it was given and not the others beside it.
    Plain* plain = object->AddComponent<Plain>();
    struct Case {
        const char* Label;
        Engine::Object* Owner;
        const char* Name;
    };
    const Case cases[] = {
        {"unknown name", owner, "Bong"},
        {"case differs", owner, "ring"},
        {"owner offers no names", plain, "Ring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Executer executer(c.Owner);
        const std::size_t before = Pending();
        EXPECT_FALSE(executer.DelayExecute(0.1f, c.Name, {}).has_value());
        EXPECT_FALSE(executer.ConditionExecute([] { return true; }, c.Name, {}).has_value());
        // An empty result alone could still leave a coroutine behind, so the count has to be
        // unchanged too.
        EXPECT_EQ(Pending(), before);
    }
    Frames(10);
    EXPECT_TRUE(owner->Calls.empty());
}

TEST_F(ExecuterTest, AThrowingCallbackEndsOnlyItsOwnCall) {
    Executer executer(owner);
    // Both calls fall due on the same frame and the throwing one was scheduled first, so an
    // exception that escaped would stop the second.
    executer.DelayExecute(0.1f, [](const Executer::Parameters&) { throw std::runtime_error("boom"); }, {});
    executer.DelayExecute(0.1f, Record("after"), {});
    Frames(10);
    EXPECT_EQ(owner->Calls, std::vector<std::string>{"after"});
    EXPECT_TRUE(Logged("boom"));

    executer.DelayExecute(0.0f, Record("again"), {});
    Frames(1);
    EXPECT_EQ(owner->Calls.back(), "again") << "the owner keeps scheduling";
}

TEST_F(ExecuterTest, AnOwnerThatIsNotAComponentCannotSchedule) {
    // A GameObject is an engine object but not a component, so it is refused just as null is.
    // Scheduling with a callback then gives an id with an empty handle, and scheduling by name
    // gives no id.
    for (Engine::Object* notAComponent :
         {static_cast<Engine::Object*>(object), static_cast<Engine::Object*>(nullptr)}) {
        Executer executer(notAComponent);
        EXPECT_FALSE(executer.mono_script);
        // Cleared on each pass, so that the message found below comes from this owner and not from
        // the one before.
        Logs.clear();
        bool ran = false;
        InvokeId id = executer.DelayExecute(0.0f, [&](const Executer::Parameters&) { ran = true; }, {});
        EXPECT_FALSE(id.Handle());
        EXPECT_FALSE(executer.DelayExecute(0.0f, "Ring", {}).has_value());
        EXPECT_TRUE(Logged("not a live scene component"));
        Frames(2);
        EXPECT_FALSE(ran);
    }
    Executer owned(owner);
    // With a component as owner both references point to it; for the other owners above
    // mono_script stays empty.
    EXPECT_EQ(owned.script.Get(), owner);
    EXPECT_EQ(owned.mono_script.Get(), owner);
}
