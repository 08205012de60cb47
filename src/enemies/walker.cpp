/*
 * Switches a body between walking as a navigation agent and standing as an obstacle, and sets its
 * speed, height and facing.
 */
#include "enemies/walker.h"

#include "enemies/rules.h"
#include "engine/anim/animator.h"
#include "engine/nav/agent.h"
#include "engine/scene/time.h"

namespace {

constexpr float CrawlingHeight = 0.3f;
constexpr float UprightHeight = 1.97f;

}  // namespace

void Walker::Navi_Move_Resume() {
    // The obstacle goes off before the agent comes on, and Navi_Move_Stop does the reverse, so the
    // body is never both at once.
    Navi_Obstacle_Component->SetEnabled(false);
    Navi_Agent_Component->SetEnabled(true);
}

void Walker::Navi_Move_Stop() {
    Navi_Agent_Component->SetEnabled(false);
    Navi_Obstacle_Component->SetEnabled(true);
}

void Walker::Navi_Move_All_Stop() {
    Navi_Agent_Component->SetEnabled(false);
    Navi_Obstacle_Component->SetEnabled(false);
}

void Walker::Navi_Move_Speed(float Speed) {
    Navi_Agent_Component->Speed = Speed;
}

void Walker::Navi_Height_Shot_Init(bool Check) {
    Navi_Agent_Component->Height = Check ? CrawlingHeight : UprightHeight;
}

void Walker::Animator_Speed_Init(float Animator_Speed) {
    Animator_Component->SetFloat("Ani_Speed", Animator_Speed);
}

void Walker::SetOperating(bool operating) {
    Operation_Check = operating;
    Navi_Agent_Component->IsStopped = !operating;
}

void Walker::TurnToward(engine::Vec3 point, float speed) {
    const engine::Quat facing = engine::LookRotation(point - Owner().Position());
    // The share is of the angle still left, so the turn slows as it closes: speed 2.5 at 0.02 s a
    // frame covers 5% each time. Upright then drops any tilt toward a higher or lower point.
    Owner().SetRotation(enemies::Upright(engine::Slerp(Owner().Rotation(), facing, engine::Time::Delta() * speed)));
}
