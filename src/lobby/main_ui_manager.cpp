/*
 * Runs the lobby as two stacks, screens and popups, whose top rows are at the back. Start finds
 * out where the player is headed, and Update turns the back key into closing the top popup, then
 * the top screen, then a question about quitting. Each close that leaves both stacks empty ends in
 * OpenLobbyWaitingPopup, which picks a single thing to show next: a notice, a tutorial or a queued
 * popup. Closing that popup comes back to the same place, so the queue empties one popup at a
 * time. The toast, the item info and the tutorial overlay stay outside both stacks.
 */
#include "lobby/main_ui_manager.h"

#include "data/enums/items.h"
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "data/game_const.h"
#include "data/text_key.h"
#include "engine/render/frame.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/ui/text.h"
#include "foundation/build_switches.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "foundation/sound.h"
#include "game/covers.h"
#include "game/lobby.h"
#include "game/online_results.h"
#include "game/play_state.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "game/tutorials.h"
#include "lobby/lobby_ui.h"
#include "lobby/popups/ok_popup.h"
#include "lobby/tutorial_ui.h"
#include "lobby/widgets/bubbles.h"
#include "lobby/widgets/toast.h"

REGISTER_COMPONENT(MainUIManager)

namespace {

TEXT_KEY(QuitQuestion, "UI", 442);
TEXT_KEY(GoldShortTitle, "UI", 42);
TEXT_KEY(MoneyShortTitle, "UI", 43);
TEXT_KEY(GoldShortText, "UI", 44);
TEXT_KEY(MoneyShortText, "UI", 45);
TEXT_KEY(ToPackagesText, "UI", 46);
TEXT_KEY(ToShopText, "UI", 47);

}  // namespace

// ---- Start-up and the back key

void MainUIManager::OnCreate() {
    LobbyUIList = Register("UI");
    LobbyPopupList = Register("Popup");
}

// Inactive children are searched too, since screens may be stored switched off in the scene. Each
// one found is hidden, even when its name yields no type and it gets no row.
MainUIManager::Rows MainUIManager::Register(const std::string& kind) const {
    Rows rows;
    for (const auto& ui : Owner().Find(kind)->GetAllInChildren<UIBase>(engine::Search::IncludeInactive)) {
        if (const auto type = UITypeNamed(ui->Owner().Name(), kind)) rows.push_back({*type, ui});
        ui->Owner().SetActive(false);
    }
    return rows;
}

void MainUIManager::Start() {
    Sound::instance().PlayBGM("BGM_Lobby");
    HubLobby().UIManager = this;
    PlayState().SetGameState(eGameState::MainLobby);
    // With the lobby itself as destination there is nothing to navigate to, so the main screen is
    // drawn and the waiting popups begin at once.
    if (PlayState().curNaviType == eNaviPositionType::NPT_Lobby) return OpenLobbyWaitingPopup(true);
    Covers().SetBlock(true);
    HubLobby().QuestNavigation(PlayState().curNaviType);
    Covers().SetBlock(false);
    // A destination that is locked, or only a popup, leaves the main screen in view.
    if (OpenedUI.empty()) Lobby->SetUI();
}

void MainUIManager::Update() {
    // While the lobby is in view, the drawing of the battle that follows it gets ready, a part a frame.
    if (!Covers().isSceneBlinded) render::WarmUp();
    if (!engine::Input::Get().BackPressed() || isLockScreen || isPlayingTuto || isDisableBackBtn) return;
    // The order matters: popups lie above screens, and the short circuit lets one press close one
    // thing only. The quit question is reached when both stacks are empty.
    if (ClosePopup() || CloseUI()) return;
    OpenPopup<OKPopup>(eUIType::OK)
        ->SetData(
            Localize::Format("UI", QuitQuestion), [] { engine::Device::Get().WantsQuit = true; }, [] {});
}

// ---- Screens and popups

const MainUIManager::cMainLobbyUI& MainUIManager::RowOf(const Rows& rows, eUIType type) {
    const auto row = std::ranges::find(rows, type, &cMainLobbyUI::UIType);
    // A type without a row is a mistake in the scene's setup, so it throws here instead of handing
    // back an end iterator.
    if (row == rows.end()) throw std::out_of_range(fmt::format("the lobby scene has no {}", engine::EnumName(type)));
    return *row;
}

engine::Handle<UIBase> MainUIManager::OpenUI(eUIType type) {
    const cMainLobbyUI& row = RowOf(LobbyUIList, type);
    row.UI->InitUI(false);
    // Opening the screen that is already on top runs InitUI again but adds no row. From a stack of
    // A, opening B hides A and gives A, B; opening B once more leaves A, B.
    if (OpenedUI.empty() || OpenedUI.back().UIType != type) {
        if (!OpenedUI.empty()) OpenedUI.back().UI->HideUI();
        OpenedUI.push_back(row);
    }
    return row.UI;
}

engine::Handle<UIBase> MainUIManager::OpenPopup(eUIType type) {
    const cMainLobbyUI& row = RowOf(LobbyPopupList, type);
    row.UI->InitUI(true);
    if (OpenedPopup.empty() || OpenedPopup.back().UIType != type) OpenedPopup.push_back(row);
    // Unlike screens, the popups below are not hidden, so the new one must become the last sibling
    // to lie over them.
    row.UI->Owner().MoveToLast();
    return row.UI;
}

bool MainUIManager::CloseUI() {
    if (OpenedUI.empty()) return false;
    // The handle is copied because pop_back destroys the row that holds it. The row goes first, so
    // whatever CloseUI calls already sees the shorter stack.
    const engine::Handle<UIBase> top = OpenedUI.back().UI;
    OpenedUI.pop_back();
    top->CloseUI();
    if (OpenedUI.empty()) {
        Lobby->SetUI();
        // False, because SetUI has just run and need not run twice.
        OpenLobbyWaitingPopup(false);
    } else {
        // The uncovered screen is already the top row, so OpenUI only shows it again without
        // pushing it, and UpdateUI brings it up to date.
        OpenUI(OpenedUI.back().UIType)->UpdateUI();
    }
    return true;
}

bool MainUIManager::ClosePopup() {
    if (OpenedPopup.empty()) return false;
    const engine::Handle<UIBase> top = OpenedPopup.back().UI;
    OpenedPopup.pop_back();
    top->CloseUI();
    // Does nothing while another popup or a screen is still open; the main screen is refreshed
    // only when the last one has gone.
    OpenLobbyWaitingPopup(true);
    return true;
}

void MainUIManager::CloseAllUI() {
    while (CloseUI()) continue;
}

// Closing the last popup over the main screen can bring up a waiting one, which this loop closes
// as well. It ends when a close leaves no popup open.
void MainUIManager::CloseAllPopup() {
    while (ClosePopup()) continue;
}

void MainUIManager::OpenLobbyWaitingPopup(bool setLobby) {
    if (!OpenedUI.empty() || !OpenedPopup.empty()) return;
    if (setLobby) Lobby->SetUI();
    if (!OpenedPopup.empty()) return;  // The refresh has handed out a gift.
    // The exchange empties the notice as it is read, so it appears once. Tutorials and queued
    // popups wait until its popup closes and control returns here.
    if (const std::optional<int> notice = std::exchange(OnlineResults().Forfeit_Notice_Text, std::nullopt)) {
        return OpenPopup<OKPopup>(eUIType::OK)->SetData(Localize::Format("UI", *notice), [] {});
    }
    // PlayDueTutorial stands first, so a tutorial can start even when the switch holds the waiting
    // popups back or the queue is empty.
    if (PlayDueTutorial() || Switches().bDisableWaitingPopup || HubLobby().LobbyWaitingPopupList.empty()) return;
    const eUIType next = HubLobby().LobbyWaitingPopupList.front();
    // Taken off the queue before it opens, so that a later call moves on to the next one.
    HubLobby().LobbyWaitingPopupList.pop_front();
    OpenPopup(next);
}

/// True when a tutorial has the lobby, so that the waiting popups must wait on.
bool MainUIManager::PlayDueTutorial() {
    const auto playFirstStage = [] { Tutorials().PlayTuto(Tutorial::FirstStage); };
    // Welcome carries FirstStage as its callback. If Welcome does not start and its state is
    // already set, FirstStage is requested directly.
    if (!Tutorials().PlayTuto(Tutorial::Welcome, playFirstStage) && Tutorials().GetTutoState(Tutorial::Welcome))
        playFirstStage();
    // OpenTutoUI sets this flag, so it tells whether one of the calls above has put a tutorial on
    // the screen.
    if (isPlayingTuto) return true;

    const int cleared = Reports().GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage);
    // At most one branch runs per call, and online battles come before defense. A player who has
    // cleared enough stages for both but unlocked neither gets the online tutorial now and defense
    // on a later call.
    if (!GameData().isPVPUnlock && cleared >= GameConst::BATTLEMODE_OPENSTAGEIDX) {
        Tutorials().PlayTuto(Tutorial::Online);
    } else if (!GameData().isDEFUnlock && cleared >= GameConst::DEFENSEMODE_OPENSTAGE_IDX) {
        Tutorials().PlayTuto(Tutorial::Defense);
    } else if (cleared >= GameConst::DRAWGUIDETUTORIAL_OPENSTAGEIDX && !Tutorials().GetTutoState(Tutorial::DrawGuide)) {
        // Place returns something callable, hence the second pair of parentheses that runs it.
        Tutorials().PlayTuto(Tutorial::DrawGuide, Bound([this] { Place(eNaviPositionType::NPT_DrawMenu_Weapon)(); }));
    } else {
        return false;
    }
    return true;
}

void MainUIManager::OpenChooseShopPopup(eItemType type) {
    const bool isGold = type == eItemType::IT_Gold;
    const auto toShop = [this] {
        CloseAllPopup();
        Place(eNaviPositionType::NPT_MainShop_Cash)();
    };
    const auto toPackages = [this] {
        CloseAllPopup();
        OpenPopup(eUIType::PackageMenu);
    };
    OpenPopup<ChoosePopup>(eUIType::Choose)
        ->SetData(Localize::Format("UI", isGold ? GoldShortTitle : MoneyShortTitle),
                  Localize::Format("UI", isGold ? GoldShortText : MoneyShortText), Localize::Format("UI", ToShopText),
                  toShop, Localize::Format("UI", ToPackagesText), toPackages);
}

// ---- Overlays

void MainUIManager::OpenToast(const std::string& text) {
    ToastTrans->OpenToast(text);
}

void MainUIManager::OpenToast(std::string_view filename, int key) {
    OpenToast(Localize::Format(filename, key));
}

void MainUIManager::OpenToast(std::string_view filename, int key, const engine::FormatArgs& str) {
    OpenToast(Localize::Format(filename, key, str));
}

engine::Handle<ItemInfoDisplay> MainUIManager::OpenItemInfo(eItemType type) {
    ItemInfo->SetData(type, {});
    return ItemInfo;
}

engine::Handle<ItemInfoDisplay> MainUIManager::OpenItemInfo(const std::string& imgName, int titleKey, int expKey) {
    ItemInfo->SetData(imgName, titleKey, expKey);
    return ItemInfo;
}

engine::Handle<TutorialUI> MainUIManager::OpenTutoUI() {
    // The overlay is built on first use and then kept, so a later call finds the same one unless
    // CloseTutoUI destroyed it.
    if (!TutoUI) TutoUI = GameTools::AddChild<TutorialUI>(Owner(), TutorialObj.Path);
    isPlayingTuto = true;
    TutoUI->Owner().SetActive(true);
    // Else a speaker who is also the lobby's survivor would stand there twice.
    if (Lobby) Lobby->ShowSurvivor(false);
    return TutoUI;
}

void MainUIManager::CloseTutoUI(bool bDestroy) {
    if (!TutoUI) return;
    isPlayingTuto = false;
    TutoUI->Owner().SetActive(false);
    if (Lobby) Lobby->ShowSurvivor(true);
    // The exchange clears the member before the object is destroyed, so the next OpenTutoUI builds
    // a new overlay. Without bDestroy the hidden one is used again.
    if (bDestroy) engine::Destroy(std::exchange(TutoUI, {})->Owner());
}

void MainUIManager::ChangeLanguage(eLanguageType language) {
    // The language has to change before the broadcast, or listeners that fetch their texts again
    // would get the old ones.
    Localize::SetLanguage(language);
    Owner().Broadcast(GameConst::OnChangeLanguage);
}
