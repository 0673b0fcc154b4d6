// BaseWindow: the base component of the game's windows (menu windows and bars, shop windows, the loading
// window). When it wakes it caches the service singletons and binds its fields through its binding table
// (framework/NodePath.h). The page manager (ui/UIManager.h) calls its hooks.
//
// A window type registers as KM_REGISTER_COMPONENT_BASE(MyWindow, BaseWindow), so that a window found
// as a BaseWindow (the page manager, the content check) is known by its own name, and, when it binds
// fields, KM_REGISTER_NODEPATHS(MyWindow). Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string_view>

class DataManager;
class ChristmasTaskManager;
class SocialManager;
class GUIManager;

/// Window layers; the number is also the draw order of the layer's root (higher on top).
enum class UIWindowType {
    Bottom = 2,
    Fixed = 10,
    Normal = 100,
    Normal2 = 200,
    Popup = 300,
    SpecialEffect = 400,
    Popup2 = 500,
    Top = 800,
    Top2 = 1000,
    Top3 = 2000,
    Debug = 5000,
};

class BaseWindow : public engine::Component {
public:
    /// The layer the window belongs to; set in the template.
    UIWindowType windowType = UIWindowType::Normal;

    // The service singletons as they were when the window woke. Each is filled by the library that
    // owns the service (AddWakeCache), so a window in a build without that library sees nullptr.
    DataManager* dm = nullptr;
    ChristmasTaskManager* cm = nullptr;
    SocialManager* sm = nullptr;
    /// The scene's popup hub; waking in a scene without one makes a bare hub.
    GUIManager* gm = nullptr;

    static const engine::FieldTable<BaseWindow>& Fields();

    /// Run by a subclass when it closes; the menu's start-up popup queue sets it.
    const std::function<void()>& CloseCall() const { return closeCall_; }
    void SetCloseCall(std::function<void()> call) { closeCall_ = std::move(call); }

    /// The page manager calls OnShow each time it shows the window, OnClose when it closes it, and
    /// InitProperty once after loading it. Show is the window's own opening operation. All do nothing
    /// here.
    virtual void OnShow() {}
    virtual void OnClose() {}
    virtual void InitProperty() {}
    /// The wake hook: caches the services, then binds the fields (NodePath::LinkNode). A child that is
    /// not found ends the hook there (logged by the engine). Subclasses that override it call this first.
    void Awake() override;
    virtual void Show() {}

    /// Deactivates the children of `trans` with index min up to max - 1; max 0 means up to the last.
    void HideChild(engine::Transform* trans, int min, int max);
    /// `go`'s T, added when it has none.
    template <class T> T* GetOrAddComponect(engine::GameObject* go) {
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }
    /// `parent->Find(name)` (a relative path); when that finds nothing, each child in index order is
    /// searched the same way, recursively; the first hit, or nullptr.
    static engine::Transform* FindChild(engine::Transform* parent, std::string_view name);
    /// Binding by naming convention, which no window calls: every field its table adds with AddAuto
    /// (its name containing "ui_") gets the first descendant, inactive ones included, named like the
    /// field without "ui_" that can fill it; one not found logs "window <type>,can not find：<name>" and
    /// keeps its value. `uiRoot` is not used.
    void AutoLinkUI(BaseWindow* uiRoot);

    /// Adds a step to every window's wake (before the binding): how a library above this one fills its
    /// service cache. Call it from a static initialiser next to the service.
    static void AddWakeCache(std::function<void(BaseWindow&)> fill);

protected:
    /// The cache steps alone, for windows whose wake hook replaces this one's.
    void CacheServices();

private:
    std::function<void()> closeCall_;
};
