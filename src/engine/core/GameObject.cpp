// GameObject and Component operations on top of the World's bookkeeping.
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cxxabi.h>

namespace engine {

// --- GameObject --------------------------------------------------------------------------------

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    World& w = World::Get();
    GameObject* g = w.NewObject(std::move(name), parent, std::move(transform), nullptr);
    // Under an inactive ancestor the object is linked but not activated; that waits until the
    // whole chain above it is active.
    if (g->activeInHierarchy()) w.Activate(g);
    return g;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // Climbs from this object to its root, so the cost grows with depth and one inactive ancestor
    // is enough to answer false.
    for (const Transform* t = transform_; t; t = t->parent_)
        if (!t->gameObject_->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    // The effective state is compared before and after the flag changes. Under an inactive parent
    // both are false, so only the flag is stored and no callbacks run; it takes effect once the
    // parent is activated.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        World::Get().Activate(this);
    else
        World::Get().Deactivate(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the remembered lookups are dropped before activation, because Awake may
    // ask for its object or siblings. A remembered nullptr for this type would otherwise hide the
    // new component.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ForgetLookups();
    if (activeInHierarchy()) World::Get().ActivateComponent(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Instance().Create(typeName);
    if (!c) return nullptr;
    return Attach(std::move(c));
}

void GameObject::SendMessage(std::string_view method, const std::any& value) const {
    auto& reg = ComponentRegistry::Instance();
    bool any = false;
    // A separate list of pointers, so a called method that adds components does not disturb this
    // loop; components added meanwhile do not get the message.
    auto comps = GetComponents<Component>();
    for (Component* c : comps) {
        if (!reg.FindMethod(*c, method)) continue;
        // Set before the call, so a receiver whose method fails still counts as found.
        any = true;
        World::Guard(c, "SendMessage", [&] { reg.Call(*c, method, value); });
    }
    if (!any) LogError("engine", Str("SendMessage \"", method, "\" has no receiver on \"", name_, "\""));
}

GameObject* GameObject::parentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

bool GameObject::keptAcrossScenes() const {
    return scene_ == World::Get().kept.get();
}

namespace {
// Loaded scenes in their order, then the kept set, so on equal names Find prefers an object of a
// loaded scene.
std::vector<Scene*> SearchOrder() {
    std::vector<Scene*> out;
    for (auto& s : World::Get().scenes)
        out.push_back(s.get());
    out.push_back(World::Get().kept.get());
    return out;
}

} // namespace

GameObject* GameObject::Find(std::string_view path) {
    // A plain name matches at any depth, while a path must start at a root.
    if (path.find('/') == std::string_view::npos) {
        for (GameObject* g : AllGameObjects(false))
            if (g->name_ == path) return g;
        return nullptr;
    }
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    for (Scene* s : SearchOrder())
        for (GameObject* root : s->roots()) {
            // Checking activeSelf_ at each step is enough, since the walk starts at a root and so
            // covers every ancestor of the result.
            if (root->name_ != parts[0] || !root->activeSelf_) continue;
            GameObject* g = root;
            // For "A/B/C" this looks for B under root A, then C under that B. Only the first
            // active match at each level is followed: if that B has no C, a second B beside it is
            // not tried and the search moves on to the next root.
            for (size_t i = 1; g && i < parts.size(); ++i) {
                GameObject* next = nullptr;
                for (Transform* t : g->transform_->children())
                    if (t->gameObject_->name_ == parts[i] && t->gameObject_->activeSelf_) {
                        next = t->gameObject_;
                        break;
                    }
                g = next;
            }
            if (g) return g;
        }
    return nullptr;
}

std::vector<GameObject*> AllGameObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (Scene* s : SearchOrder())
        for (GameObject* root : s->roots())
            root->Walk(includeInactive, [&](const GameObject* g) {
                // Walk hands out const pointers, though callers of this list may change the
                // objects.
                out.push_back(const_cast<GameObject*>(g));
                return true;
            });
    return out;
}

// --- free functions -----------------------------------------------------------------------------

void Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    // A negative delay counts as zero, so the due time is never earlier than now.
    World::Get().QueueDestroy(object, Time::time() + std::max(0.f, delaySeconds));
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    // The two kinds need different teardown overloads; an Object that is neither is left alone.
    if (auto* g = dynamic_cast<GameObject*>(object))
        World::Get().DestroyNow(g);
    else if (auto* c = dynamic_cast<Component*>(object))
        World::Get().DestroyNow(c);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Whole trees are moved, so a child given here takes its root and all its siblings along.
    while (object->parentObject())
        object = object->parentObject();
    World& w = World::Get();
    if (object->scene() == w.kept.get()) return;
    // The object leaves its old scene before it joins the kept one, as a root with no parent.
    w.Unlink(object);
    w.Link(object, nullptr, w.kept.get());
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return World::Get().Clone(original, parent);
}

// --- Component ----------------------------------------------------------------------------------

Component::Component(const Component& o)
    : Object(o), receivesUpdates_(o.receivesUpdates_), enabled_(o.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The function returns a reference, so a component without an object needs an empty string
    // that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored even when the object is inactive or missing. The callbacks are then skipped here, and
    // the flag is what remains for a later activation to go by.
    enabled_ = on;
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on)
        World::Get().ActivateComponent(this);
    else
        World::Get().DisableComponent(this);
}

std::string Component::TypeName() const {
    // typeid(*this) gives the derived type, so the registered name is found even through a
    // Component pointer. Unregistered types fall back to the demangled C++ name, or the raw one if
    // demangling fails.
    if (const ComponentType* t = ComponentRegistry::Instance().Find(std::type_index(typeid(*this))))
        return t->name;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && d) ? d : typeid(*this).name();
    // __cxa_demangle allocates its result with malloc, so it must be released with free; freeing
    // nullptr after a failure does nothing.
    std::free(d);
    return n;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return RoutineHandle{World::Get().StartRoutine(this, std::move(routine))};
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // The handle does not keep the routine's state alive, so stopping one whose state is already
    // gone does nothing.
    if (auto s = handle.state.lock()) World::Get().StopRoutine(*s);
}

void Component::StopAllCoroutines() {
    World::Get().StopRoutines(this);
}

void Component::Invoke(std::string_view method, float seconds) {
    // Shares the name check and the queueing, with a repeat rate of 0.
    InvokeRepeating(method, seconds, 0);
}

void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    // Checked when queued, so a misspelled name is logged at the call rather than when it falls
    // due.
    if (!ComponentRegistry::Instance().FindMethod(*this, method)) {
        LogError("engine", Str("Invoke: ", TypeName(), " has no method \"", method, "\""));
        return;
    }
    // At time 10, a wait of 2 and a rate of 0.5 queue an entry first due at 12. Life() is stored
    // beside the raw pointer so that an entry can tell when its owner is gone.
    World::Get().invokes.push_back(
        {this, Life(), std::string(method), Time::time() + std::max(0.f, seconds), double(repeatRate)});
}

void Component::CancelInvoke() {
    // Entries are marked, not erased, so canceling from inside an invoked method does not shift
    // the list.
    for (auto& e : World::Get().invokes)
        if (e.owner == this) e.canceled = true;
}

void Component::CancelInvoke(std::string_view method) {
    for (auto& e : World::Get().invokes)
        if (e.owner == this && e.method == method) e.canceled = true;
}

bool Component::IsInvoking(std::string_view method) const {
    // The life check matters because a destroyed component's address can be reused, and its old
    // entries would then seem to belong to this one.
    for (auto& e : World::Get().invokes)
        if (e.owner == this && e.method == method && !e.canceled && e.life->object) return true;
    return false;
}

void Component::SendMessage(std::string_view method, const std::any& value) const {
    if (gameObject_) gameObject_->SendMessage(method, value);
}

} // namespace engine
