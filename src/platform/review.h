#pragma once

#include <functional>
#include <string>

namespace platform {

/// The store's own "rate this game" flow.
class Review {
public:
    using Done = std::function<void(const std::string& error)>;  ///< The error is empty on success.

    virtual ~Review() = default;
    virtual void RequestFlow(Done done) = 0;
    virtual void LaunchFlow(Done done) = 0;
};

}  // namespace platform
