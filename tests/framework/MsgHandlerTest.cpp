// Calls by name: registered instance methods found on the target's own class, static members by type
// name, and field values as text.
#include "framework/MsgHandler.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Writes down each call in order, with its argument, so a test can tell which method ran and what
// it was given. `Broken` throws instead, to show what the caller sees.
class MenuStub : public engine::Component {
public:
    std::vector<std::string> calls;
    void OnSurvivalModeClick() { calls.push_back("survival"); }
    void PickStage(int stage) { calls.push_back("stage " + std::to_string(stage)); }
    void Broken() { throw std::runtime_error("handler failed"); }
};
// Adds no methods of its own and registers none, so a call by name on it works only if the lookup
// goes on to its base class.
class DerivedMenuStub : public MenuStub {};

struct CardStub {
    std::string title = "Zombies";
    int players = 12;
    std::vector<int> ranks{1, 2};
    // The table is a function-local static: it is built on the first call and shared by later
    // ones. Only fields added here can be read by name.
    static const engine::FieldTable<CardStub>& Fields() {
        static const auto t = engine::FieldTable<CardStub>()
                                  .Add("title", &CardStub::title)
                                  .Add("players", &CardStub::players)
                                  .Add("ranks", &CardStub::ranks);
        return t;
    }
};

int g_resets = 0;
} // namespace

KM_REGISTER_COMPONENT(MenuStub);
// Naming the base here links the two types, which lets methods registered for MenuStub be found on
// a DerivedMenuStub.
KM_REGISTER_COMPONENT_BASE(DerivedMenuStub, MenuStub);
KM_REGISTER_METHODS(MenuStub, KM_METHOD(MenuStub, OnSurvivalModeClick), KM_METHOD(MenuStub, PickStage),
                    KM_METHOD(MenuStub, Broken));
// Runs during static initialisation, before any test. Because of `&&`, the property is added only
// if the method was accepted, so a true value means that both are in place.
static const bool g_staticsRegistered =
    MsgHandler::AddStaticMethod("ProgressStub", "Reset", [](const MsgHandler::Args&) { ++g_resets; }) &&
    MsgHandler::AddStaticProperty("ProgressStub", "Level", [] { return std::any(7); });

TEST(MsgHandler, AKnownMethodRunsWithItsArgumentAndAnUnknownOneIsLoggedAndDoesNothing) {
    kmtest::LogCapture logs;
    auto* menu = engine::GameObject::Create("menu")->AddComponent<DerivedMenuStub>();
    EXPECT_TRUE(MsgHandler::SendByMethodName(menu, "OnSurvivalModeClick", {}));
    // The argument must hold the parameter's type: `std::any(9003)` holds an int, as PickStage
    // takes.
    EXPECT_TRUE(MsgHandler::SendByMethodName(menu, "PickStage", {std::any(9003)}));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"survival", "stage 9003"}));

    EXPECT_FALSE(MsgHandler::SendByMethodName(menu, "OnHunterModeClick", {}));
    // The name is known but two arguments do not fit one parameter. The call is refused as a
    // whole, and the list stays at two entries.
    EXPECT_FALSE(MsgHandler::SendByMethodName(menu, "PickStage", {std::any(1), std::any(2)}));
    EXPECT_EQ(menu->calls.size(), 2u);
    EXPECT_TRUE(logs.Has("MsgHandler", "has no method \"OnHunterModeClick\""));

    // A destroyed target is answered with false, even for a method that worked before. The
    // argument list may be left out when there is nothing to pass.
    engine::DestroyImmediate(menu->gameObject());
    EXPECT_FALSE(MsgHandler::SendByMethodName(menu, "OnSurvivalModeClick"));
}

TEST(MsgHandler, AnErrorInsideTheCalledMethodReachesTheCaller) {
    auto* menu = engine::GameObject::Create("menu")->AddComponent<MenuStub>();
    // The exception passes through the lookup unchanged, so false means "not called" and never
    // "called and failed".
    EXPECT_THROW(MsgHandler::SendByMethodName(menu, "Broken"), std::runtime_error);
}

TEST(MsgHandler, StaticMembersAreFoundByTypeName) {
    kmtest::LogCapture logs;
    ASSERT_TRUE(g_staticsRegistered);
    // The counter is global to the process and is not cleared, so the test compares with its value
    // on entry.
    const int before = g_resets;
    EXPECT_TRUE(MsgHandler::SendByTypeName("ProgressStub", "Reset"));
    EXPECT_EQ(g_resets, before + 1);
    EXPECT_FALSE(MsgHandler::SendByTypeName("ProgressStub", "Wipe"));
    EXPECT_FALSE(MsgHandler::SendByTypeName("NoSuchType", "Reset"));

    EXPECT_EQ(MsgHandler::GetByPropertyName<int>("ProgressStub", "Level"), 7);
    // "Level" holds an int, and asking for a string converts nothing: the result is empty and the
    // mismatch is logged. A property that does not exist, as on the next line, is empty too.
    EXPECT_EQ(MsgHandler::GetByPropertyName<std::string>("ProgressStub", "Level"), std::nullopt);
    EXPECT_EQ(MsgHandler::GetByPropertyName<int>("ProgressStub", "Stage"), std::nullopt);
    EXPECT_TRUE(logs.Has("MsgHandler", "holds a value of another type"));
}

TEST(MsgHandler, FieldValuesReadAsText) {
    CardStub card;
    EXPECT_EQ(MsgHandler::GetObjectPropertyValue(card, "title"), "Zombies");
    EXPECT_EQ(MsgHandler::GetObjectPropertyValue(card, "players"), "12");
    // A list reads as its elements in brackets, separated by commas without spaces.
    EXPECT_EQ(MsgHandler::GetObjectPropertyValue(card, "ranks"), "[1,2]");
    EXPECT_EQ(MsgHandler::GetObjectPropertyValue(card, "colour"), "");
}
