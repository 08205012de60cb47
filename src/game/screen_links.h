#pragma once

// The screens that the hub and the lobby ask for and that layers above them own. The layer that owns a screen answers
// its request while the program starts (see Link); a request that no layer answers does nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/scene/handle.h"
#include "foundation/link.h"
#include "game/equip_mode.h"

namespace engine {
class Argument;
}
class ItemInfoDisplay;
namespace nDataTables {

ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eNaviPositionType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)

struct cRewardData;
}
using namespace nDataTables;
struct cRankingInfo;
struct cWeaponData;

struct ScreenLinks {
    using Action = std::function<void()>;

    // ---- The lobby's screen manager; the hub asks only while the lobby is up.

    Link<void(std::string_view methodName, const engine::Argument& argument)> Broadcast;
    Link<void(const std::string& text)> Toast;
    Link<engine::Handle<ItemInfoDisplay>(eItemType type)> ItemInfo;
    Link<engine::Handle<ItemInfoDisplay>(const std::string& imgName, int titleKey, int expKey)> ItemInfoOf;
    Link<void(bool locked)> LockScreen;
    Link<void(eItemType type)> ChooseShop;
    /// Opens the tutorial overlay and starts tutorial `idx` on it.
    Link<void(int idx, Action callback)> Tutorial;
    Link<void(const std::vector<nDataTables::cRewardData>& rewards, bool purchased, Action closed)> Rewards;

    // ---- Growth's screens

    /// Without a mode the screen keeps its own.
    Link<void(eWeaponType type, eWeaponGroupType group, bool isPve, std::optional<eEquipMode> mode)> WeaponDetail;
    Link<void(eCharacterType type, eEquipMode mode)> CharacterDetail;
    Link<void(const cWeaponData& weapon, bool showGrade)> WeaponGet;

    // ---- The online screens

    Link<void(const std::vector<cRankingInfo>& entries, bool isLoaded)> Ranking;
    /// Lights the battle pass's badge on the online screen, when that is on top.
    Link<void()> PassBadge;
    // ---- The link to the room service, by which the title resumes an interrupted match. Each callback is told
    // whether its step worked.

    Link<void(std::function<void(bool isConnected)> callback)> ConnectMatch;
    Link<void(const std::string& roomName, std::function<void(bool isJoined)> callback)> JoinMatch;
    Link<void()> DisconnectMatch;
};

ScreenLinks& Screens();

/// Where a shortcut leads: each place is opened by the layer that owns its screen. The hub checks the gates first.
Link<void()>& Place(eNaviPositionType type);
