// The scene keeps the components its per-frame passes call in a list across frames. These tests
// hold it to the walk it replaces: the same components, in scene order, with the same answers for
// changes made between frames and in the middle of a pass.

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

// Notes every Update and LateUpdate as "<object>.U" / "<object>.L"; an optional action runs
// inside its Update.
class Ticker : public Component {
public:
    void Update() override {
        g_calls.push_back(name() + ".U");
        if (onUpdate) {
            auto action = std::move(onUpdate);
            onUpdate = nullptr;
            action(this);
        }
    }
    void LateUpdate() override { g_calls.push_back(name() + ".L"); }
    void Start() override { g_calls.push_back(name() + ".S"); }
    std::function<void(Ticker*)> onUpdate;
};

// Overrides its hook where callers cannot name it: still called.
class HiddenTicker : public Component {
private:
    void Update() override { g_calls.push_back(name() + ".hidden"); }
};

// Gets its Update from a base class of its own.
class DerivedTicker : public Ticker {};

// No frame hook at all.
class Quiet : public Component {};

class LiveComponentsTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
        g_calls.clear();
    }
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<Ticker>();
        return go;
    }
    static Ticker* T(const std::string& path) { return GameObject::Find(path)->GetComponent<Ticker>(); }
    // One frame's Update calls (LateUpdate calls left out).
    std::vector<std::string> UpdatesOfOneFrame() {
        g_calls.clear();
        Frames(1);
        std::vector<std::string> updates;
        for (const std::string& call : g_calls)
            if (call.size() > 2 && call.substr(call.size() - 2) == ".U") updates.push_back(call);
        return updates;
    }
};

using Calls = std::vector<std::string>;

// The order the passes must follow, found by walking the scene as the engine once did each pass.
Calls WalkOrder(const char* suffix) {
    Calls out;
    for (GameObject* go : Scene::Active()->AllObjects(false))
        for (Ticker* t : go->GetComponents<Ticker>())
            if (t->isActiveAndEnabled()) out.push_back(go->name() + suffix);
    return out;
}

} // namespace

struct MidPassCase {
    const char* name;
    std::function<void()> prepare; // after the first frame
    // Done inside A's Update; B and C come after A in scene order.
    std::function<void(LiveComponentsTest&)> act;
    Calls thisFrame; // Update and LateUpdate calls of the frame in which A acts
    Calls nextFrame;
};

TEST_F(LiveComponentsTest, ChangesInsideAPassTakeEffectAsTheWalkGaveThem) {
    const std::function<void()> none;
    const std::vector<MidPassCase> cases = {
        {"a later component disabled is skipped at once",
         none,
         [](LiveComponentsTest&) { T("B")->SetEnabled(false); },
         {"A.U", "C.U", "A.L", "C.L"},
         {"A.U", "C.U", "A.L", "C.L"}},
        {"a later component disabled and enabled again before its turn still plays",
         none,
         [](LiveComponentsTest&) {
             T("B")->SetEnabled(false);
             T("B")->SetEnabled(true);
         },
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"},
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"}},
        {"a started component enabled again waits for the next pass",
         [] { T("C")->SetEnabled(false); },
         [](LiveComponentsTest&) { T("C")->SetEnabled(true); },
         {"A.U", "B.U", "A.L", "B.L", "C.L"},
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"}},
        {"a later object deactivated is skipped",
         none,
         [](LiveComponentsTest&) { GameObject::Find("B")->SetActive(false); },
         {"A.U", "C.U", "A.L", "C.L"},
         {"A.U", "C.U", "A.L", "C.L"}},
        {"a later object destroyed at once is skipped",
         none,
         [](LiveComponentsTest&) { Object::DestroyImmediate(GameObject::Find("B")); },
         {"A.U", "C.U", "A.L", "C.L"},
         {"A.U", "C.U", "A.L", "C.L"}},
        {"a later object marked for the end of the frame still plays this frame",
         none,
         [](LiveComponentsTest&) { Object::Destroy(GameObject::Find("B")); },
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"},
         {"A.U", "C.U", "A.L", "C.L"}},
        {"an object made during Update wakes at once and starts next frame",
         none,
         [](LiveComponentsTest& t) { t.Make("N"); },
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"},
         {"N.S", "A.U", "B.U", "C.U", "N.U", "A.L", "B.L", "C.L", "N.L"}},
        {"a component added to a live object during Update starts next frame",
         none,
         [](LiveComponentsTest&) { GameObject::Find("A")->AddComponent<DerivedTicker>(); },
         {"A.U", "B.U", "C.U", "A.L", "B.L", "C.L"},
         {"A.S", "A.U", "A.U", "B.U", "C.U", "A.L", "A.L", "B.L", "C.L"}},
        {"moving a later object first changes the order from the next pass on",
         none,
         [](LiveComponentsTest&) { GameObject::Find("C")->transform()->SetSiblingIndex(0); },
         {"A.U", "B.U", "C.U", "C.L", "A.L", "B.L"},
         {"C.U", "A.U", "B.U", "C.L", "A.L", "B.L"}},
        {"moving a later object under an earlier one changes the order from the next pass on",
         none,
         [](LiveComponentsTest&) {
             GameObject::Find("C")->transform()->SetParent(GameObject::Find("A")->transform(), false);
         },
         {"A.U", "B.U", "C.U", "A.L", "C.L", "B.L"},
         {"A.U", "C.U", "B.U", "A.L", "C.L", "B.L"}},
        {"an earlier object moved last is not called twice",
         none,
         [](LiveComponentsTest&) { GameObject::Find("A")->transform()->SetAsLastSibling(); },
         {"A.U", "B.U", "C.U", "B.L", "C.L", "A.L"},
         {"B.U", "C.U", "A.U", "B.L", "C.L", "A.L"}},
    };
    for (const MidPassCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rt = std::make_unique<Runtime>();
        Rt->LoadScene("s", [this] {
            // Under one parent, so sibling moves are moves among them.
            GameObject* root = GameObject::Create("Root");
            for (const char* n : {"A", "B", "C"})
                Make(n, root);
        });
        Frames(1);
        if (c.prepare) c.prepare();
        T("Root/A")->onUpdate = [&](Ticker*) {
            // Inside the pass the lookups below must find the objects by their own names.
            c.act(*this);
        };
        g_calls.clear();
        Frames(1);
        EXPECT_EQ(g_calls, c.thisFrame);
        g_calls.clear();
        Frames(1);
        EXPECT_EQ(g_calls, c.nextFrame);
    }
}

TEST_F(LiveComponentsTest, HooksAreFoundThroughHiddenAndInheritedOverridesAndOnCopies) {
    GameObject* a = GameObject::Create("Hidden");
    a->AddComponent<HiddenTicker>();
    a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("Derived");
    b->AddComponent<DerivedTicker>();
    Frames(1);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"Hidden.hidden", "Derived.U", "Derived.L"}));

    // A live copy plays as its original does.
    Prefabs::Instantiate(b)->SetName("Copy");
    Prefabs::Instantiate(a)->SetName("HiddenCopy");
    Frames(1);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls,
              (Calls{"Hidden.hidden", "Derived.U", "Copy.U", "HiddenCopy.hidden", "Derived.L", "Copy.L"}));
}

// Random changes between frames: every frame's Update and LateUpdate follow the walk's order.
TEST_F(LiveComponentsTest, RandomChangesBetweenFramesKeepTheWalksOrder) {
    std::mt19937 random(22);
    std::vector<Ref<GameObject>> objects;
    int made = 0;
    auto pick = [&]() -> GameObject* {
        std::vector<GameObject*> alive;
        for (const auto& ref : objects)
            if (ref) alive.push_back(ref.Get());
        if (alive.empty()) return nullptr;
        return alive[random() % alive.size()];
    };
    for (int round = 0; round < 400; ++round) {
        const int action = static_cast<int>(random() % 9);
        GameObject* a = pick();
        GameObject* b = pick();
        switch (action) {
        case 0:
        case 1: {
            GameObject* go = Make("O" + std::to_string(made++), random() % 2 != 0 ? b : nullptr);
            objects.emplace_back(go);
            break;
        }
        case 2:
            if (a != nullptr && b != nullptr)
                a->transform()->SetParent(random() % 4 != 0 ? b->transform() : nullptr);
            break;
        case 3:
            if (a != nullptr) a->transform()->SetSiblingIndex(static_cast<int>(random() % 4));
            break;
        case 4:
            if (a != nullptr) a->SetActive(!a->activeSelf());
            break;
        case 5:
            if (a != nullptr) a->GetComponent<Ticker>()->SetEnabled(!a->GetComponent<Ticker>()->enabled());
            break;
        case 6:
            if (a != nullptr) {
                if (random() % 2 != 0)
                    Object::Destroy(a);
                else
                    Object::DestroyImmediate(a);
            }
            break;
        case 7:
            if (a != nullptr && random() % 2 != 0)
                a->AddComponent<Quiet>();
            else if (a != nullptr)
                a->AddComponent<DerivedTicker>();
            break;
        default:
            if (a != nullptr) Prefabs::Instantiate(a)->SetName("O" + std::to_string(made++));
            break;
        }
        const Calls updates = WalkOrder(".U");
        const Calls lates = WalkOrder(".L");
        g_calls.clear();
        Frames(1);
        Calls gotUpdates, gotLates;
        for (const std::string& call : g_calls) {
            if (call.ends_with(".U")) gotUpdates.push_back(call);
            if (call.ends_with(".L")) gotLates.push_back(call);
        }
        ASSERT_EQ(gotUpdates, updates) << "round " << round;
        ASSERT_EQ(gotLates, lates) << "round " << round;
    }
}

// A live object moved into a tree that is still being built, with a new child of its own: the
// live one needs no waking, its new child does when the tree wakes.
TEST_F(LiveComponentsTest, ANewChildOfALiveObjectMovedIntoATreeBeingBuiltWakesWithTheTree) {
    GameObject* live = Make("Live");
    Frames(1);
    g_calls.clear();
    {
        Scene::BuildScope scope(*Scene::Active());
        GameObject* top = Make("Top");
        live->transform()->SetParent(top->transform(), false);
        Make("Inner", live);
    }
    Frames(1);
    EXPECT_EQ(g_calls,
              (Calls{"Top.S", "Inner.S", "Top.U", "Live.U", "Inner.U", "Top.L", "Live.L", "Inner.L"}));
}
