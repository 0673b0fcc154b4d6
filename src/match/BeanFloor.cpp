// The room timer bar, the bed marker and the ground grid.
#include "match/BeanFloor.h"

#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "match/BedBtn.h"
#include "match/GroundManager.h"

KM_REGISTER_COMPONENT(BeanFloor);
KM_REGISTER_COMPONENT(BedBtn);

const engine::FieldTable<BeanFloor>& BeanFloor::Fields() {
    static const auto t = engine::FieldTable<BeanFloor>()
                              .Add("barBg", &BeanFloor::barBg)
                              .Add("bar", &BeanFloor::bar)
                              .Add("text", &BeanFloor::text);
    return t;
}
KM_REGISTER_FIELDS(BeanFloor);

void BeanFloor::SetShown(bool on) {
    if (barBg) barBg->SetActive(on);
    if (bar) bar->gameObject()->SetActive(on);
    if (text) text->gameObject()->SetActive(on);
}

void BeanFloor::Start() {
    SetShown(false);
    if (bar) {
        barSize = bar->size;
        barX = bar->transform()->localPosition().x;
    }
}

void BeanFloor::ShowTime(const std::string& str, float percent) {
    SetShown(true);
    if (bar) {
        bar->size = {barSize.x * percent, barSize.y};
        // The bar fills from its left end: a centred sprite moves by half of what it lost.
        engine::Vec3 p = bar->transform()->localPosition();
        bar->transform()->SetLocalPosition({barX - barSize.x * (1 - percent) / 2, p.y, p.z});
    }
    if (text) text->text = str;
}

void BeanFloor::HideUI() {
    SetShown(false);
}
