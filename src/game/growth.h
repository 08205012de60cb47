#pragma once

#include <functional>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)
struct cRewardData;
}  // namespace nDataTables

using namespace nDataTables;

class GameManager;

using RewardList = std::vector<nDataTables::cRewardData>;  ///< As data/reward_data.h has it.

/// GameManager's part for growth: the player's level, the characters and weapons he owns, their levels and grades,
/// and what he has equipped for each mode. The caller pays the costs; callbacks run before the call returns. Every
/// change is counted and saved. GameManager has these names too, and hands them on to this.
class GameGrowth {
public:
    /// cPlayerData::LevelUpCallback.
    using LevelUpCallback = std::function<void(int levelsGained, int previousMaxEnergy, const RewardList& rewards)>;

    explicit GameGrowth(GameManager& hub) : Hub(hub) {}

    void AddPlayerExp(int exp, const LevelUpCallback& callback = {});
    void AddChar(eCharacterType type);
    void AddCharExp(eCharacterType type, int exp, const std::function<void(int levelsGained)>& callback = {});
    void CharGradeUp(eCharacterType type);
    void AddWeapon(eWeaponType type);
    void WeaponLevelUp(eWeaponType type);
    void WeaponGradeUp(eWeaponType type);
    /// The attack bonus that the owned weapons of a group give it: 0.05 is 5 %.
    float GetWeaponCollectionBuff(eWeaponGroupType group) const;

    void EquipChar_PVE(eCharacterType type);
    void EquipChar_PVP(eCharacterType type);
    void EquipChar_DEF(eCharacterType type);
    void EquipWeapon_PVE(eWeaponGroupType group, eWeaponType type);
    void EquipWeapon_PVP(eWeaponGroupType group, eWeaponType type);
    void EquipWeapon_DEF(eWeaponGroupType group, eWeaponType type);

private:
    GameManager& Hub;
};

/// The running game's.
GameGrowth& Growth();
