#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "engine/scene/argument.h"

/// A callback with any number of targets, which it calls in the order in which they were bound. An empty one does
/// nothing. Wrap a target in Component::Bound if it may outlive its component.
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class Target>
    requires(!std::same_as<Target, Delegate> && std::invocable<Target&, Args...>) Delegate(Target target) {
        if (std::function<void(Args...)> call = std::move(target)) Targets.push_back(std::move(call));
    }

    Delegate& operator+=(const Delegate& other) {
        for (const auto& target : std::vector(other.Targets)) Targets.push_back(target);
        return *this;
    }

    explicit operator bool() const { return !Targets.empty(); }

    /// A target may replace or clear the callback while it runs.
    void Invoke(Args... arguments) const {
        for (const auto& target : std::vector(Targets)) target(arguments...);
    }
    void operator()(Args... arguments) const { Invoke(arguments...); }

private:
    std::vector<std::function<void(Args...)>> Targets;
};

using Delegate_Void = Delegate<>;
using Delegate_Bool = Delegate<bool>;
/// Carries a panel's exit code: pass the enumerator, and read it with `To<Enum>()`.
using Delegate_Object = Delegate<const engine::Argument&>;
