#pragma once

#include <string>

namespace platform {

class Device {
public:
    virtual ~Device() = default;
    /// Two letters in any case; empty when the device does not know.
    virtual std::string NetworkCountry() const = 0;
    /// By its English name, such as "Korean"; empty when the device does not know.
    virtual std::string SystemLanguage() const = 0;
    virtual bool IsNetworkReachable() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
