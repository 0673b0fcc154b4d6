// Window field binding: the pre-order first match, the root itself, paths, a missing child that ends
// the wake, and the check the content test runs over templates.
#include "framework/NodePath.h"
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"
#include "framework/TransformExt.h"
#include "services/SocialManager.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Checks how a window's fields get bound to objects in its tree, along with the child helpers of
// BaseWindow and TransformExt. BoundWindow lists its fields in a NodePaths table, and Template
// builds a matching tree that starts inactive. A test changes the tree, adds the window and then
// activates the root; that wakes the window, which goes through the table and fills the fields.
// The convention-named fields are left for a separate AutoLinkUI call, and CheckBindings reports
// faults without needing the wake.
class BoundWindow : public BaseWindow {
public:
    Ref<GameObject> Win;   // the window's own name: binds the root
    Ref<GameObject> Panel; // by its own name
    Ref<Text> Title;       // by path
    Ref<Image> Icon;       // by another name
    Ref<Text> ui_Title;    // by naming convention only
    Ref<Image> ui_Badge;
    // The table is built once, on first use. The order of the Add calls matters: binding stops at
    // the first field whose child is missing, so the entries after it stay empty.
    static const NodeTable<BoundWindow>& NodePaths() {
        static const auto t = NodeTable<BoundWindow>()
                                  .AddAuto("ui_Title", &BoundWindow::ui_Title)
                                  .AddAuto("ui_Badge", &BoundWindow::ui_Badge)
                                  .Add("Win", &BoundWindow::Win)
                                  .Add("Panel", &BoundWindow::Panel)
                                  .Add("Title", &BoundWindow::Title, NodePath::Path("Body/Title"))
                                  .Add("Icon", &BoundWindow::Icon, NodePath::Name("IconImage"));
        return t;
    }
};
KM_REGISTER_COMPONENT_BASE(BoundWindow, BaseWindow);
KM_REGISTER_NODEPATHS(BoundWindow);

GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent->transform());
}

/// Win { A { Panel#1 }, Panel#2, Body { Title(Text) }, IconImage(Image) }, built inactive so that the
/// window wakes when the test activates it.
struct Template {
    GameObject* root = GameObject::Create("Win");
    GameObject* deepPanel = nullptr;
    GameObject* shallowPanel = nullptr;
    GameObject* title = nullptr;
    GameObject* icon = nullptr;
    Template() {
        root->SetActive(false);
        // This Panel sits one level deeper but under A, which comes before the other Panel, so a
        // pre-order search reaches it first.
        deepPanel = Child(Child(root, "A"), "Panel");
        shallowPanel = Child(root, "Panel");
        title = Child(Child(root, "Body"), "Title");
        title->AddComponent<Text>();
        icon = Child(root, "IconImage");
        icon->AddComponent<Image>();
    }
};
} // namespace

TEST(NodePath, BindsThePreOrderFirstMatchTheRootAndPaths) {
    Template t;
    // Nothing is bound yet, because the root is inactive; activating it is what wakes the window.
    auto* w = t.root->AddComponent<BoundWindow>();
    t.root->SetActive(true);
    EXPECT_EQ(w->Win.get(), t.root);
    EXPECT_EQ(w->Panel.get(), t.deepPanel) << "a parent's subtree comes before its later siblings";
    EXPECT_EQ(w->Title.get(), t.title->GetComponent<Text>());
    EXPECT_EQ(w->Icon.get(), t.icon->GetComponent<Image>());
    // No child is called Badge, yet the list is empty: the check does not report fields added with
    // AddAuto.
    EXPECT_TRUE(NodePath::CheckBindings(*w).empty());
}

TEST(NodePath, AMissingChildEndsTheWakeAndLeavesLaterFieldsUnbound) {
    kmtest::LogCapture log;
    Template t;
    // Both Panels have to go, since either one alone would satisfy the search by name.
    DestroyImmediate(t.deepPanel);
    DestroyImmediate(t.shallowPanel);
    auto* w = t.root->AddComponent<BoundWindow>();
    t.root->SetActive(true);
    // Win stands before Panel in the table, so it was bound before the wake stopped.
    EXPECT_EQ(w->Win.get(), t.root);
    EXPECT_FALSE(w->Title) << "fields after the missing one stay unbound";
    EXPECT_TRUE(log.Has("", "window BoundWindow: field Panel finds no child by name Panel"));
}

TEST(NodePath, AChildWithoutTheComponentBindsNoneAndTheCheckNamesBothFaults) {
    Template t;
    // Takes only the component away and leaves the child, while the next line removes a whole
    // child: two different faults.
    DestroyImmediate(t.title->GetComponent<Text>());
    DestroyImmediate(t.icon);
    auto* w = t.root->AddComponent<BoundWindow>();
    // Runs while the window is still asleep, and goes on after the first fault to list both in
    // table order.
    EXPECT_EQ(NodePath::CheckBindings(*w),
              (std::vector<std::string>{"BoundWindow.Title: the child has no Text",
                                        "BoundWindow.Icon: no child by name IconImage"}));
    // Puts the missing child back so that the wake gets through. A child without its component
    // leaves just that field empty, and Icon, which comes after Title, is still bound.
    t.icon = Child(t.root, "IconImage");
    t.icon->AddComponent<Image>();
    t.root->SetActive(true);
    EXPECT_FALSE(w->Title);
    EXPECT_TRUE(w->Icon);
}

TEST(BaseWindow, AutoLinkUIBindsByNameWithoutUiAndWarnsForTheRest) {
    kmtest::LogCapture log;
    Template t;
    t.title->SetActive(false); // inactive children count
    auto* w = t.root->AddComponent<BoundWindow>();
    t.root->SetActive(true);
    EXPECT_FALSE(w->ui_Title) << "the wake binds only the table's own fields";
    // With null passed, the window's own tree is searched. The ui_ prefix is dropped, so ui_Title
    // looks for Title and ui_Badge for Badge, which does not exist.
    w->AutoLinkUI(nullptr);
    EXPECT_EQ(w->ui_Title.get(), t.title->GetComponent<Text>());
    EXPECT_FALSE(w->ui_Badge);
    EXPECT_TRUE(log.Has("NodePath", "window BoundWindow,can not find：Badge"));
}

TEST(TransformExt, DestroyAllChildsLeavesThemUntilTheFrameEnds) {
    GameObject* list = GameObject::Create("List");
    for (int i = 0; i < 3; ++i)
        Child(list, "Row");
    int before = 0;
    // The callback runs once for each of the three rows during the call, while the rows themselves
    // go only with the next frame.
    TransformExt::DestroyAllChilds(list->transform(), false, [&] { ++before; });
    EXPECT_EQ(before, 3);
    EXPECT_EQ(list->transform()->childCount(), 3) << "still there this frame";
    Loop::StepFrames(1);
    EXPECT_EQ(list->transform()->childCount(), 0);
    Child(list, "Row");
    // Passing true destroys at once: the count is zero without a frame being stepped.
    TransformExt::DestroyAllChilds(list->transform(), true);
    EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST(BaseWindow, AWakingWindowCachesTheDataTheServicesAndTheHub) {
    BaseWindow* w = GameObject::Create("W")->AddComponent<BaseWindow>();
    EXPECT_EQ(w->dm, &DataManager::Instance());
    EXPECT_EQ(w->sm, &SocialManager::Instance());
    // The test makes no hub itself; waking the window is enough to have one.
    EXPECT_TRUE(w->gm);
}

TEST(BaseWindow, HideChildAndFindChild) {
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5; ++i)
        Child(root, "C" + std::to_string(i));
    // Nested under C4, so that the lookups below must go deeper than the direct children.
    Child(root->transform()->children()[4]->gameObject(), "Deep");
    BaseWindow* w = root->AddComponent<BaseWindow>();
    // A max of 0 means up to the last child: 0 and 1 stay, 2 to 4 are hidden.
    w->HideChild(root->transform(), 2, 0);
    std::vector<bool> active;
    for (Transform* c : root->transform()->children())
        active.push_back(c->gameObject()->activeSelf());
    EXPECT_EQ(active, (std::vector<bool>{true, true, false, false, false}));
    w->HideChild(root->transform(), 3, 1); // min past max: nothing
    EXPECT_TRUE(root->transform()->children()[0]->gameObject()->activeSelf());
    // A negative min starts at child 0, and max is exclusive: 1 hides child 0 only and leaves
    // child 1 active.
    w->HideChild(root->transform(), -3, 1); // from the first child
    EXPECT_FALSE(root->transform()->children()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(root->transform()->children()[1]->gameObject()->activeSelf());

    // A plain name is searched at any depth, a path with slashes is followed from the given
    // parent, and no match gives null.
    EXPECT_EQ(BaseWindow::FindChild(root->transform(), "Deep")->gameObject()->name(), "Deep");
    EXPECT_EQ(BaseWindow::FindChild(root->transform(), "C4/Deep")->gameObject()->name(), "Deep");
    EXPECT_EQ(BaseWindow::FindChild(root->transform(), "Nope"), nullptr);
    // Whichever call runs first adds the Image and the other must find that same one.
    EXPECT_EQ(w->GetOrAddComponect<Image>(root), w->GetOrAddComponect<Image>(root));
}
