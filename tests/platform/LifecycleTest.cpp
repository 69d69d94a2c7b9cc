/*
 * Pins down the order in which the engine calls a component's lifecycle hooks when scenes load,
 * objects are made, toggled, copied or destroyed, and the runtime quits. A Recorder on the test
 * objects appends "<object>.<hook>" to the shared g_calls, and the tests compare that trace with
 * the expected one. They clear g_calls after the set-up steps, so that a trace holds only the
 * calls caused by the action under test. Frames(1) is what lets pending starts, updates and
 * end-of-frame destruction happen. The last tests also cover Ref handles, prefab copies and
 * lookups.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by all recorders and emptied in SetUp; tests also push marks of their own into it to show
// where a call returned.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<hook>" (Update only once, to keep traces short).
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Only the note is limited to the first frame; onUpdate below runs in every frame in which
        // it is set.
        if (!_updated) Note("Update");
        _updated = true;
        if (onUpdate) onUpdate(this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    std::function<void(Recorder*)> onUpdate;

private:
    // Uses the name of the object at the time of the call, so two copies with the same name cannot
    // be told apart in a trace.
    void Note(const char* hook) { g_calls.push_back(name() + "." + hook); }
    bool _updated = false;
};

class LifecycleTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    // Places the object under its parent before adding the recorder, because on a live object the
    // hooks run inside AddComponent and should find it in its final place.
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        go->AddComponent<Recorder>();
        return go;
    }
};

using Calls = std::vector<std::string>;

// One row of the transitions table; act receives the fixture so that it can run frames or quit the
// runtime itself.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> act;
    Calls expected;
};

} // namespace

TEST_F(LifecycleTest, InitialSceneAwakesAndEnablesEverythingBeforeAnyStart) {
    Rt->LoadScene("s", [this] {
        GameObject* a = Make("A");
        Make("A1", a->transform());
        Make("B");
        EXPECT_TRUE(g_calls.empty()) << "nothing is called while the scene is being built";
    });
    // Awake and OnEnable come as a pair for one object before the next object's turn, parents
    // before children.
    EXPECT_EQ(g_calls, (Calls{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // All starts of a frame come before its first update, so an Update may count on every other
    // object here having started.
    EXPECT_EQ(g_calls, (Calls{"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectOfInitialSceneWakesOnlyWhenActivated) {
    GameObject* hidden = nullptr;
    Rt->LoadScene("s", [&] {
        hidden = Make("H");
        hidden->SetActive(false);
        Make("V");
    });
    EXPECT_EQ(g_calls, (Calls{"V.Awake", "V.OnEnable"}));
    // Two frames pass to show that time alone does not wake H; the clear after them drops V's own
    // start and update.
    Frames(2);
    g_calls.clear();
    hidden->SetActive(true);
    // The wake-up happens inside SetActive, while Start waits for the next frame.
    EXPECT_EQ(g_calls, (Calls{"H.Awake", "H.OnEnable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"H.Start", "H.Update"}));
}

TEST_F(LifecycleTest, RunTimeCreationAwakesInsideTheCallAndStartsNextFrame) {
    Rt->LoadScene("s", [] {});
    Frames(1);
    GameObject* spawner = GameObject::Create("Spawner");
    auto* rec = spawner->AddComponent<Recorder>();
    // Uses up the spawner's own Awake, Start and single noted Update, so the traces below contain
    // only N's calls.
    Frames(1);
    g_calls.clear();
    rec->onUpdate = [this](Recorder* self) {
        if (GameObject::Find("N") == nullptr) {
            Make("N");
            g_calls.push_back("created");
        }
        self->onUpdate = nullptr;
    };
    // Spawner already updated once; run a fresh frame in which it creates N.
    Frames(1);
    // "created" comes after N's hooks, which shows that they ran inside Make. N.Start is absent
    // although the frame was still running.
    EXPECT_EQ(g_calls, (Calls{"N.Awake", "N.OnEnable", "created"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"N.Start", "N.Update"}));
}

TEST_F(LifecycleTest, TransitionsTable) {
    const std::vector<LifecycleCase> cases = {
        {"deactivate parent disables children, parent first",
         [](LifecycleTest&) { GameObject::Find("P")->SetActive(false); },
         {"P.OnDisable", "C.OnDisable"}},
        {"reactivate enables again without a second Awake or Start",
         [](LifecycleTest& t) {
             GameObject* p = GameObject::Find("P");
             p->SetActive(false);
             // Drops the OnDisable calls of the first half, leaving only what activating again
             // causes.
             g_calls.clear();
             p->SetActive(true);
             t.Frames(1);
         },
         {"P.OnEnable", "C.OnEnable"}},
        {"Destroy waits for the end of the frame, children go too",
         [](LifecycleTest& t) {
             Object::Destroy(GameObject::Find("P"));
             // The mark comes before P.OnDisable in the expected trace, so Destroy itself made no
             // calls.
             g_calls.push_back("marked");
             t.Frames(1);
         },
         {"marked", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
        {"DestroyImmediate runs the calls inside the call",
         [](LifecycleTest&) {
             // The counterpart of the row above: here the mark comes last, as both hooks run
             // before the call returns.
             Object::DestroyImmediate(GameObject::Find("P/C"));
             g_calls.push_back("after");
         },
         {"C.OnDisable", "C.OnDestroy", "after"}},
        {"disabling a component calls only its OnDisable",
         [](LifecycleTest&) { GameObject::Find("P")->GetComponent<Recorder>()->SetEnabled(false); },
         {"P.OnDisable"}},
        {"quit: OnApplicationQuit everywhere, then OnDisable, then OnDestroy",
         [](LifecycleTest& t) { t.Rt->Quit(); },
         {"P.Quit", "C.Quit", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases destroy objects or quit, so each starts from a new runtime with P and its child C.
        // The clear further down also drops anything recorded while the old one was replaced.
        Rt = std::make_unique<Runtime>();
        Rt->LoadScene("s", [this] { Make("C", Make("P")->transform()); });
        Frames(1);
        g_calls.clear();
        c.act(*this);
        EXPECT_EQ(g_calls, c.expected);
    }
}

TEST_F(LifecycleTest, DestroyedObjectInactiveSinceCreationGetsNoOnDestroy) {
    Rt->LoadScene("s", [] {});
    GameObject* go = GameObject::Create("X");
    // Must come before AddComponent, which would otherwise wake the recorder at once. A component
    // that never had its Awake gets no OnDisable or OnDestroy either.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Object::DestroyImmediate(go);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ComponentDisabledBeforeStartStartsWhenEnabledAgain) {
    Rt->LoadScene("s", [] {});
    GameObject* go = GameObject::Create("X");
    auto* rec = go->AddComponent<Recorder>();
    // Disabled after its Awake but before its first frame, so its Start is still owed. Two frames
    // go by without it, and enabling again brings OnEnable and Start but no second Awake.
    rec->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(g_calls, (Calls{"X.Awake", "X.OnEnable", "X.OnDisable"}));
    g_calls.clear();
    rec->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"X.OnEnable", "X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, AnObjectMayDestroyItselfDuringItsOwnUpdate) {
    Rt->LoadScene("s", [] {});
    GameObject* go = Make("Self");
    // The raw pointer dangles after the frame, so the test asks the handle whether the object is
    // gone.
    Ref<GameObject> ref(go);
    go->GetComponent<Recorder>()->onUpdate = [](Recorder* self) {
        Object::DestroyImmediate(self->gameObject());
    };
    Frames(1);
    EXPECT_FALSE(ref);
    // The two closing hooks follow Update in the same frame instead of waiting for its end.
    EXPECT_EQ(g_calls, (Calls{"Self.Awake", "Self.OnEnable", "Self.Start", "Self.Update", "Self.OnDisable",
                              "Self.OnDestroy"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceItsObjectIsDestroyed) {
    Rt->LoadScene("s", [] {});
    GameObject* go = Make("R");
    Ref<GameObject> obj(go);
    Ref<Recorder> comp(go->GetComponent<Recorder>());
    // A handle to a derived component converts to one of its base type and empties together with
    // it.
    Ref<Component> asBase = comp;
    ASSERT_TRUE(obj && comp && asBase);
    Object::Destroy(go);
    EXPECT_TRUE(obj) << "Destroy takes effect at the end of the frame";
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(asBase);
    // Handles to a component go empty with the object that owns it, though only the object was
    // passed to Destroy.
    EXPECT_EQ(comp.Get(), nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(obj);
    EXPECT_NE(obj.Get(), other);
}

TEST_F(LifecycleTest, TemplateAndLiveCopiesAwakeAsAWholeTree) {
    // The registered function captures this test, so it is unregistered at the end of the test
    // before the fixture goes away.
    Prefabs::Register("Test/Pair", [this] {
        GameObject* root = Make("Root");
        Make("Leaf", root->transform());
        root->SetTag("Piece");
        return root;
    });
    Rt->LoadScene("s", [] {});
    GameObject* a = Prefabs::Instantiate("Test/Pair");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(g_calls, (Calls{"Root.Awake", "Root.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
    a->transform()->SetLocalPosition({3, 4, 0});
    g_calls.clear();
    // Copies a live object instead of building from a registered name: tag, local position and
    // children come along, and the copy's hooks run like those of a new tree.
    GameObject* b = Prefabs::Instantiate(a);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->tag(), "Piece");
    EXPECT_EQ(b->transform()->localPosition(), Vector3(3, 4, 0));
    ASSERT_EQ(b->transform()->childCount(), 1);
    // The copied leaf has a recorder of its own; sharing one would tie the two trees together.
    EXPECT_NE(b->transform()->Find("Leaf")->GetComponent<Recorder>(),
              a->transform()->Find("Leaf")->GetComponent<Recorder>());
    EXPECT_EQ(g_calls, (Calls{"Root.Awake", "Root.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
    // An unknown name gives null and a log entry that contains the name.
    EXPECT_EQ(Prefabs::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(Logged("Test/Missing"));
    Prefabs::Unregister("Test/Pair");
}

TEST_F(LifecycleTest, LookupsFollowSceneOrder) {
    Rt->LoadScene("s", [this] {
        GameObject* a = Make("A");
        GameObject* b = Make("B", a->transform());
        Make("C", b->transform());
        GameObject* d = Make("D");
        d->SetActive(false);
    });
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GameObject::Find("A/B/C"), a->transform()->Find("B/C")->gameObject());
    EXPECT_EQ(GameObject::Find("D"), nullptr) << "Find skips inactive objects";
    // A, B and C are active, so three are found; passing true adds the inactive D and makes four.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 4u);
    GameObject* c = GameObject::Find("A/B/C");
    // The search upwards starts at the object itself, so C finds its own recorder before B's. The
    // search downwards does the same for A's transform.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), c->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 3u);
    EXPECT_EQ(a->GetComponentInChildren<Transform>(), a->transform());
    // Of several matches the first in scene order is returned, here the one on A.
    EXPECT_EQ(FindObjectOfType<Recorder>(), a->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, LoadingASceneReplacesTheCurrentOne) {
    Runtime::RegisterScene("Next", [this] { Make("N"); });
    Rt->LoadScene("s", [this] { Make("Old"); });
    Frames(1);
    g_calls.clear();
    // Asks for the new scene from inside the old one's Update. The old scene is taken down first,
    // then N wakes, all within that one frame; N.Start is left for the next.
    GameObject::Find("Old")->GetComponent<Recorder>()->onUpdate = [](Recorder*) {
        Runtime::Current()->LoadScene("Next");
    };
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"Old.OnDisable", "Old.OnDestroy", "N.Awake", "N.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("N"), nullptr);
    // A name that was not registered returns false and is logged.
    EXPECT_FALSE(Rt->LoadScene("Nowhere"));
    EXPECT_TRUE(Logged("Nowhere"));
}
