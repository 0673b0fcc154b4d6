// The divine pack's window, countdown and grant.
#include "shop/DivineGiftPackMono.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/Button.h"
#include "engine/world/i18n/Localization.h"
#include "framework/ZevTimerSys.h"
#include "shop/MenuServices.h"

#include <cmath>
#include <cstdio>

// Runs a time-limited offer. Show starts or resumes the window for a level and wires the buttons,
// Update writes the time left and closes the window when it runs out, and OnBuy records the level
// and closes it too. The start time and its level are kept in DataManager's GameData, so the
// countdown does not depend on the window staying open.
KM_REGISTER_COMPONENT(DivineGiftPackMono);
KM_REGISTER_FIELDS(DivineGiftPackMono);

namespace {
void Rewire(engine::GameObject* o, std::function<void()> action) {
    engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Show wires the buttons on every call; without this removal, a click after three calls would
    // run its action three times.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}
} // namespace

std::int64_t DivineGiftPackMono::NowSeconds() {
    // Rounds down to whole seconds: 1999 ms gives 1.
    return std::int64_t(std::floor(ZevTimerSys::GetUTCMILLiseconds() / 1000.0));
}

std::string DivineGiftPackMono::CreateTimeSpan(std::int64_t seconds) {
    // The sign is set aside so that the divisions work on a positive number. 90061 gives
    // "1.01:01:01", 3599 gives "00:59:59" and -61 gives "-00:01:01", each followed by eight
    // spaces.
    const bool negative = seconds < 0;
    std::int64_t s = negative ? -seconds : seconds;
    const std::int64_t days = s / 86400;
    s %= 86400;
    char buf[48];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", (long long)days,
                      (long long)(s / 3600), (long long)(s / 60 % 60), (long long)(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negative ? "-" : "", (long long)(s / 3600),
                      (long long)(s / 60 % 60), (long long)(s % 60));
    return std::string(buf) + std::string(8, ' ');
}

bool DivineGiftPackMono::Show(int levelID) {
    GameDataStruct& record = DataManager::Instance().GameData;
    const std::int64_t now = NowSeconds();
    bool shown = true;
    // Only the latest level is remembered: showing it again resumes its countdown, while any other
    // level, or -1 in the record, starts a new one. Levels 5, 6 and 5 in turn therefore start
    // three countdowns.
    if (record.OpenFromLevelID == -1 || levelID != record.OpenFromLevelID) {
        record.OpenFromLevelID = levelID;
        record.DivineStartTime = now;
    } else if (now - record.DivineStartTime > limitSeconds) {
        shown = false;
    }
    if (shown) gameObject()->SetActive(true);
    engine::Ref<DivineGiftPackMono> self(this);
    Rewire(CloseButon.get(), [self] {
        if (self) self->Hide();
    });
    Rewire(BuyButon.get(), [self] {
        if (self) self->OnBuy();
    });
    return shown;
}

void DivineGiftPackMono::Hide() {
    gameObject()->SetActive(false);
    // Reached by the close button, a purchase and the timeout alike, so the callback runs for each
    // of them.
    if (CloseCall) CloseCall();
}

void DivineGiftPackMono::OnBuy() {
    DataManager& dm = DataManager::Instance();
    dm.GameData.DivineLevel = dm.MultiLevel();
    MenuServices::ShowTip(engine::Localization::GetTranslation("TipBuySuccess"));
    Hide();
}

void DivineGiftPackMono::Update() {
    const std::int64_t start = DataManager::Instance().GameData.DivineStartTime;
    const std::int64_t now = NowSeconds();
    // The same strict comparison as in Show, so at exactly limitSeconds the offer still stands,
    // with "00:00:00" left.
    if (now - start > limitSeconds) {
        Hide();
        return;
    }
    if (engine::GameObject* o = TimeText.get())
        if (auto* text = o->GetComponent<engine::Text>())
            text->SetText(CreateTimeSpan(start + limitSeconds - now));
}

const engine::FieldTable<DivineGiftPackMono>& DivineGiftPackMono::Fields() {
    using D = DivineGiftPackMono;
    static const auto table = engine::FieldTable<D>()
                                  .Add("TimeText", &D::TimeText)
                                  .Add("CloseButon", &D::CloseButon)
                                  .Add("BuyButon", &D::BuyButon)
                                  .Add("limitSeconds", &D::limitSeconds);
    return table;
}
