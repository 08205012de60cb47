#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The calls that a template has bound to an event. docs/content.md shows how they are written.
class Bindings {
public:
    void Read(const Node& node, const ReadContext& context);
    void Remap(const CloneMap& copies);
    void Invoke(const Argument& argument) const;
    bool IsEmpty() const { return Calls.empty(); }

private:
    struct Call {
        Handle<Entity> Target;  ///< A component, or the object of a SetActive.
        const Method* Callee = nullptr;
        Argument Constant;
    };

    static Call Parse(const Node& text, const ReadContext& context);

    std::vector<Call> Calls;
};

/// Tells its listeners that something happened. As a field, a template can bind methods to it by name.
template <class... Args>
class Event {
public:
    Event() = default;
    /// A copy has the template's bindings, but not the listeners that code added.
    Event(const Event& other) : FromTemplate(other.FromTemplate) {}
    Event& operator=(const Event& other) {
        FromTemplate = other.FromTemplate;
        return *this;
    }

    /// The listener ends with `owner`.
    void Subscribe(Handle<Entity> owner, std::function<void(Args...)> listener) {
        Listeners.push_back({owner, std::move(listener)});
    }
    void Unsubscribe(Handle<Entity> owner) {
        std::erase_if(Listeners, [&](const Listener& listener) { return listener.Owner == owner; });
    }
    /// Drops the listeners that code added.
    void Clear() { Listeners.clear(); }
    bool HasListeners() const { return !Listeners.empty() || !FromTemplate.IsEmpty(); }

    void operator()(Args... arguments) {
        if constexpr (sizeof...(Args) == 1 && std::is_constructible_v<Argument, Args...>) {
            FromTemplate.Invoke(Argument(arguments...));
        } else {
            FromTemplate.Invoke({});
        }
        Unsubscribe({});
        for (const Listener& listener : std::vector(Listeners)) {
            if (listener.Owner) Guarded(nullptr, [&] { listener.Call(arguments...); });
        }
    }

    void Read(const Node& node, const ReadContext& context) { FromTemplate.Read(node, context); }
    void Remap(const CloneMap& copies) { FromTemplate.Remap(copies); }

private:
    struct Listener {
        Handle<Entity> Owner;
        std::function<void(Args...)> Call;
    };

    Bindings FromTemplate;
    std::vector<Listener> Listeners;
};

}  // namespace engine
