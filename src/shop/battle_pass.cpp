/*
 * Draws the trophy ladder with its free and pass rows and its two progress bars. SetUI finds the
 * pass among the shop goods, reads the quests of both rows, fills one BattlePassDisplay for each
 * step and then sizes and fills the bars. BarWidth and BarShare use the same distances, which
 * keeps the bars in line with the steps. A purchase runs SetUI again, and both purchases and the
 * reward cells report to RefreshBadge.
 */
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/tables/quest.h"
#include "data/tables/shop.h"
#include "engine/scene/template.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/game_tools.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "lobby/main_ui_manager.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/quest_display.h"
#include "shop/goods_display.h"

namespace {

using Steps = std::vector<const cQuest_Attribute*>;

// The strip, in canvas units.
constexpr float FirstStepAt = 116;
// Both distances must match the layout of the cells, or the bars end beside the steps instead of
// at them.
constexpr float StepPitch = 172;

constexpr float InfoSeconds = 5;
constexpr float ScrollLead = 0.01f;

float BarWidth(const Steps& steps) {
    // The bar ends at the last step: three steps give 116 + 2 * 172 = 460. The list must not be
    // empty, because size() - 1 is unsigned and would wrap around.
    return FirstStepAt + StepPitch * static_cast<float>(steps.size() - 1);
}

/// The share of the bar that a trophy count fills: each stretch leads from one step's threshold to the next one's.
float BarShare(const Steps& steps, int trophies) {
    float length = 0;
    float previous = 0;
    for (const cQuest_Attribute* step : steps) {
        const auto threshold = static_cast<float>(step->ActionCount);
        const float stretch = step == steps.front() ? FirstStepAt : StepPitch;
        // With thresholds 100, 300 and 600, 200 trophies fill the first stretch (116), half the
        // second (86) and none of the third: 202 of 460, or about 0.44. This needs InverseLerp to
        // stay within 0 and 1, so that passed stretches count once and later ones not at all.
        length += stretch * engine::InverseLerp(previous, threshold, static_cast<float>(trophies));
        previous = threshold;
    }
    return length / BarWidth(steps);
}

void RefreshBadge() {
    Screens().PassBadge();
}

}  // namespace

/// A step of the battle pass: its trophies, its free reward and its pass reward.
class BattlePassDisplay : public engine::Component {
public:
    void SetData(const cQuest_Attribute& freeAttr, const cQuest_Attribute& passAttr, bool isPurchased) {
        // The free row's threshold labels the whole step, so the pass quest at the same position
        // should have the same one.
        TargetValueText->SetText(std::to_string(freeAttr.ActionCount));
        FreeDisplay->SetData(freeAttr, RefreshBadge);
        PassDisplay->SetData(passAttr, RefreshBadge);
        PassDisplay->SetLockObj(!isPurchased);
    }

private:
    engine::Handle<ui::Text> TargetValueText;
    engine::Handle<QuestDisplay> FreeDisplay, PassDisplay;
    FIELDS(TargetValueText, FreeDisplay, PassDisplay)
};

/// The ladder of trophy rewards, and the pass that unlocks its second row.
class PvpBattlePassPopup : public UIBase {
public:
    void SetUI() override {
        const cShop_Goods& goods = ShopTable().Shop_Goods.GetBy(&cShop_Goods::ShopType, eShopType::ST_BattlePass);
        const bool isPurchased = GameData().GoodsRecordOf(goods).BuyCount > 0;
        // Buying the pass changes the locks and the info button, so everything is drawn again; the
        // badge follows because newly unlocked rewards may be due.
        BattlePass->SetData(goods, Bound([this](bool, const cShop_Goods&) {
                                SetUI();
                                RefreshBadge();
                            }));
        InfoObj->SetActive(!isPurchased);
        InfoTextObj->SetActive(false);

        const cPassSystem_Attribute& pass = ShopTable().PassSystem_Attribute.Get(goods.GoodsIDX);
        const auto& quests = QuestTable().Quest_Attribute;
        const Steps free = quests.AllBy(&cQuest_Attribute::QuestCategoryType, pass.FreeQuestCategoryType);
        ShowSteps(free, quests.AllBy(&cQuest_Attribute::QuestCategoryType, pass.PaidQuestCategoryType), isPurchased);
        ShowProgress(free);
    }

private:
    void ShowSteps(const Steps& free, const Steps& paid, bool isPurchased) {
        // Cells are kept between calls and only the shortfall is created, so a redraw after a
        // purchase adds none.
        while (displayLists.size() < free.size()) {
            displayLists.push_back(GameTools::AddChild<BattlePassDisplay>(*BattlePassTarget, BattlePassObj.Path));
        }
        for (size_t step = 0; step < free.size(); ++step) {
            // The rows pair up by position. The paid list needs at least as many steps as the free
            // one, otherwise at() throws.
            displayLists[step]->SetData(*free[step], *paid.at(step), isPurchased);
        }
    }

    void ShowProgress(const Steps& steps) {
        // The best count ever reached fills one bar and sets the scroll position; the present
        // count fills the other.
        const float best = BarShare(steps, GameData().GetRecordData(eRecordDataType::RDT_Battle_MaxTrophy));
        TrophyText->SetText(std::to_string(GameData().PVPTrophy));
        Bars->Size.x = BarWidth(steps);
        CurProgressSlider->SetValue(BarShare(steps, GameData().PVPTrophy));
        MaxProgressSlider->SetValue(best);
        // Scrolls to the best step, held back slightly near the start: 0 gives -0.01, clamped to
        // 0; 0.5 gives 0.495; 1 stays 1.
        BattlePassScroll->SetProgress(engine::Clamp01(best + engine::Lerp(-ScrollLead, 0.f, best)));
    }

    void OnClickInfo() {
        // Stops the timer of an earlier click, which would otherwise hide the text before its full
        // five seconds. Any other routine started on this popup would stop here too.
        StopRoutines();
        InfoTextObj->SetActive(true);
        After(InfoSeconds, [this] { InfoTextObj->SetActive(false); });
    }

    engine::Handle<ui::Text> TrophyText;
    engine::Handle<ui::ScrollView> BattlePassScroll;
    engine::Handle<ui::Rect> Bars;
    engine::Handle<ui::Gauge> CurProgressSlider, MaxProgressSlider;
    engine::TemplatePath BattlePassObj;
    engine::Handle<engine::Object> BattlePassTarget, InfoObj, InfoTextObj;
    engine::Handle<GoodsDisplay> BattlePass;
    FIELDS(TrophyText, BattlePassScroll, Bars, CurProgressSlider, MaxProgressSlider, BattlePassObj, BattlePassTarget,
           InfoObj, InfoTextObj, BattlePass)
    METHODS(OnClickInfo)

    std::vector<engine::Handle<BattlePassDisplay>> displayLists;
};

REGISTER_COMPONENT(BattlePassDisplay)
REGISTER_COMPONENT(PvpBattlePassPopup, UIBase)
