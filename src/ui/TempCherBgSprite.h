// TempCherBgSprite: three tables of sprites by id, filled in the template (nothing in the game reads them).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/view/Sprite.h"

#include <map>

class TempCherBgSprite : public engine::Component {
public:
    std::map<int, engine::Sprite> bgCherDic, bgCherInfoDic, btnSpDic;

    static const engine::FieldTable<TempCherBgSprite>& Fields();

    /// The sprite under `id`, or an empty sprite.
    engine::Sprite GetBgCherById(int id) const { return Get(bgCherDic, id); }
    engine::Sprite GetBgCherInfoById(int id) const { return Get(bgCherInfoDic, id); }
    engine::Sprite GetBtnSpById(int id) const { return Get(btnSpDic, id); }

private:
    static engine::Sprite Get(const std::map<int, engine::Sprite>& table, int id) {
        auto it = table.find(id);
        return it == table.end() ? engine::Sprite{} : it->second;
    }
};
