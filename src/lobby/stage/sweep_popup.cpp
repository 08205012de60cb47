/*
 * Lets the player trade energy for rewards on one popup. SetUI loads the sweep level first, then
 * its rewards, then a count of 1, and the sweep button checks the choice and the energy before it
 * calls Stages. The granted list is kept in RewardItem while PresentSweep plays the gauge and the
 * success view, and is shown at the end. Changes to the count go through SetSweepCnt, which keeps
 * the input field and the energy text in step with it.
 */
#include "data/game_const.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/lobby.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/stages.h"
#include "game/tutorials.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/tutorial_ids.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"

namespace {

TEXT_KEY(TopLevelText, "ui", 531);
TEXT_KEY(ChooseRewardText, "ui", 534);
constexpr int MostSweeps = 100;
constexpr float GaugeSeconds = 1, SuccessSeconds = 1.5f;

}  // namespace

/// The sweep: energy for rewards, without a battle.
class ZombieSlaughterPopup : public UIBase {
public:
    // SetLevel has to come first, because SetRewards reads the level that it stores.
    void SetUI() override {
        SetLevel();
        SetRewards();
        SetSweepCnt(1);
        Tutorials().PlayTuto(Tutorial::Sweep);
    }

private:
    void SetLevel() {
        const auto& levels = ScenarioTable().Sweep_Level;
        const int stars = QuestBook().GetTotalStageQuestClearCnt();
        curSweep_Level = &Stages().GetSweepLevel();
        SweepLevelText->SetLocalizeParam(curSweep_Level->SweepLevel);
        const int floor = curSweep_Level->NeedStageQuestClearCount;
        // The bar shows progress within the level: with 45 stars, a floor of 30 and a next level
        // at 60, it reads 15 of 30. The top level has no next row and gets a full bar with a text
        // instead.
        if (const cSweep_Level* next = levels.Find(curSweep_Level->SweepLevel + 1)) {
            SweepExpSlider->SetExpData(stars - floor, next->NeedStageQuestClearCount - floor);
        } else {
            SweepExpSlider->SetData(1, Localize::Format("ui", TopLevelText));
        }
    }

    void SetRewards() {
        const cRewardTable& rewards = RewardTable();
        ShowRewards({FixRewardItem}, rewards.GetRewardList(curSweep_Level->FixRewardIDX), ShowItemInfo);
        RandomRewardImg->SetSprite(curSweep_Level->RandomRewardIcon);
        RandomRewardText->SetLocalizeKey(curSweep_Level->RandomRewardName);
        ShowRewards(CustomRewardItem, rewards.GetCustomRewardList(curSweep_Level->CustomRewardIDX),
                    [this](eItemType item) { Choose(item); });
        // Clears the choice of an earlier opening, so the player has to pick a reward again.
        Choose(eItemType::IT_None);
    }

    void Choose(eItemType item) {
        curCustomReward = item;
        SelectedCustomReward->Owner().SetActive(item != eItemType::IT_None);
        for (const auto& cell : CustomRewardItem) {
            // A hidden cell may still hold an item type, so only active cells can match.
            const bool isChosen = cell->Owner().IsActiveSelf() && cell->ItemType == item;
            cell->SetHighlight(isChosen);
            if (isChosen) SelectedCustomReward->SetData(item, cell->Amount, ShowItemInfo);
        }
    }

    int Price() const { return sweepCnt * GameConst::SWEEP_NEEDENERGY; }

    void SetSweepCnt(int cnt) {
        // Typed or stepped values end up in range here: 0 becomes 1 and 250 becomes 100.
        sweepCnt = std::clamp(cnt, 1, MostSweeps);
        // Set silently so that the field does not report the change back to OnValueChangeSweepCnt.
        SweepCntInput->SetTextSilently(std::to_string(sweepCnt));
        UseEnergyText->SetLocalizeParam(GameTools::CheckItemStr(eItemType::IT_Energy, Price(), false));
    }

    void OnClickAddSweepCnt() { SetSweepCnt(sweepCnt + 1); }
    void OnClickSubSweepCnt() { SetSweepCnt(sweepCnt - 1); }
    void OnValueChangeSweepCnt(const std::string& str) {
        // Text that gives no number keeps the current count, which is then written back into the
        // field.
        SetSweepCnt(engine::ParseNumber<int>(str).value_or(sweepCnt));
    }
    // The count stays the same; setting it again redraws the energy text against the new stock.
    void OnChangeItem(eItemType) { SetSweepCnt(sweepCnt); }
    void OnClickOpenSweepInfo() { InfoObj->SetActive(true); }

    void OnClickRandomReward() {
        const cSweep_Level& level = *curSweep_Level;
        HubLobby().OpenItemInfo(level.RandomRewardIcon, level.RandomRewardName, level.RandomRewardExplain);
    }

    // The missing choice is reported before the missing energy. Too little energy leads to the
    // energy shop, and nothing is swept.
    void OnClickSweepBtn() {
        if (curCustomReward == eItemType::IT_None) return UIManager().OpenToast("ui", ChooseRewardText);
        if (!Economy().CheckItem(eItemType::IT_Energy, Price())) {
            UIManager().OpenPopup(eUIType::EnergyShop);
            return;
        }
        Stages().Sweep(sweepCnt, curCustomReward, [this](const RewardList& granted) {
            // Kept in a member because PresentSweep reads the list only after both of its waits.
            RewardItem = granted;
            SetSweepCnt(sweepCnt);
        });
        Reports().UAT_StageSweepSuccessCount();
        Reports().UAT_StageSweepCount();
        Run(PresentSweep());
    }

    /// The rewards are granted already.
    engine::Routine PresentSweep() {
        // Blocks input until the call below that lifts it, 2.5 seconds later in all. An early exit
        // added between the two has to lift the block as well.
        StartGauge();
        co_await engine::Seconds(GaugeSeconds);
        DefaultObj->SetActive(false);
        SuccessObj->SetActive(true);
        Sound::instance().PlaySE("Sweep_Success");
        co_await engine::Seconds(SuccessSeconds);
        GaugeEffObj->SetActive(false);
        Covers().SetBlock(false);
        PresentRewards(RewardItem);
    }

    // Resets the views as well, since an earlier sweep leaves the success view showing.
    void StartGauge() {
        DefaultObj->SetActive(true);
        SuccessObj->SetActive(false);
        GaugeEffObj->SetActive(true);
        Covers().SetBlock(true);
        Sound::instance().PlaySE("Sweep_GuageEffect");
        const auto show = [this](float share) {
            ProgText->SetText(engine::FormatNumber(share, "0%"));
            ProgRing->Fill = share;
        };
        // Empties the ring at once, so that the full one of an earlier sweep is not seen before
        // the animation's first update.
        show(0);
        // Runs for the same GaugeSeconds that PresentSweep waits, so the ring fills as the success
        // view appears. Halfway through, the share is 0.5 and the text reads "50%".
        anim::Progress(this, GaugeSeconds, show).Eased(anim::Ease::Linear);
    }

    engine::Handle<Localizer> SweepLevelText, RandomRewardText, UseEnergyText;
    engine::Handle<SliderValue> SweepExpSlider;
    engine::Handle<ItemDisplay> FixRewardItem, SelectedCustomReward;
    std::vector<engine::Handle<ItemDisplay>> CustomRewardItem;
    engine::Handle<ui::Image> RandomRewardImg, ProgRing;
    engine::Handle<ui::InputField> SweepCntInput;
    engine::Handle<engine::Object> InfoObj, GaugeEffObj, DefaultObj, SuccessObj;
    engine::Handle<ui::Text> ProgText;
    FIELDS(SweepLevelText, SweepExpSlider, FixRewardItem, RandomRewardImg, RandomRewardText, SelectedCustomReward,
           CustomRewardItem, SweepCntInput, UseEnergyText, InfoObj, GaugeEffObj, DefaultObj, SuccessObj, ProgText,
           ProgRing)
    METHODS(OnClickAddSweepCnt, OnClickSubSweepCnt, OnValueChangeSweepCnt, OnChangeItem, OnClickOpenSweepInfo,
            OnClickRandomReward, OnClickSweepBtn)

    int sweepCnt = 1;
    // Null until SetLevel runs; the reward and info methods dereference it unchecked.
    const cSweep_Level* curSweep_Level = nullptr;
    // IT_None stands for no choice and holds back the sweep.
    eItemType curCustomReward = eItemType::IT_None;
    RewardList RewardItem;  ///< Of the last sweep.
};

REGISTER_COMPONENT(ZombieSlaughterPopup, UIBase)
