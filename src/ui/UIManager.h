// UIManager: a page manager for BaseWindow windows. It makes its own canvas with one root per window
// layer (ordered by the layer's number, higher on top) and opens and closes registered pages by key,
// loading a page the first time through the page's callback. Nothing in the game opens its screens
// through it (they are placed in scenes or fetched with Tools::GetUI); it stands on its own.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/Camera.h"
#include "framework/BaseWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

enum class UIRenderType { overlay = 0, camera = 1 };

/// One registered page.
class PageBean {
public:
    using OpenCallback = std::function<engine::Task<engine::GameObject*>(engine::Transform* parent)>;

    PageBean(std::string key, OpenCallback openPageCallback)
        : _pageType(std::move(key)), openPageCallback(std::move(openPageCallback)) {}

    std::string _pageType;
    engine::Ref<engine::GameObject> _pageGo;
    engine::Ref<BaseWindow> window;
    OpenCallback openPageCallback;
    bool isLoading = false;

    /// The page's object exists and is active.
    bool isOpen() const { return _pageGo && _pageGo->activeSelf(); }
};

class UIManager : public engine::Component {
public:
    struct WindowRootInfo {
        engine::Ref<engine::Transform> root;
        int startDepth = 0;
    };
    using PageOpened = std::function<void(engine::GameObject*)>;

    static inline UIRenderType renderType = UIRenderType::overlay;
    static inline engine::Vec2 resolution{1920, 1080};
    static inline float matchWidthOrHeight = 0.7f;
    static inline engine::Ref<engine::Camera> uiCamera;

    std::string popupText;
    std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
    std::map<std::string, std::shared_ptr<PageBean>> pages;
    engine::Ref<engine::Transform> rootTrans;

    /// The manager, made (on a new object "UIManager" with its canvas) on first use and again once the
    /// old one is gone; it is not kept across scenes.
    static UIManager* instance();

    /// Builds the layer table (one entry per layer, no roots yet).
    void Init();
    /// Registers a page under its key; a key already registered is refused with an error line.
    void RegistPage(const std::string& key, std::shared_ptr<PageBean> page);
    /// Brings an open page to the front; shows a loaded one (OnShow); else loads it once (InitProperty,
    /// then OnShow). `pageOpened` gets the page's object. Runs without blocking the caller; an
    /// unregistered key throws.
    engine::Task<void> OpenPage(const std::string& key, PageOpened pageOpened = {});
    /// Hides an open page (OnClose first); with `destroy`, OnClose and destroys a loaded page at once so
    /// the next OpenPage loads it again. An unregistered key throws.
    void ClosePage(const std::string& key, bool destroy);
    bool isLoad(const std::string& key) const;
    bool isOpen(const std::string& key) const;

    /// The layer's root, made on first request and kept in number order among the roots.
    engine::Transform* GetTargetWindowRoot(UIWindowType layer);
    /// The index of the first child whose name read as an integer is greater than `id`; else the last
    /// child's index.
    static int SetItemIndex(engine::Transform* parent, int id);
    /// Local position 0, scale 1, rectangle offsets 0 (stretched over its parent).
    static void NormalizeUI(engine::GameObject* go);
    static void BringGoToFront(engine::Transform* trans);

private:
    PageBean& Page(const std::string& key) const;
    static inline engine::Ref<UIManager> _instance;
    static inline engine::Ref<engine::GameObject> _holder;
};

namespace UITools {
/// Puts `child` under `target` (nothing unless both exist); with resetPosition its local scale 1,
/// position 0 and rotation 0; with setLayerFromParent it takes `target`'s render layer, recursively.
void AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                      bool setLayerFromParent);
/// Sets the render layer of `target`'s object and of everything below it.
void SetLayer(engine::Transform* target, int layer);
/// Pins a rectangle over its parent exactly.
void FillInCanvas(engine::Transform* rect);
} // namespace UITools
