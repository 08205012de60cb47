/*
 * Declares the component of the main screen, which draws the lobby's state and answers its
 * buttons. It is no UIBase and never enters MainUIManager's stacks, so an empty stack of screens
 * is what means that the main screen is in view. MainUIManager calls SetUI when the last screen
 * closes, or the last popup with no screen below it. That refresh can itself open a popup, so a
 * caller has to look at the popup stack again afterwards.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "lobby/ui_base.h"

namespace nDataTables {
// A declaration is enough, because the class below keeps only a pointer to the row.
struct cQuest_Attribute;
}

/// The main screen, which lies below all others. Every SetUI works it out afresh from the saved game.
class LobbyUI : public engine::Component, LobbyAccess {
public:
    void SetUI();
    void SetRecQuest();
    void SetPvpButton();
    void SetDEFButton();
    void SetDrawButton();

    // These two are public, unlike the other click handlers, so code outside the class can enter
    // the modes just as the buttons do.
    void OnClickPVPBtn();
    void OnClickDefenseMode();
    /// The survivor who stands on the screen steps aside while a tutorial speaker's portrait may take the stage.
    void ShowSurvivor(bool shown);

private:
    void UnlockTaughtModes();
    void SetPlayer();
    void SetScenarioProgress();
    void SetBadges();
    bool IsBadgeLit(size_t slot);
    bool SetOfferButtons();
    bool CheckOfferwall();
    void GiveNewContentReward();
    // ChangeNamePopup broadcasts GameConst::OnChangePlayerName through the lobby once a new name
    // is saved.
    void OnChangePlayerName();

    void OnClickScenarioBtn();
    void OnClickDrawBtn();
    void OnClickAttendanceBtn();
    void OnClickEventBtn();
    void OnClickPackageBtn();
    void OnClickRecommendPackageBtn();
    void OnFirstBuyBtn();
    void OnClickRankingBtn();
    void OnClickShopBtn();
    void OnClickSlotBtn();
    void OnClickPlayerBtn();
    void OnClickCharBtn();
    void OnClickWeaponBtn();
    void OnClickQuestBtn();
    void OnClickSettingBtn();
    void OnClickCrossBanner();
    void OnClickName();
    void OnClickRecQuesetMove();
    void OnClickRecQuestReceive();
    void OnClickOfferwall();
    void OnClickTestMode(const std::string& sceneName);
    METHODS(OnChangePlayerName, OnClickScenarioBtn, OnClickPVPBtn, OnClickDefenseMode, OnClickDrawBtn,
            OnClickAttendanceBtn, OnClickEventBtn, OnClickPackageBtn, OnClickRecommendPackageBtn, OnFirstBuyBtn,
            OnClickRankingBtn, OnClickShopBtn, OnClickSlotBtn, OnClickPlayerBtn, OnClickCharBtn, OnClickWeaponBtn,
            OnClickQuestBtn, OnClickSettingBtn, OnClickCrossBanner, OnClickName, OnClickRecQuesetMove,
            OnClickRecQuestReceive, OnClickOfferwall, OnClickTestMode)

    using Object = engine::Handle<engine::Object>;

    // The handles from here on are all repeated in FIELDS, while RecQuest is a plain pointer,
    // stays out of that list and starts as null.
    engine::Handle<Localizer> PlayerLv, RecQuestText, ScenarioProg, PVPTrohpy, DEFProgress;
    engine::Handle<ui::Gauge> PlayerExpSlider;
    engine::Handle<ui::Text> PlayerName;
    engine::Handle<ui::Button> PlayerNameBtn;
    engine::Handle<ui::Group> PVPImage, DEFImage;
    std::vector<Object> ProfImg, CharImg, Badge;
    Object RecQuestMoveBtn, RecQuestReceiveBtn, PVPLockObj, DEFLockObj, DrawLockObj;
    Object FirstBuyGift, RecommendPackageObj, OfferwallObj;
    FIELDS(PlayerLv, PlayerExpSlider, PlayerName, PlayerNameBtn, ProfImg, CharImg, RecQuestText, RecQuestMoveBtn,
           RecQuestReceiveBtn, ScenarioProg, PVPImage, PVPLockObj, PVPTrohpy, DEFImage, DEFLockObj, DEFProgress,
           DrawLockObj, FirstBuyGift, RecommendPackageObj, OfferwallObj, Badge)

    const nDataTables::cQuest_Attribute* RecQuest = nullptr;
};
