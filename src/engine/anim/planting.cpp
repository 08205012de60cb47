#include "engine/anim/planting.h"

#include "engine/scene/object.h"

namespace anim {

using engine::Vec3;

namespace {

constexpr float GroundBand = 0.1f;  ///< Metres above or below the player's own ground in which a foot is down.
constexpr float MostPull = 0.18f;   ///< Metres that a held foot may lag behind its clip before it steps.
constexpr float LostPull = 1.5f;    ///< Metres beyond which the player has jumped, and its feet go where they are.
constexpr float StepSeconds = 0.2f;
constexpr float StepLift = 0.08f;  ///< Metres that a foot rises as it steps anew.

/// The world from the player's own space and back.
struct Frame {
    explicit Frame(const engine::Object& player)
        : Position(player.Position()), Rotation(player.Rotation()), Scale(player.Scale()) {}

    Vec3 ToWorld(Vec3 point) const { return Position + Rotation * (Scale * point); }
    Vec3 FromWorld(Vec3 point) const { return glm::conjugate(Rotation) * (point - Position) / Scale; }

    Vec3 Position;
    engine::Quat Rotation;
    Vec3 Scale;
};

}  // namespace

Planter::Planter(const ClipSet& set, const Rig& body) : Body(body) {
    for (size_t i = 0; i < set.Feet.size(); ++i) {
        const int bone = body.Feet()[i];
        const BonePose rest = body.InRootSpace(body.Rest(), bone);
        Feet.push_back({bone, glm::conjugate(rest.Rotation) * (set.Feet[i].Tip - rest.Position)});
    }
}

void Planter::Release() {
    for (Foot& foot : Feet) foot = {foot.Bone, foot.Tip};
}

void Planter::Step(Foot& foot, float lift) {
    foot.Held = false;
    foot.StepLeft = StepSeconds;
    foot.StepFrom = foot.At;
    foot.Lift = lift;
}

void Planter::Hold(Pose& pose, float seconds) {
    if (Feet.empty()) return;
    const Frame frame(Body.Player());
    const auto stepping = [&] { return std::ranges::count_if(Feet, [](const Foot& f) { return f.StepLeft > 0; }); };
    for (Foot& foot : Feet) {
        const BonePose bone = Body.InRootSpace(pose, foot.Bone);
        const Vec3 wanted = bone.Position + bone.Rotation * foot.Tip;  // Where its clip has it.
        const Vec3 wantedInWorld = frame.ToWorld(wanted);
        const bool down = std::abs(wanted.y) < GroundBand;
        const float pull = glm::length(engine::Flattened(wantedInWorld - foot.At));

        if (foot.Held && pull > LostPull) foot = {foot.Bone, foot.Tip};
        if (foot.Held && !down) Step(foot, 0);
        // At most half of them step at once, so that the body always stands.
        if (foot.Held && pull > MostPull && 2 * stepping() < std::ssize(Feet)) Step(foot, StepLift);
        if (!foot.Held && foot.StepLeft <= 0 && down) {
            foot.Held = true;
            foot.At = wantedInWorld;
        }

        Vec3 goal = foot.At;
        if (foot.StepLeft > 0) {
            foot.StepLeft -= seconds;
            const float t = glm::clamp(1 - foot.StepLeft / StepSeconds, 0.f, 1.f);
            goal = glm::mix(foot.StepFrom, wantedInWorld, glm::smoothstep(0.f, 1.f, t)) +
                   Vec3(0, foot.Lift * std::sin(glm::pi<float>() * t), 0);
        } else if (!foot.Held) {
            continue;
        }
        Body.Aim(pose, foot.Bone, foot.Tip, frame.FromWorld(goal));
    }
}

}  // namespace anim
