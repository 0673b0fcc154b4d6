// Lifecycle, ownership, frame phases and routines of everything in scenes.
#include "engine/core/World.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

// Owns everything in scenes and drives its life: waking, enabling, starting, updating, stopping,
// destroying. objects_ owns each GameObject, which owns its components; active_ holds raw pointers
// to enabled components that receive updates, with activePhases_ kept in step beside it. Callbacks
// may enable, disable or destroy things in the middle of a pass, so passes fix their length up
// front, disabling leaves a null hole in active_, and destroyed memory is parked until
// FreeGraveyard. RunDestroys ends by compacting active_, which moves entries, so it must not be
// called from inside a pass over that list.
World& World::Get() {
    static World w;
    return w;
}

World::World() {
    kept = std::make_unique<Scene>("DontDestroyOnLoad");
    // Other scenes take handles from nextSceneHandle, which starts at 1 and counts up, so -1 stays
    // apart from them.
    kept->handle_ = -1;
}

void World::ReportException(const Component* c, const char* what, const char* message) {
    std::string origin = c ? c->TypeName() + "." + what : std::string(what);
    if (c && c->gameObject()) origin += " on \"" + c->gameObject()->name() + "\"";
    LogError("engine", Str(origin, " threw: ", message));
}

// --- lifecycle ---------------------------------------------------------------------------------

void World::ActivateComponent(Component* c) {
    GameObject* g = c->gameObject_;
    // Awake is held back while the object is inactive in the hierarchy; Activate comes back here
    // once it is active.
    if (c->destroyed_ || !g->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that toggles its own object and re-enters here does not
        // run twice.
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the component, or already enabled it
    // through re-entry, so each condition is tested again.
    if (!c->destroyed_ && c->enabled_ && g->activeInHierarchy() && !c->inActiveList_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    // Set before OnEnable runs, so a callback that disables its own component gets past the early
    // return in DisableComponent.
    c->inActiveList_ = true;
    if (c->receivesUpdates_) {
        if (c->framePhases_ == Component::kPhasesUnknown)
            c->framePhases_ = ComponentRegistry::Instance().FramePhases(*c);
        // The index is the slot about to be filled. Both pushes must stay together, since the
        // passes read the two lists with one index.
        c->activeIndex_ = int(active_.size());
        active_.push_back(c);
        activePhases_.push_back(c->framePhases_);
        // A component disabled before its Start and enabled again can be queued twice;
        // RunPendingStarts drops the second entry through started_.
        if (!c->started_) pendingStart_.emplace_back(c);
    }
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->inActiveList_) return;
    c->inActiveList_ = false;
    // Leaves the list before OnDisable, so a callback that enables the component again gets a
    // fresh slot.
    RemoveFromActive(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::RemoveFromActive(Component* c) {
    // A negative index means the component is not listed, which makes a second removal harmless to
    // the hole count.
    if (c->activeIndex_ >= 0) {
        // Nulling the slot instead of erasing it keeps the other activeIndex_ values right and
        // lets a running pass continue.
        active_[size_t(c->activeIndex_)] = nullptr;
        c->activeIndex_ = -1;
        ++activeHoles_;
    }
}

void World::Activate(GameObject* g) {
    // Walks by index and rereads the size because Awake or OnEnable may add components. Components
    // are woken before children.
    for (size_t i = 0; i < g->components_.size(); ++i) {
        if (!g->activeInHierarchy() || g->destroyed_) return;
        if (Component* c = g->components_[i].get()) ActivateComponent(c);
    }
    // A copy, because callbacks may reparent children while the loop runs; the parent test below
    // skips those that have moved away.
    auto children = g->transform_->children_;
    for (Transform* t : children) {
        if (!g->activeInHierarchy() || g->destroyed_) return;
        GameObject* child = t->gameObject_;
        if (child->activeSelf_ && !child->destroyed_ && child->transform_->parent_ == g->transform_)
            Activate(child);
    }
}

void World::Deactivate(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (!c) continue;
        // Done for disabled components too: their routines keep running until the object goes
        // inactive.
        StopRoutines(c);
        DisableComponent(c);
    }
    auto children = g->transform_->children_;
    for (Transform* t : children) {
        GameObject* child = t->gameObject_;
        // A child that is inactive by its own flag was already shut down, so its subtree is
        // skipped.
        if (child->activeSelf_ && child->transform_->parent_ == g->transform_) Deactivate(child);
    }
}

void World::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* g = c->gameObject_;
    if (c == g->transform_) {
        LogError("engine",
                 Str("cannot destroy the Transform of \"", g->name(), "\"; destroy the object instead"));
        return;
    }
    StopRoutines(c);
    DisableComponent(c);
    // Set before OnDestroy, so a nested destroy of the same component returns at the top.
    c->destroyed_ = true;
    g->ForgetLookups();
    // OnDestroy is paired with Awake: a component that never woke gets neither.
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->MarkDestroyed();
    for (auto& slot : g->components_)
        if (slot.get() == c) {
            // Moving the owner out leaves a null slot, so index loops over components_ higher up
            // the stack stay valid; Compact removes the slot later.
            deadComponents_.push_back(std::move(slot));
            dirtyComponentLists_.push_back(g);
            break;
        }
}

void World::DestroyNow(GameObject* g) {
    if (!g || g->destroyed_ || !g->IsAlive()) return;
    // The subtree is listed before any callback runs, so the later steps all work on the same set
    // of objects.
    std::vector<GameObject*> subtree;
    g->Walk(true, [&](const GameObject* o) {
        subtree.push_back(const_cast<GameObject*>(o));
        return true;
    });
    // Every OnDisable in the active part of the subtree runs before the first OnDestroy.
    if (g->activeInHierarchy()) Deactivate(g);
    // All objects are flagged before the first OnDestroy, so a callback that destroys another
    // member of the subtree returns early.
    for (GameObject* o : subtree)
        o->destroyed_ = true;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c && !c->destroyed_) {
                StopRoutines(c.get());
                c->destroyed_ = true;
                o->ForgetLookups();
                if (c->awoken_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            }
    // Only the top object is detached; the links inside the dead subtree stay as they are.
    Unlink(g);
    for (GameObject* o : subtree) {
        for (auto& c : o->components_)
            if (c) {
                // Usually a no-op after Deactivate; it catches a component that is still listed,
                // so active_ keeps no pointer into the graveyard.
                RemoveFromActive(c.get());
                c->MarkDestroyed();
            }
        o->MarkDestroyed();
        auto it = objects_.find(o);
        if (it != objects_.end()) {
            // Parked, not freed, because callers further up the stack may still be using the
            // object.
            deadObjects_.push_back(std::move(it->second));
            objects_.erase(it);
        }
    }
}

void World::QueueDestroy(Object* o, double at) {
    if (auto* g = dynamic_cast<GameObject*>(o)) g->destroyQueued_ = true;
    // Held through a Ref, so a target destroyed before its time comes is noticed by RunDestroys.
    destroyQueue_.push_back({Ref<Object>(o), at});
}

// --- ownership and scenes ----------------------------------------------------------------------

Scene* World::ActiveSceneOrDefault() {
    if (!activeScene) {
        scenes.push_back(std::make_unique<Scene>("Untitled"));
        scenes.back()->handle_ = nextSceneHandle++;
        activeScene = scenes.back().get();
    }
    return activeScene;
}

GameObject* World::NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                             Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = owned.get();
    g->name_ = std::move(name);
    t->gameObject_ = g;
    g->transform_ = t.get();
    // The Transform becomes the first component. Its raw pointer was taken above, before this move
    // empties t.
    g->components_.push_back(std::move(t));
    objects_.emplace(g, std::move(owned));
    // A parent's scene wins over the one passed in. No callback runs here, so waking the object is
    // left to the caller.
    Link(g, parent, parent ? parent->gameObject_->scene_ : (scene ? scene : ActiveSceneOrDefault()));
    return g;
}

void World::Link(GameObject* g, Transform* parent, Scene* scene) {
    // Adds the object at the end of its new siblings without removing it from an old place, so a
    // linked object must go through Unlink first.
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        SetSceneRecursive(g, parent->gameObject_->scene_);
    } else {
        g->transform_->parent_ = nullptr;
        scene->roots_.push_back(g);
        SetSceneRecursive(g, scene);
    }
}

void World::Unlink(GameObject* g) {
    Transform* t = g->transform_;
    if (t->parent_) {
        auto& ch = t->parent_->children_;
        // Erasing this way keeps the order of the remaining siblings, which is also their draw
        // order in UI.
        ch.erase(std::remove(ch.begin(), ch.end(), t), ch.end());
        t->parent_ = nullptr;
    } else if (g->scene_) {
        auto& r = g->scene_->roots_;
        r.erase(std::remove(r.begin(), r.end(), g), r.end());
    }
}

void World::SetSceneRecursive(GameObject* g, Scene* s) {
    g->scene_ = s;
    for (Transform* c : g->transform_->children_)
        SetSceneRecursive(c->gameObject_, s);
}

void World::DestroySceneObjects(Scene* s) {
    // A copy, because each DestroyNow takes its object out of roots_.
    auto roots = s->roots_;
    for (GameObject* g : roots)
        DestroyNow(g);
}

GameObject* World::Clone(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        LogError("engine", "Instantiate of a missing object");
        return nullptr;
    }
    detail::CloneContext ctx;
    // The outer context is saved and put back after the copying, so nested clones do not lose it.
    detail::CloneContext* previous = detail::ActiveCloneContext();
    detail::ActiveCloneContext() = &ctx;
    auto& reg = ComponentRegistry::Instance();
    std::vector<GameObject*> made;
    // Copies one subtree, detached; nothing is woken until the whole copy exists.
    std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src,
                                                                         Transform* into) {
        std::unique_ptr<Component> tc = reg.Clone(*src->transform_);
        std::unique_ptr<Transform> t(dynamic_cast<Transform*>(tc.release()));
        if (!t) t = std::make_unique<Transform>(*src->transform_);
        auto owned = std::unique_ptr<GameObject>(new GameObject());
        GameObject* g = owned.get();
        g->name_ = src->name_;
        g->tag_ = src->tag_;
        g->layer_ = src->layer_;
        g->activeSelf_ = src->activeSelf_;
        t->gameObject_ = g;
        g->transform_ = t.get();
        // Records which copy stands for which original; the remap step uses this to point
        // references within the subtree at the copies.
        ctx.map[src] = g;
        ctx.map[src->transform_] = t.get();
        g->components_.push_back(std::move(t));
        objects_.emplace(g, std::move(owned));
        made.push_back(g);
        if (into) {
            g->transform_->parent_ = into;
            into->children_.push_back(g->transform_);
        }
        for (auto& c : src->components_) {
            // The Transform was copied above as the first component and must not be added twice.
            if (!c || c->destroyed_ || c.get() == src->transform_) continue;
            std::unique_ptr<Component> cc = reg.Clone(*c);
            if (!cc) {
                LogError("engine", Str("Instantiate: component ", c->TypeName(), " of \"", src->name_,
                                       "\" cannot be copied; left out"));
                continue;
            }
            cc->gameObject_ = g;
            ctx.map[c.get()] = cc.get();
            g->components_.push_back(std::move(cc));
        }
        for (Transform* ch : src->transform_->children_)
            copy(ch->gameObject_, g->transform_);
        return g;
    };
    GameObject* root = copy(original, nullptr);
    detail::ActiveCloneContext() = previous;
    // Waits for the full map, since a reference may point to an object that is copied later than
    // its holder.
    for (auto& r : ctx.refs)
        r.remap(r.ref, ctx.map);
    // The copy joins its parent only now. Cloning an object under one of its own children would
    // otherwise add to the tree being walked.
    Link(root, parent, parent ? parent->gameObject_->scene_ : ActiveSceneOrDefault());
    // Last, so that Awake sees the whole copy with its references and parent in place.
    if (root->activeInHierarchy()) Activate(root);
    return root;
}

// --- frame phases --------------------------------------------------------------------------------

void World::RunPendingStarts() {
    // A Start may enable further components, and the next round starts those in the same call.
    // After 64 rounds the rest wait for the next call, so a chain that never ends cannot hang the
    // frame.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            // A component skipped while disabled is not lost: EnableComponent queues it again as
            // long as it has not started.
            if (!c || c->started_ || !c->inActiveList_) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunUpdate() {
    // Components enabled during the pass land beyond n and wait for a later pass.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // A hole keeps its old phase bits, so the null test below is still needed.
        if (!(activePhases_[i] & kUpdatePhase)) continue;
        Component* c = active_[i];
        if (c && c->started_) Guard(c, "Update", [&] { c->Update(); });
    }
}

void World::RunFixedUpdate() {
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(activePhases_[i] & kFixedUpdatePhase)) continue;
        Component* c = active_[i];
        // A component whose Start has not run is skipped, even if a fixed step comes first.
        if (c && c->started_) Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void World::RunLateUpdate() {
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(activePhases_[i] & kLateUpdatePhase)) continue;
        Component* c = active_[i];
        // A component enabled by an earlier pass can lie within n here, but it is skipped until
        // RunPendingStarts has reached it.
        if (c && c->started_) Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::RunInvokes() {
    double now = Time::time();
    size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        // The life record is tested before the raw owner pointer is used. The small tolerance
        // keeps rounding in summed times from delaying a call by a frame.
        if (invokes[i].canceled || !invokes[i].life->object || invokes[i].at > now + 1e-9) continue;
        // A copy, because the called method may add invokes and make the vector reallocate.
        InvokeEntry e = invokes[i];
        // The next time counts from the due time, not from now, so repeats do not drift: due at
        // 1.0 with rate 0.5 and run at 1.2, the next is 1.5. An entry fires at most once per call.
        if (e.rate > 0)
            invokes[i].at += e.rate;
        else
            invokes[i].canceled = true;
        Guard(e.owner, e.method.c_str(), [&] { ComponentRegistry::Instance().Call(*e.owner, e.method); });
    }
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.canceled || !e.life->object; });
}

void World::RunDestroys() {
    double now = Time::time();
    // An OnDestroy may queue more destroys, which the next round handles; the cap of 16 bounds
    // such chains.
    for (int guard = 0; guard < 16 && !destroyQueue_.empty(); ++guard) {
        std::vector<DestroyEntry> due;
        std::vector<DestroyEntry> later;
        for (auto& e : destroyQueue_)
            (e.at <= now + 1e-9 ? due : later).push_back(std::move(e));
        // Put back before any callback runs, so destroys queued by callbacks are added to the live
        // queue.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& e : due) {
            Object* o = e.target.get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
    Compact();
}

void World::Compact() {
    for (GameObject* g : dirtyComponentLists_) {
        // The object may be dead, and can be read here because it is still in the graveyard.
        // Compact must therefore run before FreeGraveyard.
        if (!g->IsAlive()) continue;
        std::erase_if(g->components_, [](const std::unique_ptr<Component>& c) { return !c; });
    }
    dirtyComponentLists_.clear();
    // Compacts when holes exceed 64 and fill more than half the list: 70 holes in 100 entries do,
    // 70 in 200 do not. Enable order is kept.
    if (activeHoles_ > 64 && activeHoles_ * 2 > active_.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < active_.size(); ++i)
            if (Component* c = active_[i]) {
                c->activeIndex_ = int(kept);
                active_[kept] = c;
                activePhases_[kept] = activePhases_[i];
                ++kept;
            }
        active_.resize(kept);
        activePhases_.resize(kept);
        activeHoles_ = 0;
    }
}

void World::FreeGraveyard() {
    // Components first: their destructors may still look at their (dead) object.
    deadComponents_.clear();
    deadObjects_.clear();
}

// --- routines -----------------------------------------------------------------------------------

std::shared_ptr<RoutineState> World::StartRoutine(Component* owner, Routine r) {
    if (!r) return nullptr;
    if (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy() || owner->destroyed_) {
        LogError("engine", Str("StartCoroutine on ", owner->TypeName(), " whose object is inactive"));
        return nullptr;
    }
    auto s = std::make_shared<RoutineState>();
    // The handle now belongs to the state, so the coroutine frame has to be destroyed through
    // root.
    auto h = r.release();
    h.promise().state = s.get();
    s->root = h;
    s->current = h;
    s->owner = owner;
    s->ownerLife = owner->Life();
    s->origin = owner->TypeName() + " routine";
    // Listed before the first step, so StopRoutines called from the routine's own body finds it.
    routines_.push_back(s);
    // The body runs to its first wait right away, inside this call.
    StepRoutine(*s);
    return s;
}

void World::StepRoutine(RoutineState& s) {
    // The running flag stops a routine from being resumed from within itself.
    if (s.finished || s.stopped || s.running) return;
    s.running = true;
    s.wait = RoutineWait{};
    // Set before resuming, so the body can replace the wait. A next-frame wait made in frame 10 is
    // ready from frame 11.
    s.wait.frame = Time::frameCount() + 1;
    try {
        s.current.resume();
    } catch (const std::exception& e) {
        LogError("engine", Str(s.origin, " threw: ", e.what()));
        s.finished = true;
    }
    s.running = false;
    // An exception inside the routine body lands in its promise; report it and end the routine.
    if (s.finished && s.root) {
        auto h = Routine::Handle::from_address(s.root.address());
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                LogError("engine", Str(s.origin, " threw: ", e.what()));
            } catch (...) {
                LogError("engine", Str(s.origin, " threw"));
            }
        }
    }
    // A stop requested while the body was running takes effect here, once it has suspended.
    if ((s.finished || s.stopped) && s.root) {
        s.root.destroy();
        s.root = {};
    }
}

void World::StopRoutine(RoutineState& s) {
    s.stopped = true;
    // A running coroutine frame cannot be destroyed from inside itself; StepRoutine does it after
    // the resume returns.
    if (!s.running && s.root) {
        s.root.destroy();
        s.root = {};
    }
}

void World::StopRoutines(Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->stopped && !s->finished) StopRoutine(*s);
}

void World::RunRoutines(RoutineWait::Kind phase) {
    size_t n = routines_.size();
    double now = Time::time();
    double real = Time::realtimeSinceStartup();
    int64_t frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        // The shared copy keeps the state alive and stays valid when a step starts new routines
        // and routines_ reallocates.
        auto s = routines_[i];
        if (s->finished || s->stopped) continue;
        // With the owner gone its raw pointer must not be used, so the routine ends before its
        // wait is looked at.
        if (!s->ownerLife->object) {
            StopRoutine(*s);
            continue;
        }
        const RoutineWait& w = s->wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::NextFrame:
            ready = phase == RoutineWait::NextFrame && frame >= w.frame;
            break;
        case RoutineWait::ScaledSeconds:
            // Timed waits are tested in the NextFrame phase alone, so the other phases do not
            // resume them.
            ready = phase == RoutineWait::NextFrame && now + 1e-9 >= w.deadline;
            break;
        case RoutineWait::RealSeconds:
            ready = phase == RoutineWait::NextFrame && real + 1e-9 >= w.deadline;
            break;
        case RoutineWait::EndOfFrame:
            ready = phase == RoutineWait::EndOfFrame;
            break;
        case RoutineWait::FixedUpdate:
            ready = phase == RoutineWait::FixedUpdate;
            break;
        case RoutineWait::Until: {
            if (phase != RoutineWait::NextFrame) break;
            bool ok = false;
            // A condition that throws leaves ok false: the error is logged and the routine goes on
            // waiting.
            Guard(s->owner, "routine condition", [&] { ok = w.until(); });
            ready = ok;
            break;
        }
        }
        if (ready) StepRoutine(*s);
    }
    // Stopped entries are erased after the loop, which keeps its indices valid.
    std::erase_if(routines_,
                  [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped; });
}

void World::Clear() {
    // Coroutine frames go first, while the objects their locals may refer to still exist.
    for (auto& s : routines_)
        if (s->root && !s->running) {
            s->root.destroy();
            s->root = {};
        }
    routines_.clear();
    invokes.clear();
    destroyQueue_.clear();
    pendingStart_.clear();
    active_.clear();
    activePhases_.clear();
    activeHoles_ = 0;
    dirtyComponentLists_.clear();
    // Everything is marked dead before anything is freed.
    for (auto& [g, owned] : objects_) {
        for (auto& c : g->components_)
            if (c) c->MarkDestroyed();
        g->MarkDestroyed();
    }
    // Free components before objects so no destructor reaches a freed object.
    for (auto& [g, owned] : objects_) {
        g->ForgetLookups();
        g->components_.clear();
    }
    objects_.clear();
    FreeGraveyard();
    scenes.clear();
    // nextSceneHandle is not reset, so handles given out before the clear are not used again.
    kept = std::make_unique<Scene>("DontDestroyOnLoad");
    kept->handle_ = -1;
    activeScene = nullptr;
}

namespace {
// The initializer registers the reset during static initialization; the World itself is made on
// first use.
const bool g_reset = RegisterReset([] { World::Get().Clear(); });
}

} // namespace engine
