/*
 * Turns channel names into what they set, samples tracks and hands out clip sets by path. A track
 * works out at construction whether its keys, or its whole value, never change, and Sample and
 * Turn take the shortest way that this allows. Load keeps sets in a cache shared by all callers.
 */
#include "engine/anim/clip.h"

#include <fmt/format.h>

#include <map>
#include <numbers>
#include <utility>

#include "engine/core/content_files.h"
#include "engine/core/recipe.h"
#include "engine/core/strings.h"

namespace anim {

Channel Channel::Parse(const std::string& name, engine::SourcePlace place) {
    static const std::map<std::string_view, Property> properties = {
        {"move", Property::Move},   {"position", Property::Position}, {"scale", Property::Scale},
        {"reach", Property::Reach}, {"grip", Property::Grip},         {"active", Property::Active}};

    const std::vector<std::string_view> words = engine::Split(name, '.');
    Channel channel{.Name = name, .Object = std::string(words[0]), .Place = place};
    // "Arm_L" is a rotation, "Arm_L.scale" a scale, and three words are a component's field.
    if (words.size() == 3) {
        channel.Sets = Property::Field;
        channel.Component = words[1];
        channel.Field = words[2];
    } else if (words.size() == 2 && properties.contains(words[1])) {
        channel.Sets = properties.at(words[1]);
    } else if (words.size() != 1) {
        throw engine::ContentError(place, fmt::format("'{}' is nothing that a clip can animate", name));
    }
    return channel;
}

Track::Track(int channel, Curve keys, std::vector<Wave> waves)
    : Channel(channel), Keys(std::move(keys)), Waves(std::move(waves)) {
    // Held covers the keys alone, Still the keys without waves. StillTurn is only valid when Still
    // is set.
    Held = Keys.Constant();
    if (Waves.empty()) Still = Held;
    if (Still) StillTurn = engine::FromEuler(engine::Vec3(*Still));
}

engine::Vec4 Track::Sample(float time) const {
    if (Still) return *Still;
    engine::Vec4 value = Held ? *Held : Keys.Sample(time);
    for (const Wave& wave : Waves) {
        // With frequency 0.5 and phase 0.25 the wave is at 0 after half a second and at its full
        // amplitude after one.
        value += wave.Amplitude * std::sin(2 * std::numbers::pi_v<float> * (time * wave.Frequency - wave.Phase));
    }
    return value;
}

engine::Quat Track::Turn(float time) const {
    return Still ? StillTurn : engine::FromEuler(engine::Vec3(Sample(time)));
}

std::shared_ptr<const ClipSet> ClipSet::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const ClipSet>> cache;
    static int revision = engine::content::Revision();
    // A changed content revision empties the cache. Sets still in use live on through their
    // holders' pointers.
    if (std::exchange(revision, engine::content::Revision()) != engine::content::Revision()) cache.clear();
    std::shared_ptr<const ClipSet>& set = cache[std::string(path)];
    // If reading throws, the entry stays null and the next Load tries again.
    if (!set) set = Read(engine::content::LoadRecipe("clips", path));
    return set;
}

const Clip* ClipSet::Find(std::string_view name) const {
    // The result points into Clips, so it holds only while that vector does not grow.
    const auto clip = std::ranges::find(Clips, name, &Clip::Name);
    return clip == Clips.end() ? nullptr : &*clip;
}

}  // namespace anim
