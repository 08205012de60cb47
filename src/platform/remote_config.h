#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

/// Values that the publisher can change without a new build.
class RemoteConfig {
public:
    using Done = std::function<void(bool succeeded)>;

    virtual ~RemoteConfig() = default;
    /// The defaults stand for keys that were never published.
    virtual void Configure(int fetchTimeoutMs, std::map<std::string, std::string> defaults, Done done) = 0;
    /// Always asks the service; nothing is cached.
    virtual void Fetch(Done done) = 0;
    /// Makes the fetched values the ones that Value reads.
    virtual void Activate(Done done) = 0;
    virtual std::string Value(const std::string& key) const = 0;
};

}  // namespace platform
