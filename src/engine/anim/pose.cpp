#include "engine/anim/animator.h"

namespace anim {

/// Puts its object's animator into a state, for figures that no script drives.
class Pose : public engine::Component {
    void Start() override {
        After(Delay, [this] { Owner().Get<Animator>()->Play(State); });
    }

    std::string State;
    float Delay = 0;  ///< Keeps a crowd out of step.
    FIELDS(State, Delay)
};

REGISTER_COMPONENT(Pose)

}  // namespace anim
