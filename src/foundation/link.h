#pragma once

#include <functional>
#include <utility>

/// A request that a lower layer makes and a layer above it answers, such as the hub asking for a screen that the lobby
/// owns. The layer that owns the answer fills it in while the program starts, from a static initialiser (see Filled);
/// until then, and in a program without that layer, a request does nothing and gives a value-initialised result.
template <class Signature>
class Link;

template <class Result, class... Args>
class Link<Result(Args...)> {
public:
    using Answer = std::function<Result(Args...)>;

    /// Gives true, so that `const bool filled = Links().Some.Fill(...)` can stand at namespace scope.
    bool Fill(Answer answer) {
        Answering = std::move(answer);
        return true;
    }
    bool IsFilled() const { return static_cast<bool>(Answering); }

    Result operator()(Args... arguments) const {
        if (!Answering) return Result();
        return Answering(std::forward<Args>(arguments)...);
    }

private:
    Answer Answering;
};
