/*
 * Drives every live player once per animation phase and connects it to its own mixer. `OnCreate`
 * enters a player in the `Playbacks` list, whose `Step` calls `Animate`; `PlayOn` advances the
 * mixer and sends the events that come back. The mixer is made only when first needed, as that
 * moment fixes the rest pose.
 */
#include "engine/anim/playback.h"

#include <fmt/format.h>

#include "engine/anim/mixer.h"
#include "engine/scene/system.h"
#include "engine/scene/time.h"

namespace anim {

/// Steps the players, oldest first.
class Playbacks : public engine::System {
public:
    void Step(engine::Phase phase) override {
        if (phase != engine::Phase::Animation) return;
        std::erase_if(Players, [](const auto& player) { return !player; });
        // Counting by index survives the list growing in mid-loop, and players added by an event
        // still get their turn in this step. The handle is tested again because an event may also
        // have destroyed a player.
        for (size_t i = 0; i < Players.size(); ++i) {  // An event may add more.
            Playback* player = Players[i].Get();
            if (!player || !player->IsLive()) continue;
            const float seconds = player->RealTime ? engine::Time::RealDelta() : engine::Time::Delta();
            engine::Guarded(player, [&] { player->Animate(seconds); });
        }
    }

    std::vector<engine::Handle<Playback>> Players;
};

void ClipSource::Read(const engine::Node& node, const engine::ReadContext&) {
    Set = node.IsScalar() ? ClipSet::Load(node.Text()) : ClipSet::Read(node);
}

Playback::Playback() = default;
// Defined here because deleting `OwnMixer` needs the whole `Mixer`, which the header only
// declares.
Playback::~Playback() = default;

void Playback::OnFirstLoad(const engine::Node&) {
    // Binding throws for a channel, foot or layer that names nothing. The trial mixer is dropped,
    // so `OwnMixer` stays empty and no rest pose is kept yet.
    [[maybe_unused]] const Mixer provesThatEveryChannelBinds(Set(), Owner());
}

void Playback::OnCreate() {
    engine::SystemOf<Playbacks>().Players.emplace_back(this);
}

bool Playback::Has(std::string_view clip) const {
    return Set().Find(clip) != nullptr;
}

std::vector<std::string> Playback::ClipNames() const {
    std::vector<std::string> names;
    for (const Clip& clip : Set().Clips) names.push_back(clip.Name);
    return names;
}

float Playback::Length(std::string_view clip) const {
    return ClipNamed(clip).Length;
}

void Playback::AddEvent(std::string_view clip, float time, std::string method, engine::Argument argument) {
    // This makes the mixer if there is none, so the rest pose is taken now, even if nothing plays
    // yet.
    Mix().AddEvent(ClipNamed(clip), {time, std::move(method), std::move(argument)});
}

void Playback::ClearEvents() {
    Mix().ClearEvents();
}

const Clip& Playback::ClipNamed(std::string_view name) const {
    const Clip* clip = Set().Find(name);
    if (!clip) throw engine::ContentError(fmt::format("'{}' has no clip '{}'", Owner().Path(), name));
    return *clip;
}

Mixer& Playback::Mix() const {
    if (!OwnMixer) OwnMixer = std::make_unique<Mixer>(Set(), Owner());
    return *OwnMixer;
}

void Playback::PlayOn(float seconds) {
    if (!OwnMixer) return;
    // The objects are already posed when the first event goes out, and the events are in a list of
    // their own, which a handler that starts another clip does not disturb.
    for (const ClipEvent& event : OwnMixer->Advance(seconds)) Owner().Send(event.Method, event.Argument);
}

}  // namespace anim
