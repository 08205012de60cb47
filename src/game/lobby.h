#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/text_format.h"
#include "engine/scene/argument.h"
#include "engine/scene/handle.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eNaviPositionType)
struct cRewardData;
}  // namespace nDataTables

class GameManager;
class ItemInfoDisplay;
class MainUIManager;
enum class eUIType : int;

/// GameManager's part for what the hub asks of the lobby: the popups waiting for the bare lobby, toasts, broadcasts to
/// its screens, item info, the quests' shortcuts and the gates of the modes. Outside the state MainLobby these do
/// nothing. Its names are GameManager's own, as a base.
class GameLobby {
public:
    using Action = std::function<void()>;

    explicit GameLobby(GameManager& hub) : Hub(hub) {}

    engine::Handle<MainUIManager> UIManager;  ///< It stores itself here.
    std::deque<eUIType> LobbyWaitingPopupList;
    /// Unless it is waiting already.
    void QueuePopup(eUIType popup);

    void Broadcast(std::string_view methodName, const engine::Argument& argument = {});
    void OpenToast(const std::string& text);
    void OpenToast(std::string_view fileName, int key, const engine::FormatArgs& parameters = {});
    engine::Handle<ItemInfoDisplay> OpenItemInfo(nDataTables::eItemType type);
    engine::Handle<ItemInfoDisplay> OpenItemInfo(const std::string& imgName, int titleKey, int expKey);
    /// Opens the place that a quest's shortcut names, or says which stage unlocks it.
    void QuestNavigation(nDataTables::eNaviPositionType type);
    /// Whether a mode is open that needs that stage cleared and, if it has one, its `unlocked` flag.
    bool IsGateOpen(int stageIdx, bool unlocked) const;
    /// The same, and a toast names the stage when it is not.
    bool PassGate(int stageIdx, bool unlocked);

private:
    // The hub's parts show their results through these.
    friend class GameManager;
    friend class GameAttendance;
    friend class GameCovers;
    friend class GameDraws;
    friend class GameGoods;
    friend class GameQuests;
    friend class GameStages;
    friend class GameLeaderboard;

    bool IsInLobby() const;
    void ShowRewards(const std::vector<nDataTables::cRewardData>& rewards, bool purchased = false, Action closed = {});
    /// Runs `earned` once an advertisement has been watched; tells the player when none can be shown.
    void WatchAdvertisement(Action earned);

    GameManager& Hub;
};

/// The running game's.
GameLobby& HubLobby();
