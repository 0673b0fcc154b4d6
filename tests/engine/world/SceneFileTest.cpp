// Scene and prefab files: the hierarchy they build, field values, references (also after cloning),
// the wake order, and the errors of bad files, which leave nothing behind.
#include "Probes.h"

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/Prefab.h"
#include "engine/world/scene/SceneFiles.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using worldtest::PathOf;
using worldtest::Probe;
using Lines = std::vector<std::string>;

namespace {
// Loads scene and prefab files, from the fixture folder or from text in the test, and checks the
// objects they produce. The tests walk the hierarchy by path with Child and ProbeAt to compare
// fields and references, and then compare the recorded probe calls to see what woke and in which
// order. SetUp empties the shared call list, because a whole-list comparison would otherwise
// include calls from earlier tests. Scene loads and asset loads need frames stepped before their
// results can be read.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot("tests/fixtures/world");
        worldtest::TakeCalls();
    }
    // A path that leads nowhere gives null, so a caller can assert on it.
    static GameObject* Child(GameObject* g, const char* path) {
        Transform* t = g->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // An empty path means the object itself. A missing object and an object without a probe both
    // give null.
    static Probe* ProbeAt(GameObject* g, const char* path) {
        GameObject* c = *path ? Child(g, path) : g;
        return c ? c->GetComponent<Probe>() : nullptr;
    }
};

TEST_F(SceneFileTest, SceneFileBuildsItsHierarchyFieldsAndReferencesThenWakesInOrder) {
    auto op = SceneManager::LoadSceneAsync("Small");
    Loop::StepFrames(3);
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed()) << op->error();
    Scene* scene = op->scene();
    ASSERT_EQ(scene->roots().size(), 2u);
    // Roots keep the order of the file, so they can be taken by index.
    GameObject* camp = scene->roots()[0];
    GameObject* home = scene->roots()[1];
    EXPECT_EQ(camp->name(), "Camp");
    EXPECT_EQ(home->name(), "Home");
    EXPECT_EQ(home->tag(), "Room");
    EXPECT_EQ(home->transform()->position(), Vec3(10, 0, 0));

    // Children in file order, the nested prefab's own child included, flags and layers as written.
    ASSERT_EQ(home->transform()->childCount(), 2);
    EXPECT_EQ(home->transform()->GetChild(0)->gameObject()->name(), "Bed");
    EXPECT_EQ(home->transform()->GetChild(1)->gameObject()->name(), "Door");
    GameObject* bed = Child(home, "Bed");
    GameObject* door = Child(home, "Door");
    GameObject* pillow = Child(home, "Bed/Pillow");
    ASSERT_TRUE(bed && door && pillow);
    EXPECT_EQ(bed->transform()->localPosition(), Vec3(1, 2, 0));
    // Door is inactive, so it can be built and referred to but must add no line to the calls
    // compared at the end.
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(door->layer(), 14);

    // Field values: the prefab's own, then the instance's override on top.
    EXPECT_EQ(ProbeAt(home, "Bed")->hp, 5);
    EXPECT_EQ(ProbeAt(home, "Bed")->label, "bed");
    EXPECT_EQ(ProbeAt(home, "Bed/Pillow")->hp, 9);
    EXPECT_EQ(ProbeAt(home, "")->speed, 1) << "fields a file leaves out keep their defaults";

    // References by relative path, into nested prefabs, and from another root.
    EXPECT_EQ(ProbeAt(home, "")->target.get(), pillow);
    EXPECT_EQ(ProbeAt(home, "")->buddy.get(), door->GetComponent<Probe>());
    // This reference points upward, from a child to its parent.
    EXPECT_EQ(ProbeAt(home, "Bed/Pillow")->buddy.get(), bed->GetComponent<Probe>());
    EXPECT_EQ(ProbeAt(home, "Door")->target.get(), home) << "a prefab's own root path survives its renaming";
    // Camp comes before Home in the file, so its reference can be settled only after the later
    // root has been built.
    EXPECT_EQ(camp->GetComponent<Probe>()->buddy.get(), bed->GetComponent<Probe>());

    // Every field was set before the first Awake; inactive objects stay asleep.
    EXPECT_EQ(worldtest::TakeCalls(),
              (Lines{"Camp.Awake", "Camp.OnEnable", "Home.Awake", "Home.OnEnable", "Bed.Awake",
                     "Bed.OnEnable", "Pillow.Awake", "Pillow.OnEnable"}));
}

TEST_F(SceneFileTest, PrefabInstancesAndTheirClonesReferToTheirOwnParts) {
    auto task = Assets::LoadAsync<Prefab>("prefabs/Room.json");
    EXPECT_FALSE(task.IsCompleted()) << "assets arrive on a later frame";
    Loop::StepFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    Prefab room = task.Result();

    GameObject* holder = GameObject::Create("Holder");
    // The inactive parent keeps everything beneath it asleep, so references can be checked before
    // any Awake runs.
    holder->SetActive(false);
    // The free function and the prefab's own method are both used, and both must put the new
    // object under the given parent.
    GameObject* a = Instantiate(room, holder->transform());
    GameObject* b = room.Instantiate(holder->transform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Room");
    EXPECT_TRUE(worldtest::TakeCalls().empty()) << "nothing wakes under an inactive parent";

    // This copies an instance, not the prefab. References inside it must lead to the copy's own
    // parts, not back to those of the first instance.
    GameObject* c = Instantiate(a, holder->transform());
    for (GameObject* g : {a, b, c}) {
        SCOPED_TRACE(PathOf(g));
        // Comparing with the parts found under the same root catches a reference that still leads
        // into another instance.
        EXPECT_EQ(ProbeAt(g, "")->target.get(), Child(g, "Bed/Pillow"));
        EXPECT_EQ(ProbeAt(g, "Door")->target.get(), g);
        EXPECT_EQ(ProbeAt(g, "Bed/Pillow")->hp, 9);
    }
    holder->SetActive(true);
    Lines one{"Room.Awake", "Room.OnEnable", "Bed.Awake", "Bed.OnEnable", "Pillow.Awake", "Pillow.OnEnable"};
    // The three instances wake one after the other, each with its six lines, which makes 18.
    // Holder has no probe and Door is inactive, so neither appears.
    Lines three = one;
    for (int i = 0; i < 2; ++i)
        three.insert(three.end(), one.begin(), one.end());
    EXPECT_EQ(worldtest::TakeCalls(), three);
}

TEST_F(SceneFileTest, DerivedComponentsTakeTheirBasesFieldsAndTransformsComeFromTheFile) {
    Prefab p = Prefab::FromJson(R"({"name": "P", "rotation": 90, "scale": [2, 2, 1], "components": [
        {"type": "BigProbe", "enabled": false, "fields": {"hp": 3, "extra": 4}}]})");
    GameObject* g = p.Instantiate();
    ASSERT_TRUE(g);
    auto* big = g->GetComponent<worldtest::BigProbe>();
    ASSERT_TRUE(big);
    // The file gives both values in one "fields" object, though hp belongs to Probe and extra to
    // BigProbe.
    EXPECT_EQ(big->hp, 3);
    EXPECT_EQ(big->extra, 4);
    EXPECT_FALSE(big->enabled());
    EXPECT_EQ(g->transform()->localRotation(), 90);
    EXPECT_EQ(g->transform()->localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(worldtest::TakeCalls(), (Lines{"P.Awake"})) << "a disabled component wakes but is not enabled";
}

// A prefab text that must be refused. The name becomes part of the test's name.
struct BadFile {
    const char* name;
    const char* json;
    const char* error; // part of the error text
};

// Building on SceneFileTest gives each row the fixture root, which the rows that name stored
// prefabs need, and an empty call list.
class BadFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, FailsWithItsErrorAndLeavesNoObjects) {
    kmtest::LogCapture log;
    std::string error;
    try {
        // The text is parsed directly; the second argument is the name that the error message must
        // carry.
        Prefab::FromJson(GetParam().json, "bad.json");
        // This line is reached when nothing was thrown. The error text then stays empty, and the
        // searches below fail as well.
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // A frame is stepped first, so an object or a wake-up that came late would still be seen.
    Loop::StepFrames(1);
    EXPECT_TRUE(AllGameObjects(true).empty());
    EXPECT_TRUE(worldtest::TakeCalls().empty());
}

// Messages say where the fault is, with indexes from 0: "children[1].children[0].prefab" is the
// prefab key of the second child's first child. Reference errors give the object's path instead.
// For "../Gone" on R/C, ".." leads to R, which has no child Gone. A ".." on the root has nowhere
// to go within the file and gets its own message. The overridden path "Duvet" is looked up inside
// the prefab, not in the file that uses it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"Syntax", R"({"name": "A", )", "parse error"},
        BadFile{"UnknownComponent", R"({"children": [{"components": [{"type": "Nope"}]}]})",
                "children[0].components[0]: unknown component type \"Nope\""},
        BadFile{"UnknownField", R"({"components": [{"type": "Probe", "fields": {"hpp": 1}}]})",
                "unknown field \"hpp\""},
        BadFile{"WrongValue", R"({"components": [{"type": "Probe", "fields": {"hp": "many"}}]})",
                "field \"hp\""},
        BadFile{
            "DanglingReference",
            R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"target": "../Gone"}}]}]})",
            "object \"R/C\": component Probe: field \"target\": no object at \"../Gone\""},
        BadFile{"ReferenceOutOfTheFile", R"({"components": [{"type": "Probe", "fields": {"target": ".."}}]})",
                "leaves the file"},
        BadFile{
            "ReferenceToAMissingComponent",
            R"({"components": [{"type": "Probe", "fields": {"buddy": "Plain"}}], "children": [{"name": "Plain"}]})",
            "\"Plain\" has no Probe component"},
        BadFile{"UnknownKey", R"({"nmae": "A"})", "unknown key \"nmae\""},
        BadFile{
            "MissingPrefab",
            R"({"children": [{"name": "A", "children": [{"name": "B"}]}, {"children": [{"prefab": "prefabs/None.json"}]}]})",
            "children[1].children[0].prefab: no prefab stored under \"prefabs/None.json\""},
        BadFile{"PrefabCycle", R"({"children": [{"prefab": "prefabs/Loop.json"}]})", "contains itself"},
        BadFile{"BadOverridePath",
                R"({"children": [{"prefab": "prefabs/Bed.json", "overrides": [{"path": "Duvet"}]}]})",
                "the prefab has no object at \"Duvet\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, ABrokenSceneFailsItsLoadAndKeepsNothingOfIt) {
    kmtest::LogCapture log;
    // The operation itself comes back at once, and the failure is read from it after the frames
    // have run.
    auto op = SceneManager::LoadSceneAsync("Broken");
    Loop::StepFrames(3);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // The fault is in the second root, so the first was in order and must be given up with it.
    EXPECT_NE(op->error().find("scenes/Broken.json: roots[1]"), std::string::npos) << op->error();
    EXPECT_NE(op->error().find("no object at \"Nowhere\""), std::string::npos) << op->error();
    EXPECT_TRUE(AllGameObjects(true).empty());
    EXPECT_TRUE(worldtest::TakeCalls().empty()) << "the good root never woke";
    EXPECT_TRUE(log.Has("scene", "Broken"));

    // A scene that does not exist also fails through its operation and throws nothing here.
    auto missing = SceneManager::LoadSceneAsync("NoSuchScene");
    Loop::StepFrames(3);
    EXPECT_TRUE(missing->failed());
}

// A prefetched file is only a head start: the load builds what is stored when it runs, and a broken
// file fails the load with the error it always gives.
TEST(SceneFilePrefetchTest, TheLoadBuildsWhatIsStoredThenAndReportsABrokenFileAsAlways) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path root = fs::temp_directory_path() / ("km-prefetch-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    Assets::SetRoot(root);
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the next call reads it. Each call replaces the file's whole content.
    auto store = [&](const char* json) { std::ofstream(root / "scenes" / "P.json") << json; };
    // Three frames are enough to finish the load, whether it succeeds or fails, and the operation
    // is returned so that either can be checked.
    auto load = [] {
        auto op = SceneManager::LoadSceneAsync("P");
        Loop::StepFrames(3);
        return op;
    };

    store(R"({"roots": [{"name": "Before"}]})");
    PrefetchSceneFile("P");
    // The file changes between the prefetch and the load, so a load that trusted the prefetched
    // text would build "Before".
    store(R"({"roots": [{"name": "After"}]})");
    auto changed = load();
    ASSERT_FALSE(changed->failed()) << changed->error();
    ASSERT_EQ(changed->scene()->roots().size(), 1u);
    EXPECT_EQ(changed->scene()->roots()[0]->name(), "After");

    // The file stays the same this time, and a load after a matching prefetch must give the same
    // result as one without.
    PrefetchSceneFile("P");
    auto same = load();
    ASSERT_FALSE(same->failed()) << same->error();
    EXPECT_EQ(same->scene()->roots()[0]->name(), "After");

    kmtest::LogCapture log;
    // The text breaks off inside the array. Prefetching it throws nothing here, and the parse
    // error comes out of the load with the file's key in front.
    store(R"({"roots": [)");
    PrefetchSceneFile("P");
    auto broken = load();
    EXPECT_TRUE(broken->failed());
    EXPECT_NE(broken->error().find("scenes/P.json: [json.exception.parse_error"), std::string::npos)
        << broken->error();

    PrefetchSceneFile("P"); // never loaded: the reset after the test calls it off
    // Asking ahead for a scene that has no file must pass quietly too.
    PrefetchSceneFile("NoSuchScene");
    fs::remove_all(root);
}

} // namespace
