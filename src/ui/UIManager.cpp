// The page manager: its canvas, the layer roots and the page table.
#include "ui/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/RectTransform.h"

#include <charconv>
#include <stdexcept>

// Builds a single UI canvas on demand and runs registered pages through load, show, hide and
// destroy. instance() makes the holder object and the layer table; RegistPage fills the page table
// that OpenPage and ClosePage look up by key, so a page must be registered before either is
// called. A page's state lives in its PageBean: no object means not loaded, an inactive object
// means hidden, an active one means open. Layer roots are separate from this path and are created
// one by one as GetTargetWindowRoot asks for them.
KM_REGISTER_COMPONENT(UIManager);

namespace {
constexpr UIWindowType kLayers[] = {UIWindowType::Bottom,  UIWindowType::Fixed, UIWindowType::Normal,
                                    UIWindowType::Normal2, UIWindowType::Popup, UIWindowType::SpecialEffect,
                                    UIWindowType::Popup2,  UIWindowType::Top,   UIWindowType::Top2,
                                    UIWindowType::Top3,    UIWindowType::Debug};
const bool g_reset = engine::RegisterReset([] {
    UIManager::renderType = UIRenderType::overlay;
    UIManager::uiCamera.reset();
});
} // namespace

UIManager* UIManager::instance() {
    // Both references must still be alive; if either is gone, a complete new holder is built and
    // replaces the pair. The static settings are read only during that build, so changing
    // renderType or resolution later leaves an existing canvas as it is.
    if (_holder && _instance) return _instance.get();
    // 1. The holder with its canvas and ray caster.
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("UIManager");
    auto* canvas = holder->AddComponent<engine::Canvas>();
    holder->AddComponent<engine::GraphicRaycaster>();
    UIManager* made = holder->AddComponent<UIManager>();
    _holder = holder;
    _instance = made;
    // 2. Overlay or camera canvas, scaled with the screen to the reference resolution.
    canvas->renderMode = renderType == UIRenderType::camera ? engine::RenderMode::ScreenSpaceCamera
                                                            : engine::RenderMode::ScreenSpaceOverlay;
    auto* scaler = holder->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = resolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    // 3. The layer table.
    made->rootTrans = holder->transform();
    made->Init();
    // 4. In camera mode, the canvas's own camera.
    if (renderType == UIRenderType::camera) {
        engine::GameObject* cameraObject = engine::GameObject::Create("ui_camera");
        uiCamera = cameraObject->AddComponent<engine::Camera>();
        canvas->worldCamera = uiCamera;
    }
    return made;
}

// Rebuilding the table forgets any roots already made; each entry keeps only its number, which
// later becomes the root's name and its sort key.
void UIManager::Init() {
    m_WindowRootDic.clear();
    for (UIWindowType layer : kLayers)
        m_WindowRootDic[layer] = WindowRootInfo{nullptr, int(layer)};
}

// On a duplicate key emplace inserts nothing, so the first registration stays in force.
void UIManager::RegistPage(const std::string& key, std::shared_ptr<PageBean> page) {
    if (!pages.emplace(key, std::move(page)).second)
        engine::LogError("UIManager", engine::Str("page \"", key, "\" is registered already"));
}

// A key registered with a null bean throws just like an unknown key, so callers always get a
// usable reference.
PageBean& UIManager::Page(const std::string& key) const {
    auto it = pages.find(key);
    if (it == pages.end() || !it->second)
        throw std::out_of_range("UIManager: no page registered as \"" + key + "\"");
    return *it->second;
}

engine::Task<void> UIManager::OpenPage(const std::string& key, PageOpened pageOpened) {
    engine::LogInfo("UIManager", "Open Page: " + key);
    // The copied shared_ptr keeps the bean alive across the co_await below. The key is a reference
    // into the caller, and it is not read after that suspension.
    std::shared_ptr<PageBean> page = pages.count(key) ? pages.at(key) : nullptr;
    if (!page) Page(key); // throws: not registered
    if (page->isOpen()) {
        BringGoToFront(page->_pageGo->transform());
        if (pageOpened) pageOpened(page->_pageGo.get());
        co_return;
    }
    // Loaded but hidden: the object is reused, so InitProperty does not run again, only OnShow. An
    // already open page, handled above, gets neither.
    if (engine::GameObject* loaded = page->_pageGo.get()) {
        loaded->SetActive(true);
        BringGoToFront(loaded->transform());
        if (pageOpened) pageOpened(loaded);
        if (BaseWindow* w = page->window.get()) w->OnShow();
        co_return;
    }
    // A request that arrives during a load ends here without starting a second one, and its
    // pageOpened is not called.
    if (page->isLoading) co_return;
    page->isLoading = true;
    engine::GameObject* go = nullptr;
    try {
        go = co_await page->openPageCallback(rootTrans.get());
    } catch (...) {
        // The flag must be cleared on failure too; otherwise the check above would turn away every
        // later attempt to open the page.
        page->isLoading = false;
        throw;
    }
    page->isLoading = false;
    // A null result leaves _pageGo unset, so the page still counts as not loaded and the next
    // OpenPage calls the callback again.
    if (!go) co_return;
    page->window = go->GetComponent<BaseWindow>();
    // InitProperty runs before the object is activated here and before pageOpened, so the listener
    // receives a set-up window; OnShow comes last, after the listener had its turn.
    if (BaseWindow* w = page->window.get()) w->InitProperty();
    NormalizeUI(go);
    go->SetActive(true);
    page->_pageGo = go;
    if (pageOpened) pageOpened(go);
    if (BaseWindow* w = page->window.get()) w->OnShow();
}

void UIManager::ClosePage(const std::string& key, bool destroy) {
    PageBean& page = Page(key);
    // This branch also takes a loaded page that is hidden, so its OnClose runs here as well. The
    // window is told first, while its object still exists, and both references are then cleared so
    // that OpenPage takes the loading path.
    if (destroy && page._pageGo) {
        if (BaseWindow* w = page.window.get()) w->OnClose();
        engine::DestroyImmediate(page._pageGo.get());
        page._pageGo.reset();
        page.window.reset();
        return;
    }
    if (page.isOpen()) {
        if (BaseWindow* w = page.window.get()) w->OnClose();
        page._pageGo->SetActive(false);
    }
}

bool UIManager::isLoad(const std::string& key) const {
    auto it = pages.find(key);
    return it != pages.end() && it->second && it->second->_pageGo;
}

bool UIManager::isOpen(const std::string& key) const {
    return isLoad(key) && pages.at(key)->_pageGo->activeSelf();
}

engine::Transform* UIManager::GetTargetWindowRoot(UIWindowType layer) {
    auto it = m_WindowRootDic.find(layer);
    if (it == m_WindowRootDic.end()) return nullptr;
    WindowRootInfo& info = it->second;
    // The root is placed under the canvas first and sorted afterwards, because SetItemIndex
    // searches the siblings with the new root already among them.
    if (!info.root) {
        engine::GameObject* root =
            engine::GameObject::Create<engine::RectTransform>(std::to_string(info.startDepth));
        UITools::AddChildToTarget(rootTrans.get(), root->transform(), true, true);
        UITools::FillInCanvas(root->transform());
        info.root = root->transform();
        root->transform()->SetSiblingIndex(SetItemIndex(rootTrans.get(), info.startDepth));
    }
    return info.root.get();
}

// With children named "10", "30" and a new "20", the result for id 20 is 1, the place of "30",
// which puts the new root between them. If no number is greater, the last index leaves the new
// root at the end. A parent without children gives -1.
int UIManager::SetItemIndex(engine::Transform* parent, int id) {
    const auto& children = parent->children();
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string& name = children[i]->gameObject()->name();
        int value = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
        // The whole name must be a number: "12a" stops before its end and is skipped, as is an
        // empty name.
        if (ec == std::errc() && end == name.data() + name.size() && value > id) return int(i);
    }
    return int(children.size()) - 1;
}

void UIManager::NormalizeUI(engine::GameObject* go) {
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void UIManager::BringGoToFront(engine::Transform* trans) {
    if (trans) trans->SetAsLastSibling();
}

namespace UITools {

void AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                      bool setLayerFromParent) {
    if (!target || !child) return;
    child->SetParent(target, false);
    if (resetPosition) {
        child->SetLocalScale({1, 1, 1});
        child->SetLocalPosition({0, 0, 0});
        child->SetLocalRotation(0);
    }
    if (setLayerFromParent) SetLayer(child, target->gameObject()->layer());
}

void SetLayer(engine::Transform* target, int layer) {
    if (!target) return;
    // Only the assignment is skipped when the layer already matches; the walk goes on, since
    // children may be on another layer.
    if (target->gameObject()->layer() != layer) target->gameObject()->SetLayer(layer);
    for (engine::Transform* child : target->children())
        SetLayer(child, layer);
}

void FillInCanvas(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    if (!rect) return;
    // Zero insets and sizes come first, then the anchors move to opposite corners, so the
    // rectangle stretches with its parent.
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 0);
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 0);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
}

} // namespace UITools
