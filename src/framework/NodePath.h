// Field binding of windows and screen components: one table per type, declared next to the type, ties a
// field to a child found by path or by name, and NodePath::LinkNode stores the children into the fields
// (a window's wake hook does it for every window). Tables registered with KM_REGISTER_NODEPATHS are also
// what the content check over every template reads.
//
//   class LoadingPanel : public BaseWindow {
//   public:
//       engine::Ref<engine::Image> Bar;
//       static const NodeTable<LoadingPanel>& NodePaths();
//   };
//   const NodeTable<LoadingPanel>& LoadingPanel::NodePaths() {
//       static const auto t = NodeTable<LoadingPanel>().Add("Bar", &LoadingPanel::Bar);
//       return t;
//   }
//   KM_REGISTER_NODEPATHS(LoadingPanel);
//
// Main thread only.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/ClassName.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

/// Where a bound field's child is: a relative path ("BG/YesBtn"), else a descendant's name, else (both
/// none) a descendant bearing the field's own name.
struct NodeBinding;

struct NodePath {
    std::optional<std::string> path;
    std::optional<std::string> name;

    static NodePath Path(std::string p) { return {std::move(p), std::nullopt}; }
    static NodePath Name(std::string n) { return {std::nullopt, std::move(n)}; }

    /// What the binding looks for, for log lines: "path BG/YesBtn" or "name Bar".
    std::string Describe(const std::string& field) const;
    /// The child of `trans` this binding takes, or nullptr: `trans->Find(path)` when a path is set,
    /// else FindChild by name (the field's own name when none is set).
    engine::Transform* Locate(engine::Transform* trans, const std::string& field) const;

    /// Pre-order depth-first search: `parent` itself when its name matches, else each child in index
    /// order, recursively (inactive ones included); the first hit, or nullptr.
    static engine::Transform* FindChild(engine::Transform* parent, std::string_view name);

    /// Binds every field of the component's table and of its registered bases' tables (bases first),
    /// with the component's own transform as the root. A child that is not found throws
    /// engine::MissingReference naming the type, the field and the path: the fields after it stay
    /// unbound, and in a wake hook the engine logs it and drops the rest of the hook.
    static void LinkNode(engine::Component* component);
    /// The naming-convention binding of the component's tables (NodeTable::AddAuto fields).
    static void AutoLink(engine::Component* component);
    /// Binds `obj`'s fields through its table from `trans`, by the same rules.
    template <class T> static void LinkNode(T& obj, engine::Transform* trans);

    /// The bindings of a component's type and its registered bases, bases first; empty for a type
    /// without a table.
    static std::vector<const NodeBinding*> BindingsOf(const engine::Component& component);
    /// Every binding that would fail on this component as it stands, one line each ("LoadingPanel.Bar:
    /// no child by name Bar"; "...: the child has no Image"); empty when all would bind.
    static std::vector<std::string> CheckBindings(const engine::Component& component);

    template <class T> static bool Register();

    [[noreturn]] static void Missing(const std::string& typeName, const std::string& field,
                                     const NodePath& where);
};

/// One binding as the content check sees it.
struct NodeBinding {
    std::string field;
    NodePath where;
    /// The component type the field wants; void for a scene object.
    std::type_index componentType = typeid(void);
    /// True when the found child can fill the field (it has the component the field wants).
    std::function<bool(const engine::GameObject*)> fits;
};

namespace nodepath_detail {
/// One registered type's table, type-erased.
struct TypeTable {
    std::string typeName;
    std::vector<NodeBinding> bindings;
    std::function<void(engine::Component&, engine::Transform*)> link;
    std::function<void(engine::Component&, engine::Transform*)> autoLink;
};
void AddTable(std::type_index type, TypeTable table);
/// The registered tables of the component's type and of its bases, bases first.
std::vector<const TypeTable*> TablesOf(const engine::Component& component);
} // namespace nodepath_detail

/// The binding table of a type T: entries in declaration order.
template <class T> class NodeTable {
public:
    struct Entry {
        std::string field;
        NodePath where;
        std::type_index componentType = typeid(void);
        std::function<void(T&, engine::GameObject*)> store;
        std::function<bool(const engine::GameObject*)> fits;
    };

    /// Binds a scene-object or component handle. A component field gets the found child's component
    /// of that type (none when the child lacks one); a transform field gets the child's transform.
    template <class M> NodeTable& Add(std::string field, engine::Ref<M> T::*member, NodePath where = {}) {
        Entry e;
        e.field = std::move(field);
        e.where = std::move(where);
        if constexpr (std::is_same_v<M, engine::GameObject>) {
            e.store = [member](T& o, engine::GameObject* g) { o.*member = g; };
            e.fits = [](const engine::GameObject*) { return true; };
        } else {
            static_assert(std::is_base_of_v<engine::Component, M>);
            e.componentType = typeid(M);
            e.store = [member](T& o, engine::GameObject* g) { o.*member = Pick<M>(g); };
            e.fits = [](const engine::GameObject* g) { return Pick<M>(g) != nullptr; };
        }
        entries_.push_back(std::move(e));
        return *this;
    }

    /// A field for the naming-convention binding (BaseWindow::AutoLinkUI) only: its child is the first
    /// descendant, inactive ones included, named like the field without "ui_" that can fill it.
    template <class M> NodeTable& AddAuto(std::string field, engine::Ref<M> T::*member) {
        NodeTable<T> one;
        one.Add(std::move(field), member);
        autoEntries_.push_back(std::move(one.entries_.front()));
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    const std::vector<Entry>& AutoEntries() const { return autoEntries_; }

    /// Binds `obj` from `trans`; the first child not found throws (NodePath::LinkNode).
    void Link(T& obj, engine::Transform* trans, const std::string& typeName) const {
        for (const Entry& e : entries_) {
            engine::Transform* found = e.where.Locate(trans, e.field);
            if (!found) NodePath::Missing(typeName, e.field, e.where);
            e.store(obj, found->gameObject());
        }
    }

    /// Binds the naming-convention fields; one not found logs a warning and keeps its value.
    void AutoLink(T& obj, engine::Transform* trans, const std::string& typeName) const {
        for (const Entry& e : autoEntries_) {
            std::string name = e.field;
            for (size_t at = name.find("ui_"); at != std::string::npos; at = name.find("ui_"))
                name.erase(at, 3);
            engine::GameObject* hit = nullptr;
            trans->gameObject()->Walk(true, [&](const engine::GameObject* g) {
                if (g->name() == name && e.fits(g)) hit = const_cast<engine::GameObject*>(g);
                return hit == nullptr;
            });
            if (hit)
                e.store(obj, hit);
            else
                engine::LogWarn("NodePath", "window " + typeName + ",can not find：" + name);
        }
    }

private:
    template <class M> static M* Pick(const engine::GameObject* g) {
        if constexpr (std::is_base_of_v<engine::Transform, M>)
            return dynamic_cast<M*>(g->transform());
        else
            return g->GetComponent<M>();
    }
    std::vector<Entry> entries_;
    std::vector<Entry> autoEntries_;
};

template <class T> void NodePath::LinkNode(T& obj, engine::Transform* trans) {
    T::NodePaths().Link(obj, trans, ClassSimpleName<T>());
}

template <class T> bool NodePath::Register() {
    static_assert(std::is_base_of_v<engine::Component, T>);
    nodepath_detail::TypeTable table;
    table.typeName = ClassSimpleName<T>();
    for (const auto& e : T::NodePaths().Entries())
        table.bindings.push_back(NodeBinding{e.field, e.where, e.componentType, e.fits});
    table.link = [name = table.typeName](engine::Component& c, engine::Transform* trans) {
        T::NodePaths().Link(static_cast<T&>(c), trans, name);
    };
    table.autoLink = [name = table.typeName](engine::Component& c, engine::Transform* trans) {
        T::NodePaths().AutoLink(static_cast<T&>(c), trans, name);
    };
    nodepath_detail::AddTable(typeid(T), std::move(table));
    return true;
}

/// Registers T's binding table (T::NodePaths()); put it after the type's KM_REGISTER_COMPONENT line.
#define KM_REGISTER_NODEPATHS(T)                                                                             \
    static const bool KM_CAT(km_nodepaths_registered_, __LINE__) = ::NodePath::Register<T>()
