// Field binding by path or name, and the registry of binding tables the content check reads.
#include "framework/NodePath.h"

#include "engine/core/Reset.h"

#include <unordered_map>

using nodepath_detail::TypeTable;

namespace {
// Registered tables are kept by component type and used both to fill fields and to check them.
// AddTable stores a table under its type; TablesOf collects those of a component's dynamic type
// and its registered bases; LinkNode, AutoLink, BindingsOf and CheckBindings all walk that list.
// Locate turns one binding into a transform for real linking and for the check alike, so both
// follow the same search rules. Tables have to be registered before a component of their type is
// linked, since a type without one is passed over silently.
struct Tables {
    std::unordered_map<std::type_index, TypeTable> byType;
};
// A function-local static is built on first call, so registrations that run during static
// initialization in other source files find the maps ready.
Tables& Registry() {
    static Tables t;
    return t;
}
} // namespace

std::string NodePath::Describe(const std::string& field) const {
    if (path) return "path " + *path;
    return "name " + (name ? *name : field);
}

engine::Transform* NodePath::Locate(engine::Transform* trans, const std::string& field) const {
    if (!trans) return nullptr;
    if (path) return trans->Find(*path);
    return FindChild(trans, name ? *name : field);
}

engine::Transform* NodePath::FindChild(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (parent->gameObject()->name() == name) return parent;
    for (engine::Transform* child : parent->children())
        if (engine::Transform* hit = FindChild(child, name)) return hit;
    return nullptr;
}

void NodePath::Missing(const std::string& typeName, const std::string& field, const NodePath& where) {
    throw engine::MissingReference(
        engine::Str("window ", typeName, ": field ", field, " finds no child by ", where.Describe(field)));
}

void nodepath_detail::AddTable(std::type_index type, TypeTable table) {
    // Registering a type again replaces its table in place.
    Registry().byType[type] = std::move(table);
}

std::vector<const TypeTable*> nodepath_detail::TablesOf(const engine::Component& component) {
    std::vector<const TypeTable*> chain;
    const auto& registry = engine::ComponentRegistry::Instance();
    // typeid on a reference to a polymorphic object gives the dynamic type, so a base reference
    // still starts at the most derived class.
    std::type_index type = typeid(component);
    // Walk from the most derived registered type to its bases, then reverse so bases come first.
    for (int depth = 0; depth < 32 && type != std::type_index(typeid(engine::Component)); ++depth) {
        // A type without a table adds nothing, but the walk goes on to its base. The stored
        // pointers survive later insertions because unordered_map never moves its elements.
        if (auto it = Registry().byType.find(type); it != Registry().byType.end())
            chain.push_back(&it->second);
        const engine::ComponentType* t = registry.Find(type);
        // An unregistered type has no known base, so the walk ends here, keeping what was
        // collected so far.
        if (!t) break;
        type = t->base;
    }
    return {chain.rbegin(), chain.rend()};
}

void NodePath::LinkNode(engine::Component* component) {
    if (!component) return;
    for (const TypeTable* table : nodepath_detail::TablesOf(*component))
        table->link(*component, component->transform());
}

void NodePath::AutoLink(engine::Component* component) {
    if (!component) return;
    for (const TypeTable* table : nodepath_detail::TablesOf(*component))
        table->autoLink(*component, component->transform());
}

std::vector<const NodeBinding*> NodePath::BindingsOf(const engine::Component& component) {
    std::vector<const NodeBinding*> out;
    for (const TypeTable* table : nodepath_detail::TablesOf(component))
        for (const NodeBinding& b : table->bindings)
            out.push_back(&b);
    return out;
}

std::vector<std::string> NodePath::CheckBindings(const engine::Component& component) {
    std::vector<std::string> faults;
    for (const TypeTable* table : nodepath_detail::TablesOf(component))
        for (const NodeBinding& b : table->bindings) {
            // A child that exists but lacks the component makes no exception in NodeTable::Link,
            // which stores an empty reference; here it gets a line of its own.
            engine::Transform* found = b.where.Locate(component.transform(), b.field);
            const std::string head = engine::Str(table->typeName, ".", b.field, ": ");
            if (!found)
                faults.push_back(head + "no child by " + b.where.Describe(b.field));
            else if (!b.fits(found->gameObject()))
                faults.push_back(head + "the child has no " + ClassSimpleName(b.componentType));
        }
    return faults;
}
