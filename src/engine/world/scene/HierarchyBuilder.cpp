// Building objects from hierarchy files: inactive first, fields after, waking last.
#include "engine/world/scene/HierarchyBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/RefJson.h"
#include "engine/core/World.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace engine {
namespace {

// Turns JSON object trees into live objects, gathering problems in errors_ so that one run can
// report many. Building a node makes its object, components and children, but only queues the
// component fields in pending_. ApplyFields reads that queue and has to come after the building,
// so that a reference can name an object made later. Activate then gives the roots their active
// flags, or Abort destroys them. A prefab is built by a builder of its own, fields included,
// before the surrounding file's changes are queued on top.
std::string Join(const std::string& where, const std::string& part) {
    if (where.empty()) return part;
    // An index joins without a dot: "children" and "[2]" give "children[2]", and that with "name"
    // gives "children[2].name".
    if (!part.empty() && part.front() == '[') return where + part;
    return where + "." + part;
}

// Looks at direct children only. When several share the name, the first in child order is
// returned; null means none matched.
GameObject* ChildNamed(const GameObject* g, std::string_view name) {
    for (Transform* t : g->transform()->children())
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

/// Reference paths inside one file: below the holder, "..", ".", or "/Root/..." from the file's roots.
class FileRefResolver : public RefResolver {
public:
    // Both arguments are borrowed. The root list is the builder's own, so the resolver must not
    // outlive the builder.
    FileRefResolver(GameObject* context, const std::vector<HierarchyBuilder::Root>& roots)
        : context_(context), roots_(roots) {}

    // Walks one part at a time from the context, or from a root for a path with a leading slash.
    // With the context at Root/Key, "../Door" climbs to Root and then finds its child Door. Any
    // part that cannot be followed throws instead of returning null.
    GameObject* Resolve(std::string_view path) override {
        GameObject* at = context_;
        auto parts = SplitPath(path);
        size_t i = 0;
        if (!path.empty() && path.front() == '/') {
            at = nullptr;
            if (!parts.empty())
                for (const auto& r : roots_)
                    if (r.object->name() == parts[0]) {
                        at = r.object;
                        break;
                    }
            if (!at) throw std::runtime_error(Str("no object at \"", path, "\" in this file"));
            // The first part has already been used to pick the root, so "/Root/Door" goes on from
            // "Door".
            i = 1;
        }
        for (; i < parts.size(); ++i) {
            if (parts[i] == ".") continue;
            if (parts[i] == "..") {
                // The root test is needed besides the parent test: a root can be built under a
                // parent from outside the file, and climbing to it would leave the file.
                if (IsRoot(at) || !at->parentObject())
                    throw std::runtime_error(Str("reference \"", path, "\" leaves the file"));
                at = at->parentObject();
                continue;
            }
            GameObject* next = ChildNamed(at, parts[i]);
            if (!next) throw std::runtime_error(Str("no object at \"", path, "\""));
            at = next;
        }
        return at;
    }

    // Climbs from the target, putting each name in front, until it meets one of this file's roots:
    // Handle below Door below Root gives "/Root/Door/Handle". Resolve accepts this form.
    std::string PathOf(const GameObject* target) override {
        std::string path;
        for (const GameObject* g = target; g; g = g->parentObject()) {
            path = "/" + g->name() + path;
            if (IsRoot(g)) return path;
        }
        // No root was met on the way up, so the target lies outside this file and gets its scene
        // path.
        return detail::ScenePathOf(target);
    }

private:
    bool IsRoot(const GameObject* g) const {
        return std::any_of(roots_.begin(), roots_.end(), [g](const auto& r) { return r.object == g; });
    }
    GameObject* context_;
    const std::vector<HierarchyBuilder::Root>& roots_;
};

// Stops at the first key that is not allowed and hands it back in `unknown`, which stays untouched
// when all keys are allowed. Callers report the key and carry on with the rest of the node.
bool CheckKeys(const Json& node, std::initializer_list<const char*> allowed, std::string& unknown) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
            unknown = it.key();
            return false;
        }
    return true;
}

// Drops the folders and the last extension: "props/Door.json" gives "Door". This names a prefab's
// root when its file gives no name.
std::string Stem(const std::string& key) {
    return std::filesystem::path(key).stem().string();
}
} // namespace

HierarchyBuilder::HierarchyBuilder(std::shared_ptr<const HierarchyFile> file) : file_(std::move(file)) {}

// The object is listed in roots_ and stays inactive until Activate. It may still have a parent, in
// which case the scene is not used.
GameObject* HierarchyBuilder::BuildRoot(const Json& node, const std::string& where, Transform* parent,
                                        Scene* scene, const std::string& defaultName) {
    return Build(node, where, parent, scene, true, defaultName);
}

// The result is not listed in roots_ and takes its active flag as soon as it is built; its fields
// still wait for ApplyFields.
GameObject* HierarchyBuilder::BuildChild(const Json& node, const std::string& where, Transform* parent) {
    return Build(node, where, parent, nullptr, false, "GameObject");
}

// Unlike an instance written in a file, this one has its flag set here and is not listed in
// roots_, so Activate and Abort do not handle it on its own. Its fields are already applied when
// the flag is set. An empty name keeps the prefab's.
GameObject* HierarchyBuilder::BuildInstance(const std::shared_ptr<const HierarchyFile>& prefab,
                                            const std::string& /*where*/, Transform* parent,
                                            const std::string& name) {
    bool active = true;
    GameObject* g = BuildNested(prefab, parent, nullptr, false, active);
    if (!g) return nullptr;
    if (!name.empty()) g->SetName(name);
    g->SetActive(active);
    return g;
}

// Hands the prefab root's flag back through `active` instead of applying it, so the caller can
// override it first. Returns null when no root could be made; the nested errors are passed on
// either way.
GameObject* HierarchyBuilder::BuildNested(const std::shared_ptr<const HierarchyFile>& prefab,
                                          Transform* parent, Scene* scene, bool root, bool& active) {
    // The prefab is a file of its own: its fields (and references) are read in its own terms first,
    // then the instance's changes go on top.
    HierarchyBuilder nested(prefab);
    GameObject* g = nested.BuildRoot(prefab->json, "", parent, scene, Stem(prefab->key));
    // Must run while the nested builder still exists: its roots_ give "/Root/..." paths their
    // meaning inside the prefab.
    if (g) nested.ApplyFields();
    for (auto& e : nested.errors_)
        errors_.push_back(std::move(e));
    if (!g) return nullptr;
    // The nested builder made exactly one root, so front() is the prefab's.
    active = nested.roots_.front().active;
    if (!root) g->SetActive(false); // the instance's own flag is applied by the caller
    return g;
}

GameObject* HierarchyBuilder::NewRoot(const std::string& name, Scene* scene, bool active) {
    GameObject* g = MakeObject(name, nullptr, scene, std::make_unique<Transform>(), true);
    // The wanted flag waits beside the object, which MakeObject has switched off.
    roots_.push_back({g, active});
    return g;
}

GameObject* HierarchyBuilder::NewChild(const std::string& name, Transform* parent, bool active) {
    GameObject* g = MakeObject(name, parent, nullptr, std::make_unique<Transform>(), false);
    g->SetActive(active);
    return g;
}

GameObject* HierarchyBuilder::MakeObject(const std::string& name, Transform* parent, Scene* scene,
                                         std::unique_ptr<Transform> transform, bool root) {
    // The scene counts only for an object without a parent.
    GameObject* g = World::Get().NewObject(name, parent, std::move(transform), parent ? nullptr : scene);
    // A root stays switched off while it is built, so that nothing below it wakes early.
    if (root) g->SetActive(false);
    return g;
}

// Shared entry for roots and children; nested children come back here through AddChildren. Returns
// null only when no object could be made. Lesser errors are recorded and the object is still
// returned, so callers have to look at Error() as well.
GameObject* HierarchyBuilder::Build(const Json& node, const std::string& where, Transform* parent,
                                    Scene* scene, bool root, const std::string& defaultName) {
    if (!node.is_object()) {
        AddError(where, nullptr, "an object must be written as a JSON object");
        return nullptr;
    }
    if (node.contains("prefab")) {
        // Passed down to collect the final flag. The prefab's own value comes first, then the
        // node's "active", then an override aimed at the instance itself: false, true and false in
        // turn end as false.
        bool active = true;
        GameObject* g = BuildPrefabNode(node, where, parent, scene, root, active);
        if (!g) return nullptr;
        if (root)
            roots_.push_back({g, active});
        else
            g->SetActive(active);
        return g;
    }
    return BuildPlain(node, where, parent, scene, root, defaultName);
}

// Queues fields in a fixed order: the transform's, then the components' in list order, then those
// of the children. ApplyFields keeps this order.
GameObject* HierarchyBuilder::BuildPlain(const Json& node, const std::string& where, Transform* parent,
                                         Scene* scene, bool root, const std::string& defaultName) {
    std::string unknown;
    if (!CheckKeys(
            node,
            {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"},
            unknown))
        AddError(where, nullptr, Str("unknown key \"", unknown, "\""));
    std::string name = defaultName;
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            AddError(Join(where, "name"), nullptr, "the name must be a string");
    }
    bool active = true;
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean())
            active = a->get<bool>();
        else
            AddError(Join(where, "active"), nullptr, "the active flag must be true or false");
    }

    // Components are made first: one whose type is a Transform becomes the object's transform.
    std::vector<MadeComponent> made;
    // Kept apart from `made` because the object takes its transform when it is created, not
    // through AttachComponent.
    MadeComponent transform;
    if (auto list = node.find("components"); list != node.end()) {
        if (!list->is_array()) {
            AddError(Join(where, "components"), nullptr, "components must be a list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                MadeComponent m;
                std::string at = Join(where, Str("components[", i, "]"));
                if (!MakeComponent((*list)[i], at, nullptr, m)) continue;
                if (!dynamic_cast<Transform*>(m.c.get()))
                    made.push_back(std::move(m));
                else if (transform.c)
                    AddError(at, nullptr, "an object has one transform");
                else
                    transform = std::move(m);
            }
        }
    }
    // Ownership moves over from the component pointer. The cast holds because only a component
    // that passed the dynamic_cast above is stored in `transform`; with none listed this is null.
    std::unique_ptr<Transform> own(static_cast<Transform*>(transform.c.release()));
    // Taken before `own` is moved away, and left null for the default transform, which has no
    // fields to queue.
    Transform* tr = own.get();
    if (!own) own = std::make_unique<Transform>();
    GameObject* g = MakeObject(name, parent, scene, std::move(own), root);
    if (tr && transform.fields) pending_.push_back({tr, transform.fields, g, transform.where});
    // The header is applied at once, so fields queued for a listed transform are read after it.
    ApplyHeader(node, where, g);
    for (MadeComponent& m : made) {
        Component* c = g->AttachComponent(std::move(m.c));
        if (m.fields) pending_.push_back({c, m.fields, g, m.where});
    }
    if (auto ch = node.find("children"); ch != node.end()) AddChildren(*ch, Join(where, "children"), g);
    if (root)
        roots_.push_back({g, active});
    else
        g->SetActive(active);
    return g;
}

// Changes are laid over the finished prefab in order: flag and name, header, overrides, then extra
// components and children. Returns null, with an error recorded, when the prefab is not found or
// gives no object.
GameObject* HierarchyBuilder::BuildPrefabNode(const Json& node, const std::string& where, Transform* parent,
                                              Scene* scene, bool root, bool& active) {
    std::string unknown;
    if (!CheckKeys(node,
                   {"prefab", "name", "active", "tag", "layer", "position", "rotation", "scale", "overrides",
                    "components", "children"},
                   unknown))
        AddError(where, nullptr, Str("unknown key \"", unknown, "\""));
    const Json& key = node["prefab"];
    // A key that is not a string takes the same route as one that is not in the table, so both
    // give the same error.
    auto it = key.is_string() ? file_->prefabs.find(key.get<std::string>()) : file_->prefabs.end();
    if (it == file_->prefabs.end()) {
        AddError(Join(where, "prefab"), nullptr, "the prefab must be the key of a prefab file");
        return nullptr;
    }
    GameObject* g = BuildNested(it->second, parent, scene, root, active);
    if (!g) return nullptr;
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean())
            active = a->get<bool>();
        else
            AddError(Join(where, "active"), g, "the active flag must be true or false");
    }
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string())
            g->SetName(n->get<std::string>());
        else
            AddError(Join(where, "name"), g, "the name must be a string");
    }
    ApplyHeader(node, where, g);
    // Comes before the extra components and children are added, so an override can reach only what
    // the prefab itself brought.
    if (auto o = node.find("overrides"); o != node.end())
        ApplyOverrides(*o, Join(where, "overrides"), g, active);
    if (auto list = node.find("components"); list != node.end())
        AddComponents(*list, Join(where, "components"), g);
    if (auto ch = node.find("children"); ch != node.end()) AddChildren(*ch, Join(where, "children"), g);
    return g;
}

// Returns false only when there is no component to use. An unknown key, bad fields or a bad
// enabled flag is reported and the component is kept. `g` is null while the owning object does not
// exist yet, and errors then give only the place in the file.
bool HierarchyBuilder::MakeComponent(const Json& e, const std::string& at, const GameObject* g,
                                     MadeComponent& out) {
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
        AddError(at, g, "a component needs a \"type\" name");
        return false;
    }
    std::string type = e["type"].get<std::string>();
    std::string unknown;
    if (!CheckKeys(e, {"type", "enabled", "fields"}, unknown))
        AddError(at, g, Str("component ", type, ": unknown key \"", unknown, "\""));
    const ComponentType* t = ComponentRegistry::Instance().Find(type);
    if (!t) {
        AddError(at, g, Str("unknown component type \"", type, "\""));
        return false;
    }
    if (!t->create) {
        AddError(at, g, Str("component type \"", type, "\" cannot be made by name"));
        return false;
    }
    try {
        out.c = t->create();
    } catch (const std::exception& ex) {
        AddError(at, g, Str("component ", type, " could not be made: ", ex.what()));
        return false;
    }
    // From here on the component is usable. Its fields are kept as a pointer into the JSON, which
    // has to stay alive until ApplyFields.
    out.where = at;
    if (auto f = e.find("fields"); f != e.end()) {
        if (f->is_object())
            out.fields = &*f;
        else
            AddError(at, g, Str("component ", type, ": fields must be an object"));
    }
    // Set before the component is attached, so a disabled one is already disabled when it joins
    // its object.
    if (auto en = e.find("enabled"); en != e.end()) {
        if (en->is_boolean())
            out.c->SetEnabled(en->get<bool>());
        else
            AddError(at, g, Str("component ", type, ": enabled must be true or false"));
    }
    return true;
}

// Adds to an object that already exists. The new components' fields are only queued, so
// ApplyFields has to run afterwards.
void HierarchyBuilder::Extend(const Json& node, const std::string& where, GameObject* g) {
    if (auto list = node.find("components"); list != node.end())
        AddComponents(*list, Join(where, "components"), g);
    if (auto ch = node.find("children"); ch != node.end()) AddChildren(*ch, Join(where, "children"), g);
}

void HierarchyBuilder::AddComponents(const Json& list, const std::string& where, GameObject* g) {
    if (!list.is_array()) {
        AddError(where, g, "components must be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        MadeComponent m;
        std::string at = Str(where, "[", i, "]");
        if (!MakeComponent(list[i], at, g, m)) continue;
        // The object already has its transform, so a second one is refused and freed as `m` goes
        // out of scope.
        if (dynamic_cast<Transform*>(m.c.get())) {
            AddError(at, g, "an instance keeps its prefab's transform");
            continue;
        }
        Component* c = g->AttachComponent(std::move(m.c));
        if (m.fields) pending_.push_back({c, m.fields, g, m.where});
    }
}

// An entry that cannot be built leaves its error and no object; its siblings are still built.
void HierarchyBuilder::AddChildren(const Json& list, const std::string& where, GameObject* g) {
    if (!list.is_array()) {
        AddError(where, g, "children must be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
        Build(list[i], Str(where, "[", i, "]"), g->transform(), nullptr, false, "GameObject");
}

// Only keys that are present change anything, so an instance keeps its prefab's values for the
// rest.
void HierarchyBuilder::ApplyHeader(const Json& node, const std::string& where, GameObject* g) {
    Transform* t = g->transform();
    // One try covers all five values, so the first that cannot be read ends the header: after a
    // bad position, tag and layer stay set while rotation and scale are not read. A layer out of
    // range, such as 32, does not throw and the rest goes on.
    try {
        if (auto v = node.find("tag"); v != node.end()) g->SetTag(v->get<std::string>());
        if (auto v = node.find("layer"); v != node.end()) {
            int layer = v->get<int>();
            if (layer < 0 || layer > 31)
                AddError(Join(where, "layer"), g, Str("layer ", layer, " is outside 0 to 31"));
            else
                g->SetLayer(layer);
        }
        if (auto v = node.find("position"); v != node.end()) t->SetLocalPosition(v->get<Vec3>());
        if (auto v = node.find("rotation"); v != node.end()) t->SetLocalRotation(v->get<float>());
        if (auto v = node.find("scale"); v != node.end()) t->SetLocalScale(v->get<Vec3>());
    } catch (const std::exception& e) {
        AddError(where, g, Str("bad tag, layer, position, rotation or scale: ", e.what()));
    }
}

// Each entry picks an object inside the instance by path and changes its flag, its fields or both.
// A bad entry is reported and the next one is still handled.
void HierarchyBuilder::ApplyOverrides(const Json& list, const std::string& where, GameObject* instance,
                                      bool& active) {
    if (!list.is_array()) {
        AddError(where, instance, "overrides must be a list");
        return;
    }
    std::string unknown;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        std::string at = Str(where, "[", i, "]");
        if (!o.is_object()) {
            AddError(at, instance, "an override must be an object");
            continue;
        }
        if (!CheckKeys(o, {"path", "active", "fields"}, unknown))
            AddError(at, instance, Str("unknown key \"", unknown, "\""));
        std::string path = o.value("path", std::string());
        GameObject* target = instance;
        // Paths only lead downwards from the instance: "." is skipped, while ".." has no special
        // meaning and is looked up as a child's name. A path with no other parts means the
        // instance itself.
        for (std::string_view part : SplitPath(path)) {
            if (part == ".") continue;
            target = ChildNamed(target, part);
            if (!target) break;
        }
        if (!target) {
            AddError(at, instance, Str("the prefab has no object at \"", path, "\""));
            continue;
        }
        // The instance's own flag goes back through `active`, because the instance must stay off
        // until its additions are made. Objects below it can take theirs now, since the instance
        // above them is still off.
        if (auto a = o.find("active"); a != o.end()) {
            if (!a->is_boolean())
                AddError(at, target, "the active flag must be true or false");
            else if (target == instance)
                active = a->get<bool>();
            else
                target->SetActive(a->get<bool>());
        }
        auto f = o.find("fields");
        if (f == o.end()) continue;
        if (!f->is_object()) {
            AddError(at, target, "fields must be an object of component type names");
            continue;
        }
        for (auto c = f->begin(); c != f->end(); ++c) {
            Component* comp = nullptr;
            // The first live component of the named type is used, even if the object has several.
            for (const auto& owned : target->components())
                if (owned && owned->IsAlive() && owned->TypeName() == c.key()) {
                    comp = owned.get();
                    break;
                }
            if (!comp) {
                AddError(at, target, Str("no component ", c.key(), " to override"));
                continue;
            }
            if (!c->is_object()) {
                AddError(at, target, Str("component ", c.key(), ": fields must be an object"));
                continue;
            }
            // The prefab's own fields were applied in BuildNested, so these are read second and
            // win. A mass of 1 in the prefab and 5 here ends as 5. References in them are resolved
            // from the target in the outer file's terms.
            pending_.push_back({comp, &*c, target, Join(at, "fields." + c.key())});
        }
    }
}

// For fields that are not part of the file's JSON: owned_ keeps the value, because a queue entry
// holds only a pointer to it.
void HierarchyBuilder::AddFields(Component* c, Json fields, GameObject* context, const std::string& where) {
    owned_.push_back(std::move(fields));
    pending_.push_back({c, &owned_.back(), context, where});
}

// Reads every queued entry even if earlier ones had problems; unknown and invalid fields become
// error lines naming the component and field.
void HierarchyBuilder::ApplyFields() {
    auto& reg = ComponentRegistry::Instance();
    // The queue is emptied before reading, so a later call handles only what was queued since.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const Pending& p : pending) {
        // Made anew for each entry, because relative references start from the object that holds
        // the component.
        FileRefResolver resolver(p.context, roots_);
        ScopedRefResolver scope(&resolver);
        FromJsonReport r = reg.ReadFields(*p.component, *p.fields);
        if (r.unknown.empty() && r.invalid.empty()) continue;
        std::string type = p.component->TypeName();
        for (const auto& u : r.unknown)
            AddError(p.where, p.context, Str("component ", type, ": unknown field \"", u, "\""));
        for (const auto& [field, why] : r.invalid)
            AddError(p.where, p.context, Str("component ", type, ": field \"", field, "\": ", why));
    }
}

// Puts file, place and object before the message, leaving out what is not known: level.json:
// children[1]: object "Root/Door": the name must be a string.
void HierarchyBuilder::AddError(const std::string& where, const GameObject* at, const std::string& what) {
    std::string line = file_->name + ": ";
    if (!where.empty()) line += where + ": ";
    if (at) line += "object \"" + ObjectPath(at) + "\": ";
    errors_.push_back(line + what);
}

// One line for each error, in the order recorded; an empty result means there were none.
std::string HierarchyBuilder::Error() const {
    std::string out;
    for (const auto& e : errors_)
        out += (out.empty() ? "" : "\n") + e;
    return out;
}

// Stops at a root of this builder, so that parents outside the file do not show in messages.
std::string HierarchyBuilder::ObjectPath(const GameObject* g) const {
    std::string path;
    for (; g; g = g->parentObject()) {
        path = path.empty() ? g->name() : g->name() + "/" + path;
        if (std::any_of(roots_.begin(), roots_.end(), [g](const Root& r) { return r.object == g; })) break;
    }
    return path;
}

// Call it after ApplyFields, so that objects wake with their fields in place. Roots go in the
// order they were built, and one that has died by its turn, for example while an earlier root
// woke, is passed over.
void HierarchyBuilder::Activate() {
    for (const Root& r : roots_)
        if (r.object->IsAlive()) r.object->SetActive(r.active);
}

// Destroys the roots last-built first, together with what hangs below them.
void HierarchyBuilder::Abort() {
    for (auto r = roots_.rbegin(); r != roots_.rend(); ++r)
        if (r->object->IsAlive()) DestroyImmediate(r->object);
    // Both lists point at objects that are now destroyed. The errors stay, so Error() can still
    // tell why the build was given up.
    roots_.clear();
    pending_.clear();
}

} // namespace engine
