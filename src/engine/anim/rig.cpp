/*
 * Binds the channels of a clip set to objects once, then turns clips into poses and poses into
 * object changes without searching by name again. Each slot leads from a channel to an index among
 * the bones or the values, and `RestPose` runs parallel to both lists. `Sample` fills a pose from
 * rest and bends limbs last; `Aim` may adjust it before `ApplyBones` and `ApplyValues` write it
 * out. Poses are plain data, so they can be blended in between.
 */
#include "engine/anim/rig.h"

#include <fmt/format.h>

#include <cstring>

namespace anim {

using engine::ContentError;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

namespace {

// Stricter than ==, as 0 and -0 differ here. A needless mismatch only costs building a `Hinge`
// anew.
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

}  // namespace

// `upper` leads from the upper bone to the hinge and `lower` from the hinge to the end. A turn
// about x leaves their x parts alone, so `Along` is a fixed share of their dot product, and only
// the y and z parts, measured by `Lengths` and `RestBend`, take part in the bend.
Rig::Hinge::Hinge(Vec3 upper, Vec3 lower) : Upper(upper), Lower(lower) {
    const engine::Vec2 a(upper.y, upper.z), b(lower.y, lower.z);
    UpperSquared = glm::dot(upper, upper);
    LowerSquared = glm::dot(lower, lower);
    Along = upper.x * lower.x;
    Lengths = glm::length(a) * glm::length(b);
    RestBend = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
}

/// The turn about x that puts the end of the lower bone at `distance` from the start of the upper.
Quat Rig::Hinge::Turn(float distance, bool bendsBack) const {
    // The squared distance is both squared lengths plus twice the dot product, solved here for the
    // latter. With both offsets (0, -0.4, 0) and a distance of 0.4, the wanted dot is (0.16 -
    // 0.32) / 2 = -0.08 and the cosine -0.08 / 0.16 = -0.5, a bend of 120 degrees.
    const float wantedDot = (distance * distance - UpperSquared - LowerSquared) / 2;
    const float cosine = (wantedDot - Along) / Lengths;
    // A goal out of reach gives a cosine above 1 and a straight limb; one too near gives less than
    // -1 and a fully folded one.
    const float bend = std::acos(std::clamp(cosine, -1.f, 1.f));
    return glm::angleAxis((bendsBack ? bend : -bend) - RestBend, engine::AxisRight);
}

Rig::Rig(const ClipSet& set, Object& root) : Root(root) {
    // The channels of one object, such as "Foot_R" and "Foot_R.reach", search the tree for it once.
    std::vector<std::pair<std::string_view, engine::Handle<Object>>> found;
    for (const Channel& channel : set.Channels) {
        auto known = std::ranges::find(found, channel.Object, &decltype(found)::value_type::first);
        if (known == found.end()) known = found.insert(found.end(), {channel.Object, Named(channel.Object)});
        const engine::Handle<Object> object = known->second;
        if (!object) {
            throw ContentError(channel.Place, fmt::format("'{}' has no object '{}'", root.Name(), channel.Object));
        }
        Slots.push_back({channel.Sets, Bind(channel, *object)});
    }
    for (const ClipSet::Foot& foot : set.Feet) {
        const engine::Handle<Object> object = Named(foot.Bone);
        if (!object) throw ContentError(fmt::format("'{}' has no foot '{}'", root.Name(), foot.Bone));
        const int bone = BoneOf(*object);
        // `Aim` turns feet even if no channel does, and without this flag `ApplyBones` would not
        // write the result.
        Bones[bone].Turns = true;
        FootBones.push_back(bone);
    }
}

engine::Handle<Object> Rig::Named(const std::string& name) const {
    return name == "self" ? Root : Root.Find(name, engine::Search::IncludeInactive);
}

// The index returned is that of a value for a field, an activity or a grip, and that of a bone for
// the rest. `Sample` relies on the property to tell which.
int Rig::Bind(const Channel& channel, Object& object) {
    if (channel.Sets == Property::Field) return BindField(channel, object);
    if (channel.Sets == Property::Active) return AddValue({.Switched = object}, Vec4(object.IsActiveSelf()));

    const int index = BoneOf(object);
    Bone& bone = Bones[index];
    switch (channel.Sets) {
        case Property::Reach: return BindLimb(channel, index);
        // At rest a grip is 1, so a clip without a track for it reaches in full.
        case Property::Grip: return bone.Grip = AddValue({}, Vec4(1));
        case Property::Rotation: bone.Turns = true; break;
        case Property::Scale: bone.Scales = true; break;
        default: bone.Moves = true;
    }
    return index;
}

int Rig::BindField(const Channel& channel, Object& object) {
    for (engine::Component* component : object.Components()) {
        if (!component->Type() || component->Type()->Name != channel.Component) continue;
        for (const engine::Field& field : component->Fields()) {
            // A type without `SetNumbers` cannot be animated. The field's present value becomes
            // its rest value.
            if (field.Name != channel.Field || !field.Type->SetNumbers) continue;
            return AddValue({.Holder = component, .Field = field}, field.Type->GetNumbers(field.Address));
        }
    }
    throw ContentError(channel.Place, fmt::format("'{}' is no field that a clip can animate", channel.Name));
}

int Rig::BindLimb(const Channel& channel, int end) {
    const int hinge = Bones[end].Parent;
    if (hinge < 0 || Bones[hinge].Parent < 0) {
        throw ContentError(channel.Place, fmt::format("'{}' needs two bones above it", channel.Name));
    }
    // Reaching rewrites the rotation of all three bones, so all three must be written to their
    // objects.
    for (const int bone : {end, hinge, Bones[hinge].Parent}) Bones[bone].Turns = true;
    if (Bones[end].Hinge < 0) {
        Bones[end].Hinge = static_cast<int>(Hinges.size());
        Hinges.emplace_back(RestPose.Bones[hinge].Position, RestPose.Bones[end].Position);
    }
    return end;
}

int Rig::AddValue(const Value& value, Vec4 rest) {
    Values.push_back(value);
    RestPose.Values.push_back(rest);
    return static_cast<int>(Values.size()) - 1;
}

int Rig::BoneOf(Object& object) {
    const auto known = std::ranges::find_if(Bones, [&](const Bone& bone) { return bone.Object == &object; });
    if (known != Bones.end()) return static_cast<int>(known - Bones.begin());
    // Parents are added first, so a bone's parent has a lower index than its own. Objects between
    // an animated one and the root become bones too, with no flags set: they are never written,
    // but `InRootSpace` needs their offsets. The recursion ends only at the root, so the object
    // must lie below it.
    const int parent = &object == &Root || object.Parent() == &Root ? -1 : BoneOf(*object.Parent());
    Bones.push_back({object, parent});
    RestPose.Bones.push_back({object.LocalPosition(), object.LocalRotation(), object.LocalScale()});
    return static_cast<int>(Bones.size()) - 1;
}

std::vector<bool> Rig::Mask(const std::string& top) const {
    const engine::Handle<Object> topObject = Named(top);
    if (!topObject) throw ContentError(fmt::format("'{}' has no object '{}' for a layer", Root.Name(), top));
    std::vector<bool> mask;
    for (const Bone& bone : Bones) mask.push_back(bone.Object->IsWithin(*topObject));
    return mask;
}

void Rig::Sample(const Clip& clip, float time, Pose& pose) const {
    // Whatever the clip has no track for is thereby at rest, and nothing of the previous sample is
    // left.
    pose = RestPose;
    for (const Track& track : clip.Tracks) {
        const auto [sets, index] = Slots[track.Channel];
        switch (sets) {
            case Property::Reach: break;  // Below, once the rest of the pose is known.
            case Property::Rotation: pose.Bones[index].Rotation *= track.Turn(time); break;
            // Rotation, move and scale build on the rest pose, while position replaces it. A
            // position track after a move track on the same bone therefore discards the move.
            case Property::Move: pose.Bones[index].Position += Vec3(track.Sample(time)); break;
            case Property::Position: pose.Bones[index].Position = Vec3(track.Sample(time)); break;
            case Property::Scale: pose.Bones[index].Scale *= Vec3(track.Sample(time)); break;
            default: pose.Values[index] = track.Sample(time);
        }
    }
    // A reach needs the final rotations of the bones above it and its grip, which may come from
    // later tracks, hence the second pass.
    for (const Track& track : clip.Tracks) {
        const auto [sets, index] = Slots[track.Channel];
        if (sets == Property::Reach) Reach(pose, index, Vec3(track.Sample(time)));
    }
}

BonePose Rig::InRootSpace(const Pose& pose, int bone) const {
    BonePose placed;
    // Goes up from the bone to the root, putting each parent's transform in front. Scales are left
    // out, and a negative index gives the default pose.
    for (; bone >= 0; bone = Bones[bone].Parent) {
        const BonePose& local = pose.Bones[bone];
        placed.Position = local.Position + local.Rotation * placed.Position;
        placed.Rotation = local.Rotation * placed.Rotation;
    }
    return placed;
}

void Rig::Reach(Pose& pose, int end, Vec3 goal) const {
    const float grip = Bones[end].Grip < 0 ? 1 : pose.Values[Bones[end].Grip].x;
    if (grip <= 0) return;
    const int hingeIndex = Bones[end].Parent, upperIndex = Bones[hingeIndex].Parent;
    BonePose &tip = pose.Bones[end], &hinge = pose.Bones[hingeIndex], &upper = pose.Bones[upperIndex];

    // The clip's own rotations say which way the hinge bends and where it points.
    const BonePose base = InRootSpace(pose, Bones[upperIndex].Parent);
    // The goal comes in the root's space; this is the way to it from the start of the upper bone,
    // in the space of that bone's parent.
    const Vec3 toGoal = glm::conjugate(base.Rotation) * (goal - base.Position) - upper.Position;
    // A quaternion and its negative are the same rotation, and the product x * w has the same sign
    // for both: positive for a forward turn about x. A straight hinge, at 0, counts as bending
    // back.
    const bool bendsBack = hinge.Rotation.x * hinge.Rotation.w >= 0;
    // Most limbs keep their rest offsets, to the bit; a clip that moves a bone of one shapes it anew.
    const Hinge& atRest = Hinges[Bones[end].Hinge];
    const bool resting = SameBits(hinge.Position, atRest.Upper) && SameBits(tip.Position, atRest.Lower);
    const float distance = glm::length(toGoal);
    const Quat hingeTurn = resting ? atRest.Turn(distance, bendsBack)
                                   : Hinge(hinge.Position, tip.Position).Turn(distance, bendsBack);
    // The hinge alone sets the distance, then the whole limb swings onto the goal. Starting from
    // the clip's upper rotation keeps the twist that the clip gave it.
    const Vec3 toTip = upper.Rotation * (hinge.Position + hingeTurn * tip.Position);
    const Quat upperTurn = engine::FromToRotation(toTip, toGoal) * upper.Rotation;
    // The end's rotation in the clip is taken as one in the root's space, so the limb's turns are
    // undone in front of it. A foot that is level in its clip stays level however the leg bends.
    const Quat tipTurn = glm::conjugate(base.Rotation * upperTurn * hingeTurn) * tip.Rotation;

    // The grip blends rotations, not places, so at 0.5 the end need not be half-way to the goal.
    upper.Rotation = engine::Slerp(upper.Rotation, upperTurn, grip);
    hinge.Rotation = engine::Slerp(hinge.Rotation, hingeTurn, grip);
    tip.Rotation = engine::Slerp(tip.Rotation, tipTurn, grip);
}

void Rig::Aim(Pose& pose, int bone, Vec3 tip, Vec3 goal) const {
    const BonePose placed = InRootSpace(pose, bone);
    const Vec3 toTip = placed.Rotation * tip, toGoal = goal - placed.Position;
    // Vectors this short have no dependable direction.
    if (glm::length(toTip) < 1e-4f || glm::length(toGoal) < 1e-4f) return;
    const Quat above = Bones[bone].Parent < 0 ? Quat() : InRootSpace(pose, Bones[bone].Parent).Rotation;
    const Quat turn = engine::FromToRotation(toTip, toGoal);
    // `turn` is in the root's space and the bone's rotation in its parent's, so the turn is
    // carried over by `above` and back. Only the direction is met: the tip lands on the goal only
    // if both are equally far from the bone's start.
    pose.Bones[bone].Rotation = glm::conjugate(above) * turn * above * pose.Bones[bone].Rotation;
}

void Rig::ApplyBones(const Pose& pose) const {
    for (size_t i = 0; i < Bones.size(); ++i) {
        Object* object = Bones[i].Object.Get();
        if (!object) continue;
        // Properties that no channel, limb or foot uses are left to whatever else sets them.
        if (Bones[i].Moves) object->SetLocalPosition(pose.Bones[i].Position);
        if (Bones[i].Turns) object->SetLocalRotation(pose.Bones[i].Rotation);
        if (Bones[i].Scales) object->SetLocalScale(pose.Bones[i].Scale);
    }
}

void Rig::ApplyValues(const Pose& pose) const {
    for (size_t i = 0; i < Values.size(); ++i) {
        const Value& value = Values[i];
        // Blended activity switches past the middle: exactly 0.5 is still off.
        if (value.Switched) value.Switched->SetActive(pose.Values[i].x > 0.5f);
        // Comparing with the field itself spares `OnFieldsChanged` on frames without a change, and
        // also overwrites what others have set since.
        if (value.Holder && value.Field.Type->GetNumbers(value.Field.Address) != pose.Values[i]) {
            value.Field.Type->SetNumbers(value.Field.Address, pose.Values[i]);
            value.Holder->OnFieldsChanged();
        }
    }
}

void Rig::Reset() const {
    for (size_t i = 0; i < Bones.size(); ++i) {
        Object* object = Bones[i].Object.Get();
        // `ApplyBones` writes positions only where a channel moves the bone, so turned bones that
        // were pushed out of place are put back here. The root is left out, as its position is
        // where the player stands. Fields and activity are not reset.
        if (object && object != &Root && Bones[i].Turns) object->SetLocalPosition(RestPose.Bones[i].Position);
    }
    ApplyBones(RestPose);
}

}  // namespace anim
