// The matchmaking screen's set-up, ready action, joining heads and scene load.
#include "menus/MatchUI.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Image.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "framework/GameLoader.h"
#include "framework/LevelManager.h"
#include "framework/Tools.h"
#include "shop/SafeSprites.h"

#include <stdexcept>

// Collects candidate skins each time the screen is enabled, lays out the heads for the game mode,
// then counts joiners until a scene can load. MatchReadyClick counts the player as ready and, in
// the two modes with rivals, starts a delayed DelayShowItem for each bot that joins. Each arrival
// raises HasReady and calls MatchStart, which asks SceneToLoad whether the count is high enough.
// PageShowCount ties pending arrivals to the showing that began them. Meanwhile Update runs the
// displayed clock and hides the screen at the time limit.
KM_REGISTER_COMPONENT(MatchUI);
KM_REGISTER_FIELDS(MatchUI);
KM_REGISTER_METHODS(MatchUI, KM_METHOD(MatchUI, MatchReadyClick), KM_METHOD(MatchUI, Hide));

namespace {
constexpr std::string_view kTag = "MatchUI";
constexpr int kModeSingle = 1, kModeMulti = 2, kModeZombie = 3, kModeWarriors = 4;
// Indexes 0 to 5 name the rival heads and index 6 the hunter.
constexpr int kBots = 7;
constexpr int kPlayerHeadPosition = 1; // the player's own head in the multi-level layout
constexpr int kRivalHeads = 6;
// The player counts as one. Multi mode adds five rivals and the hunter, zombie mode adds six
// rivals, so both reach 1 + 6 = 7.
constexpr int kReadyWithRivals = 7;
/// Farmer skins that never dress a rival.
constexpr int kNoRivalSkins[] = {10006, 10008};

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class T> T* Child(engine::GameObject* head, std::string_view path) {
    if (!head) return nullptr;
    engine::Transform* t = head->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
} // namespace

// Type 1 draws from the player skins and type 2 from the hunters; another type gives null. An
// empty list throws, since there is no element to pick.
std::shared_ptr<const Skin> MatchUI::RandomSkin(int type) const {
    const RowList<Skin>* list = type == 2 ? &hunterDatas : type == 1 ? &playerDatas : nullptr;
    if (!list) return nullptr;
    if (list->empty()) throw std::out_of_range("MatchUI: no candidate skins of type " + std::to_string(type));
    return (*list)[size_t(engine::Random::Range(0, int(list->size())))];
}

// Null when the heads object is gone or has too few children; ResetItem and InitItem accept that.
engine::GameObject* MatchUI::HeadAt(int position) const {
    engine::GameObject* heads = Heads.get();
    if (!heads || position >= int(heads->transform()->childCount())) return nullptr;
    return heads->transform()->GetChild(position)->gameObject();
}

void MatchUI::OnEnable() {
    DataManager& dm = DataManager::Instance();
    time = 0;
    // Arrivals still pending from an earlier showing carry the old number and are dropped in
    // DelayShowItem.
    ++PageShowCount;
    HasReady = 0;
    readyUsed_ = false;
    IsMatching = false;

    playerDatas.clear();
    hunterDatas.clear();
    for (const auto& row : dm.Skins()) {
        if (row->type() == 1 && row->id() != kNoRivalSkins[0] && row->id() != kNoRivalSkins[1])
            playerDatas.push_back(row);
        else if (row->type() == 2)
            hunterDatas.push_back(row);
    }

    Show(MultReadyButton.get(), false);
    Show(MultiPlayer.get(), false);
    Show(SinglePlayer.get(), false);
    // RandomSkin throws on an empty list, so the hunter is drawn just when there is one; otherwise
    // its head is left alone.
    std::shared_ptr<const Skin> h0 = hunterDatas.empty() ? nullptr : RandomSkin(2);

    auto pathOf = [&dm](int skinId) {
        auto row = dm.GetSkinById(skinId);
        return row ? row->path() : std::string();
    };
    const std::string you = engine::Localization::GetTranslation("YOU");
    switch (dm.GameMode()) {
    case kModeSingle:
    case kModeWarriors:
        Show(SinglePlayer.get(), true);
        InitItem(SingleSelfHead, pathOf(dm.PlayerSkin()), "").Forget();
        if (h0)
            InitItem(SingleHunterHead, h0->path(), engine::Localization::GetTranslation("Hunter")).Forget();
        break;
    case kModeMulti:
        Show(MultiPlayer.get(), true);
        Show(MultReadyButton.get(), true);
        for (int i = 0; i < kRivalHeads; ++i)
            if (i != kPlayerHeadPosition) ResetItem(HeadAt(i));
        InitItem(engine::Ref<engine::GameObject>(HeadAt(kPlayerHeadPosition)), pathOf(dm.PlayerSkin()), you)
            .Forget();
        ResetItem(HunterHead.get());
        break;
    case kModeZombie:
        Show(MultiPlayer.get(), true);
        Show(MultReadyButton.get(), true);
        for (int i = 0; i < kRivalHeads; ++i)
            ResetItem(HeadAt(i));
        // Here the player is the hunter, so the six heads are all rivals and the player's name
        // goes on HunterHead.
        InitItem(HunterHead, pathOf(dm.HunterSkin()), you).Forget();
        break;
    default:
        throw std::logic_error("Error");
    }
}

void MatchUI::OnDisable() {
    IsMatching = false;
}

void MatchUI::Update() {
    if (!IsMatching) return;
    time += engine::Time::deltaTime();
    if (engine::Text* text = CountDownTime.get()) {
        auto* params = text->gameObject()->GetComponent<engine::LocalizationParams>();
        if (!params) params = text->gameObject()->AddComponent<engine::LocalizationParams>();
        // The clock counts up from the ready tap; the cast drops the fraction, so 3.9 seconds
        // shows 3.
        params->SetParameterValue("amount", std::to_string(int(time)), false);
        text->SetText(engine::Localization::GetTranslation(CountDownTerm, *params));
    }
    if (time >= kTimeLimit) Hide();
}

void MatchUI::MatchReadyClick() {
    if (readyUsed_) return;
    // Set before the work starts, so a second tap in this showing cannot add the rivals twice.
    readyUsed_ = true;
    DataManager& dm = DataManager::Instance();
    const std::string language = engine::Localization::CurrentLanguageCode();
    auto bots = Tools::GetRandomAmountElementUnRepeat(dm.BotNames(), kBots);
    if (int(bots.size()) < kBots) throw std::out_of_range("MatchUI: the bot names need at least seven rows");
    auto botName = [&](int i) { return bots[size_t(i)]->NameFor(language); };

    std::shared_ptr<const Skin> h = RandomSkin(2);
    // The two lists run in parallel with the hunter first; the rivals follow in head order.
    std::vector<std::string> names{botName(6)};
    std::vector<int> skins{h->id()};
    IsMatching = true;

    const int mode = dm.GameMode();
    if (mode == kModeMulti || mode == kModeZombie) {
        for (int i = 0; i < kRivalHeads; ++i) {
            if (mode == kModeMulti && i == kPlayerHeadPosition) continue;
            std::shared_ptr<const Skin> f = RandomSkin(1);
            const float d = engine::Random::Range(0.f, kMaxJoinDelay);
            StartCoroutine(DelayShowItem(d, PageShowCount, engine::Ref<engine::GameObject>(HeadAt(i)),
                                         f->path(), botName(i)));
            names.push_back(botName(i));
            skins.push_back(f->id());
        }
        // The hunter joins like a rival here, with the same skin and name that are stored first in
        // the lists.
        if (mode == kModeMulti) {
            const float d = engine::Random::Range(0.f, kMaxJoinDelay);
            StartCoroutine(DelayShowItem(d, PageShowCount, HunterHead, h->path(), botName(6)));
        }
    }
    dm.SetBotDataNames(std::move(names));
    dm.SetBotDataSkins(std::move(skins));
    Show(HandAnimation.get(), (mode == kModeSingle || mode == kModeMulti) && dm.IsDoGameGuide() == 1);
    // The player counts as ready after the bot data is stored, because MatchStart can load the
    // scene at once in the modes without rivals.
    ++HasReady;
    MatchStart();
    Show(MultReadyButton.get(), false);
}

void MatchUI::Hide() {
    if (CloseCall) CloseCall();
    gameObject()->SetActive(false);
}

// Gives no scene until hasReady reaches the mode's limit: 1 without rivals, 7 with them. Multi
// mode takes its map from the table row of the current stage and throws if there is none.
std::optional<std::string> MatchUI::SceneToLoad(int gameMode, int hasReady) {
    switch (gameMode) {
    case kModeSingle: {
        if (hasReady < 1) return std::nullopt;
        static constexpr const char* maps[] = {"StageOMap", "StageUMap", "StageSMap"};
        // The index relies on the integer Range leaving out its upper bound: 0, 1 or 2.
        return maps[engine::Random::Range(0, 3)];
    }
    case kModeMulti: {
        if (hasReady < kReadyWithRivals) return std::nullopt;
        const int stage = DataManager::Instance().MultiLevel();
        auto row = DataManager::Instance().GetLevelsById(stage);
        if (!row) throw std::out_of_range("MatchUI: no Levels row for stage " + std::to_string(stage));
        return row->map();
    }
    case kModeZombie: {
        if (hasReady < kReadyWithRivals) return std::nullopt;
        static constexpr const char* maps[] = {"ZombiesAbstractMap", "ZombiesImageMap"};
        return maps[engine::Random::Range(0, 2)];
    }
    case kModeWarriors:
        if (hasReady < 1) return std::nullopt;
        return "WarriorsMap";
    default:
        return std::nullopt;
    }
}

void MatchUI::MatchStart() {
    // Asked after each increase of HasReady. The count stops at the limit, so the load starts once
    // per showing.
    std::optional<std::string> scene = SceneToLoad(DataManager::Instance().GameMode(), HasReady);
    if (!scene) return;
    engine::LogInfo(kTag, "匹配完成, 进入场景 " + *scene);
    LevelManager::Instance()->GotoLevelCo(*scene).Named("MatchUI.MatchStart").Forget();
}

engine::Task<void> MatchUI::InitItem(engine::Ref<engine::GameObject> head, std::string path,
                                     std::string nameStr) {
    // An empty name clears the template's placeholder: the player's own head in a mode without "YOU".
    if (auto* name = Child<engine::Text>(head.get(), "name")) name->SetText(nameStr);
    // The name is set before this wait and shows at once; the head is looked up again afterwards
    // because it may be gone by then.
    engine::Sprite sprite = co_await SafeSprites::Res("Skin/" + path);
    if (auto* image = Child<engine::Image>(head.get(), "Image")) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

void MatchUI::ResetItem(engine::GameObject* head) {
    if (auto* name = Child<engine::Text>(head, "name")) name->SetText("?????");
    if (auto* image = Child<engine::Image>(head, "Image")) {
        image->SetSprite(HeadSprite);
        image->SetNativeSize();
    }
}

engine::Routine MatchUI::DelayShowItem(float delay, int count, engine::Ref<engine::GameObject> head,
                                       std::string path, std::string nameStr) {
    co_await engine::WaitForSeconds(delay);
    // The screen was shown again since this arrival was planned, so it must not count towards the
    // new match.
    if (count != PageShowCount) co_return;
    if (engine::FeedbackGroup* feedback = AIInRoomFeedback.get()) feedback->Play();
    InitItem(head, path, nameStr).Forget();
    // Counts without waiting for the picture, so a slow load does not hold up the match.
    ++HasReady;
    MatchStart();
}

const engine::FieldTable<MatchUI>& MatchUI::Fields() {
    // A function-local static, so the table is built on the first call and shared by later ones.
    static const auto table = engine::FieldTable<MatchUI>()
                                  .Add("CountDownTime", &MatchUI::CountDownTime)
                                  .Add("CountDownTerm", &MatchUI::CountDownTerm)
                                  .Add("MultiPlayer", &MatchUI::MultiPlayer)
                                  .Add("SinglePlayer", &MatchUI::SinglePlayer)
                                  .Add("HunterHead", &MatchUI::HunterHead)
                                  .Add("Heads", &MatchUI::Heads)
                                  .Add("SingleHunterHead", &MatchUI::SingleHunterHead)
                                  .Add("SingleSelfHead", &MatchUI::SingleSelfHead)
                                  .Add("MultReadyButton", &MatchUI::MultReadyButton)
                                  .Add("HeadSprite", &MatchUI::HeadSprite)
                                  .Add("ButtonClickFeedback", &MatchUI::ButtonClickFeedback)
                                  .Add("AIInRoomFeedback", &MatchUI::AIInRoomFeedback)
                                  .Add("HandAnimation", &MatchUI::HandAnimation);
    return table;
}
