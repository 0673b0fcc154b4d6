// Tools::GetUI: a window placed once while its template loads, an existing child reused without a load,
// and a failed load that leaves the path free for the next request.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/LoadingPanel.h"
#include "framework/Tools.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {
class GetUITest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = kmtest::TestDir() / "assets";
        Assets::SetRoot(root_);
        parent_ = GameObject::Create<RectTransform>("Popups");
    }
    /// A window template at prefabs/ui/<path>.json: a stretched rectangle with a LoadingPanel (any
    /// window component will do) whose own name differs from the path's last part.
    void WriteWindow(const std::string& path) {
        fs::path file = root_ / "prefabs/ui" / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": "Template", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "anchoredPosition": [30, 40], "sizeDelta": [-10, -10]}},
            {"type": "LoadingPanel"}],
          "scale": [2, 2, 1]})";
    }

    fs::path root_;
    GameObject* parent_ = nullptr;
};
} // namespace

TEST_F(GetUITest, ASecondRequestWhileTheSamePathLoadsGetsNone) {
    kmtest::LogCapture log;
    WriteWindow("Popups/SkillBuildChoosePopup");
    Task<Ref<LoadingPanel>> first = Tools::GetUI<LoadingPanel>("Popups/SkillBuildChoosePopup", parent_);
    Task<Ref<LoadingPanel>> second = Tools::GetUI<LoadingPanel>("Popups/SkillBuildChoosePopup", parent_);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(first.IsCompleted());

    Loop::StepFrames(1);
    ASSERT_TRUE(first.IsCompleted());
    LoadingPanel* window = first.Result().get();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->gameObject()->name(), "SkillBuildChoosePopup");
    EXPECT_EQ(window->transform()->parent(), parent_->transform());
    auto* rect = static_cast<RectTransform*>(window->transform());
    EXPECT_EQ(rect->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(rect->localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(Tools::isLoadList.empty());
}

TEST_F(GetUITest, AnExistingChildIsReturnedWithoutLoading) {
    kmtest::LogCapture log;
    GameObject* existing = GameObject::Create<RectTransform>("ShopPopup", parent_->transform());
    LoadingPanel* component = existing->AddComponent<LoadingPanel>();
    // No template exists under this path: the child must come without a load.
    Task<Ref<LoadingPanel>> got = Tools::GetUI<LoadingPanel>("UI/ShopPopup", parent_);
    ASSERT_TRUE(got.IsCompleted());
    EXPECT_EQ(got.Result().get(), component);
    Task<Ref<Image>> none = Tools::GetUI<Image>("UI/ShopPopup", parent_); // a child without that component
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
    EXPECT_EQ(parent_->transform()->children().size(), 1u);
}

TEST_F(GetUITest, AFailedLoadIsRaisedAndTheWindowCanBeAskedForAgain) {
    kmtest::LogCapture log;
    Task<Ref<LoadingPanel>> failed = Tools::GetUI<LoadingPanel>("HelpmePopup", parent_);
    Loop::StepFrames(1);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), AssetError);
    EXPECT_TRUE(Tools::isLoadList.empty());

    WriteWindow("HelpmePopup");
    Task<Ref<LoadingPanel>> again = Tools::GetUI<LoadingPanel>("HelpmePopup", parent_);
    EXPECT_FALSE(again.IsCompleted()); // not turned away as "still loading"
    Loop::StepFrames(1);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
}
