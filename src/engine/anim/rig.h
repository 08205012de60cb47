#pragma once

#include <vector>

#include "engine/anim/clip.h"
#include "engine/scene/component.h"

namespace anim {

struct BonePose {
    engine::Vec3 Position;
    engine::Quat Rotation;
    engine::Vec3 Scale{1};
};

/// A value for everything that a rig animates.
struct Pose {
    std::vector<BonePose> Bones;
    std::vector<engine::Vec4> Values;
};

/// The channels of a clip set, bound to the objects below one root. What a clip leaves out is at rest in it.
class Rig {
public:
    /// Throws a ContentError for a channel that names nothing.
    Rig(const ClipSet& set, engine::Object& root);

    const Pose& Rest() const { return RestPose; }
    /// Which bones are `top` or lie below it.
    std::vector<bool> Mask(const std::string& top) const;

    void Sample(const Clip& clip, float time, Pose& pose) const;
    void ApplyBones(const Pose& pose) const;
    void ApplyValues(const Pose& pose) const;
    /// Also takes back what others, such as a ragdoll, have done to the bones below the root.
    void Reset() const;

    engine::Object& Player() const { return Root; }
    /// The bones of the set's feet, in its order.
    const std::vector<int>& Feet() const { return FootBones; }
    /// In the player's own space, unscaled.
    BonePose InRootSpace(const Pose& pose, int bone) const;
    /// Turns a bone about its start so that `tip`, a point in its own space, moves towards `goal`, in the player's
    /// own space.
    void Aim(Pose& pose, int bone, engine::Vec3 tip, engine::Vec3 goal) const;

private:
    struct Bone {
        engine::Handle<engine::Object> Object;
        int Parent;  ///< Negative for the root and its children, which are in the root's space.
        bool Moves = false, Turns = false, Scales = false;
        int Grip = -1;   ///< Index of its value.
        int Hinge = -1;  ///< For the end of a limb, the index of its hinge's shape at rest.
    };

    /// What bending a limb needs of the offsets of its hinge and its end alone.
    struct Hinge {
        Hinge(engine::Vec3 upper, engine::Vec3 lower);
        engine::Quat Turn(float distance, bool bendsBack) const;

        engine::Vec3 Upper, Lower;
        float UpperSquared, LowerSquared, Along, Lengths, RestBend;
    };

    /// A field, the activity of an object, or (with neither) a grip.
    struct Value {
        engine::Handle<engine::Object> Switched;
        engine::Handle<engine::Component> Holder;
        engine::Field Field{};
    };

    struct Slot {
        Property Sets;
        int Index;
    };

    engine::Handle<engine::Object> Named(const std::string& name) const;
    int Bind(const Channel& channel, engine::Object& object);
    int BindField(const Channel& channel, engine::Object& object);
    int BindLimb(const Channel& channel, int end);
    int AddValue(const Value& value, engine::Vec4 rest);
    int BoneOf(engine::Object& object);

    void Reach(Pose& pose, int end, engine::Vec3 goal) const;

    engine::Object& Root;
    std::vector<Bone> Bones;
    std::vector<Value> Values;
    std::vector<Slot> Slots;  ///< By channel.
    std::vector<int> FootBones;
    std::vector<Hinge> Hinges;
    Pose RestPose;
};

}  // namespace anim
