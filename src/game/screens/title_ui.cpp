/*
 * Carries the title scene from its start to the lobby or back into an online room. Start hides the
 * popups and starts the services, whose answer reaches LoadGameProc through StartGame.
 * LoadGameProc runs from its top on each call and returns where a popup or the network has to
 * answer first. A pending match goes through ResumeMatch, OnConnectCB and OnJoinedCB, with Waiting
 * telling which answer still counts. GiveUpResuming turns a refusal or a timeout into a forfeit
 * and goes back to LoadGameProc.
 */
#include "game/screens/title_ui.h"

#include "data/tables/gdpr.h"
#include "data/text_key.h"
#include "engine/core/strings.h"
#include "engine/scene/input.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "foundation/date_time.h"
#include "foundation/debug.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/screen_links.h"
#include "game/service_links.h"
#include "platform/services.h"

REGISTER_COMPONENT(TitleUI)

namespace {

constexpr const char* LobbyScene = "MainMenu_Scene";
constexpr float LeastLoadingSeconds = 2;
constexpr float LoadedProgress = 0.9f;
constexpr float AnswerTimeLimit = 10;
constexpr float ResumeFadeTime = 0.3f;

TEXT_KEY(GDPRText, "UI", 3);
TEXT_KEY(CCPAText, "UI", 455);
/// One for each kind of trouble, in order.
const TextKey TroubleTexts[] = {
    {"TroubleTexts", "UI", 1311}, {"TroubleTexts", "UI", 1312}, {"TroubleTexts", "UI", 1313},
    {"TroubleTexts", "UI", 1390}, {"TroubleTexts", "UI", 1391}, {"TroubleTexts", "UI", 1396},
    {"TroubleTexts", "UI", 1392}, {"TroubleTexts", "UI", 1397}, {"TroubleTexts", "UI", 1398}};
TEXT_KEY(CopyKeptText, "UI", 1314);
TEXT_KEY(NoCopyText, "UI", 1315);
TEXT_KEY(TermsAddressText, "UI", 1318);
TEXT_KEY(PageAddressText, "UI", 1107);
TEXT_KEY(MinutesText, "UI", 1393);
TEXT_KEY(HoursText, "UI", 1394);
TEXT_KEY(DaysText, "UI", 1395);
TEXT_KEY(OverWhileAwayText, "UI", 2194);
TEXT_KEY(FriendOverWhileAwayText, "UI", 2195);

/// Minutes below an hour, hours below two days, then days.
std::string AgeOf(DateTime time) {
    using namespace std::chrono;
    // A save time ahead of the clock counts as 0 minutes ago. Divisions round down: 125 minutes
    // give 2 hours, 2879 give 47 hours, and 2880 give 2 days.
    const int64_t minutesAgo = std::max<int64_t>(floor<minutes>(LocalNow() - time).count(), 0);
    constexpr int64_t hour = 60, twoDays = 48 * hour, day = 24 * hour;
    if (minutesAgo < hour) return Localize::Format("UI", MinutesText, minutesAgo);
    if (minutesAgo < twoDays) return Localize::Format("UI", HoursText, minutesAgo / hour);
    return Localize::Format("UI", DaysText, minutesAgo / day);
}

GameManager& Hub() {
    return GameManager::instance();
}

/// A browser may not open, or open behind the game: either way the popup's footnote says where the page is.
void OpenUrl(const std::string& url, Localizer& footnote, int text) {
    platform::Services::Get().Device->OpenUrl(url);
    footnote.SetLocalize("UI", text, url);
    footnote.Owner().SetActive(true);
}

/// The match went on without this device, and has ended: the player hears of it in the lobby.
void ForfeitMatch() {
    // A copy, so the arguments below stay as they are whatever PVPLose does to GameData.
    const cPVPMatch match = Hub().GameData.PVPMatchData;
    Hub().Forfeit_Notice_Text = Hub().GameData.isFriendMatch ? FriendOverWhileAwayText : OverWhileAwayText;
    Hub().PVPLose(match.EnermyNation, match.EnermyNickName, match.EnermyTrophy);
}

}  // namespace

void TitleUI::Start() {
    Sound::instance().PlayBGM("BGM_Lobby");
    isGDPR = isCCPA = isOldVer = false;
    for (const auto& popup : {PolicyPopupObj, NoticePopupObj, UpdatePopupObj}) popup->SetActive(false);
    Hub().SetGameState(eGameState::Title);
    Hub().InitGameData();
    VersionText->SetText(engine::Format(Hub().isQAMode ? "Ver {0} (QA{1})" : "Ver {0}", AppData::GameVersion,
                                        AppSettings::Get().BuildData.QA_Version));
    SetProgress(0);
    HubServices().Start(Bound([this](bool bNeedUpdate) { StartGame(bNeedUpdate); }));
}

void TitleUI::Update() {
    // The back button acts as the disagree button, but only while one of the two consent popups is
    // up.
    if (engine::Input::Get().BackPressed() && (PolicyPopupObj->IsActive() || NoticePopupObj->IsActive())) {
        OnClickDisagree();
    }
}

void TitleUI::StartGame(bool bNeedUpdate) {
    // Kept in a field because LoadGameProc may first stop for other popups and reach the version
    // check on a later call.
    isOldVer = bNeedUpdate;
    LoadGameProc();
}

void TitleUI::AuthorizationTrackingReceived(int status) {
    Debug::LogFormat("Tracking status received: {0}", status);
    // The status is only logged; whatever the answer, loading goes on.
    LoadGameProc();
}

void TitleUI::LoadGameProc() {
    // Troubles come before consent, and the second question is not asked while the first popup is
    // up.
    if (TellSaveTrouble() || AskConsent()) return;
    // The end of the road for an old version: OnClickUpdate opens the store page but does not call
    // this method again.
    if (isOldVer) return UpdatePopupObj->SetActive(true);

    Hub().SetBlock(true);
    const bool isMatchPending = !Hub().GetPVPRoomName().empty();
    // Without a network the match is not resumed but forfeited below, and the lobby loads in the
    // same pass.
    Hub().isReconnectPVP = isMatchPending && GameTools::CheckNetworkReachability(true);
    if (Hub().isReconnectPVP) return ResumeMatch();
    if (isMatchPending) ForfeitMatch();
    Hub().SetPVPMatchData();
    Run(LoadLobby());
}

engine::Routine TitleUI::LoadLobby() {
    const std::shared_ptr<engine::SceneLoad> load = engine::Scenes::Get().LoadAsync(LobbyScene);
    load->AllowActivation = false;
    // Waits for both conditions: a load that is ready after half a second still stays here until
    // two seconds have passed. Activation is held back meanwhile, so the scene cannot change
    // early.
    for (float elapsed = 0; load->Progress < LoadedProgress || elapsed < LeastLoadingSeconds;
         elapsed += engine::Time::Delta()) {
        SetProgress(load->Progress);
        co_await engine::NextFrame();
    }
    load->AllowActivation = true;
    SetProgress(1);
    Hub().SetBlock(false);
}

void TitleUI::SetProgress(float progress) {
    ProgressSlider->SetValue(progress);
    ProgressText->SetText(engine::Format("Loading : {0:0.##%}", progress));
}

// ---- Popups

bool TitleUI::TellSaveTrouble() {
    // Shows only the first trouble. OnClickTroubleRead removes it and calls LoadGameProc, which
    // comes back here for the next, so several are read one after another.
    if (Hub().SaveTroubles.empty()) return false;
    using Trouble = GameManager::SaveTrouble;
    const Trouble& trouble = Hub().SaveTroubles.front();
    // The kind is the index into TroubleTexts, so a new kind needs its text there, at the same
    // position.
    const int text = TroubleTexts[trouble.What];
    if (trouble.What == Trouble::RestoredGame || trouble.What == Trouble::RestoredPart) {
        TroubleText->SetLocalize(TroubleText->FileName, text, FormatDateTime(trouble.SavedAt, "%Y.%m.%d %H:%M"),
                                 AgeOf(trouble.SavedAt));
    } else if (trouble.What == Trouble::CannotSave) {
        TroubleText->SetLocalize(TroubleText->FileName, text, GameManager::SaveFailureCause(trouble.Cause));
    } else {
        TroubleText->SetLocalizeKey(text);
    }
    // RestoredPart is left out, so without a copy path it shows NoCopyText, while a restored game
    // or settings leave the line empty.
    const bool isRestored = trouble.What == Trouble::RestoredGame || trouble.What == Trouble::RestoredSettings;
    if (!trouble.CopyPath.empty()) {
        TroubleCopyText->SetLocalize("UI", CopyKeptText, trouble.CopyPath);
    } else if (isRestored || trouble.What == Trouble::CannotSave) {  // Nothing was there to copy.
        TroubleCopyText->value("");
    } else {
        TroubleCopyText->SetLocalize("UI", NoCopyText);
    }
    TroublePopupObj->SetActive(true);
    return true;
}

void TitleUI::OnClickTroubleRead() {
    TroublePopupObj->SetActive(false);
    // Must come before LoadGameProc, or the same trouble would be shown again.
    Hub().SaveTroubles.pop_front();
    LoadGameProc();
}

bool TitleUI::AskConsent() {
    // Either flag in the saved game means that consent was given earlier, so the question is asked
    // only until OnClickAgree has stored one.
    if (Hub().GameData.isGDPR || Hub().GameData.isCCPA) return false;
    const cGDPR_NationList* nation = GDPRTable().GDPR_NationList.FindIf(
        [](const cGDPR_NationList& row) { return engine::ToLower(row.CountryCode) == engine::ToLower(Hub().Country); });
    // A country missing from the table needs no consent.
    if (!nation) return false;
    // Exactly one of the two flags is set here. They stay in this object until the player agrees,
    // and only then go to the saved game.
    isGDPR = nation->IsGDPR;
    isCCPA = !nation->IsGDPR;
    PolicyText->SetLocalizeKey(isGDPR ? GDPRText : CCPAText);
    PolicyPopupObj->SetActive(true);
    return true;
}

void TitleUI::OnClickAgree() {
    PolicyPopupObj->SetActive(false);
    NoticePopupObj->SetActive(false);
    Hub().GameData.isGDPR = isGDPR;
    Hub().GameData.isCCPA = isCCPA;
    // Saved before going on, with the flags already set, so that AskConsent lets the next call
    // through.
    Hub().SaveGameDataImmeadiate();
    LoadGameProc();
}

void TitleUI::OnClickDisagree() {
    // Both popups flip together. AskConsent opens the policy with the notice hidden, so one is up
    // at a time: disagreeing swaps the policy for the notice, and doing so again swaps back.
    PolicyPopupObj->SetActive(!PolicyPopupObj->IsActiveSelf());
    NoticePopupObj->SetActive(!NoticePopupObj->IsActiveSelf());
}

void TitleUI::OnClickReadMore() {
    const auto& links = AppSettings::Get().Links;
    const std::string& address = isGDPR ? links.GDPRTerms : links.CCPATerms;
    OpenUrl(address, *PolicyAddressText, TermsAddressText);
}

void TitleUI::OnClickUpdate() {
    const auto& links = AppSettings::Get().Links;
    // Other market types open nothing and leave the footnote as it is.
    if (AppData::MarketType == eMarketType::MainStore)
        OpenUrl(links.MarketAndroidURL, *UpdateAddressText, PageAddressText);
    if (AppData::MarketType == eMarketType::IOS) OpenUrl(links.MarketIOSURL, *UpdateAddressText, PageAddressText);
}

// ---- Resuming an online battle

void TitleUI::ResumeMatch() {
    Hub().isPlayWithAI = false;
    // Set before the request, since OnConnectCB ignores an answer that comes while Waiting is not
    // Connect.
    Await(Awaited::Connect);
    Screens().ConnectMatch(Bound([this](bool isConnected) { OnConnectCB(isConnected); }));
}

void TitleUI::Await(Awaited answer) {
    Waiting = answer;
    // Drops the time limit of the step before, so connecting and joining get ten seconds each.
    StopRoutines();
    if (answer != Awaited::Nothing) Run(WaitForTimeout());
}

/// Also ends a join whose connection was lost, of which nobody tells the title.
engine::Routine TitleUI::WaitForTimeout() {
    co_await engine::RealSeconds(AnswerTimeLimit);
    GiveUpResuming();
}

void TitleUI::OnConnectCB(bool isConnected) {
    // After a timeout Waiting is Nothing, so a late connection does not start a join for a match
    // already forfeited.
    if (Waiting != Awaited::Connect) return;
    if (!isConnected) return GiveUpResuming();
    Await(Awaited::Join);
    Screens().JoinMatch(Hub().GetPVPRoomName(), Bound([this](bool isJoined) { OnJoinedCB(isJoined); }));
}

/// Once joined, the room's own scene replaces the title.
void TitleUI::OnJoinedCB(bool isJoined) {
    if (Waiting != Awaited::Join) return;
    if (!isJoined) return GiveUpResuming();
    // Stops the time limit, which would otherwise forfeit the match that was just joined.
    Await(Awaited::Nothing);
    Hub().SetBlind(true, ResumeFadeTime);
}

void TitleUI::GiveUpResuming() {
    // Comes first, so an answer arriving during the disconnection finds Waiting at Nothing and
    // cannot give up a second time.
    Await(Awaited::Nothing);
    Screens().DisconnectMatch();  // Or a join that is answered late would still pull the game into the room.
    ForfeitMatch();
    LoadGameProc();
}
