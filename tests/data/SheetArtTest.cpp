// Every picture a sheet names is drawn: "TileImage/" pictures of base and skill buildings (spot, tower
// head, bullet) and chapter floors; store items and daily rewards by their full path; skill icons under
// "Skill/" (both language columns), talent icons in the talent icon folder, and each skin's figure, head
// and rank frame under "Skin/".
#include "data/tables/BaseBuild.h"
#include "data/tables/Chapter.h"
#include "data/tables/Check.h"
#include "data/tables/DiamondShop.h"
#include "data/tables/RoleSkill.h"
#include "data/tables/SkillBuild.h"
#include "data/tables/Skin.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Talent.h"
#include "engine/view/Sprite.h"

#include <gtest/gtest.h>

namespace {
template <class Row, class Fn> void ForRows(TableLoader& loader, Fn fn) {
    ASSERT_TRUE(loader.Load<Row>());
    auto rows = loader.GetList<Row>();
    ASSERT_TRUE(rows && !rows->empty());
    for (const auto& row : *rows)
        fn(*row);
}

void ExpectPicture(const std::string& key, int id) {
    EXPECT_TRUE(engine::Sprite::TryLoad(key)) << "row " << id << ": no picture for \"" << key << "\"";
}
} // namespace

TEST(SheetArt, EveryPictureTheSheetsNameExists) {
    TableLoader loader;
    ForRows<BaseBuild>(loader, [](const BaseBuild& r) {
        ExpectPicture("TileImage/" + r.path(), r.id());
        if (r.type() == 3) {
            ExpectPicture("TileImage/" + r.pathEX(), r.id());
            ExpectPicture("TileImage/" + r.bulletPath(), r.id());
        }
    });
    ForRows<SkillBuild>(loader, [](const SkillBuild& r) { ExpectPicture("TileImage/" + r.path(), r.id()); });
    ForRows<DiamondShop>(loader, [](const DiamondShop& r) { ExpectPicture(r.Path(), r.ID()); });
    ForRows<Chapter>(loader, [](const Chapter& r) { ExpectPicture("TileImage/" + r.floor(), r.id()); });
    ForRows<Check>(loader, [](const Check& r) { ExpectPicture(r.path(), r.days()); });
    ForRows<RoleSkill>(loader, [](const RoleSkill& r) {
        ExpectPicture("Skill/" + r.path(), r.id());
        ExpectPicture("Skill/" + r.path_z(), r.id());
    });
    ForRows<Skin>(loader, [](const Skin& r) {
        ExpectPicture("Skin/" + r.path(), r.id());
        ExpectPicture("Skin/" + r.avatarPath(), r.id());
        ExpectPicture("Skin/SkinRank/" + r.rank() + "2x", r.id());
    });
    ForRows<Talent>(loader, [](const Talent& r) { ExpectPicture("TalentIcon/" + r.path(), r.id()); });
    for (const char* key : {"TileImage/Floor/floor2", "TileImage/Bed/tomb", "TileImage/TearDown",
                            "Skill/skill_repair", "common/gems_2", "common/icon_videoCash"})
        ExpectPicture(key, 0);
}
