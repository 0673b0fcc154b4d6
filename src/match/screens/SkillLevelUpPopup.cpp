// The zombie-mode hunter shop: the level-up card and the skin's skill cards, their prices and grants.
#include "match/screens/SkillLevelUpPopup.h"

#include "match/characters/HunterPlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Image.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/screens/ScreenAds.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <charconv>

// Sells hunter levels and skills for match gold, or for a rewarded video when the gold is short.
// Card 0 is the level-up and card i is the skill in slot i - 1, a numbering shared by Show,
// PriceOf and the cached lists. Show lays out the cards and wires their buttons to CardAction,
// which pays or asks for a video and then grants; each completed grant calls Show again. Between
// those calls, Update only refreshes the price colours and video marks as gold changes.
KM_REGISTER_COMPONENT_BASE(SkillLevelUpPopup, BaseWindow);

const engine::FieldTable<SkillLevelUpPopup>& SkillLevelUpPopup::Fields() {
    using S = SkillLevelUpPopup;
    static const auto t = engine::FieldTable<S>().Add("BgImage", &S::BgImage).Add("Layout", &S::Layout);
    return t;
}
KM_REGISTER_FIELDS(SkillLevelUpPopup);

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

// Null without a GameManager or a hunter; the callers test for that before touching the shop.
HunterPlayerController* ShopHunter() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->HunterPlayerController.get() : nullptr;
}

// An unknown skin yields an empty list, which makes Show hide every skill card.
std::vector<std::string> SkinSkills(int skinId) {
    const auto skin = DataManager::Instance().GetSkinById(skinId);
    return skin ? SkinDataSvc::Instance().GetSkillsBySkin(*skin) : std::vector<std::string>{};
}

std::shared_ptr<const RoleSkill> SkillRow(const std::string& id) {
    int n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    // The whole string has to be a number: "12" looks up row 12, while "12a" stops early and gives
    // null, which Show logs before hiding the card.
    if (ec != std::errc{} || end != id.data() + id.size()) return nullptr;
    return DataManager::Instance().GetRoleSkillById(n);
}

std::string Tr(std::string_view key) {
    return engine::Localization::GetTranslation(key);
}

void SetParam(const std::string& name, std::string value) {
    if (GUIManager* hub = GUIManager::Instance(); hub && hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue(name, std::move(value), false);
}

} // namespace

std::optional<float> SkillLevelUpPopup::HeightFor(int count) {
    if (count <= 0) return std::nullopt;
    static constexpr float heights[] = {480, 675, 879, 1080};
    // Two cards give index 1, so 675; six are clamped to four and give 1080. A count of 0 has no
    // height, and MatchUiSize then leaves the panel as it is.
    return heights[std::min(count, 4) - 1];
}

void SkillLevelUpPopup::Awake() {
    BaseWindow::Awake();
    ScreenKit::WireTo(this, "BG/CloseBtn", &SkillLevelUpPopup::Hide);
}

void SkillLevelUpPopup::OnEnable() {
    // OnEnable runs at every opening, so the lists are rebuilt from empty. Entry i in each must
    // belong to Layout child i, because Update passes that same index to PriceOf.
    canBuyBtnList.clear();
    costTextList.clear();
    videoList.clear();
    if (!Layout) return;
    for (int i = 0; i < Layout->childCount(); ++i) {
        engine::GameObject* card = Layout->GetChild(i)->gameObject();
        canBuyBtnList.emplace_back(ScreenKit::Need(card, "CanBuy"));
        costTextList.emplace_back(ScreenKit::Need(card, "CostPanel/CostGold/Cost")->GetComponent<engine::Text>());
        videoList.emplace_back(ScreenKit::Need(card, "CostPanel/Video"));
    }
    // Show has just-opened prices covered, so the first periodic refresh waits a full interval.
    time = 0;
    MatchEvents::Add("HunterShop open");
    Show();
}

// Returns the price and whether the card is sold out. Card 0 is sold out at the last level: with
// 10 rows, level 10 gives {0, true}. Card 2 reads entry 1 of the lock and cost lists. Without a
// hunter everything counts as sold out, so Update shows white prices and no video marks.
std::pair<int, bool> SkillLevelUpPopup::PriceOf(int i) const {
    HunterPlayerController* hunter = ShopHunter();
    if (!hunter) return {0, true};
    if (i == 0) {
        const bool last = hunter->Level >= int(DataManager::Instance().PlayerHunters().size());
        return {last ? 0 : hunter->HunterData.cost, last};
    }
    const bool unlocked = size_t(i - 1) < hunter->SkillLockList.size() && hunter->SkillLockList[size_t(i - 1)] == 1;
    const int price = size_t(i - 1) < Data::UnlockSkillGoldCost.size() ? Data::UnlockSkillGoldCost[size_t(i - 1)] : 0;
    return {unlocked ? 0 : price, unlocked};
}

void SkillLevelUpPopup::Show() {
    HunterPlayerController* hunter = ShopHunter();
    if (!hunter || !Layout) return;
    DataManager& dm = DataManager::Instance();
    const std::vector<std::string> skills = SkinSkills(hunter->SkinId());
    const std::string& lang = engine::Localization::CurrentLanguageCode();
    const int gold = dm.Gold();
    int visible = 0;
    engine::Ref<SkillLevelUpPopup> self(this);
    for (refreshIndex_ = 0; refreshIndex_ < Layout->childCount(); ++refreshIndex_) {
        const int i = refreshIndex_;
        engine::GameObject* card = Layout->GetChild(i)->gameObject();
        // An earlier Show may have hidden this card or parts of it, so each pass starts from the
        // full layout and then hides what does not apply.
        card->SetActive(true);
        int price = 0;
        const int no = i - 1;
        std::shared_ptr<const RoleSkill> skill;
        engine::GameObject* panel = ScreenKit::Need(card, "CostPanel");
        engine::GameObject* video = ScreenKit::Need(panel, "Video");
        engine::GameObject* canBuy = ScreenKit::Need(card, "CanBuy");
        video->SetActive(false);
        ScreenKit::Show(panel, "CostGold", true);
        panel->SetActive(true);
        ScreenKit::Show(card, "CantBuy", false);
        ScreenKit::Show(video, "CostName", dm.NoAds() != 1);
        auto* costText = ScreenKit::Need(panel, "CostGold/Cost")->GetComponent<engine::Text>();
        // Exact gold is enough: a price of 200 is white without a video mark at 200 gold, and red
        // with one at 199. The mark is set even when the card has no price text.
        auto writePrice = [&](int p) {
            if (costText) {
                costText->SetText(std::to_string(p));
                costText->SetColor(gold >= p ? kWhite : kRed);
            }
            video->SetActive(gold < p);
        };
        if (i == 0) {
            price = hunter->HunterData.cost;
            writePrice(price);
            const auto& rows = dm.PlayerHunters();
            // Levels count from 1 while rows count from 0, so rows[Level] is the next level's row:
            // at level 3 it is index 3, the fourth row. The upper bound both detects the last
            // level and keeps that index valid.
            if (hunter->Level < int(rows.size()) && hunter->Level >= 1) {
                const auto& now = hunter->HunterData;
                const auto& next = *rows[size_t(hunter->Level)];
                SetParam("HunterLevelUpHealth1", Tools::FormatNum(now.health, 0));
                SetParam("HunterLevelUpHealth2", Tools::FormatNum(next.health(), 0));
                SetParam("HunterLevelUpAtkGold1", std::to_string(now.atkGold));
                SetParam("HunterLevelUpAtkGold2", std::to_string(next.atkGold()));
                SetParam("HunterLevelUpAddGold1", std::to_string(now.addGold));
                SetParam("HunterLevelUpAddGold2", std::to_string(next.addGold()));
                ScreenKit::SetText(card, "Detail", Tr("HunterSkillLevelUpDetail"));
            } else {
                panel->SetActive(false);
                canBuy->SetActive(false);
                video->SetActive(false);
                price = 0;
            }
        } else {
            // Card i needs at least i skills: with two, cards 1 and 2 stay and card 3 is hidden.
            // The continue also skips the wiring and the panel sizing.
            if (int(skills.size()) < i) {
                card->SetActive(false);
                continue;
            }
            skill = SkillRow(skills[size_t(i - 1)]);
            if (!skill) {
                engine::LogError("ui", "hunter shop: no RoleSkill row " + skills[size_t(i - 1)]);
                card->SetActive(false);
                continue;
            }
            if (auto* icon = ScreenKit::Need(card, "Icon")->GetComponent<engine::Image>())
                GameLoader::Instance()->LoadSpriteToImage("Skill/" + (lang == "zh" ? skill->path_z() : skill->path()),
                                                          icon);
            ScreenKit::SetText(card, "Name", Tools::GetLanguageText(lang, *skill, "name"));
            ScreenKit::SetText(card, "Detail", Tools::GetLanguageText(lang, *skill, "detail"));
            price = size_t(i - 1) < Data::UnlockSkillGoldCost.size() ? Data::UnlockSkillGoldCost[size_t(i - 1)] : 0;
            writePrice(price);
            // A lock value of 1 means the skill is already owned. Its card is hidden, so the
            // activeSelf test at the end of the pass leaves it out of the height.
            if (size_t(i - 1) < hunter->SkillLockList.size() && hunter->SkillLockList[size_t(i - 1)] == 1) {
                card->SetActive(false);
                panel->SetActive(false);
                canBuy->SetActive(false);
                video->SetActive(false);
                price = 0;
            }
        }
        // Price and skill are fixed at wiring time, which is why a grant calls Show again to offer
        // the next price. Both buttons share the action, since CardAction itself decides between
        // gold and video.
        auto action = [self, no, price, skill] {
            if (SkillLevelUpPopup* p = self.get()) p->CardAction(no, price, skill);
        };
        ScreenKit::Wire(canBuy, action);
        ScreenKit::Wire(ScreenKit::Need(card, "CantBuy"), action);
        // The panel is resized after each visible card and the last call stands: the level card
        // plus two skills steps through 480, 675 and 879.
        if (card->activeSelf()) MatchUiSize(++visible);
    }
}

void SkillLevelUpPopup::MatchUiSize(int count) {
    const auto h = HeightFor(count);
    if (!h || !BgImage) return;
    BgImage->SetSizeDelta({BgImage->sizeDelta().x, *h});
}

// A slot number of -1 means the level card; 0 and up is a skill slot and needs its row. Gold is
// read afresh here, because it may have changed since Show coloured the price, and is deducted
// before the grant so that the Show inside it sees the new balance.
void SkillLevelUpPopup::CardAction(int no, int price, std::shared_ptr<const RoleSkill> skill) {
    DataManager& dm = DataManager::Instance();
    if (no >= 0 && !skill) return;
    if (dm.Gold() >= price) {
        dm.SetGold(dm.Gold() - price);
        MatchEvents::Add(engine::Str("HunterShop paid ", price, " gold"));
        if (no < 0)
            GrantLevel();
        else
            GrantSkill(no, *skill);
        return;
    }
    if (no < 0)
        DOzModeSkillShopAD(GameManager::Instance(), refreshIndex_);
    else
        DozModeSkillShopAD2(GameManager::Instance(), refreshIndex_, std::move(skill), no);
}

void SkillLevelUpPopup::DOzModeSkillShopAD(GameManager*, int i) {
    engine::Ref<SkillLevelUpPopup> self(this);
    // The reward may arrive after the click has returned, so the callback goes through a Ref and
    // grants nothing if the popup is gone.
    ScreenAds::RewardGate("zModeSkillShop-VideoSkillClick-" + std::to_string(i), [self] {
        if (SkillLevelUpPopup* p = self.get()) p->GrantLevel();
    });
}

void SkillLevelUpPopup::DozModeSkillShopAD2(GameManager*, int i, std::shared_ptr<const RoleSkill> skill, int no) {
    engine::Ref<SkillLevelUpPopup> self(this);
    // The captured shared pointer keeps the skill row alive until the reward callback runs.
    ScreenAds::RewardGate("zModeSkillShop_VideoSkillClick_" + std::to_string(i), [self, skill, no] {
        if (SkillLevelUpPopup* p = self.get(); p && skill) p->GrantSkill(no, *skill);
    });
}

void SkillLevelUpPopup::GrantLevel() {
    HunterPlayerController* hunter = ShopHunter();
    if (!hunter) return;
    // The level goes up before InitData and the messages, so they all see the new value: from
    // level 3, the event and HunterLevelNum both say 4.
    ++hunter->Level;
    hunter->InitData();
    MatchEvents::Add(engine::Str("HunterShop level ", hunter->Level));
    SetParam("HunterLevelNum", std::to_string(hunter->Level));
    GUIManager::Instance()->ShowTip(Tr("TipHunterLevelUp"));
    Show();
}

void SkillLevelUpPopup::GrantSkill(int no, const RoleSkill& skill) {
    HunterPlayerController* hunter = ShopHunter();
    if (!hunter || no < 0 || size_t(no) >= hunter->SkillLockList.size()) return;
    // The lock entry must be set before Show, which reads it to hide the bought card.
    hunter->SkillLockList[size_t(no)] = 1;
    hunter->AddSkill(skill.id(), no);
    MatchEvents::Add(engine::Str("HunterShop skill ", skill.id(), " slot ", no));
    GUIManager::Instance()->ShowTip(Tr("TipBuySuccess"));
    Show();
    // Sent last, so listeners find the lock entry set, the skill added and the shop already
    // redrawn.
    engine::Messenger::Broadcast("UnlockSkill");
}

void SkillLevelUpPopup::Update() {
    time += engine::Time::deltaTime();
    if (time < kRefreshTime) return;
    // Subtracting the interval instead of zeroing keeps the excess, so refreshes do not drift. A
    // long frame still triggers only one refresh per call.
    time -= kRefreshTime;
    const int gold = DataManager::Instance().Gold();
    // Checking both sizes keeps the indexes valid, and with no Layout the lists are empty and
    // nothing happens.
    for (size_t i = 0; i < costTextList.size() && i < videoList.size(); ++i) {
        const auto [price, soldOut] = PriceOf(int(i));
        // A sold-out card stays white with its video mark off, whatever the gold; the price text
        // itself is written only by Show.
        if (engine::Text* t = costTextList[i].get()) t->SetColor(soldOut || gold >= price ? kWhite : kRed);
        if (engine::GameObject* v = videoList[i].get()) v->SetActive(!soldOut && gold < price);
    }
}

// Opening the shop sets no pause flag, so there is none to clear here.
void SkillLevelUpPopup::Hide() {
    gameObject()->SetActive(false);
}
