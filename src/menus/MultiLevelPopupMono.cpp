// The multi-level list: tabs, the two rows of cards, entering a stage and claiming its bonus.
#include "menus/MultiLevelPopupMono.h"

#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "menus/MenuGrants.h"
#include "menus/UiPulse.h"
#include "shop/SafeSprites.h"
#include "shop/ScrollViewNevigation.h"
#include "ui/PhoneScreen.h"

#include <charconv>
#include <stdexcept>

// Shows the stages of the selected difficulty as a row of level cards and a row of bonus cards,
// built from the saved progress and the record of claimed bonuses. Refresh rebuilds both rows in a
// coroutine that pauses while pictures load; a generation number makes an older build stop once a
// newer one has begun. Switching tabs and claiming a bonus first change the data in DataManager
// and then call Refresh, so the cards are redrawn from the data and not edited in place. Entering
// a stage stores the choice and closes the page through Hide.
KM_REGISTER_COMPONENT(MultiLevelPopupMono);
KM_REGISTER_FIELDS(MultiLevelPopupMono);

namespace {
// Tabs are numbered from 1 to this value, and TabOf needs a case for each number.
constexpr int kDifficulties = 5;
/// The close button sits on the page's panel.
constexpr std::string_view kClosePath = "BG/Close";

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
/// The image on the object or its nearest parent that has one.
engine::Image* ImageInParents(engine::GameObject* o) {
    for (engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) return image;
    return nullptr;
}
engine::Button* ButtonAt(engine::GameObject* o, std::string_view path) {
    return ComponentAt<engine::Button>(o, path);
}
// Null when the object has a plain transform, so callers can skip objects that are not laid out as
// UI.
engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}
// Goes from the last child to the first because each removal shifts the ones behind it. The
// removal is immediate, so a later childCount in the same build counts just the new cards.
void DestroyAllChilds(engine::GameObject* parent) {
    if (!parent) return;
    for (int i = parent->transform()->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(parent->transform()->GetChild(i)->gameObject());
}
void RebuildLayout(engine::GameObject* o) {
    if (engine::RectTransform* rect = RectOf(o)) engine::LayoutRebuilder::RebuildAll(rect);
}
} // namespace

// Reads the first two comma-separated numbers and ignores what follows a second comma: "3,250" and
// "3,250,9" both give 3 and 250. "3", "3," and "3,x" throw std::invalid_argument.
std::pair<int, int> MultiLevelPopupMono::ParseReward(const std::string& reward) {
    const size_t comma = reward.find(',');
    auto number = [&reward](size_t from, size_t to) {
        int v = 0;
        auto [end, ec] = std::from_chars(reward.data() + from, reward.data() + to, v);
        // The number must fill its whole range, so trailing characters or spaces are refused and
        // not silently dropped.
        if (ec != std::errc() || end != reward.data() + to || from == to)
            throw std::invalid_argument("MultiLevelPopupMono: reward \"" + reward + "\" is not kind,value");
        return v;
    };
    // Called only for its throw: an empty range cannot be parsed, so a reward without a comma
    // stops here and comma + 1 below is a real position.
    if (comma == std::string::npos) number(0, 0);
    const size_t second = reward.find(',', comma + 1);
    return {number(0, comma), number(comma + 1, second == std::string::npos ? reward.size() : second)};
}

// Activating the object by itself only rebuilds the layout, through OnEnable; the cards come from
// Refresh, so the page should be opened through this method.
void MultiLevelPopupMono::Show() {
    gameObject()->SetActive(true);
    Refresh();
}

void MultiLevelPopupMono::OnEnable() {
    // The rows' layout settles after the next fixed step.
    engine::Ref<MultiLevelPopupMono> self(this);
    // The lambda captures nothing and takes the page as a parameter, because the lambda object is
    // gone by the time the coroutine resumes, while parameters are kept in the coroutine's own
    // frame. The reference is checked after the wait in case the page was destroyed.
    [](engine::Ref<MultiLevelPopupMono> page) -> engine::Task<void> {
        co_await engine::DelayFrame(1);
        if (MultiLevelPopupMono* live = page.get()) RebuildLayout(live->gameObject());
    }(self)
                                                     .Named("MultiLevelPopupMono.OnEnable")
                                                     .Forget();
}

void MultiLevelPopupMono::Start() {
    if (wired_) return;
    wired_ = true;
    for (int d = 1; d <= kDifficulties; ++d)
        if (engine::Button* tab = ButtonAt(TabOf(d), "")) {
            tab->onClick().RemoveAllListeners();
            // The tab number is captured by value, so each listener keeps its own number after the
            // loop has moved on.
            tab->onClick().AddListener([this, d] { OnClickdifficultiesButton(d); });
        }
    if (engine::Button* close = ButtonAt(gameObject(), kClosePath)) {
        close->onClick().RemoveAllListeners();
        // Closing this way just deactivates the page; Hide, used when a stage is entered, also
        // invokes closeCall_.
        close->onClick().AddListener([this] { gameObject()->SetActive(false); });
    }
    ApplyTopOffset();
}

// The result is zero when the screen height equals kTopEdge and negative on a taller screen: 100
// units more give -100, which puts the panel's top edge 100 below its anchor.
float MultiLevelPopupMono::TopOffset() {
    return kTopEdge - PhoneScreen::Height();
}

void MultiLevelPopupMono::ApplyTopOffset() {
    // Remembering the version applied lets Update see the next screen change by comparing two
    // numbers.
    topOffsetVersion_ = PhoneScreen::Version();
    // The offset is set, not added: applying it again for a new shape leaves nothing of the last one.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetOffsetMax({0, TopOffset()});
}

void MultiLevelPopupMono::Update() {
    // Start applies the first offset, so nothing is done here until it has run.
    if (wired_ && topOffsetVersion_ != PhoneScreen::Version()) ApplyTopOffset();
}

// Gives null for a number outside 1 to 5 or a tab that is not assigned; callers skip that tab.
engine::GameObject* MultiLevelPopupMono::TabOf(int difficulty) const {
    switch (difficulty) {
    case 1:
        return NormalButton.get();
    case 2:
        return DifficultButton.get();
    case 3:
        return PainfulButton.get();
    case 4:
        return ExtremeButton.get();
    case 5:
        return DesperateButton.get();
    default:
        return nullptr;
    }
}

// The number is raised before the new build starts, so a build still waiting for a picture finds a
// mismatch when it resumes and leaves the page to the new one.
void MultiLevelPopupMono::Refresh() {
    RefreshTask(++refreshGeneration_).Named("MultiLevelPopupMono.Refresh").Forget();
}

engine::Task<void> MultiLevelPopupMono::RefreshTask(int generation) {
    engine::Ref<MultiLevelPopupMono> self(this);
    // Tests the page before reading its generation, since the page itself may be gone after a
    // wait. It has to be asked after a co_await before the page or its cards are touched again.
    auto superseded = [self, generation] { return !self || self->refreshGeneration_ != generation; };
    DataManager& dm = DataManager::Instance();
    // Progress and difficulty are read once, so all cards of one build agree with each other.
    const int p = dm.MultiLevelProgress();
    const int difficulty = int(dm.GameData.nowSelectDiff);
    bool firstBonus = true;

    DestroyAllChilds(BonusContent.get());
    DestroyAllChilds(LevelsContent.get());
    // The fixed last card is reused: its claim from the previous build must not stay live while this
    // build waits for pictures.
    if (engine::Button* stale = ButtonAt(LastBonusUnit.get(), "BonusBG"))
        stale->onClick().RemoveAllListeners();
    // Held as a local for the whole build: the stage references taken in the loop point into these
    // rows and must survive the waits.
    const RowList<Levels> stages =
        LevelDataSvc::Instance().GetLevelDataByDifficulty(dm.GameData.nowSelectDiff);
    for (size_t i = 0; i < stages.size(); ++i) {
        const Levels& stage = *stages[i];
        // The final stage uses the fixed LastBonusUnit and the others get copies of BonusUnit: ten
        // stages make nine copies plus the fixed card.
        const bool last = i + 1 == stages.size();
        const int id = stage.id();

        engine::GameObject* level =
            LevelUnit ? engine::Instantiate(LevelUnit.get(), LevelsContent->transform()) : nullptr;
        if (level) {
            level->SetActive(true);
            SetText(level, "BG/Text", std::to_string(stage.level()));
            const bool enterable = CanEnter(stage, p);
            SetShown(level, "BG/Lock", !enterable);
            if (engine::Button* bg = ButtonAt(level, "BG")) {
                bg->onClick().RemoveAllListeners();
                // A locked stage gets no listener, so tapping it does nothing. The id is copied
                // because the stage reference ends with the build.
                if (enterable) bg->onClick().AddListener([this, id] { OnEnterLevel(id); });
            }
            SetShown(level, "Broad", IsFrontier(stage, p));
        }

        engine::GameObject* bonus = last ? LastBonusUnit.get()
                                    : BonusUnit
                                        ? engine::Instantiate(BonusUnit.get(), BonusContent->transform())
                                        : nullptr;
        if (!bonus) continue;
        bonus->SetActive(true);
        SetText(bonus, "BonusBG/LevelText", std::to_string(stage.level()));
        const auto [kind, value] = ParseReward(stage.reward());
        if (kind == kBonusCoins) {
            SetSprite(bonus, "BonusBG/BonusImage", CoinSprite);
            SetText(bonus, "BonusBG/BonusText", std::to_string(value));
        } else if (kind == kBonusSkin) {
            auto skin = dm.GetSkinById(value);
            if (!skin) throw std::out_of_range("MultiLevelPopupMono: no skin " + std::to_string(value));
            // A raw pointer would dangle if a rebuild destroyed this card while the picture loads.
            // The tracked reference is checked after the wait, and only then is the card used
            // again.
            engine::Ref<engine::GameObject> card(bonus);
            engine::Sprite picture = co_await SafeSprites::Res("Skin/" + skin->path());
            if (superseded() || !card) co_return;
            SetSprite(card.get(), "BonusBG/BonusImage", picture);
            SetText(card.get(), "BonusBG/BonusText", engine::Localization::GetTranslation("Skin"));
        }
        // Pulse and hand are switched off for every card first, because the reused last card may
        // still carry them from the previous build.
        UiPulse* pulse = ComponentAt<UiPulse>(bonus, "BonusBG");
        if (pulse) pulse->SetEnabled(false);
        SetShown(bonus, "GuideHand", false);
        bonus->SetName(std::to_string(id));

        // With progress 7, levels 1 to 7 count as passed and level 8 does not. Passed cards turn
        // green and either show the check mark or can be claimed; the rest turn black and cannot
        // be claimed.
        const bool passed = stage.level() <= p;
        if (passed) {
            engine::Button* bg = ButtonAt(bonus, "BonusBG");
            if (bg) bg->onClick().RemoveAllListeners();
            if (!CanClaim(stage, p, dm.MultiHasGetReward())) {
                SetShown(bonus, "BonusBG/Check", true);
            } else {
                if (id == kFirstStage) SetShown(bonus, "GuideHand", true);
                // The first claimable card becomes the scroll target; later ones leave it alone.
                if (firstBonus) {
                    firstBonus = false;
                    engine::GameObject* target = bonus;
                    // The fixed last card has to survive DestroyAllChilds, so it is not a child of
                    // BonusContent. When it is the first claimable one, the scroll goes to the
                    // last copied card in the row instead.
                    if (last && BonusContent && BonusContent->transform()->childCount() > 0)
                        target = BonusContent->transform()
                                     ->GetChild(BonusContent->transform()->childCount() - 1)
                                     ->gameObject();
                    navigateUnit = engine::Ref<engine::RectTransform>(RectOf(target));
                }
                SetShown(bonus, "BonusBG/Check", false);
                if (pulse) pulse->SetEnabled(true);
                // The listener shares ownership of the row, which keeps it alive after the build
                // and its stage list have ended.
                std::shared_ptr<const Levels> row = stages[i];
                if (bg) bg->onClick().AddListener([this, row] { ClaimBonus(*row); });
            }
            SetSprite(bonus, "BonusBG", GreenBG);
            if (!last) SetSprite(bonus, "Points", WhitePoints);
        } else {
            SetShown(bonus, "BonusBG/Check", false);
            SetSprite(bonus, "BonusBG", BlackBG);
            if (!last) SetSprite(bonus, "Points", BlackPoints);
        }
    }

    // Folds the difficulty into 1 to 4 for the header picture: 4 stays 4 and 5 becomes 1.
    int n = difficulty;
    while (n > 4)
        n -= 4;
    engine::Sprite head =
        co_await SafeSprites::UI("MultiLevelPopup/level_img_bg" + std::to_string(n) + "_new2x");
    if (superseded()) co_return;
    SetSprite(gameObject(), "BG/Content/TopBonus", head);
    // Layout is rebuilt after all cards and the header are set, the two rows before the page as a
    // whole.
    RebuildLayout(BonusContent.get());
    RebuildLayout(LevelsContent.get());
    RebuildLayout(gameObject());

    engine::Sprite normal = co_await SafeSprites::Game("UI/Difficulties2x");
    engine::Sprite selected = co_await SafeSprites::Game("UI/DiffcultiesSelected2x");
    // One check is enough for both loads, because nothing on the page is touched between them.
    if (superseded()) co_return;
    for (int d = 1; d <= kDifficulties; ++d)
        if (engine::Image* image = ImageInParents(TabOf(d)))
            image->SetSprite(d == difficulty ? selected : normal);

    // The scroll depends on where the cards lie, so it waits one more frame after the layout
    // rebuild.
    co_await engine::DelayFrame(1);
    if (superseded()) co_return;
    if (ScrollViewNevigation* nav = scrollViewNevigation.get()) nav->Nevigate(navigateUnit.get(), true);
}

void MultiLevelPopupMono::ClaimBonus(const Levels& stage) {
    DataManager& dm = DataManager::Instance();
    // A card built before the bonus was taken may still answer a tap: the record decides.
    if (!CanClaim(stage, dm.MultiLevelProgress(), dm.MultiHasGetReward())) {
        engine::LogInfo("MultiLevelPopupMono", engine::Str("bonus of ", stage.id(), " already taken"));
        return;
    }
    // Reading the reward comes before any change: a malformed text or an unknown kind throws with
    // the bonus still unrecorded.
    const auto [kind, value] = ParseReward(stage.reward());
    if (kind == kBonusSkin)
        MenuGrants::GrantSkin(value, MenuGrants::kGainStageBonus);
    else if (kind == kBonusCoins)
        MenuGrants::GrantCoins(value, MenuGrants::kGainStageBonus, true);
    else
        throw std::logic_error("multilevelpopupItemGet Error");
    // The record is keyed by stage id, not by level number. It must be written before Refresh,
    // which draws the card as claimed or claimable from it. The stage is not used after Refresh
    // either, as the rebuild can remove the listener that owns the row.
    dm.MultiHasGetReward()[stage.id()] = true;
    Refresh();
}

// Only stores the choice and closes the page. Both values are set before Hide because closeCall_
// runs inside it, and its listeners can then read the chosen stage.
void MultiLevelPopupMono::OnEnterLevel(int levelID) {
    DataManager& dm = DataManager::Instance();
    dm.nowClickMode = 1;
    dm.SetMultiLevel(levelID);
    Hide();
}

void MultiLevelPopupMono::Hide() {
    gameObject()->SetActive(false);
    closeCall_.Invoke();
}

void MultiLevelPopupMono::OnClickdifficultiesButton(int difficulties) {
    DataManager& dm = DataManager::Instance();
    // Tapping the tab already selected does nothing, which spares a full rebuild.
    if (difficulties == int(dm.GameData.nowSelectDiff)) return;
    // The tab numbers double as values of Difficulties. The selection is stored before Refresh
    // because the build reads it from GameData and is not handed it.
    dm.GameData.nowSelectDiff = Difficulties(difficulties);
    Refresh();
}

const engine::FieldTable<MultiLevelPopupMono>& MultiLevelPopupMono::Fields() {
    using M = MultiLevelPopupMono;
    // Built on the first call and then reused. Each string matches the name of the member beside
    // it, so a renamed member needs its entry looked at too.
    static const auto table = engine::FieldTable<M>()
                                  .Add("BonusContent", &M::BonusContent)
                                  .Add("LastBonusUnit", &M::LastBonusUnit)
                                  .Add("LevelsContent", &M::LevelsContent)
                                  .Add("NormalButton", &M::NormalButton)
                                  .Add("DifficultButton", &M::DifficultButton)
                                  .Add("PainfulButton", &M::PainfulButton)
                                  .Add("ExtremeButton", &M::ExtremeButton)
                                  .Add("DesperateButton", &M::DesperateButton)
                                  .Add("BonusUnit", &M::BonusUnit)
                                  .Add("LevelUnit", &M::LevelUnit)
                                  .Add("CoinSprite", &M::CoinSprite)
                                  .Add("GreenBG", &M::GreenBG)
                                  .Add("BlackBG", &M::BlackBG)
                                  .Add("WhitePoints", &M::WhitePoints)
                                  .Add("BlackPoints", &M::BlackPoints)
                                  .Add("scrollViewNevigation", &M::scrollViewNevigation)
                                  .Add("navigateUnit", &M::navigateUnit);
    return table;
}
