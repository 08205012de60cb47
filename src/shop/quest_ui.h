/*
 * Declares the quest screen, which shows one of three tabs at a time and shares one bonus panel
 * between the main and daily tabs. Callers open a tab with SetData; toggles, buttons and quest
 * events arrive through the private handlers listed in METHODS.
 */
#pragma once

#include <array>
#include <vector>

#include "data/reward_data.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"

namespace ui {
class ScrollView;
class Toggle;
}  // namespace ui
namespace nDataTables {
struct cMainQuest_Quest;
struct cQuest_Attribute;
}  // namespace nDataTables
class AchievementDisplay;
class ItemDisplay;
class Localizer;
class QuestDisplay;
class SliderValue;

/// The chapter's quests and the day's, each with a bonus for finishing them, and the achievements.
class QuestUI : public UIBase {
public:
    // The order after None is that of QuestCategoryTab and QuestCategoryBadge: a type's tab sits
    // at its number less one, so Daily, 2, is at index 1. A new type must keep the three in step.
    MEMBER_ENUM(eTabType, None, Main, Daily, Achieve)

    void SetData(eTabType type);
    void UpdateUI() override;

private:
    void FixedUpdate() override;

    void ListQuests();
    void ListAchievements();
    void UpdateCompleteUI();
    void ShowCountdown();
    void SetBadge();
    bool CanClaimAny() const;
    engine::Routine ChapterChangeAni();

    // Ignores a tab being turned off and the tab already shown, so that one change of tab causes
    // one rebuild.
    void ChooseTab(bool chosen, eTabType type);
    void OnChangeValueMain(bool value) { ChooseTab(value, eTabType::Main); }
    void OnChangeValueDaily(bool value) { ChooseTab(value, eTabType::Daily); }
    void OnChangeValueAchieve(bool value) { ChooseTab(value, eTabType::Achieve); }
    void OnClickGetCompleteRewardBtn();
    void OnClickReceiveAll();
    // Refreshes the bonus panel, badges and claim button but keeps the cells; UpdateUI is the call
    // that makes them anew.
    void OnChangeQuest();
    // Rebuilds whichever tab is shown, as the bonus panel and the badges may change with the day's
    // quests.
    void OnInitDailyQuest() { UpdateUI(); }

    engine::TemplatePath QuestListObj, AchieveListObj;
    // The main and daily quests share the first target and scroll view, so filling one removes the
    // cells of the other. Achievements have their own.
    engine::Handle<engine::Object> QuestListTarget, AchieveListTarget;
    engine::Handle<ui::ScrollView> QuestListScroll, AchieveListScroll;
    std::array<engine::Handle<ui::Toggle>, 3> QuestCategoryTab;
    std::array<engine::Handle<engine::Object>, 3> QuestCategoryBadge;
    engine::Handle<Localizer> CompleteTitle, CompleteExplain;
    std::vector<engine::Handle<ItemDisplay>> CompleteRewardItem;
    engine::Handle<SliderValue> CompleteSlider;
    engine::Handle<engine::Object> CompleteClearObj, CompleteRewardBtn, ChapterChangeEff, ReceiveAllBtnObj;
    FIELDS(QuestListObj, QuestListTarget, QuestListScroll, AchieveListObj, AchieveListTarget, AchieveListScroll,
           QuestCategoryTab, QuestCategoryBadge, CompleteTitle, CompleteExplain, CompleteRewardItem, CompleteClearObj,
           CompleteSlider, CompleteRewardBtn, ChapterChangeEff, ReceiveAllBtnObj)
    METHODS(OnChangeValueMain, OnChangeValueDaily, OnChangeValueAchieve, OnClickGetCompleteRewardBtn, OnClickReceiveAll,
            OnChangeQuest, OnInitDailyQuest)

    std::vector<const nDataTables::cMainQuest_Quest*> mainQuestList;  ///< Of the chapter shown.
    std::vector<const nDataTables::cQuest_Attribute*> dailyQuestList;
    // The cells of the tab that is shown.
    std::vector<engine::Handle<QuestDisplay>> Quests;
    std::vector<engine::Handle<AchievementDisplay>> Achievements;
    // None until the first SetData, so the first toggle that is turned on counts as a change.
    eTabType curType = eTabType::None;
    // Set by UpdateUI before the lists and the bonus panel read it.
    int curChapter = 0;
};
