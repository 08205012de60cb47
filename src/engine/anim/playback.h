#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace anim {

struct Clip;
struct ClipSet;
class Mixer;

/// A field that holds clips: the path of a file in content/clips/, or the same text in place.
/// docs/content/clips.md describes it.
struct ClipSource {
    std::shared_ptr<const ClipSet> Set;

    static constexpr bool Required = true;
    void Read(const engine::Node& node, const engine::ReadContext&);
};

/// What the Animator, the ClipPlayer and the Timeline share: clips that move the objects below this one, in the
/// animation step of each frame. While it is disabled or inactive it leaves them alone.
class Playback : public engine::Component {
public:
    Playback();
    ~Playback() override;

    bool Has(std::string_view clip) const;
    std::vector<std::string> ClipNames() const;
    /// In seconds, at speed 1.
    float Length(std::string_view clip) const;

    /// Makes this player alone send `method` to its object whenever that clip passes `time`.
    void AddEvent(std::string_view clip, float time, std::string method, engine::Argument argument = {});
    /// Drops the added events, and silences those that the clips have.
    void ClearEvents();

protected:
    /// Throws when there is none of that name.
    const Clip& ClipNamed(std::string_view name) const;
    const ClipSet& Set() const { return *Clips.Set; }
    /// The objects' poses at its first use count as their rest pose.
    Mixer& Mix() const;
    /// Plays the layers on, poses the objects and sends the events that were passed.
    void PlayOn(float seconds);

    void OnFirstLoad(const engine::Node& source) override;
    void OnCreate() override;

private:
    friend class Playbacks;
    virtual void Animate(float seconds) = 0;

    ClipSource Clips;
    mutable std::unique_ptr<Mixer> OwnMixer;
    bool RealTime = false;  ///< Ignores the time scale.
    FIELDS(Clips, RealTime)
};

}  // namespace anim
