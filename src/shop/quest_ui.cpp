/*
 * Fills the quest screen and pays out its rewards. SetData picks a tab and UpdateUI rebuilds it:
 * the list first, then OnChangeQuest for the bonus panel, the badges and the button that claims
 * everything. Claims go through QuestBook or the achievement cells, after which the parts they
 * affect are drawn again. curType and curChapter steer nearly every step, so they must be set
 * before the lists are built.
 */
#include "shop/quest_ui.h"

#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/text_key.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "lobby/attention.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"
#include "lobby/widgets/quest_display.h"
#include "shop/achievement_display.h"

using enum QuestUI::eTabType;

REGISTER_COMPONENT(QuestUI, UIBase)

namespace {

TEXT_KEY(ChapterBonusText, "UI", 344);
TEXT_KEY(ChapterTitle, "UI", 348);
TEXT_KEY(DailyBonusText, "UI", 351);
TEXT_KEY(CountdownTitle, "UI", 352);
constexpr float ChapterChangeSeconds = 0.77f;

/// Empties a list and scrolls it back to its top.
engine::Object& Emptied(engine::Object& target, ui::ScrollView& list) {
    GameTools::DestroyChildren(target);
    list.SetProgress(0);
    return target;
}

}  // namespace

void QuestUI::SetData(eTabType type) {
    curType = type;
    UpdateUI();
    // Done after curType is set: ChooseTab then finds the type unchanged and does not start
    // SetData again. The tabs begin with Main, hence the - 1; None has no tab and must not be
    // passed.
    QuestCategoryTab.at(engine::ToInt(type) - 1)->SetOn(true);
}

void QuestUI::ChooseTab(bool chosen, eTabType type) {
    if (chosen && type != curType) SetData(type);
}

void QuestUI::UpdateUI() {
    // Read anew on each rebuild, so the screen moves on when the chapter to show has changed.
    curChapter = attention::ShownChapter();
    ChapterChangeEff->SetActive(false);
    // Both lists are emptied, whichever tab is shown, because OnClickReceiveAll claims from both
    // and must not reach cells of a tab that was left.
    Quests.clear();
    Achievements.clear();
    curType == Achieve ? ListAchievements() : ListQuests();
    OnChangeQuest();
}

void QuestUI::ListQuests() {
    engine::Object& list = Emptied(*QuestListTarget, *QuestListScroll);
    const auto add = [&](int questIdx) {
        Quests.push_back(GameTools::AddChild<QuestDisplay>(list, QuestListObj.Path));
        Quests.back()->SetData(questIdx, {});
    };
    const cQuestTable& table = QuestTable();
    if (curType == Main) {
        mainQuestList = table.MainQuest_Quest.All(curChapter);
        for (const cMainQuest_Quest* row : mainQuestList) add(row->QuestIDX);
        return;
    }
    dailyQuestList =
        table.Quest_Attribute.AllBy(&cQuest_Attribute::QuestCategoryType, eQuestCategoryType::QCT_DailyQuest);
    for (const cQuest_Attribute* row : dailyQuestList) add(row->QuestIDX);
}

void QuestUI::ListAchievements() {
    engine::Object& list = Emptied(*AchieveListTarget, *AchieveListScroll);
    for (const auto& [group, record] : GameData().AchievementRecord) {
        // A group whose recorded step has no row in the table gets no cell.
        if (!QuestTable().Achievement_Attribute.Find(group, record.Step)) continue;
        Achievements.push_back(GameTools::AddChild<AchievementDisplay>(list, AchieveListObj.Path));
        Achievements.back()->SetData(group);
    }
}

void QuestUI::OnChangeQuest() {
    // Achievements have no completion bonus, so the panel is left alone on their tab.
    if (curType != Achieve) UpdateCompleteUI();
    SetBadge();
    ReceiveAllBtnObj->SetActive(CanClaimAny());
}

void QuestUI::UpdateCompleteUI() {
    const cQuestTable& table = QuestTable();
    const bool isMain = curType == Main;
    isMain ? CompleteTitle->SetLocalize("UI", ChapterTitle, curChapter) : ShowCountdown();
    CompleteExplain->SetLocalizeKey(isMain ? ChapterBonusText : DailyBonusText);
    const int rewardIdx = isMain ? table.MainQuest_Chapter.Get(curChapter).ChapterClearRewardIDX
                                 : table.DailyQuest_Attribute.front().PointRewardIDX;
    // The chapter and the day keep their progress in the same kind of record, so the rest of the
    // panel needs no further distinction.
    const cPurposeData& record = isMain ? GameData().ChapterRecordOf(curChapter) : GameData().DailyQuestCompleteRecord;

    ShowRewards(CompleteRewardItem, RewardTable().GetRewardList(rewardIdx), ShowItemInfo);
    for (const auto& cell : CompleteRewardItem) cell->SetHighlight(record.isReceived || record.isClear());
    CompleteClearObj->SetActive(record.isReceived);
    CompleteSlider->SetExpData(record.Count, record.MaxCount);
    CompleteRewardBtn->SetActive(record.IsAvailable());
}

void QuestUI::FixedUpdate() {
    // Only the daily title holds a running time; the chapter title would be overwritten.
    if (curType == Daily) ShowCountdown();
}

void QuestUI::ShowCountdown() {
    CompleteTitle->SetLocalize("UI", CountdownTitle, GameTools::GetTimeStr(GameTools::GetResetTime() - LocalNow()));
}

void QuestUI::SetBadge() {
    QuestCategoryBadge[0]->SetActive(attention::MainQuests());
    QuestCategoryBadge[1]->SetActive(attention::DailyQuests());
    QuestCategoryBadge[2]->SetActive(attention::Achievements());
}

bool QuestUI::CanClaimAny() const {
    if (curType == Achieve) return attention::Achievements();
    // Looks at the cells on screen, so a claimable quest on the other quest tab does not bring up
    // the button here.
    return std::ranges::any_of(
        Quests, [](const auto& cell) { return GameData().QuestRecord.at(cell->QuestIdx).IsAvailable(); });
}

void QuestUI::OnClickGetCompleteRewardBtn() {
    if (curType == Main) {
        // The next chapter waits for the animation. OnChangeQuest redraws the panel at once, still
        // for the chapter that was just claimed, as curChapter changes only in UpdateUI.
        QuestBook().GetMainQuestCompleteReward(curChapter, Bound([this] { Run(ChapterChangeAni()); }));
        OnChangeQuest();
    } else if (QuestBook().GetDailyQuestCompleteReward()) {
        UpdateUI();
    }
}

engine::Routine QuestUI::ChapterChangeAni() {
    Sound::instance().PlaySE("MainQuest_Change");
    ChapterChangeEff->SetActive(true);
    co_await engine::Seconds(ChapterChangeSeconds);
    // Rebuilds for the chapter now due, and also switches the effect off again.
    UpdateUI();
}

void QuestUI::OnClickReceiveAll() {
    // One list gathers the rewards of all cells, so they are presented together. As UpdateUI fills
    // just one of the two cell lists, one of these loops has nothing to do.
    RewardList rewards;
    for (const auto& cell : Quests) {
        QuestBook().ReceiveQuestReward(cell->QuestIdx, &rewards);
        cell->SetData(cell->QuestIdx, {});
    }
    for (const auto& cell : Achievements) cell->Claim(rewards);
    PresentRewards(rewards);
    OnChangeQuest();
}
