// The click counter of the UiDemo scene (assets/scenes/UiDemo.json): its buttons call Count, which
// shows and logs the number of clicks. Here so every test that builds the game's content knows it.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Text.h"

namespace engine {

class DemoClickCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    int count = 0;

    static const engine::FieldTable<DemoClickCounter>& Fields() {
        static const auto t = engine::FieldTable<DemoClickCounter>()
                                  .Add("label", &DemoClickCounter::label)
                                  .Add("count", &DemoClickCounter::count);
        return t;
    }

    void Count() {
        ++count;
        if (engine::Text* t = label.get()) t->SetText(engine::Str("Clicks: ", count));
        engine::LogInfo("demo", engine::Str("button clicked (", count, ")"));
    }
};

KM_REGISTER_COMPONENT(DemoClickCounter);
KM_REGISTER_FIELDS(DemoClickCounter);
KM_REGISTER_METHODS(DemoClickCounter, KM_METHOD(DemoClickCounter, Count));

} // namespace engine
