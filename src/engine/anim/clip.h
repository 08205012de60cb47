#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/argument.h"

namespace anim {

/// What a channel sets. `Rotation` and `Move` are offsets from the rest pose. `Reach` is the place, in the player's own
/// space, to which the object's two parents bend it, and `Grip` how far they do.
enum class Property { Rotation, Move, Position, Scale, Reach, Grip, Active, Field };

/// One animated thing, written "Object", "Object.property" or "Object.Component.Field".
struct Channel {
    static Channel Parse(const std::string& name, engine::SourcePlace place);

    std::string Name;
    std::string Object;
    Property Sets = Property::Rotation;
    std::string Component;
    std::string Field;
    engine::SourcePlace Place;
};

/// A sine wave that is added to a track.
struct Wave {
    engine::Vec4 Amplitude;
    float Frequency;  ///< Cycles a second.
    float Phase;      ///< The share of a cycle by which it lags.
};

struct Track {
    Track(int channel, Curve keys, std::vector<Wave> waves);

    engine::Vec4 Sample(float time) const;
    /// The turn that a rotation track gives at that time.
    engine::Quat Turn(float time) const;

    int Channel;
    Curve Keys;
    std::vector<Wave> Waves;

private:
    // Many tracks only hold a pose: they give their value, and turn, from what was worked out once. Many more only wave
    // about one: their keys give the same value at every time, and are not searched.
    std::optional<engine::Vec4> Held;
    std::optional<engine::Vec4> Still;
    engine::Quat StillTurn;
};

struct ClipEvent {
    float Time;
    std::string Method;
    engine::Argument Argument;
};

struct Clip {
    std::string Name;
    float Length = 0;
    bool Loops = false;
    std::vector<Track> Tracks;
    std::vector<ClipEvent> Events;

    // As a state of an animator

    const Clip* Next = nullptr;
    float Blend = 0;  ///< Seconds in which a trigger leads into it, and it into `Next`.
    std::string SpeedParameter;
    float Travel = 0;  ///< For a gait: the metres a second that its steps cover.
};

/// The clips of one file, with all that they animate.
struct ClipSet {
    struct Layer {
        std::string Name;
        std::string Top;  ///< The layer moves this object and all below it.
    };

    /// A limb that the mixer holds where it came down, so that it does not slide over the ground while a clip blends
    /// into another or the body turns on the spot.
    struct Foot {
        std::string Bone;
        engine::Vec3 Tip;  ///< Where it meets the ground at rest, in the player's own space.
    };

    /// By its path in content/clips/; read once.
    static std::shared_ptr<const ClipSet> Load(std::string_view path);
    static std::shared_ptr<const ClipSet> Read(const engine::Node& recipe);

    const Clip* Find(std::string_view name) const;

    std::vector<Channel> Channels;
    std::vector<Clip> Clips;
    const Clip* Start = nullptr;
    std::vector<Layer> Layers;
    engine::OrderedMap<std::string, const Clip*> Triggers;
    std::vector<Foot> Feet;
};

}  // namespace anim
