/*
 * Builds a ClipSet from a recipe. For each clip, a ClipReader gathers the base pose, keys, steps
 * and waves into one draft per channel, then closes the drafts' ends and turns them into tracks.
 * Channels are shared by the whole set, and tracks refer to them by index. Links between clips are
 * made last, when the clip list no longer grows.
 */
#include <fmt/format.h>

#include <map>

#include "engine/anim/clip.h"
#include "engine/anim/footfall.h"
#include "engine/core/strings.h"

namespace anim {

using engine::Node;
using engine::Vec4;

namespace {

constexpr float DefaultBlend = 0.15f;
constexpr int KeysPerStep = 48;
constexpr int DeepestPose = 16;

/// Values by channel index.
using PoseValues = std::map<int, Vec4>;

/// "1 2 3", a list, one number for all, a flag or a colour.
Vec4 ReadNumbers(const Node& node) {
    if (node.Is("true") || node.Is("false")) return Vec4(node.Flag());
    // A leading '#', alone or in a list's first item, makes the whole node a colour.
    const Node& first = node.IsList() && !node.Items().empty() ? node.Items()[0] : node;
    if (first.Text().starts_with('#')) return node.As<engine::Color>().Rgba();

    std::vector<Node> numbers = node.IsList() ? node.Items() : std::vector<Node>();
    for (const std::string_view word : engine::Split(node.IsList() ? std::string_view() : node.Text(), ' ')) {
        // Repeated spaces give empty words, which are skipped.
        if (!word.empty()) numbers.push_back(Node::Scalar(std::string(word), node.Place()));
    }
    // "2" becomes (2, 2, 2, 2), so one number can give a uniform scale.
    if (numbers.size() == 1) return Vec4(numbers[0].As<float>());
    if (std::ssize(numbers) > Vec4::length()) node.Fail("a value has at most four numbers");
    Vec4 value;
    for (size_t i = 0; i < numbers.size(); ++i) value[static_cast<int>(i)] = numbers[i].As<float>();
    return value;
}

/// "Method" or "Method(argument)".
ClipEvent ReadEvent(float time, const Node& call) {
    const std::string& text = call.Text();
    const size_t open = text.find('(');
    if (open == text.npos) return {time, text};
    if (!text.ends_with(')')) call.Fail("an event is 'Method' or 'Method(argument)'");
    // "Shake(0.5)" has its bracket at 5 and ten characters, so the argument is the 3 characters
    // from 6 on. It stays text here.
    return {time, text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}

float ReadTime(const Node::Entry& entry, const Clip& clip) {
    // The clip's Length must be set by now, for "end" and for the range check. Both 0 and Length
    // are allowed.
    const float time = entry.Key == "end" ? clip.Length : Node::Scalar(entry.Key, entry.Value.Place()).As<float>();
    if (time < 0 || time > clip.Length) entry.Value.Fail(fmt::format("{} lies outside the clip", entry.Key));
    return time;
}

/// A list's items, or a lone value.
std::vector<Node> Each(const Node& node) {
    return node.As<std::vector<Node>>();
}

/// The name with its "_L", "_R" or "_*" turned into `side`, or else into the other side.
std::string OnSide(std::string name, char side = 0) {
    // The side letter stands at the end of the object's name, before any property: "Foot_L.reach"
    // becomes "Foot_R.reach", while "Arm_Left" stays as it is.
    const size_t end = std::min(name.find('.'), name.size());
    if (end < 2 || name[end - 2] != '_') return name;
    char& letter = name[end - 1];
    if (letter == 'L' || letter == 'R' || letter == '*') letter = side ? side : letter == 'L' ? 'R' : 'L';
    return name;
}

Vec4 Mirrored(Vec4 value, Property property) {
    switch (property) {
        // Reflecting left and right keeps a turn about x and reverses those about y and z: (10,
        // 20, 30) becomes (10, -20, -30). Places and offsets only change the sign of x.
        case Property::Rotation: return value * Vec4(1, -1, -1, 1);
        case Property::Move:
        case Property::Position:
        case Property::Reach: return value * Vec4(-1, 1, 1, 1);
        default: return value;
    }
}

/// The value that changes nothing, where a property has one.
std::optional<Vec4> Neutral(Property property) {
    if (property == Property::Rotation || property == Property::Move) return Vec4(0);
    if (property == Property::Scale || property == Property::Grip) return Vec4(1);
    return {};
}

/// Reads one clip of a set, adding its channels to the set.
class ClipReader {
public:
    ClipReader(ClipSet& set, const Node& file, const Node& source, Clip& clip)
        : Set(set), Poses(file["poses"]), Source(source), Result(clip), Mirror(source["mirror"].Or(false)) {}

    void Read() {
        // Base comes first, because ReadStep and CloseEnds build on its values.
        AddPose(Source["pose"], Mirror, Base);
        // An empty draft gives each channel of the pose a track, even if no key, step or wave
        // names it.
        for (const auto& entry : Base) Drafts[entry.first];
        for (const Node::Entry& key : Source["keys"].Entries()) ReadKey(ReadTime(key, Result), key.Value);
        // Steps follow the keys, so where both set a channel at the same time, the step's value
        // stays.
        for (const auto& [limb, step] : Source["steps"].Entries()) ReadStep(limb, step);
        for (const Node& waves : Each(Source["waves"])) {
            for (const auto& [name, wave] : waves.Entries()) ReadWave(name, wave);
        }
        for (const Node::Entry& event : Source["events"].Entries()) {
            for (const Node& call : Each(event.Value))
                Result.Events.push_back(ReadEvent(ReadTime(event, Result), call));
        }
        for (auto& [channel, draft] : Drafts) Result.Tracks.emplace_back(channel, Finish(channel, draft), draft.Waves);
    }

private:
    struct Draft {
        std::map<float, Curve::Key> Keys;
        std::vector<Wave> Waves;
    };

    int ChannelIndex(const std::string& name, engine::SourcePlace place) {
        const auto known = std::ranges::find(Set.Channels, name, &Channel::Name);
        // Taken before push_back, which may invalidate the iterator. For a new name it equals the
        // old size, which is the index that the new channel gets.
        const int index = static_cast<int>(known - Set.Channels.begin());
        if (known == Set.Channels.end()) Set.Channels.push_back(Channel::Parse(name, place));
        return index;
    }

    /// Calls `use(channel, value)` for the named channel or its mirror image, or for both sides of a "_*".
    void ForChannels(const std::string& name, Vec4 value, bool mirror, const Node& source, const auto& use) {
        if (name.find("_*") != name.npos) {
            // The value is meant for the right side, and the left gets its mirror image: "Arm_*"
            // at (0, 0, 30) turns Arm_L by -30 about z. The caller's `mirror` can be dropped, as
            // mirroring such a pair gives the same pair again.
            for (const bool left : {false, true}) ForChannels(OnSide(name, 'R'), value, left, source, use);
            return;
        }
        const int channel = ChannelIndex(mirror ? OnSide(name) : name, source.Place());
        use(channel, mirror ? Mirrored(value, Set.Channels[channel].Sets) : value);
    }

    /// A pose is the name of one, a map of channels, or a list of poses laid over each other.
    void AddPose(const Node& pose, bool mirror, PoseValues& values, int depth = 0) {
        // Each list item, named pose or inner "pose" goes one level deeper, so a pose that leads
        // back to itself ends here and not in endless recursion.
        if (depth > DeepestPose) pose.Fail("this pose uses itself");
        if (pose.IsList()) {
            // Later items overwrite the channels they share with earlier ones.
            for (const Node& item : pose.Items()) AddPose(item, mirror, values, depth + 1);
        } else if (pose.IsScalar()) {
            if (!Poses.Has(pose.Text())) pose.Fail(fmt::format("there is no pose '{}'", pose.Text()));
            AddPose(Poses[pose.Text()], mirror, values, depth + 1);
        } else if (pose) {
            // Two mirrorings cancel out: a mirrored pose in a mirrored clip is read as written.
            mirror = mirror != pose["mirror"].Or(false);
            // The inner pose is laid down first, so that this map's own channels override it.
            AddPose(pose["pose"], mirror, values, depth + 1);
            for (const auto& [name, value] : pose.Entries()) {
                if (name == "pose" || name == "mirror" || name == "ease") continue;
                ForChannels(name, ReadNumbers(value), mirror, value, [&](int channel, Vec4 v) { values[channel] = v; });
            }
        }
    }

    void ReadKey(float time, const Node& pose) {
        PoseValues values;
        AddPose(pose, Mirror, values);
        // Only an ease written in the key itself counts, not one inside a pose that it names. It
        // shapes the way into this key from the one before.
        const auto ease = pose.IsMap() ? pose["ease"].As<std::optional<Ease>>() : std::nullopt;
        // In a loop the end and the start are one moment. Left at Length, this key would share its
        // time with the next lap's key at 0 when Finish repeats them, and the slope between the
        // two would divide by zero.
        if (Result.Loops && time == Result.Length) time = 0;
        for (const auto& [channel, value] : values) {
            // A flag has nothing between off and on, so it switches at its key whatever the ease
            // says.
            Drafts[channel].Keys[time] = {time, value,
                                          Set.Channels[channel].Sets == Property::Active ? Ease::Step : ease};
        }
    }

    void ReadStep(const std::string& limb, const Node& source) {
        const auto step = source.As<Footfall>();
        for (int i = 0; i < KeysPerStep; ++i) {
            const float cycle = static_cast<float>(i) / KeysPerStep;
            const float time = cycle * Result.Length;
            // Travel times Length is the ground covered in one cycle: 1.5 metres a second over 0.8
            // seconds is 1.2 metres. The keys then lie 0.8 / 48, or about 0.017, seconds apart.
            const Footfall::Placement foot = step.At(cycle, Result.Travel * Result.Length);
            ForChannels(limb + ".reach", Vec4(foot.Position, 0), Mirror, source, [&](int channel, Vec4 value) {
                Drafts[channel].Keys[time] = {time, value};
            });
            ForChannels(limb, Vec4(foot.Pitch, 0, 0, 0), Mirror, source, [&](int channel, Vec4 value) {
                // The pitch is added to the clip's own pose. A plain limb name is a rotation,
                // which has a neutral value, so there is a base value even if the pose leaves the
                // limb out.
                Drafts[channel].Keys[time] = {time, *BaseValue(channel) + value};
            });
        }
    }

    /// [amplitude, cycles, lag]
    void ReadWave(const std::string& name, const Node& wave) {
        const std::vector<Node> parts = Each(wave);
        if (parts.empty() || parts.size() > 3) wave.Fail("a wave is [amplitude, cycles, lag]");
        const float cycles = parts.size() > 1 ? parts[1].As<float>() : 1;
        const float lag = parts.size() > 2 ? parts[2].As<float>() : 0;
        ForChannels(name, ReadNumbers(parts[0]), Mirror, wave, [&](int channel, Vec4 amplitude) {
            // Cycles are counted per clip: 2 in a clip of 4 seconds give a frequency of 0.5. In a
            // loop, a whole number lets the wave meet itself at the seam.
            Drafts[channel].Waves.push_back({amplitude, cycles / Result.Length, lag});
        });
    }

    std::optional<Vec4> BaseValue(int channel) const {
        return Base.contains(channel) ? Base.at(channel) : Neutral(Set.Channels[channel].Sets);
    }

    /// Where the keys leave them open, a track starts from the clip's pose and, if a state follows, returns to it.
    void CloseEnds(int channel, std::map<float, Curve::Key>& keys) const {
        if (Set.Channels[channel].Sets == Property::Active && !keys.empty()) {
            // Without a base value the flag starts as the opposite of its first key: an object
            // first switched on at 0.5 is off from 0.
            keys.try_emplace(0, Curve::Key{0, BaseValue(channel).value_or(1.f - keys.begin()->second.Value)});
            return;
        }
        const std::optional<Vec4> base = BaseValue(channel);
        // A loop with keys is closed by its neighbouring laps. One without keys still gets its
        // base value below.
        if (!base || (Result.Loops && !keys.empty())) return;
        // try_emplace leaves a key that is already at that time alone. A clip of 2 seconds with a
        // single key at 1 and a "next" ends up with keys at 0, 1 and 2.
        keys.try_emplace(0, Curve::Key{0, *base});
        if (Source["next"]) keys.try_emplace(Result.Length, Curve::Key{Result.Length, *base});
    }

    Curve Finish(int channel, Draft& draft) const {
        CloseEnds(channel, draft.Keys);
        if (draft.Keys.empty()) Source.Fail(fmt::format("'{}' has a wave but no value", Set.Channels[channel].Name));

        // A loop's keys stand in the laps before and after too, so that its seam is as smooth as the rest.
        const int laps = Result.Loops && draft.Keys.size() > 1 ? 1 : 0;
        std::vector<Curve::Key> keys;
        for (int lap = -laps; lap <= laps; ++lap) {
            for (const auto& entry : draft.Keys) {
                // The times come out rising, as Curve requires, because a loop's keys all lie
                // below Length.
                keys.emplace_back(entry.second).Time += static_cast<float>(lap) * Result.Length;
            }
        }
        return Curve(std::move(keys), Curve::Ends::Resting);
    }

    ClipSet& Set;
    const Node& Poses;
    const Node& Source;
    Clip& Result;
    bool Mirror;
    PoseValues Base;
    std::map<int, Draft> Drafts;
};

Clip ReadClip(ClipSet& set, const Node& file, const std::string& name, const Node& source) {
    source.AllowOnly(
        {"length", "loop", "pose", "keys", "waves", "steps", "travel", "mirror", "events", "next", "blend", "speed"});
    // Length, Loops and Travel must be filled in before the reader runs, since it scales times,
    // waves and steps by them.
    Clip clip{.Name = name, .Length = source.Require("length").As<float>(), .Loops = source["loop"].Or(false)};
    if (clip.Length <= 0) source["length"].Fail("a clip's length must be above 0");
    clip.Blend = source["blend"].Or(DefaultBlend);
    // The clip's own parameter goes before the one for the whole file.
    clip.SpeedParameter = source["speed"].Or(file["speed"].Or(std::string()));
    clip.Travel = source["travel"].Or(0.f);
    ClipReader(set, file, source, clip).Read();
    return clip;
}

}  // namespace

std::shared_ptr<const ClipSet> ClipSet::Read(const Node& recipe) {
    recipe.AllowOnly({"start", "speed", "layers", "triggers", "poses", "clips", "feet"});
    const auto set = std::make_shared<ClipSet>();
    const Node& clips = recipe.Require("clips");
    for (const auto& [name, source] : clips.Entries()) set->Clips.push_back(ReadClip(*set, recipe, name, source));
    if (set->Clips.empty()) clips.Fail("there are no clips");

    const auto named = [&](const Node& name) {
        const Clip* clip = name ? set->Find(name.Text()) : nullptr;
        if (name && !clip) name.Fail(fmt::format("there is no clip '{}'", name.Text()));
        return clip;
    };
    // Next, Start and the triggers point into Clips, so they are set once all clips are in place.
    // A clip can thus also name one that stands after it.
    for (Clip& clip : set->Clips) clip.Next = named(clips[clip.Name]["next"]);
    set->Start = named(recipe["start"]);
    for (const auto& [trigger, state] : recipe["triggers"].Entries()) set->Triggers[trigger] = named(state);
    for (const auto& [layer, top] : recipe["layers"].Entries()) set->Layers.push_back({layer, top.Text()});
    // There is then a layer 0, on which states and single clips play by default.
    if (set->Layers.empty()) set->Layers.push_back({"Base", "self"});
    for (const auto& [name, tip] : recipe["feet"].Entries()) {
        const engine::Vec3 place(ReadNumbers(tip));
        if (OnSide(name, '*') != name) {
            set->Feet.push_back({name, place});
            continue;
        }
        set->Feet.push_back({OnSide(name, 'R'), place});
        // The tip is given for the right foot: (0.1, 0, 0.05) becomes (-0.1, 0, 0.05) on the left.
        set->Feet.push_back({OnSide(name, 'L'), place * engine::Vec3(-1, 1, 1)});
    }
    return set;
}

}  // namespace anim
