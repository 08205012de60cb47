/*
 * Carries out what a component does through shared systems: enabling goes to the Lifecycle,
 * routines go to the Scheduler, and fields and calls by name go through its registered type.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// The action is taken by value, so the coroutine holds it for as long as it waits.
Routine CallAfter(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    Enabled = enabled;
    SystemOf<Lifecycle>().Refresh(*this);
}

RoutineHandle Component::Run(Routine routine) {
    // The caller gets an empty handle, and the routine is dropped without having been started
    // here.
    if (!Owner().IsActive() || Ending) return {};
    return SystemOf<Scheduler>().Start(*this, std::move(routine));
}

void Component::Restart(RoutineHandle& slot, Routine routine) {
    // Stopping comes first, so the old routine ends even when Run refuses the new one and leaves
    // the slot empty.
    slot.Stop();
    slot = Run(std::move(routine));
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
    return Run(CallAfter(seconds, std::move(action)));
}

void Component::StopRoutines() {
    for (const RoutineHandle& routine : Routines) routine.Stop();
    Routines.clear();
}

const ComponentType* Component::Type() const {
    // Looks up the object's actual class, not Component. An unregistered class stays null and is
    // searched for again at each call.
    if (!KnownType) KnownType = ComponentType::Find(typeid(*this));
    return KnownType;
}

std::vector<Field> Component::Fields() {
    return Type() ? Type()->FieldsOf(*this) : std::vector<Field>();
}

const Method* Component::FindMethod(std::string_view name) const {
    if (!Type()) return nullptr;
    const auto method = std::ranges::find(Type()->Methods, name, &Method::Name);
    return method == Type()->Methods.end() ? nullptr : &*method;
}

bool Component::Call(std::string_view name, const Argument& argument) {
    const Method* method = FindMethod(name);
    // A method that throws is logged and still counts as called, so the result is true.
    if (method) Guarded(this, [&] { method->Invoke(*this, argument); });
    return method != nullptr;
}

void ReportFailure(const Component* culprit, const std::exception& failure) {
    if (!culprit) return LogError("{}", failure.what());
    LogError("{} on {}: {}", culprit->Type() ? culprit->Type()->Name : "a component", culprit->Owner().Path(),
             failure.what());
}

}  // namespace engine
