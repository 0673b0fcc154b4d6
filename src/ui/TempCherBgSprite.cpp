// Sprite tables by id.
#include "ui/TempCherBgSprite.h"

#include "engine/core/ComponentRegistry.h"

// Exposes the three id-to-sprite maps by name through one static table, which the first call of
// Fields builds and later calls return again.
KM_REGISTER_COMPONENT(TempCherBgSprite);
KM_REGISTER_FIELDS(TempCherBgSprite);

const engine::FieldTable<TempCherBgSprite>& TempCherBgSprite::Fields() {
    static const auto t = engine::FieldTable<TempCherBgSprite>()
                              .Add("bgCherDic", &TempCherBgSprite::bgCherDic)
                              .Add("bgCherInfoDic", &TempCherBgSprite::bgCherInfoDic)
                              .Add("btnSpDic", &TempCherBgSprite::btnSpDic);
    return t;
}
