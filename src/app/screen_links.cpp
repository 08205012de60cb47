// The online screens' answers to what the hub and the shop ask of them: the online layer sits above both.

#include "game/screen_links.h"
#include "game/hub_records.h"
#include "lobby/main_ui_manager.h"
#include "online/match_manager.h"
#include "online/screens/pvp_ui.h"
#include "online/screens/ranking.h"

namespace {

MainUIManager& Lobby() {
    return LobbyAccess::UIManager();
}

// Initialising this constant fills the links as a side effect, so no other code has to call
// anything. The value itself means nothing. The lobby and the match manager are looked up inside
// the closures, when a request comes, and not during static initialisation.
const bool Answered = [] {
    ScreenLinks& links = Screens();
    links.Ranking.Fill([](const std::vector<cRankingInfo>& entries, bool isLoaded) {
        Lobby().OpenPopup<PvpRankingRecordPopup>(eUIType::PvpRankingRecord)->SetData(entries, isLoaded);
    });
    links.PassBadge.Fill([] {
        // The badge is updated only while the lookup finds a PVPUI; otherwise the request is
        // dropped.
        if (const auto screen = Lobby().GetCurUI<PVPUI>()) screen->SetBadgeActive();
    });
    links.ConnectMatch.Fill(
        [](std::function<void(bool)> callback) { MatchManager::instance().Connect(std::move(callback)); });
    links.JoinMatch.Fill([](const std::string& roomName, std::function<void(bool)> callback) {
        MatchManager::instance().JoinRoom(roomName, std::move(callback));
    });
    links.DisconnectMatch.Fill([] { MatchManager::instance().Disconnect(); });
    return true;
}();

}  // namespace
