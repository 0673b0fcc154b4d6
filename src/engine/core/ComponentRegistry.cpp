// Component types by name and their methods by name.
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

// The registry is built on the first call, so registrations run from static initialisers in any
// .cpp find it ready, whatever order those run in.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

bool ComponentRegistry::Add(ComponentType type) {
    // The name is checked before either map changes, so a refused registration leaves the first
    // one as it was.
    if (byName_.count(type.name)) {
        LogError("registry",
                 Str("component type \"", type.name, "\" is registered twice; the second is ignored"));
        return false;
    }
    byName_.emplace(type.name, type.type);
    auto it = byType_.find(type.type);
    if (it != byType_.end()) {
        // Methods and fields may have been added before the type itself (static initialisation order).
        type.methods.merge(it->second.methods);
        // The waiting entry is overwritten whole below, so its methods and fields have to be moved
        // out first. Where both sides hold a method of the same name, `merge` keeps the one
        // already in `type`.
        if (type.fields.empty()) type.fields = std::move(it->second.fields);
        it->second = std::move(type);
    } else {
        byType_.emplace(type.type, std::move(type));
    }
    return true;
}

// Works before the type itself is registered: a nameless entry holds the method until Add takes it
// over. Adding a name again on the same type replaces the earlier function.
void ComponentRegistry::AddMethod(std::type_index type, std::string name,
                                  std::function<void(Component&, const std::any&)> fn) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        ComponentType t;
        t.type = type;
        it = byType_.emplace(type, std::move(t)).first;
    }
    it->second.methods[std::move(name)] = std::move(fn);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : Find(it->second);
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    // An empty name marks an entry made by AddMethod or SetFields alone, which counts as
    // unregistered until Add fills it in.
    return it == byType_.end() || it->second.name.empty() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* t = Find(name);
    if (!t) {
        LogError("registry", Str("no component type named \"", name, "\""));
        return nullptr;
    }
    if (!t->create) {
        LogError("registry", Str("component type \"", name, "\" cannot be made by name"));
        return nullptr;
    }
    return t->create();
}

// Looks up the exact dynamic type and does not fall back to a base, whose copy would lose the
// derived part. Unlike Create, it returns nullptr without logging.
std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    if (it == byType_.end() || !it->second.clone) return nullptr;
    return it->second.clone(c);
}

const std::function<void(Component&, const std::any&)>*
ComponentRegistry::FindMethod(const Component& c, std::string_view method) const {
    std::type_index t = typeid(c);
    // Walks from the most derived type towards Component, so a derived method hides a base's
    // method of the same name. The walk ends at a type with no entry or at one whose base is
    // Component or itself; the limit of 32 steps ends it if the bases form a loop.
    for (int depth = 0; depth < 32; ++depth) {
        auto it = byType_.find(t);
        if (it == byType_.end()) return nullptr;
        auto m = it->second.methods.find(std::string(method));
        if (m != it->second.methods.end()) return &m->second;
        if (it->second.base == std::type_index(typeid(Component)) || it->second.base == t) return nullptr;
        t = it->second.base;
    }
    return nullptr;
}

// True means a method was found and called. A function from MakeMethod that gets a value of the
// wrong type only logs, and the result is still true.
bool ComponentRegistry::Call(Component& c, std::string_view method, const std::any& value) const {
    const auto* fn = FindMethod(c, method);
    if (!fn) {
        LogError("registry", Str(c.TypeName(), " has no method \"", method, "\""));
        return false;
    }
    (*fn)(c, value);
    return true;
}

void ComponentRegistry::SetFields(std::type_index type, std::vector<ComponentField> fields) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        ComponentType t;
        t.type = type;
        it = byType_.emplace(type, std::move(t)).first;
    }
    it->second.fields = std::move(fields);
}

// The pointers lead into the registry's own field vectors, so they last only until SetFields or
// Add replaces the fields of one of these types.
std::vector<const ComponentField*> ComponentRegistry::FieldsOf(const Component& c) const {
    std::vector<const ComponentType*> chain;
    std::type_index t = typeid(c);
    for (int depth = 0; depth < 32; ++depth) {
        auto it = byType_.find(t);
        if (it == byType_.end()) break;
        chain.push_back(&it->second);
        if (it->second.base == std::type_index(typeid(Component)) || it->second.base == t) break;
        t = it->second.base;
    }
    std::vector<const ComponentField*> out;
    // The chain was gathered derived first, so it is read backwards: with B derived from A it
    // holds [B, A], and A's fields come out before B's.
    for (auto ct = chain.rbegin(); ct != chain.rend(); ++ct)
        for (const ComponentField& f : (*ct)->fields)
            out.push_back(&f);
    return out;
}

const ComponentField* ComponentRegistry::FindField(const Component& c, std::string_view name) const {
    auto fields = FieldsOf(c);
    // Bases come first in the list, so searching from the end meets the most derived field first.
    for (auto f = fields.rbegin(); f != fields.rend(); ++f)
        if ((*f)->name == name) return *f;
    return nullptr;
}

FromJsonReport ComponentRegistry::ReadFields(Component& c, const Json& values) const {
    FromJsonReport r;
    if (!values.is_object()) {
        r.invalid.emplace_back("", "fields must be an object");
        return r;
    }
    // The type's fields once for all the values (a lookup per value walked the type chain each time).
    const std::vector<const ComponentField*> fields = FieldsOf(c);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const ComponentField* f = nullptr;
        for (auto fi = fields.rbegin(); fi != fields.rend() && !f; ++fi) // the most derived wins
            if ((*fi)->name == it.key()) f = *fi;
        if (!f) {
            r.unknown.push_back(it.key());
            continue;
        }
        // A value that does not fit is recorded under its field name and the loop goes on, so one
        // bad value does not keep the others from being set.
        try {
            f->set(c, it.value());
        } catch (const std::exception& e) {
            r.invalid.emplace_back(f->name, e.what());
        }
    }
    return r;
}

// Bases are written first, so a derived field of the same name overwrites the base's value. A
// component without fields gives an empty object, not null.
Json ComponentRegistry::WriteFields(const Component& c) const {
    Json j = Json::object();
    for (const ComponentField* f : FieldsOf(c))
        j[f->name] = f->get(c);
    return j;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_)
        out.push_back(n);
    // The map has no fixed order; sorting makes the list the same for the same set of names.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
