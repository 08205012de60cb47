/*
 * Drives objects and components from creation to destruction. Refresh compares a component's
 * switches with its Live flag and makes the callbacks for a change; one that goes live is listed
 * for Start, and once started for the ticks that it wants. The start, tick and doom lists hold
 * handles, so whatever is destroyed in the meantime is passed over. Doom only queues,
 * DestroyDoomed acts on the queue, and End tells a component before its memory is freed.
 */
#include "engine/scene/lifecycle.h"

#include "engine/scene/time.h"

namespace engine {

Object& Lifecycle::MakeDormant(std::string name, Object* parent) {
    // Active is still false, so the first Refresh sees the object as just switched on.
    auto* object = new Object(std::move(name));
    object->Above = parent;
    if (parent) object->OwnLayer = parent->OwnLayer;
    object->Siblings().push_back(object);
    return *object;
}

void Lifecycle::MakeLasting(Object& object) {
    // DestroyScene checks the flag on roots alone, so a lasting object has to be one.
    if (object.Above) object.SetParent({});
    object.Lasting = true;
}

// Switching on and off

void Lifecycle::Refresh(const std::vector<Object*>& subtrees) {
    // The whole subtree changes before the first callback, which may then find any part of it by name.
    std::vector<Component*> affected;
    for (Object* subtree : subtrees) SpreadActivity(*subtree, affected);
    for (Component* component : affected) Refresh(*component);
}

void Lifecycle::SpreadActivity(Object& object, std::vector<Component*>& affected) {
    const bool active = object.ActiveSelf && (!object.Above || object.Above->Active);
    // Objects below take their activity from this one, so an unchanged value ends the walk.
    if (std::exchange(object.Active, active) == active) return;
    for (Component* component : object.Parts) {
        if (!active) component->StopRoutines();
        affected.push_back(component);
    }
    for (Object* child : object.Below) SpreadActivity(*child, affected);
}

void Lifecycle::Refresh(Component& component) {
    // Asked again after OnCreate, which may have switched the object off.
    const auto isPresent = [&] { return component.Owner().Active && !component.Ending; };
    if (isPresent() && !std::exchange(component.Created, true)) Guarded(&component, [&] { component.OnCreate(); });

    const bool live = isPresent() && component.Enabled;
    // Live changes before the callback, so a Refresh from inside the callback does not repeat it.
    if (std::exchange(component.Live, live) == live) return;
    if (live) Enlist(component);
    Guarded(&component, [&] { live ? component.OnEnable() : component.OnDisable(); });
}

// The frame

void Lifecycle::Enlist(Component& component) {
    if (!component.Started) {
        Starting.emplace_back(component);
        return;
    }
    for (int tick = 0; tick < Component::TickCount; ++tick) {
        Component::TickState& state = component.Ticks[tick];
        if (state.Wanted && !std::exchange(state.Listed, true)) Ticking[tick].emplace_back(component);
    }
}

void Lifecycle::RunStarts() {
    // Start may bring more components to life. They join the end of this list and start in the
    // same pass, which is why the loop uses indices.
    for (size_t i = 0; i < Starting.size(); ++i) {
        Component* component = Starting[i].Get();
        // A component switched off and on before its start is listed twice, and Started lets only
        // one entry through. One that is off keeps Started false, and is listed again when it goes
        // live.
        if (!component || !component->Live || std::exchange(component->Started, true)) continue;
        Enlist(*component);
        Guarded(component, [&] { component->Start(); });
    }
    Starting.clear();
}

void Lifecycle::RunTick(Component::Tick tick, void (Component::*callback)()) {
    std::vector<Handle<Component>>& list = Ticking[tick];
    // The count is fixed beforehand, so components listed during the pass wait for the next one.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i].Get();
        if (component && component->Live) Guarded(component, [&] { (component->*callback)(); });
    }
    // Entries go only after the pass, so the indices above stay good. Clearing Listed lets Enlist
    // add the component again later.
    std::erase_if(list, [tick](const Handle<Component>& component) {
        if (!component) return true;
        Component::TickState& state = component->Ticks[tick];
        state.Listed = state.Wanted && component->Live;
        return !state.Listed;
    });
}

// Components that are disabled themselves are included, as long as their object is active.
std::vector<Component*> Lifecycle::OnActiveObjects() const {
    std::vector<Component*> components;
    for (Object* root : Roots) {
        for (Object* object : root->Subtree()) {
            components.insert(components.end(), object->Parts.begin(), object->Parts.end());
        }
    }
    return components;
}

void Lifecycle::TellPause(bool paused) {
    for (Component* component : OnActiveObjects()) Guarded(component, [&] { component->OnPause(paused); });
}

void Lifecycle::TellQuit() {
    for (Component* component : OnActiveObjects()) Guarded(component, [&] { component->OnQuit(); });
}

// Destruction

void Lifecycle::Doom(Object& object, float afterSeconds) {
    DoomedObjects.push_back({object, Time::Now() + afterSeconds});
}

void Lifecycle::Doom(Component& component) {
    DoomedComponents.emplace_back(component);
}

void Lifecycle::DestroyDoomed() {
    // Indices, because OnDestroy may doom more.
    for (size_t i = 0; i < DoomedObjects.size(); ++i) {
        // A copy, because an OnDestroy that dooms more can make the vector move its elements.
        const DoomedObject doomed = DoomedObjects[i];
        if (doomed.Victim && doomed.Due <= Time::Now()) DestroyNow(*doomed.Victim);
    }
    // Objects not yet due stay listed. One doomed twice leaves two empty handles, and both go
    // here.
    std::erase_if(DoomedObjects, [](const DoomedObject& doomed) { return !doomed.Victim; });

    // The list is taken first, so components doomed by an OnDestroy in this loop wait for the next
    // call.
    for (const Handle<Component>& doomed : std::exchange(DoomedComponents, {})) {
        Component* component = doomed.Get();
        if (!component) continue;
        End(*component);
        std::erase(component->Owner().Parts, component);
        ++component->Owner().PartsVersion;
        delete component;
    }
}

void Lifecycle::End(Component& component) {
    // Ending makes the Refresh below see the component as gone, so a live one gets OnDisable
    // before OnDestroy. The early return keeps a second call from telling it again.
    if (std::exchange(component.Ending, true)) return;
    component.StopRoutines();
    Refresh(component);
    if (component.Created) Guarded(&component, [&] { component.OnDestroy(); });
}

// Every component is told before any is freed, so an OnDestroy can still reach the rest of the
// subtree.
void Lifecycle::DestroyNow(Object& object) {
    // Callbacks may add to the subtree; go round until they have all been told.
    for (bool told = true; told;) {
        told = false;
        for (Object* part : object.Subtree(Search::IncludeInactive)) {
            for (size_t i = 0; i < part->Parts.size(); ++i) {
                told |= !part->Parts[i]->Ending;
                End(*part->Parts[i]);
            }
        }
    }
    std::erase(object.Siblings(), &object);
    delete &object;
}

void Lifecycle::DestroyScene() {
    for (;;) {
        // Searched afresh each time, because callbacks may change Roots.
        const auto root = std::ranges::find(Roots, false, &Object::Lasting);
        if (root == Roots.end()) return;
        DestroyNow(**root);
    }
}

void Lifecycle::DestroyAll() {
    DestroyScene();
    while (!Roots.empty()) DestroyNow(*Roots.back());
}

}  // namespace engine
