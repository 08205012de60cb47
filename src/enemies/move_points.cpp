/*
 * Gathers numbered scene points into a map, and rejects jumper routes and boss points at load time
 * when too few are given.
 */
#include "enemies/move_points.h"

#include <charconv>

#include "engine/anim/spline.h"
#include "engine/core/log.h"

REGISTER_COMPONENT(ZOMBIE_MOVE_POINT_Script)
REGISTER_COMPONENT(NPC_MOVE_POINT_Script)
REGISTER_COMPONENT(BOSS_BERSERK_POS_Script)

void AddNumberedPoints(engine::Object& parent, NumberedPoints& points) {
    for (engine::Object* point : parent.Subtree()) {
        const std::string& name = point->Name();
        // The parent is told apart by name alone, so a descendant that shares its name is skipped
        // too, without an error.
        if (name == parent.Name()) continue;
        int number = 0;
        const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), number);
        // The whole name must be a number: "12" is entered, but "12a" stops the parser before the
        // end and is logged.
        if (failure == std::errc() && end == name.data() + name.size()) {
            points.emplace(number, point);
        } else {
            engine::LogError("{}: a point must be named by its number", point->Path());
        }
    }
}

void ZOMBIE_MOVE_POINT_Script::OnLoad(const engine::Node& source) {
    for (const JUMP_MOVE_DATA& route : Zombie_Move_Data.Jump_Move_Data) {
        if (route.Jump_Creator.size() < 2) source.Fail("a jumper's route needs a jump and a leap at the player");
    }
}

void BOSS_BERSERK_POS_Script::OnLoad(const engine::Node& source) {
    if (Boss_Berserk_Pos.empty()) source.Fail("a boss needs at least one berserk point");
}
