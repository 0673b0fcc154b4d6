"""The node builders the menu scene's generators share: a rectangle, an image, a text and an object in
the hierarchy format (src/engine/world/scene/HierarchyFile.h)."""

CREAM = [1, 0.97, 0.88, 1]


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def image(sprite=None, color=(1, 1, 1, 1), sliced=False, raycast=False, aspect=False):
    f = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    if aspect:
        f["preserveAspect"] = True
    return {"type": "Image", "fields": f}


def text(value="", size=44, color=CREAM, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(color), "alignment": align,
                                       "raycastTarget": False}}


def obj(name, components, children=(), active=True):
    o = {"name": name, "components": components, "children": list(children)}
    if not active:
        o["active"] = False
    return o
