#pragma once

#include "engine/scene/component.h"

namespace anim {
class Animator;
}
namespace nav {
class NavAgent;
class NavObstacle;
}  // namespace nav

/// What zombies and civilians share: an animated body that either walks the navigation mesh or stands in the way.
class Walker : public engine::Component {
public:
    void Navi_Move_Resume();
    /// It becomes an obstacle that the others go round.
    void Navi_Move_Stop();
    /// It leaves the ground: neither walks nor is in the way.
    void Navi_Move_All_Stop();
    void Navi_Move_Speed(float Speed);
    /// Crawling or upright.
    void Navi_Height_Shot_Init(bool Check);
    void Animator_Speed_Init(float Animator_Speed);

    bool Operation_Check = false;  ///< Its behaviour runs; off in pauses and cinematics.

protected:
    /// Switches the behaviour, and halts or releases the walk with it.
    void SetOperating(bool operating);
    /// Eases round toward a point, about the vertical axis only. `speed` is the share of the turn made in a second.
    void TurnToward(engine::Vec3 point, float speed);
    float DistanceTo(engine::Vec3 point) const { return glm::distance(Owner().Position(), point); }

    engine::Handle<anim::Animator> Animator_Component;
    engine::Handle<nav::NavAgent> Navi_Agent_Component;
    engine::Handle<nav::NavObstacle> Navi_Obstacle_Component;
    FIELDS(Animator_Component, Navi_Agent_Component, Navi_Obstacle_Component)
};
