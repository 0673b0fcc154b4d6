// Every skin row's skeleton exists under the key the game builds from it, and holds the row's skin.
#include "data/tables/Skin.h"
#include "data/tables/TableLoader.h"
#include "engine/motion/SkeletonData.h"

#include <gtest/gtest.h>

TEST(SkinAssets, EverySkinRowHasItsSkeletonAndSkin) {
    TableLoader loader;
    ASSERT_TRUE(loader.Load<Skin>());
    auto rows = loader.GetList<Skin>();
    ASSERT_TRUE(rows && !rows->empty());
    for (const auto& row : *rows) {
        auto data = engine::SkeletonData::Load("SkeletonAnmi/SkeletonAsset/" + row->path());
        ASSERT_NE(data, nullptr) << "skin " << row->id() << " path " << row->path();
        EXPECT_NE(data->FindSkin(row->SkeletonSkinName()), nullptr)
            << "skin " << row->id() << " skeleton " << row->path() << " lacks " << row->SkeletonSkinName();
        EXPECT_NE(data->FindAnimation("attack"), nullptr) << row->path();
    }
}
