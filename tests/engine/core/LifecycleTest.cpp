// Lifecycle order, destroy semantics, lookups and cloning of the object model.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Runs small object scenarios against the component model and compares the resulting calls,
// lookups and references with what is expected. Recorder appends its hook calls to this shared
// log, scenarios push their own markers into it, and Take empties it, so the order of hooks and
// markers can be compared as one list. Linker carries the references, counter and named methods
// that the lookup, cloning and message tests need. Frames pass only when a test steps the Loop,
// which separates what happens at once from what waits for a frame.
std::vector<std::string> g_log;

/// Records every lifecycle call as "name.Hook".
class Recorder : public Component {
public:
    // Optional callbacks for a single scenario. They receive the recorder itself, so a lambda can
    // act on its object without capturing it, and they are tested before the call because an empty
    // std::function throws.
    std::function<void(Recorder&)> onAwake, onUpdate;
    void Awake() override {
        // The entry is written before the callback runs, so it precedes whatever the callback
        // causes. DestroyedInAwake depends on this to see a.Awake ahead of a.OnDestroy.
        Rec("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void Rec(const char* what) { g_log.push_back(name() + "." + what); }
};

// Holds one reference of each shape that cloning must handle: an object, a component, an object
// outside the copied tree and a list. It must stay without frame callbacks, because the frame pass
// test expects its phase mask to be 0.
class Linker : public Component {
public:
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    int hits = 0;
    void Hit() { ++hits; }
    // The int parameter is what a message's std::any must hold; a payload of another type is
    // logged and the method is not called.
    void HitBy(int n) { hits += n; }
};
// Registration is what lets AddComponent find a type by its string name, as the test with "Linker"
// does.
KM_REGISTER_COMPONENT(Recorder);
KM_REGISTER_COMPONENT(Linker);
// These are the names SendMessage and Invoke can reach. A name not listed here, such as "Missing"
// or "Nope", ends in a log entry.
KM_REGISTER_METHODS(Linker, KM_METHOD(Linker, Hit), KM_METHOD(Linker, HitBy));

// Hands over the collected lines and leaves the log empty in one step.
std::vector<std::string> Take() {
    return std::exchange(g_log, {});
}
using Lines = std::vector<std::string>;

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores.
struct LifecycleCase {
    const char* name;
    std::function<void()> act;
    Lines expected;
};
} // namespace

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsHooksInOrder) {
    // The log is global and other tests use Recorder too, so leftovers are dropped before the
    // scenario runs.
    g_log.clear();
    GetParam().act();
    EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"CreatedActive",
                      [] {
                          GameObject::Create("a")->AddComponent<Recorder>();
                          // Awake and OnEnable have already run inside AddComponent. Start waits
                          // for the first frame and runs once, while Update runs in both frames.
                          Loop::StepFrames(2);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}},
        LifecycleCase{"CreatedInactiveThenActivated",
                      [] {
                          auto* g = GameObject::Create("a");
                          // Deactivating before the component is added holds back Awake. The step
                          // that follows logs nothing, which is why "activate" is the first
                          // expected line.
                          g->SetActive(false);
                          g->AddComponent<Recorder>();
                          Loop::Step(1 / 60.0);
                          g_log.push_back("activate");
                          // Awake and OnEnable run inside this call, so they fall between the two
                          // markers; Start waits for the next step.
                          g->SetActive(true);
                          g_log.push_back("activated");
                          Loop::Step(1 / 60.0);
                      },
                      {"activate", "a.Awake", "a.OnEnable", "activated", "a.Start", "a.Update"}},
        LifecycleCase{"ParentDeactivatedAndBack",
                      [] {
                          auto* p = GameObject::Create("p");
                          auto* c = GameObject::Create("c", p->transform());
                          c->AddComponent<Recorder>();
                          Loop::Step(1 / 60.0);
                          // Switching off the parent disables the child's component, and the next
                          // step gives it no Update. Switching it back on brings OnEnable alone,
                          // with no second Awake or Start. No frame follows, so no further Update
                          // is expected.
                          p->SetActive(false);
                          Loop::Step(1 / 60.0);
                          p->SetActive(true);
                      },
                      {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable"}},
        LifecycleCase{"DisabledComponentAwakesButNeverEnables",
                      [] {
                          auto* g = GameObject::Create("a");
                          g->SetActive(false);
                          auto* r = g->AddComponent<Recorder>();
                          r->SetEnabled(false);
                          // Activating the object runs Awake even though the component is
                          // disabled. OnEnable and Start wait for SetEnabled(true), so the step in
                          // between logs nothing.
                          g->SetActive(true);
                          Loop::Step(1 / 60.0);
                          r->SetEnabled(true);
                          Loop::Step(1 / 60.0);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        LifecycleCase{"DestroyedInAwake",
                      [] {
                          auto* g = GameObject::Create("a");
                          g->SetActive(false);
                          auto* r = g->AddComponent<Recorder>();
                          // The object goes away in the middle of its own activation. The rest of
                          // the activation must stop, so there is no OnEnable, and no OnDisable
                          // either because it was never enabled.
                          r->onAwake = [](Recorder& self) { DestroyImmediate(self.gameObject()); };
                          g->SetActive(true);
                          Loop::Step(1 / 60.0);
                      },
                      {"a.Awake", "a.OnDestroy"}},
        LifecycleCase{"AddedDuringUpdateStartsNextFrame",
                      [] {
                          auto* r = GameObject::Create("a")->AddComponent<Recorder>();
                          r->onUpdate = [](Recorder& self) {
                              if (!self.gameObject()->GetComponents<Recorder>().size()) return;
                              // Clearing the callback makes sure that only one b is created,
                              // although a is updated again in the second frame.
                              self.onUpdate = nullptr;
                              // b gets Awake and OnEnable at once, inside a's Update, but no Start
                              // or Update in this frame. In the next frame b.Start comes before
                              // a.Update because pending starts run ahead of the updates.
                              GameObject::Create("b")->AddComponent<Recorder>();
                          };
                          Loop::StepFrames(2);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "b.Start",
                       "a.Update", "b.Update"}},
        LifecycleCase{
            "DeferredDestroyRunsAtFrameEnd",
            [] {
                auto* g = GameObject::Create("a");
                g->AddComponent<Recorder>();
                // This only schedules the destroy. The object still gets its Start and Update in
                // the coming frame, and OnDisable and OnDestroy follow after them.
                Destroy(g);
                g_log.push_back("still here");
                Loop::Step(1 / 60.0);
            },
            {"a.Awake", "a.OnEnable", "still here", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectModel, HandlesGoMissingOnlyWhenTheDestroyHappens) {
    auto* g = GameObject::Create("a");
    auto* child = GameObject::Create("child", g->transform());
    Ref<GameObject> rg = g;
    Ref<GameObject> rc = child;
    Ref<Recorder> rr = child->AddComponent<Recorder>();
    // Only the parent is named, yet the child and the child's component go with it. The references
    // stay valid until the step below carries out the destroy.
    Destroy(g);
    EXPECT_TRUE(rg);
    Loop::Step(1 / 60.0);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rr);
    // Going through an empty reference throws before Start could be reached, where a raw pointer
    // would give no such signal.
    EXPECT_THROW(rr->Start(), MissingReference);

    auto* h = GameObject::Create("h");
    Ref<Recorder> rh = h->AddComponent<Recorder>();
    // Destroying one component takes effect at once and leaves its object alive.
    DestroyImmediate(rh.get());
    EXPECT_FALSE(rh);
    EXPECT_EQ(h->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(h));
}

TEST(ObjectModel, LookupsFollowHierarchyOrderAndActivity) {
    // root ─ a ─ a1 (inactive) ─ deep
    //      └ b
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* deep = GameObject::Create("deep", a1->transform());
    auto* b = GameObject::Create("b", root->transform());
    // This hides deep as well, although deep's own flag is never changed: activity is decided by
    // the whole chain of parents.
    a1->SetActive(false);
    for (auto* g : {root, a, a1, deep, b})
        g->AddComponent<Linker>();

    EXPECT_EQ(GameObject::Find("root/a"), a);
    // The global Find skips whatever is not active in the hierarchy, whether it is asked by path
    // or by bare name.
    EXPECT_EQ(GameObject::Find("root/a/a1"), nullptr);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), b);
    // Transform's Find takes a path that starts below the transform, so "root" is left out, and it
    // does reach inactive objects.
    EXPECT_EQ(root->transform()->Find("a/a1/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("a/nope"), nullptr);

    auto names = [](const std::vector<Linker*>& v) {
        std::vector<std::string> n;
        for (auto* l : v)
            n.push_back(l->name());
        return n;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Linker>()), (Lines{"root", "a", "b"}));
    // The order is depth first with each parent ahead of its children, so a1 and deep come before
    // b. Passing true includes the inactive ones.
    EXPECT_EQ(names(root->GetComponentsInChildren<Linker>(true)), (Lines{"root", "a", "a1", "deep", "b"}));
    // The search upwards begins with the object itself, so deep finds its own Linker and not the
    // one on a1.
    EXPECT_EQ(deep->GetComponentInParent<Linker>()->name(), "deep");
    EXPECT_EQ(names(FindObjectsOfType<Linker>()), (Lines{"root", "a", "b"}));
    // The whole world is searched, so a count of exactly five also needs no Linker to be left
    // alive from elsewhere.
    EXPECT_EQ(FindObjectsOfType<Linker>(true).size(), 5u);
    // Moves b ahead of a among root's children, and the lookup order must follow.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(names(root->GetComponentsInChildren<Linker>()), (Lines{"root", "b", "a"}));
}

TEST(ObjectModel, GetComponentAnswersFollowEveryAddAndDestroy) {
    // Each lookup is asked before and after the change, so a remembered answer that outlives its
    // change shows.
    auto* g = GameObject::Create("g");
    auto* first = g->AddComponent<Recorder>();
    EXPECT_EQ(g->GetComponent<Linker>(), nullptr);
    auto* linker = g->AddComponent<Linker>();
    EXPECT_EQ(g->GetComponent<Linker>(), linker) << "added after a miss";
    auto* second = g->AddComponent<Recorder>();
    EXPECT_EQ(g->GetComponent<Recorder>(), first);
    // The transform is a component too and comes before the added ones, so a query for the base
    // type returns it.
    EXPECT_EQ(g->GetComponent<Component>(), g->transform()) << "a base type finds the first match";
    DestroyImmediate(first);
    EXPECT_EQ(g->GetComponent<Recorder>(), second) << "the next one once the first is gone";
    Destroy(second);
    EXPECT_EQ(g->GetComponent<Recorder>(), second) << "a deferred destroy has not happened yet";
    Loop::Step(1 / 60.0);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);

    // While an object is destroyed, each component's OnDestroy still sees the ones not yet gone;
    // once it is over the object answers nothing.
    auto* h = GameObject::Create("h");
    h->AddComponent<Recorder>();
    h->AddComponent<Linker>();
    Linker* seen = nullptr;
    // The callback is called without a test for empty, so it must be set before the object is
    // destroyed.
    struct Watcher : Component {
        std::function<void()> onDestroy;
        void OnDestroy() override { onDestroy(); }
    };
    // Components are destroyed in the order they were added: recorder, linker, then watcher. A
    // watcher added ahead of the linker would still find it.
    h->AddComponent<Watcher>()->onDestroy = [&] { seen = h->GetComponent<Linker>(); };
    EXPECT_NE(h->GetComponent<Linker>(), nullptr);
    DestroyImmediate(h);
    EXPECT_EQ(seen, nullptr) << "the linker came before the watcher, so it was gone by then";
    EXPECT_EQ(h->GetComponent<Linker>(), nullptr);
    EXPECT_EQ(h->GetComponent<Recorder>(), nullptr);
    Loop::Step(1 / 60.0);
}

namespace {
// The override is private to show that neither the phase mask nor the virtual call from the loop
// depends on access.
struct OwnLateUpdate : Linker {
    int late = 0;

private:
    void LateUpdate() override { ++late; }
};
struct FromRecorder : Recorder {};
// Deliberately has no registration, because the test needs a type the registry does not know.
// Registering it would remove that case.
struct UnregisteredFixed : Linker {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
} // namespace
KM_REGISTER_COMPONENT_BASE(OwnLateUpdate, Linker);

TEST(ObjectModel, FramePassesSkipOnlyTypesWithoutTheirOwnCallback) {
    EXPECT_EQ(FramePhasesOf<Linker>(), 0);
    EXPECT_EQ(FramePhasesOf<Recorder>(), kUpdatePhase);
    EXPECT_EQ(FramePhasesOf<FromRecorder>(), kUpdatePhase) << "an override in a base counts";
    EXPECT_EQ(FramePhasesOf<OwnLateUpdate>(), kLateUpdatePhase) << "a private override still counts";

    // A registered type is called in the passes it has; one the registry does not know in every pass.
    auto* g = GameObject::Create("g");
    auto* late = g->AddComponent<OwnLateUpdate>();
    auto* fixed = g->AddComponent<UnregisteredFixed>();
    // A tenth of a second is 6 frames of 1/60 s and 5 fixed steps of 0.02 s, which gives the two
    // counts below.
    Loop::StepSeconds(0.1);
    EXPECT_EQ(late->late, 6);
    EXPECT_EQ(fixed->fixed, 5);
}

TEST(ObjectModel, InstantiateRemapsReferencesIntoTheClone) {
    auto* tmpl = GameObject::Create("tmpl");
    auto* part = GameObject::Create("part", tmpl->transform());
    auto* other = GameObject::Create("other");
    part->transform()->SetLocalPosition({2, 3, 0});
    auto* rec = part->AddComponent<Recorder>();
    auto* l = tmpl->AddComponent<Linker>();
    l->target = part;
    l->recorder = rec;
    l->outside = other;
    // One entry lies inside the copied tree and one outside, so a single list must be partly
    // remapped and partly kept.
    l->list = {part->transform(), other->transform()};
    l->hits = 7;

    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    // The copy keeps its local positions under the new parent. With the holder at x = 10 and the
    // part at local (2, 3, 0), the copied part ends up at (12, 3, 0).
    GameObject* copy = Instantiate(tmpl, holder->transform());
    auto* cl = copy->GetComponent<Linker>();
    GameObject* copyPart = copy->transform()->Find("part")->gameObject();
    ASSERT_NE(copyPart, part);
    EXPECT_EQ(cl->target.get(), copyPart);
    EXPECT_EQ(cl->recorder.get(), copyPart->GetComponent<Recorder>());
    // A reference to something outside the template has no counterpart in the copy, so it keeps
    // pointing at the same object.
    EXPECT_EQ(cl->outside.get(), other);
    EXPECT_EQ(cl->list[0].get(), copyPart->transform());
    EXPECT_EQ(cl->list[1].get(), other->transform());
    EXPECT_EQ(cl->hits, 7);
    EXPECT_EQ(copyPart->transform()->position(), (Vec3{12, 3, 0}));
    EXPECT_EQ(l->target.get(), part); // the original is untouched
}

TEST(ObjectModel, UnknownTypeAndMethodNamesAreLoggedAndDoNothing) {
    kmtest::LogCapture log;
    auto* g = GameObject::Create("g");
    EXPECT_EQ(g->AddComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Has("registry", "NoSuchThing"));
    auto* l = dynamic_cast<Linker*>(g->AddComponent("Linker"));
    ASSERT_NE(l, nullptr);

    g->SendMessage("Hit");
    g->SendMessage("HitBy", std::any(4));
    g->SendMessage("HitBy", std::any(std::string("x"))); // wrong value type: logged, not called
    g->SendMessage("Missing");
    // Hit adds 1 and HitBy adds 4. The string payload and the unknown name add nothing.
    EXPECT_EQ(l->hits, 5);
    EXPECT_TRUE(log.Has("engine", "Missing"));
    EXPECT_TRUE(log.Has("registry", "another type"));

    l->Invoke("Hit", 0.5f);
    l->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.Has("engine", "Nope"));
    // At 0.4 s the call due at 0.5 s is still pending. The next step of 0.2 s passes that time and
    // raises the count to 6.
    Loop::StepSeconds(0.4);
    EXPECT_EQ(l->hits, 5);
    EXPECT_TRUE(l->IsInvoking("Hit"));
    Loop::StepSeconds(0.2);
    EXPECT_EQ(l->hits, 6);
    l->InvokeRepeating("Hit", 0, 0.1f);
    // With no initial delay and a period of 0.1 s, calls fall at about 0, 0.1, 0.2 and 0.3 s, so
    // the count goes from 6 to 10. After CancelInvoke it must stay there.
    Loop::StepSeconds(0.35);
    l->CancelInvoke("Hit");
    Loop::StepSeconds(0.5);
    EXPECT_EQ(l->hits, 10);
}

TEST(ObjectModel, ExceptionsInCallbacksAreLoggedAndTheLoopGoesOn) {
    kmtest::LogCapture log;
    auto* r = GameObject::Create("bad")->AddComponent<Recorder>();
    int updates = 0;
    r->onUpdate = [&](Recorder&) {
        ++updates;
        throw std::runtime_error("boom");
    };
    Loop::StepFrames(3);
    // Three updates in three frames mean that a component which throws is not switched off; it is
    // called again in the next frame.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(log.Has("engine", "Recorder.Update on \"bad\" threw: boom"));
}

TEST(Scenes, SingleLoadReplacesTheSceneAndKeepsMarkedObjects) {
    // The loader builds the scene's objects and returns true for success.
    SceneManager::RegisterScene("Menu", [](Scene&, std::string&) {
        GameObject::Create("menuRoot")->AddComponent<Recorder>();
        return true;
    });
    auto* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    auto* lost = GameObject::Create("lost");
    Ref<GameObject> rLost = lost;
    g_log.clear();
    auto op = SceneManager::LoadSceneAsync("Menu");
    // Loading is spread over frames: nothing is finished on return, the first step only makes
    // progress, and the second completes the switch.
    EXPECT_FALSE(op->isDone());
    Loop::Step(1 / 60.0);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.f);
    Loop::Step(1 / 60.0);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FALSE(rLost);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(kept->keptAcrossScenes());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_NE(GameObject::Find("menuRoot"), nullptr);

    kmtest::LogCapture log;
    auto bad = SceneManager::LoadSceneAsync("Nowhere");
    Loop::StepFrames(2);
    // isDone also becomes true for a failed load, so a caller has to check failed() before relying
    // on the new scene.
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    EXPECT_TRUE(log.Has("scene", "Nowhere"));
    EXPECT_NE(GameObject::Find("menuRoot"), nullptr); // a missing scene unloads nothing
}
