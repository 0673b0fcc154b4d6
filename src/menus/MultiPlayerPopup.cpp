// The chapter level map: the refresh, the mode buttons, the entry pages, choosing a stage.
#include "menus/MultiPlayerPopup.h"

#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/ABTestSystem.h"
#include "framework/MsgHandler.h"
#include "menus/MainMenuUI.h"
#include "services/RewardAdGate.h"
#include "shop/RedDot.h"
#include "shop/SafeSprites.h"
#include "shop/ScrollViewNevigation.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

// Builds the stage map in a coroutine and routes the presses made on it. RefreshTask empties the
// content, lays down the stage items without waiting, fills in the reward pictures one awaited
// load at a time, then inserts the two mode buttons and scrolls. The steps share generation_: code
// that resumes after a wait compares its own number with it before touching the map again. A stage
// press passes CanChoose, then SetMultiLevel, then Hide; a mode button opens an entry page whose
// actions end in EnterMode.
KM_REGISTER_COMPONENT(MultiPlayerPopup);
KM_REGISTER_FIELDS(MultiPlayerPopup);
KM_REGISTER_METHODS(MultiPlayerPopup, KM_METHOD(MultiPlayerPopup, Hide), KM_METHOD(MultiPlayerPopup, Close));

namespace {
constexpr std::string_view kTag = "MultiPlayerPopup";

// The helpers below all look nodes up through this one, so a null object or a missing path makes
// them do nothing instead of failing.
engine::GameObject* ChildAt(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
template <class T> T* ComponentAt(engine::GameObject* o, std::string_view path) {
    engine::GameObject* c = ChildAt(o, path);
    return c ? c->GetComponent<T>() : nullptr;
}
void SetShown(engine::GameObject* o, std::string_view path, bool shown) {
    if (engine::GameObject* c = ChildAt(o, path)) c->SetActive(shown);
}
void SetText(engine::GameObject* o, std::string_view path, const std::string& text) {
    if (auto* t = ComponentAt<engine::Text>(o, path)) t->SetText(text);
}
void SetSprite(engine::GameObject* o, std::string_view path, const engine::Sprite& sprite) {
    if (auto* image = ComponentAt<engine::Image>(o, path)) image->SetSprite(sprite);
}
// Reads text[from, to) as one whole number. The range must be used up to its end, so "12a", " 12"
// and an empty range all throw, while "-3" is accepted.
int Number(const std::string& text, size_t from, size_t to) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data() + from, text.data() + to, v);
    if (from >= to || ec != std::errc() || end != text.data() + to)
        throw std::invalid_argument("MultiPlayerPopup: \"" + text + "\" is not a list of numbers");
    return v;
}
/// The picture's own pixel size, made smaller (keeping its shape) where it would outgrow the box's icon:
/// our skin and building pictures are drawn far larger than a reward icon.
engine::Vec2 IconSize(const engine::Sprite& sprite, engine::Vec2 box) {
    engine::Vec2 size{sprite.rect().width, sprite.rect().height};
    // A picture without a size takes the box's size, which also keeps the divisions below from
    // dividing by zero.
    if (size.x <= 0 || size.y <= 0) return box;
    // The 1 in the list stops small pictures from being enlarged. A 300x600 picture in a 100x100
    // box gets min(1, 0.33, 0.17), so it becomes 50x100.
    const float fit = std::min({1.f, box.x / size.x, box.y / size.y});
    return {size.x * fit, size.y * fit};
}
const char* ModeName(ModeUnLock::Mode mode) {
    return mode == ModeUnLock::Mode::zombine ? "zombie" : "warriors";
}
// The result is both the method name sent to the main menu and the name given to the reward ad
// gate, so it has to match the menu's method exactly.
const char* EntryMethod(ModeUnLock::Mode mode) {
    return mode == ModeUnLock::Mode::zombine ? "OnZombieModeClick" : "OnWarriorsModeClick";
}
} // namespace

std::pair<int, int> MultiPlayerPopup::ParsePlayerNum(const std::string& text) {
    const size_t hash = text.find('#');
    // The empty range makes Number throw, so past this line hash is a real position. "3#8" gives
    // {3, 8}; "3#" and "1#2#3" throw on their second part.
    if (hash == std::string::npos) Number(text, 0, 0);
    return {Number(text, 0, hash), Number(text, hash + 1, text.size())};
}

std::vector<int> MultiPlayerPopup::ParseReward(const std::string& text) {
    std::vector<int> values;
    // An empty text means no reward and is not an error; without this return Number would throw on
    // the empty range.
    if (text.empty()) return values;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        const size_t to = comma == std::string::npos ? text.size() : comma;
        // "2,15,3" gives {2, 15, 3}. A trailing comma leaves an empty last part, which throws.
        values.push_back(Number(text, from, to));
        if (comma == std::string::npos) return values;
        from = comma + 1;
    }
}

std::vector<int> MultiPlayerPopup::ContentOrder(int stages) {
    std::vector<int> order;
    for (int i = 0; i < stages; ++i)
        order.push_back(i);
    // Each button is moved to its place once the content holds what came before; a short list puts it
    // at the end.
    auto place = [&order](int at, int mark) {
        order.insert(order.begin() + std::min<ptrdiff_t>(at, ptrdiff_t(order.size())), mark);
    };
    // The zombie button goes in first because the warriors position counts it. Six stages give 0,
    // 1, -1, 2, 3, -2, 4, 5; a single stage gives 0, -1, -2. RefreshTask places the real buttons
    // by the same rule.
    place(kZombieAt, -1);
    place(kWarriorsAt, -2);
    return order;
}

bool MultiPlayerPopup::CanChoose(const Levels& chosen, int progress, const RowList<Levels>& sheet) {
    // Has to come before the clamping, which would otherwise end at row 0 of an empty sheet.
    if (sheet.empty()) return false;
    const int n = int(sheet.size());
    if (progress >= n) progress = n - 1; // every stage passed: the last row is the frontier
    if (progress < 0) progress = 0;
    // Compares ids, not list positions. If three stages are passed and sheet[3] has the id 9004, a
    // stage whose need is 9003 can be chosen and one whose need is 9004 cannot.
    return chosen.need() < sheet[size_t(progress)]->id();
}

void MultiPlayerPopup::Show() {
    ABTestSystem* ab = ABTestSystem::Instance();
    const bool chapters = ab && ab->ChapterEnable;
    if (engine::GameObject* strip = ChapterStrip.get()) strip->SetActive(chapters);
    if (ChapterUnlockPopup* unlock = ChapterUnlock.get(); unlock && chapters) {
        const int due = DataManager::Instance().GameData.ChapterNewSet;
        engine::Transform* pictures = unlock->transform()->Find("BGImage/Chapters");
        // The number counts from 1, so 0 means no chapter is due, and a number beyond the pictures
        // under BGImage/Chapters opens nothing.
        if (due >= 1 && pictures && due <= pictures->childCount()) unlock->Show();
    }
    // Comes after the unlock popup because the refresh reads ChapterSet, which showing that popup
    // can change.
    RefeshUI();
}

void MultiPlayerPopup::Hide() {
    // The map is already inactive when the close listeners run.
    gameObject()->SetActive(false);
    closeCall_.Invoke();
}

void MultiPlayerPopup::RefeshUI() {
    // The new number is handed to the task and also left in generation_, which is what makes tasks
    // started earlier see themselves as superseded.
    RefreshTask(++generation_).Named("MultiPlayerPopup.RefeshUI").Forget();
}

engine::Task<void> MultiPlayerPopup::RefreshTask(int generation) {
    engine::Ref<MultiPlayerPopup> self(this);
    // Tests self first: the map may have been destroyed during a wait, and then generation_ must
    // not be read.
    auto superseded = [self, generation] { return !self || self->generation_ != generation; };
    DataManager& dm = DataManager::Instance();
    // Kept in the member because ItemClickEvent later judges presses by the progress the map was
    // built with.
    progress = dm.MultiLevelProgress();
    // Stays 0 when none of the listed stages is the next one, for example in a chapter that is
    // fully passed, so the map then scrolls to its start.
    int frontier = 0;
    const ModeUnlockData& unlock = dm.GameData.modeUnlockData;

    RowList<Levels> stages;
    if (ABTestSystem* ab = ABTestSystem::Instance(); ab && ab->ChapterEnable)
        stages = LevelDataSvc::Instance().GetLevelDataByChapter(dm.GameData.ChapterSet + 1).value_or(RowList<Levels>{});
    else
        stages = dm.Levels();

    engine::GameObject* content = Content.get();
    if (!content) {
        engine::LogError(kTag, "no content");
        co_return;
    }
    for (int i = content->transform()->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(content->transform()->GetChild(i)->gameObject());
    ContentItems.clear();

    // This pass has no wait in it, so all stage items are present and can be pressed before the
    // first reward picture is requested.
    for (size_t k = 0; k < stages.size(); ++k) {
        const int i = int(k);
        const std::shared_ptr<const Levels> stage = stages[k];
        // Used when the count text cannot be read; a bad row costs a log line, not the item.
        std::pair<int, int> players{0, 1};
        try {
            players = ParsePlayerNum(stage->playerNum());
        } catch (const std::invalid_argument& e) {
            engine::LogError(kTag, e.what());
        }
        engine::GameObject* item = Item ? engine::Instantiate(Item.get(), content->transform()) : nullptr;
        // A skipped item gets no entry in ContentItems, and the reward pass relies on that to pass
        // over it.
        if (!item) continue;
        item->SetName("multiItem_" + std::to_string(i));
        item->transform()->SetLocalPosition({0, 0, 0});
        item->SetActive(true);
        ContentItems[i] = engine::Ref<engine::GameObject>(item);

        engine::GameObject* bg = ChildAt(item, "BtnBg");
        // Adds a dot just where the item does not already bring one of its own.
        if (bg && !ChildAt(bg, "RedDot") && RedDotTemplate) {
            engine::GameObject* dot = engine::Instantiate(RedDotTemplate.get(), bg->transform());
            dot->SetName("RedDot");
            if (auto* badge = dot->GetComponent<shop::RedDot>()) {
                badge->ID = stage->functionId();
                badge->MatchShow();
            }
        }
        // Levels count from 1, so n is the number of stages before this one. With progress 3,
        // levels 1 to 3 show as received, level 4 (n = 3) is the next stage and level 5 onwards is
        // locked.
        const int n = stage->level() - 1;
        SetShown(bg, "ItemBg/Icon/Received", n < progress);
        SetShown(bg, "Border", false);
        if (n == progress) {
            frontier = i;
            // While a mode has just opened and has not been played, its button carries the
            // highlight, so the next stage goes without its border at progress 2 or 4.
            const bool modeTakesHighlight = (progress == kZombieProgress && !unlock.IsZombineModeFirstPlayed()) ||
                                            (progress == kWarriorsProgress && !unlock.IsEndLessModeFirstPlayed());
            SetShown(bg, "Border", !modeTakesHighlight);
        }
        SetShown(bg, "Lock", n > progress);
        SetShown(bg, "RedDot", n <= progress);
        const int chapter = stage->chapter() - 1;
        // Chapter 1 uses Chapters[0]. A chapter outside the list keeps the background of the item
        // template.
        if (chapter >= 0 && chapter < int(Chapters.size()))
            SetSprite(item, "BtnBg", Chapters[size_t(chapter)]);
        else
            engine::LogOnce(engine::LogLevel::Warn, kTag, engine::Str("no background for chapter ", stage->chapter()));
        // The number is the position in the list, so in the chapter view each chapter starts again
        // at 1.
        SetText(bg, "LevelBg/Layout/LevelNum", std::to_string(i + 1));
        // A random count is drawn only for a real range; "5#5" or a reversed range shows the first
        // number. The draw is repeated on each refresh, so the count can change.
        SetText(bg, "PlayerNumBg/Num",
                std::to_string(players.second > players.first ? engine::Random::Range(players.first, players.second)
                                                               : players.first));
        SetShown(bg, "HandAnimation", i == 0 && dm.IsDoGameGuide() == 1);
        if (auto* b = ComponentAt<engine::Button>(item, "BtnBg")) {
            // Clears listeners first, so that a press runs just the one added here.
            b->onClick().RemoveAllListeners();
            // The lambda holds the shared pointer by value, which keeps the row alive after this
            // task and its stage list have ended.
            b->onClick().AddListener([this, i, stage] { ItemClickEvent(i, *stage); });
        }
    }

    // Rewards are a second pass because building and skin pictures have to be awaited; coins are
    // filled in at once.
    for (size_t k = 0; k < stages.size(); ++k) {
        auto found = ContentItems.find(int(k));
        if (found == ContentItems.end()) continue;
        // A copy of the reference, since a refresh started during the wait clears ContentItems and
        // would invalidate the iterator.
        engine::Ref<engine::GameObject> item = found->second;
        std::vector<int> reward;
        try {
            reward = ParseReward(stages[k]->reward());
        } catch (const std::invalid_argument& e) {
            engine::LogError(kTag, e.what());
            continue;
        }
        engine::GameObject* box = ChildAt(item.get(), "BtnBg/ItemBg");
        if (reward.empty()) {
            if (box) box->SetActive(false);
            continue;
        }
        std::string picture;
        std::string count;
        // The size tests guard the indexing: "1,50" shows "X 50", while a lone "1" falls through
        // to the last branch and leaves the box unchanged.
        if (reward[0] == kRewardCoins && reward.size() >= 2) {
            SetSprite(box, "Icon", CoinSprite);
            SetText(box, "Num", "X " + std::to_string(reward[1]));
            continue;
        }
        if (reward[0] == kRewardBuilding && reward.size() >= 3) {
            auto building = dm.GetBuildingDataById(reward[1]);
            if (!building) {
                engine::LogError(kTag, engine::Str("reward building ", reward[1], " is not in the sheet"));
                continue;
            }
            picture = "TileImage/" + building->path();
            count = "X " + std::to_string(reward[2]);
        } else if (reward[0] == kRewardSkin && reward.size() >= 2) {
            auto skin = dm.GetSkinById(reward[1]);
            if (!skin) {
                engine::LogError(kTag, engine::Str("reward skin ", reward[1], " is not in the sheet"));
                continue;
            }
            // A skin leaves count empty, so the number text is cleared further down.
            picture = "Skin/" + skin->path();
        } else {
            continue; // another kind leaves the box as the template has it
        }
        engine::Sprite sprite = co_await SafeSprites::Res(picture);
        // Must be the first step after the wait: the map may be gone, or a newer refresh may own
        // the content.
        if (superseded()) co_return;
        // Looked up again because the item may have been destroyed during the wait, which would
        // leave the earlier box pointer dangling.
        engine::GameObject* liveBox = ChildAt(item.get(), "BtnBg/ItemBg");
        if (!liveBox) continue;
        SetSprite(liveBox, "Icon", sprite);
        SetText(liveBox, "Num", count);
        engine::GameObject* icon = ChildAt(liveBox, "Icon");
        auto* rect = icon ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr;
        // The icon's current size serves as the box. Items are created anew on each refresh, so
        // the shrinking does not add up.
        if (rect && sprite) rect->SetSizeDelta(IconSize(sprite, rect->sizeDelta()));
    }

    // The pages are children of the map and are found by name, before the mode buttons that open
    // them are created.
    ZombineModeEnterPage = engine::Ref<ZombieModeEnterMono>(ComponentAt<ZombieModeEnterMono>(gameObject(), "ZombieModeEnter"));
    WarriorModeEnterPage = engine::Ref<WarriosModeEnterMono>(ComponentAt<WarriosModeEnterMono>(gameObject(), "WarriosModeEnter"));

    struct Special {
        ModeUnLock::Mode mode;
        int at;
        const char* term;
    };
    // The order matters: the position of the warriors button counts the zombie button, which must
    // already be in the content.
    for (const Special& s : {Special{ModeUnLock::Mode::zombine, kZombieAt, "modeMap_zombie_title"},
                             Special{ModeUnLock::Mode::endless, kWarriorsAt, "Dynasty Mode Text"}}) {
        // Tested on each round because the previous round waited for a picture.
        if (!SpecialItem || !Content) co_return;
        engine::GameObject* button = engine::Instantiate(SpecialItem.get(), Content->transform());
        button->SetName(s.mode == ModeUnLock::Mode::zombine ? "ZombieMode" : "WarriorsMode");
        button->SetActive(true);
        // The new button starts as the last child, so childCount - 1 is the highest valid index.
        // With one stage the zombie button goes to min(2, 1) = 1.
        button->transform()->SetSiblingIndex(std::min(s.at, Content->transform()->childCount() - 1));
        SetText(button, "BtnBg/Text", engine::Localization::GetTranslation(s.term));
        co_await RefershSpeialModeStatus(engine::Ref<engine::GameObject>(button), s.mode, generation);
        // The status task returns normally even when it was superseded, so the caller has to test
        // for itself.
        if (superseded()) co_return;
    }
    JumpToProgress(frontier);
    engine::LogInfo(kTag, engine::Str("map built: ", stages.size(), " stages, frontier ", frontier));
}

engine::Task<void> MultiPlayerPopup::RefershSpeialModeStatus(engine::Ref<engine::GameObject> button,
                                                             ModeUnLock::Mode mode, int generation) {
    engine::Ref<MultiPlayerPopup> self(this);
    // Done before the wait, so the button does not react while its picture loads.
    if (auto* b = ComponentAt<engine::Button>(button.get(), "BtnBg")) b->onClick().RemoveAllListeners();
    engine::Sprite picture =
        co_await SafeSprites::Game(mode == ModeUnLock::Mode::zombine ? "UI/zombie mode" : "UI/warriors mode");
    if (!self || self->generation_ != generation || !button) co_return;
    SetSprite(button.get(), "BtnBg", picture);
    const DataManager& dm = DataManager::Instance();
    const bool unlocked = ModeUnlocked(mode, dm.MultiLevelProgress());
    SetShown(button.get(), "BtnBg/Lock", !unlocked);
    // A locked button returns before a listener is added, so pressing it does nothing.
    if (!unlocked) {
        SetShown(button.get(), "Border", false);
        co_return;
    }
    const ModeUnlockData& d = dm.GameData.modeUnlockData;
    SetShown(button.get(), "Border",
             mode == ModeUnLock::Mode::zombine ? !d.IsZombineModeFirstPlayed() : !d.IsEndLessModeFirstPlayed());
    if (auto* b = ComponentAt<engine::Button>(button.get(), "BtnBg"))
        b->onClick().AddListener([this, mode] { OpenEntryPage(mode); });
}

ModeEnterPage* MultiPlayerPopup::PageOf(ModeUnLock::Mode mode) const {
    // Modes other than zombine share the warriors page. The result is null until a refresh has
    // looked the pages up.
    if (mode == ModeUnLock::Mode::zombine) return ZombineModeEnterPage.get();
    return WarriorModeEnterPage.get();
}

void MultiPlayerPopup::OpenEntryPage(ModeUnLock::Mode mode) {
    ModeEnterPage* page = PageOf(mode);
    if (!page) {
        engine::LogError(kTag, engine::Str("no ", ModeName(mode), " entry page"));
        return;
    }
    SetShown(gameObject(), "BackBlur", false);
    // Both actions are set before the page is activated, so it has them from the moment it
    // appears. They are replaced on each opening.
    page->enterAction = [this, mode] { EnterMode(mode); };
    page->showVideoAction = [this, mode] { VideoEntry(mode); };
    page->gameObject()->SetActive(true);
    engine::LogInfo(kTag, engine::Str("entry page ", ModeName(mode)));
}

void MultiPlayerPopup::EnterMode(ModeUnLock::Mode mode) {
    // The page is hidden by itself as well; otherwise it would still be active inside the map the
    // next time the map is shown. CloseCall is not raised on this way out.
    if (ModeEnterPage* page = PageOf(mode)) page->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    if (MainMenuUI* menu = MainMenuUI::Instance()) MsgHandler::SendByMethodName(menu, EntryMethod(mode));
}

void MultiPlayerPopup::VideoEntry(ModeUnLock::Mode mode) {
    ModeUnlockData& d = DataManager::Instance().GameData.modeUnlockData;
    // A count of 9 still allows a video, 10 does not.
    if (!VideoAllowed(mode == ModeUnLock::Mode::zombine ? d.zombineModeAdTimes : d.endLessModeAdTimes)) return;
    engine::Ref<MultiPlayerPopup> self(this);
    // The callback may run after the map has been destroyed, so it holds a checked reference;
    // without a map nothing is counted and no mode is entered.
    RewardAdGate::Click(EntryMethod(mode), [self, mode] {
        MultiPlayerPopup* map = self.get();
        if (!map) return;
        ModeUnlockData& data = DataManager::Instance().GameData.modeUnlockData;
        if (mode == ModeUnLock::Mode::zombine) {
            // The count and the flag change here and not at the press, and before EnterMode, so
            // the mode's entry already finds them set.
            ++data.zombineModeAdTimes;
            data.zombineModeWatchButNotPlayed = true;
        } else {
            ++data.endLessModeAdTimes;
            data.endLessModeWatchButNotPlayed = true;
        }
        map->EnterMode(mode);
    });
}

void MultiPlayerPopup::DoOnZombieModeClickAD() {
    VideoEntry(ModeUnLock::Mode::zombine);
}
void MultiPlayerPopup::DoWarriorsModeClickAD() {
    VideoEntry(ModeUnLock::Mode::endless);
}

void MultiPlayerPopup::JumpToProgress(int findIndex) {
    engine::GameObject* content = Content.get();
    ScrollViewNevigation* nav = scrollNevigation.get();
    // The index is checked against the actual children, so an empty content or an index past the
    // end leaves the scroll position alone.
    if (!content || !nav || findIndex < 0 || findIndex >= content->transform()->childCount()) return;
    nav->Nevigate(dynamic_cast<engine::RectTransform*>(content->transform()->GetChild(findIndex)), true);
}

void MultiPlayerPopup::ItemClickEvent(int /*no*/, const Levels& levelData) {
    DataManager& dm = DataManager::Instance();
    dm.nowClickMode = 1;
    // Uses the whole sheet even in the chapter view, because progress counts stages across all
    // chapters. A refused press has still set nowClickMode.
    if (!CanChoose(levelData, progress, dm.Levels())) {
        engine::LogInfo(kTag, engine::Str("stage ", levelData.id(), " is not open"));
        return;
    }
    // Stored before Hide, because the CloseCall listeners run inside Hide and must find the new
    // stage selected.
    dm.SetMultiLevel(levelData.id());
    engine::LogInfo(kTag, engine::Str("stage ", levelData.id(), " chosen"));
    Hide();
}

const engine::FieldTable<MultiPlayerPopup>& MultiPlayerPopup::Fields() {
    using M = MultiPlayerPopup;
    // Built on the first call and shared afterwards. ContentItems, progress and the entry pages
    // are not in it, as the refresh fills them.
    static const auto table = engine::FieldTable<M>()
                                  .Add("scrollNevigation", &M::scrollNevigation)
                                  .Add("Content", &M::Content)
                                  .Add("Item", &M::Item)
                                  .Add("SpecialItem", &M::SpecialItem)
                                  .Add("RedDotTemplate", &M::RedDotTemplate)
                                  .Add("CoinSprite", &M::CoinSprite)
                                  .Add("Chapters", &M::Chapters)
                                  .Add("ChapterStrip", &M::ChapterStrip)
                                  .Add("ChapterUnlock", &M::ChapterUnlock);
    return table;
}
