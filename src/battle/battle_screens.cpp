/*
 * Hands out the registered panels, or throws if none have registered.
 */
#include "battle/battle_screens.h"

#include <stdexcept>

BattleScreens& BattleScreens::Get() {
    if (!s_Screens) throw std::logic_error("the battle's panels are missing from the program");
    return *s_Screens;
}
