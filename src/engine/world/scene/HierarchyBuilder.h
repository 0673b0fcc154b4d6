// Builds objects from a hierarchy file (HierarchyFile.h has the format). Everything is made inactive
// first: objects, components, then every field (references resolve once all objects exist). Only
// then do the roots take their active flags, so Awake and OnEnable run object by object, depth first,
// components in order, exactly as when objects are made in code. On any error the whole build is
// destroyed before anything woke: nothing half-built stays in the scene.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/world/scene/HierarchyFile.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HierarchyBuilder {
public:
    explicit HierarchyBuilder(std::shared_ptr<const HierarchyFile> file);

    const HierarchyFile& file() const { return *file_; }

    /// Builds `node` as a root of this build: the last child of `parent`, or a root of `scene` (the
    /// active scene when both are null). It stays inactive until Activate. nullptr on error.
    GameObject* BuildRoot(const Json& node, const std::string& where, Transform* parent, Scene* scene,
                          const std::string& defaultName = "GameObject");
    /// Builds `node` under an object of this build.
    GameObject* BuildChild(const Json& node, const std::string& where, Transform* parent);
    /// An instance of `prefab` (one of the file's prefabs) under an object of this build, named `name`
    /// (the prefab's own name when empty).
    GameObject* BuildInstance(const std::shared_ptr<const HierarchyFile>& prefab, const std::string& where,
                              Transform* parent, const std::string& name);
    /// A plain object: a root (kept inactive until Activate) or a child of an object of this build.
    GameObject* NewRoot(const std::string& name, Scene* scene, bool active);
    GameObject* NewChild(const std::string& name, Transform* parent, bool active);

    /// Adds the "components" and "children" lists of `node` to `g`, an object of this build made
    /// otherwise (a map's layer object that a scene file dresses).
    void Extend(const Json& node, const std::string& where, GameObject* g);
    /// Queues values for a component's fields; they are set by ApplyFields, references resolved
    /// relative to `context`.
    void AddFields(Component* c, Json fields, GameObject* context, const std::string& where);

    /// Sets every queued field. Call once after all of the build's objects exist.
    void ApplyFields();

    void AddError(const std::string& where, const GameObject* at, const std::string& what);
    bool ok() const { return errors_.empty(); }
    /// Every error, one per line.
    std::string Error() const;

    /// Gives each root its active flag from the file; active ones wake, in order.
    void Activate();
    /// Destroys everything built (nothing of it ever woke).
    void Abort();

    struct Root {
        GameObject* object;
        bool active;
    };
    const std::vector<Root>& roots() const { return roots_; }

private:
    struct Pending {
        Component* component;
        const Json* fields;
        GameObject* context;
        std::string where;
    };

    GameObject* Build(const Json& node, const std::string& where, Transform* parent, Scene* scene, bool root,
                      const std::string& defaultName);
    GameObject* BuildPlain(const Json& node, const std::string& where, Transform* parent, Scene* scene,
                           bool root, const std::string& defaultName);
    GameObject* BuildPrefabNode(const Json& node, const std::string& where, Transform* parent, Scene* scene,
                                bool root, bool& active);
    struct MadeComponent {
        std::unique_ptr<Component> c;
        const Json* fields = nullptr;
        std::string where;
    };
    GameObject* BuildNested(const std::shared_ptr<const HierarchyFile>& prefab, Transform* parent,
                            Scene* scene, bool root, bool& active);
    bool MakeComponent(const Json& entry, const std::string& where, const GameObject* at, MadeComponent& out);
    GameObject* MakeObject(const std::string& name, Transform* parent, Scene* scene,
                           std::unique_ptr<Transform> transform, bool root);
    void ApplyHeader(const Json& node, const std::string& where, GameObject* g);
    void AddComponents(const Json& list, const std::string& where, GameObject* g);
    void AddChildren(const Json& list, const std::string& where, GameObject* g);
    void ApplyOverrides(const Json& list, const std::string& where, GameObject* instance, bool& active);
    std::string ObjectPath(const GameObject* g) const;

    std::shared_ptr<const HierarchyFile> file_;
    std::vector<Root> roots_;
    std::vector<Pending> pending_;
    std::deque<Json> owned_; // field values made by code (map properties) rather than read from the file
    std::vector<std::string> errors_;
};

} // namespace engine
