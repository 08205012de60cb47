/*
 * Decides whether a walker may leave its point, from kill counts, the zombies present or a
 * countdown kept in the step's own data.
 */
#include "enemies/path_condition.h"

#include "enemies/battle_director.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"

bool PathCondition::Holds(int kills, const std::map<int, int>& killsByKind, const BattleDirector& director) const {
    const int needed = static_cast<int>(Amount);
    switch (Type) {
        case MOVE_CONDITION_TYPE::AFTER_SECOND:
            // Amount refers to the caller's value, so each call uses up time even though the
            // method is const. The call that spends the last of it still returns false.
            if (Amount <= 0) return true;
            Amount -= engine::Time::Delta();
            return false;
        case MOVE_CONDITION_TYPE::KILL_COUNT: return kills >= needed;
        case MOVE_CONDITION_TYPE::TARGET_KILL_COUNT: {
            const auto killed = killsByKind.find(static_cast<int>(ZombieIndex));
            // A kind with no entry fails even if 0 kills are needed.
            return killed != killsByKind.end() && killed->second >= needed;
        }
        case MOVE_CONDITION_TYPE::SCREEN_ALL_KILL:
            // Empty entries count as dead, so a battle without zombies passes at once.
            return std::ranges::none_of(director.Zombie_Script, [](const auto& entry) {
                return entry.second && entry.second->Zombie_HP_NOW > 0;
            });
        case MOVE_CONDITION_TYPE::DO_NOT_MOVE: break;
    }
    return false;
}
