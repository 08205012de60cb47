/*
 * Fills the lobby's main screen and answers its buttons. SetUI is the full refresh: it settles
 * which modes are unlocked, then draws the player, the recommended quest, the mode buttons and the
 * badges, and last hands out a pending reward. Most buttons just open a screen or popup, or
 * navigate to a place. The mode buttons check a gate and fill empty weapon slots first. RecQuest,
 * chosen by SetRecQuest, is what the two quest buttons act on, so it must be chosen again after a
 * reward is taken.
 */
#include "lobby/lobby_ui.h"

#include "data/enums/device.h"
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "foundation/app_data.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "lobby/attention.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/tutorial_ids.h"
#include "services/sdk_manager.h"

using enum eNaviPositionType;
using enum eWeaponGroupType;

REGISTER_COMPONENT(LobbyUI)

namespace {

// The values are positions in the Badge list, so their order must match the template's.
// UnusedBadge holds place 3; removing it would move each later badge down by one.
enum BadgeSlot : size_t {
    AttendanceBadge,
    EventBadge,
    PackageBadge,
    UnusedBadge,
    CharacterBadge,
    WeaponBadge,
    QuestBadge,
    DrawBadge,
    ShopBadge,
    FirstPurchaseBadge,
    OfferwallBadge,
    BannerBadge,
};

TEXT_KEY(ChapterText, "UI", 273);
TEXT_KEY(SlotText, "UI", 446);
TEXT_KEY(DefenseStageText, "UI", 603);
TEXT_KEY(NewContentText, "UI", 610);
constexpr int FirstPurchaseQuest = 1100;
constexpr int NewContentRewardIdx = 40001;
// Taken off a defense stage's AreaIDX for display, so area 103 is shown as 3.
constexpr int DefenseAreaBase = 100;

void ShowLock(ui::Group& picture, engine::Object& lock, bool open) {
    picture.Grey = !open;
    lock.SetActive(!open);
}

/// For a mode that opens with a group's slot empty.
eWeaponType GiveFirstWeapon(eWeaponGroupType group) {
    const eWeaponType first = FirstWeaponOf(group);
    // The weapon joins the player's before the caller equips it.
    LobbyAccess::GM().AddWeapon(first);
    return first;
}

}  // namespace

// ---- Filling the screen

void LobbyUI::SetUI() {
    PlayerNameBtn->SetEnabled(GM().isQAMode);
    // The exchange sets the flag and returns its old value, so the event is sent once per save.
    // Saving at once keeps a later session from sending it again.
    if (!std::exchange(GameData().KD_frist_Main_Menu, true)) {
        SDKManager::instance().SendAnalytics("KD_frist_Main_Menu");
        GM().SaveGameData();
    }
    // Must come before the PVP and defense buttons are set, as they read the flags that this may
    // turn on.
    UnlockTaughtModes();
    SetPlayer();
    SetRecQuest();
    SetScenarioProgress();
    SetPvpButton();
    PVPTrohpy->SetLocalizeParam(GameData().PVPTrophy);
    SetDEFButton();
    SetDrawButton();
    OfferwallObj->SetActive(AppData::MarketType != eMarketType::IOS);
    SetBadges();
    // Comes last, because it gives way to popups that are already waiting.
    GiveNewContentReward();
}

/// A tutorial that was skipped or cut short will not play again, so its mode must not wait for it.
void LobbyUI::UnlockTaughtModes() {
    const int cleared = stages::HighestCleared();
    // `|=` can only turn the flag on, so a mode once unlocked stays so. It takes both the cleared
    // stage and the tutorial's state.
    GameData().isPVPUnlock |= cleared >= GameConst::BATTLEMODE_OPENSTAGEIDX && GM().GetTutoState(Tutorial::Online);
    GameData().isDEFUnlock |= cleared >= GameConst::DEFENSEMODE_OPENSTAGE_IDX && GM().GetTutoState(Tutorial::Defense);
}

void LobbyUI::SetPlayer() {
    const cPlayerData& player = GameData().PlayerData;
    // The text takes a percentage and the slider the plain share: 0.25 is written as 25.
    PlayerLv->SetLocalizeParam(player.Level, player.ExpShare() * 100);
    PlayerExpSlider->SetValue(player.ExpShare());
    OnChangePlayerName();
    // The pictures are counted from 0 and the character types from 1, so type 1 shows picture 0.
    const int picture = engine::ToInt(GameData().PVECharType) - 1;
    engine::ShowOnly(CharImg, picture);
    engine::ShowOnly(ProfImg, picture);
}

void LobbyUI::ShowSurvivor(bool shown) {
    // The pictures share one stand; hiding it leaves the choice of picture as it is.
    if (!CharImg.empty()) CharImg.front()->Parent()->SetActive(shown);
}

void LobbyUI::OnChangePlayerName() {
    PlayerName->SetText(GameData().PlayerData.Name);
}

void LobbyUI::SetRecQuest() {
    const cQuestTable& quests = QuestTable();
    // Finds the first quest of the current chapter whose reward is not yet received, finished or
    // not. `at` throws on a missing record, so the save must hold one for each quest of this
    // chapter.
    const cMainQuest_Quest* next = quests.MainQuest_Quest.FindIf([](const cMainQuest_Quest& row) {
        return row.ChapterIDX == GameData().MainQuestChapterIdx && !GameData().QuestRecord.at(row.QuestIDX).isReceived;
    });
    RecQuest = next ? &quests.Quest_Attribute.Get(next->QuestIDX) : nullptr;
    if (RecQuest) {
        const bool isClear = GameData().QuestRecord.at(RecQuest->QuestIDX).isClear();
        GameTools::SetQuestExplain(*RecQuestText, RecQuest->QuestExplain, *RecQuest, RecQuest->ActionCount);
        RecQuestMoveBtn->SetActive(!isClear);
        RecQuestReceiveBtn->SetActive(isClear);
    } else {
        // With no quest left, the line shows the chapter's own progress and its completion reward.
        // ShownChapter keeps this on a real chapter after the last one is finished.
        const cQuestCompleteRecord& chapter = GameData().ChapterRecordOf(attention::ShownChapter());
        RecQuestText->SetLocalize("UI", ChapterText, chapter.ChapterIdx, chapter.Count, chapter.MaxCount);
        RecQuestMoveBtn->SetActive(false);
        RecQuestReceiveBtn->SetActive(chapter.IsAvailable());
    }
}

void LobbyUI::SetScenarioProgress() {
    // With nothing cleared yet, stage 1 stands in, so there is a row to take the area from.
    const int area = stages::ScenarioRow(std::max(1, stages::HighestCleared())).AreaIDX;
    ScenarioProg->SetLocalizeParam(area, stages::StarPercent(area));
}

void LobbyUI::SetPvpButton() {
    ShowLock(*PVPImage, *PVPLockObj, GM().IsGateOpen(GameConst::BATTLEMODE_OPENSTAGEIDX, GameData().isPVPUnlock));
}

void LobbyUI::SetDEFButton() {
    const int cleared = GameData().GetRecordData(eRecordDataType::RDT_Defense_MaxClearStage);
    const auto& rows = ScenarioTable().Scenario_Stage;
    const cScenario_Stage* next = rows.Find(cleared + 1);
    // Shows the stage to play next, or the last cleared one when none follows. After clearing 12
    // that is 13, if the table has it. With neither row the text stays as it was.
    if (const cScenario_Stage* shown = next ? next : rows.Find(cleared)) {
        DEFProgress->SetLocalize("UI", DefenseStageText, shown->AreaIDX - DefenseAreaBase, shown->StageName);
    }
    ShowLock(*DEFImage, *DEFLockObj, GM().IsGateOpen(GameConst::DEFENSEMODE_OPENSTAGE_IDX, GameData().isDEFUnlock));
}

void LobbyUI::SetDrawButton() {
    // Draws depend on the stage alone, so the unlock flag is simply true.
    DrawLockObj->SetActive(!GM().IsGateOpen(GameConst::DRAW_OPENSTAGEIDX, true));
}

void LobbyUI::SetBadges() {
    for (size_t slot = 0; slot < Badge.size(); ++slot) {
        // Asked even when the slot has no badge object, because some answers do more than answer:
        // they set the offer buttons, ask for the offerwall reward or update achievement counts.
        const bool isLit = IsBadgeLit(slot);
        if (Badge[slot]) Badge[slot]->SetActive(isLit);
    }
}

bool LobbyUI::IsBadgeLit(size_t slot) {
    switch (slot) {
        case AttendanceBadge: return attention::Attendance();
        case EventBadge: return attention::Events();
        case PackageBadge: return attention::Packages();
        case CharacterBadge: return attention::Characters();
        case WeaponBadge: return attention::Weapons();
        case QuestBadge: return attention::MainQuests() || attention::DailyQuests() || attention::Achievements();
        case DrawBadge: return attention::Draws();
        case ShopBadge: return attention::Shop();
        case FirstPurchaseBadge: return SetOfferButtons();
        case OfferwallBadge: return CheckOfferwall();
        case BannerBadge: return GameData().CrossBannerCheck;
        default: return false;
    }
}

/// The first-purchase gift gives way to the recommended package once it is taken. True while it waits to be.
bool LobbyUI::SetOfferButtons() {
    // Hidden first, so that each early return leaves the package button off. It comes back only
    // when the gift has been received and there is a package to recommend.
    RecommendPackageObj->SetActive(false);
    const auto gift = GameData().QuestRecord.find(FirstPurchaseQuest);
    if (gift == GameData().QuestRecord.end() || !gift->second.isClear()) return false;
    // The gift is earned but not taken, so its badge is lit and its button stays.
    if (!gift->second.isReceived) return true;

    FirstBuyGift->SetActive(false);
    if (!GM().RecommendedPackages().empty()) {
        RecommendPackageObj->SetActive(true);
        // The popup is queued only once its time has come; the button is shown either way.
        if (GM().RecommendPackageTime <= LocalNow()) GM().QueuePopup(eUIType::RecommendPackage);
    }
    return false;
}

bool LobbyUI::CheckOfferwall() {
    const auto isWaiting = [] { return GM().OfferwallReward.Amount > 0; };
    if (AppData::MarketType != eMarketType::IOS) {
        // The answer may come after this method has returned. The return value therefore tells
        // what is known now, and the callback sets the badge again when the reply arrives.
        SDKManager::instance().GetOfferwallReward(Bound([this, isWaiting] {
            if (Badge[OfferwallBadge]) Badge[OfferwallBadge]->SetActive(isWaiting());
        }));
    }
    return isWaiting();
}

void LobbyUI::GiveNewContentReward() {
    // While popups are waiting the flag stays set, so a later SetUI tries again.
    if (!GameData().NewContentReward || !GM().LobbyWaitingPopupList.empty()) return;
    // Cleared before the items are added, so that the reward is given once.
    GameData().NewContentReward = false;
    const RewardList rewards = RewardTable().GetRewardList(NewContentRewardIdx);
    GM().AddItems(rewards);
    PresentRewards(rewards);
    GM().OpenToast("UI", NewContentText);
}

// ---- Modes

void LobbyUI::OnClickScenarioBtn() {
    UIManager().OpenUI(eUIType::Scenario);
}

void LobbyUI::OnClickPVPBtn() {
    if (!GM().PassGate(GameConst::BATTLEMODE_OPENSTAGEIDX, GameData().isPVPUnlock)) return;
    for (const eWeaponGroupType group : {WGT_SG, WGT_MG}) {
        // Only an empty slot gets the group's first weapon; a weapon the player has chosen is left
        // alone. The screen opens after this, with both slots filled.
        if (!GameData().GetPVPWeapon(group)) GM().EquipWeapon_PVP(group, GiveFirstWeapon(group));
    }
    UIManager().OpenUI(eUIType::PVP);
}

void LobbyUI::OnClickDefenseMode() {
    if (!GM().PassGate(GameConst::DEFENSEMODE_OPENSTAGE_IDX, GameData().isDEFUnlock)) return;
    for (const eWeaponGroupType group : {WGT_MNG, WGT_AT}) {
        if (!GameData().GetDEFWeapon(group)) GM().EquipWeapon_DEF(group, GiveFirstWeapon(group));
    }
    UIManager().OpenUI(eUIType::Defense);
}

void LobbyUI::OnClickDrawBtn() {
    GM().QuestNavigation(NPT_DrawMenu_Weapon);
}

void LobbyUI::OnClickTestMode(const std::string& sceneName) {
    if (sceneName.empty()) return;
    // The state is set before the scene loads, and it is the defense mode whichever scene is
    // named.
    GM().SetGameState(eGameState::PVE, eModeType::MT_Defense);
    Sound::instance().StopBGM();
    GM().ChangeSceneAsync(sceneName);
}

// ---- Menus

void LobbyUI::OnClickAttendanceBtn() {
    UIManager().OpenPopup(eUIType::AttendanceCheck);
}

void LobbyUI::OnClickEventBtn() {
    UIManager().OpenPopup(eUIType::EventMenu);
}

void LobbyUI::OnClickPackageBtn() {
    UIManager().OpenPopup(eUIType::PackageMenu);
}

void LobbyUI::OnClickRecommendPackageBtn() {
    UIManager().OpenPopup(eUIType::RecommendPackage);
}

void LobbyUI::OnFirstBuyBtn() {
    UIManager().OpenPopup(eUIType::FirstBuyGift);
}

void LobbyUI::OnClickRankingBtn() {
    GM().OpenRankingUI();
}

void LobbyUI::OnClickShopBtn() {
    GM().QuestNavigation(NPT_MainShop_Cash);
}

void LobbyUI::OnClickSlotBtn() {
    GM().OpenToast("UI", SlotText);
}

void LobbyUI::OnClickPlayerBtn() {
    UIManager().OpenUI(eUIType::PlayerInfo);
}

void LobbyUI::OnClickCharBtn() {
    GM().QuestNavigation(NPT_CharacterDetail);
}

void LobbyUI::OnClickWeaponBtn() {
    GM().QuestNavigation(NPT_WeaponList);
}

void LobbyUI::OnClickQuestBtn() {
    GM().QuestNavigation(NPT_Quest_Main);
}

void LobbyUI::OnClickSettingBtn() {
    UIManager().OpenPopup(eUIType::GameSetting);
}

void LobbyUI::OnClickCrossBanner() {
    // BannerBadge is lit by this flag, so it goes out at the next SetBadges.
    GameData().CrossBannerCheck = false;
    UIManager().OpenPopup(eUIType::CrossBanner);
}

void LobbyUI::OnClickName() {
    // Checked again here, although SetUI already disables the button outside QA mode.
    if (GM().isQAMode) GM().CheatPanel->SetActive(true);
}

// ---- Rewards

void LobbyUI::OnClickRecQuesetMove() {
    // Needs RecQuest to be set. SetRecQuest shows the move button only in that case.
    GM().QuestNavigation(RecQuest->NaviPositionType);
}

void LobbyUI::OnClickRecQuestReceive() {
    if (!RecQuest) {
        // No quest left means the button stands for the chapter's reward. The line is refreshed in
        // the callback, once the reward has been dealt with.
        GM().GetMainQuestCompleteReward(GameData().MainQuestChapterIdx, Bound([this] { SetRecQuest(); }));
    } else if (RewardList rewards; GM().ReceiveQuestReward(RecQuest->QuestIDX, &rewards)) {
        PresentRewards(rewards);
        // Moves on to the next quest. When receiving fails, nothing is shown and the present quest
        // stays.
        SetRecQuest();
    }
}

void LobbyUI::OnClickOfferwall() {
    // With no reward waiting, the button opens the offerwall itself.
    if (GM().OfferwallReward.ItemType == eItemType::IT_None) return SDKManager::instance().ShowOfferwall();
    GM().SetBlock(true);
    SDKManager::instance().ExchangeOfferwallReward(GM().OfferwallReward.Amount, [](bool success) {
        // Lifted before the result is looked at, so that a failed exchange does not leave the
        // screen blocked.
        GM().SetBlock(false);
        if (!success) return SDKManager::instance().ShowOfferwall();
        // Takes the reward and empties the waiting one in a single step, so another press finds
        // nothing to exchange and opens the offerwall instead.
        const cRewardData reward = std::exchange(GM().OfferwallReward, {});
        GM().AddItem(reward);
        PresentRewards({reward});
    });
}
