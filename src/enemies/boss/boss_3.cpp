/*
 * Adds a poison sac and a burrow to the fight inherited from boss 2. BerserkAttack alternates
 * between the inherited countdown and Burrow, which sinks the boss, waits underground, moves it to
 * the next berserk point and raises it again. All steps of the burrow share Go_Down_Time, so they
 * rely on Elapsed starting the clock afresh whenever it answers true.
 */
#include "enemies/boss/boss_3.h"

#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;

REGISTER_COMPONENT(ZOMBIE_BOSS_3_Script, BossBehaviour)

namespace {

constexpr float DigTime = 2;
constexpr float DigSpeed = 1;

}  // namespace

void ZOMBIE_BOSS_3_Script::Boss_Zombie_Init(ZOMBIE_Script& zombie) {
    BossBehaviour::Boss_Zombie_Init(zombie);
    zombie.Poison_HP_Init(Boss_Data.Poison_HP_Percent);
}

void ZOMBIE_BOSS_3_Script::Boss_Poison_Destroy() {
    // Hiding the sac also makes UsesSecondThrow answer true from now on.
    Zombie_Script->Boss_Poison_OJ->SetActive(false);
    Stun();
}

ZOMBIE_BOSS_2_Script::Pace ZOMBIE_BOSS_3_Script::OwnPace() const {
    return {Boss_Data.Boss_3_Atk_Ready_Time, Boss_Data.Boss_3_Atk_Next_Time,
            Boss_Data.Boss_3_Berserk_Zombie_Make_Time_MAX, Boss_Data.Boss_3_Berserk_Throw_Atk_Time_MAX,
            Boss_Data.Boss_3_Berserk_Make_Zombie_Count};
}

bool ZOMBIE_BOSS_3_Script::UsesSecondThrow() const {
    return !IsShown(Zombie_Script->Boss_Poison_OJ);
}

void ZOMBIE_BOSS_3_Script::BerserkAttack() {
    if (Go_Down_Check) return Burrow();
    ZOMBIE_BOSS_2_Script::BerserkAttack();
    // A state other than BERSERK_ATK after the countdown means that an attack has begun. The flag
    // outlasts that attack, and the burrow runs once the state comes back here.
    Go_Down_Check = Boss_Action_State != BOSS_ACTION_STATE::BERSERK_ATK;
}

void ZOMBIE_BOSS_3_Script::Burrow() {
    switch (Go_Down_Stpe) {
        case BurrowStep::Wait:
            if (!Elapsed(Go_Down_Time, Boss_Data.Go_Down_Ready_Wait_Time)) break;
            Zombie_Script->Animator_Play(ZOMBIE_ANI_INDEX::BOSS_GO_DOWN);
            PlaySound("Boss_Burrow");
            Go_Down_Stpe = BurrowStep::Sink;
            break;
        case BurrowStep::Sink:
            if (Dig(-1)) Go_Down_Stpe = BurrowStep::Tunnel;
            break;
        case BurrowStep::Tunnel:
            if (Elapsed(Go_Down_Time, Boss_Data.Go_Down_OK_Wait_Time)) Surface();
            break;
        case BurrowStep::Rise:
            Zombie_Script->Target_LookAt();
            if (!Dig(1)) break;
            // Clearing the flag gives the next frame back to the inherited countdown.
            Go_Down_Check = false;
            Go_Down_Stpe = BurrowStep::Wait;
            break;
    }
}

void ZOMBIE_BOSS_3_Script::Surface() {
    Boss_Berserk_Move_Index = NextBerserkPoint(Boss_Berserk_Move_Index);
    const engine::Vec3 point = BerserkPoint(Boss_Berserk_Move_Index).Position();
    // Only x and z come from the point. The height stays that of the sunken body, so a boss that
    // sank from 0 to -2 rises to 0 again.
    Owner().SetPosition({point.x, Owner().Position().y, point.z});
    Zombie_Script->Animator_Play(ZOMBIE_ANI_INDEX::BOSS_GO_UP);
    Go_Down_Stpe = BurrowStep::Rise;
}

bool ZOMBIE_BOSS_3_Script::Dig(float direction) {
    // The last frame is cut short, so that it comes back to the very height that it left.
    const float seconds = std::min(engine::Time::Delta(), DigTime - Go_Down_Time);
    // With 1.99 seconds gone, a frame of 0.03 moves it by only 0.01, which keeps the whole dig at
    // 2 units.
    Owner().SetPosition(Owner().Position() + engine::AxisUp * (direction * DigSpeed * seconds));
    // The clock advances after the move, because the time left was measured from its value before
    // this frame.
    return Elapsed(Go_Down_Time, DigTime);
}
