// The item tip: a small tooltip with a name and a detail line, placed over the reward item the player
// touched (gift pack and offer card contents). The hub makes it once from the window template
// "ItemTipUI" under "Canvas" and keeps it; Show places and fills it, the hub activates it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "ui/PopupInterfaces.h"

#include <string>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Text;
} // namespace engine

class ItemTipUI : public engine::Component, public IItemTipUI {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> nameText;   // "Bg/Name"
    engine::Ref<engine::Text> detailText; // "Bg/Detail"
    bool isInit = false;

    /// Finds the canvas, its camera and the two texts, once.
    void Init();
    /// Texts the caller has already translated.
    void Show(std::string name, std::string detail, engine::Transform* target) override;
    /// Texts by the item's kind; kind 6 and unknown kinds leave the previous texts.
    void Show(const ItemData& data, engine::Transform* target) override;

    /// The (name, detail) of an item by its kind; nullopt for kinds that leave the texts as they are.
    static std::optional<std::pair<std::string, std::string>> TextsFor(const ItemData& data);

private:
    void Place(engine::Transform* target);
};
