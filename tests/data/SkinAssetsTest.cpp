// Every skin row's skeleton exists under the key the game builds from it, and holds the row's skin with a
// picture for every part it names.
#include "data/tables/Skin.h"
#include "data/tables/TableLoader.h"
#include "engine/motion/SkeletonData.h"
#include "engine/view/Sprite.h"

#include <gtest/gtest.h>

TEST(SkinAssets, EverySkinRowHasItsSkeletonAndSkin) {
    TableLoader loader;
    ASSERT_TRUE(loader.Load<Skin>());
    auto rows = loader.GetList<Skin>();
    ASSERT_TRUE(rows && !rows->empty());
    for (const auto& row : *rows) {
        auto data = engine::SkeletonData::Load("SkeletonAnmi/SkeletonAsset/" + row->path());
        ASSERT_NE(data, nullptr) << "skin " << row->id() << " path " << row->path();
        const engine::SkinData* skin = data->FindSkin(row->SkeletonSkinName());
        ASSERT_NE(skin, nullptr) << "skin " << row->id() << " skeleton " << row->path() << " lacks "
                                 << row->SkeletonSkinName();
        for (const engine::Attachment& a : skin->attachments)
            if (!a.sprite.empty()) {
                EXPECT_TRUE(engine::Sprite::TryLoad(a.sprite)) << row->path() << ": no picture " << a.sprite;
            }
        EXPECT_NE(data->FindAnimation("attack"), nullptr) << row->path();
    }
}
