/*
 * Declares the interfaces through which the game reports events and install attribution,
 * independent of the service behind them. Both take event values as the same list of named strings
 * or numbers.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using EventParameters = std::vector<std::pair<std::string, std::variant<std::string, double>>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    /// Push messages and the remote configuration need these too.
    virtual void CheckDependencies(std::function<void(bool available)> answer) = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
};

class ConversionListener {
public:
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;

protected:
    // Protected and not virtual, so a listener cannot be deleted through this interface; its owner
    // destroys it.
    ~ConversionListener() = default;
};

/// The install-attribution service.
class Attribution {
public:
    virtual ~Attribution() = default;
    // The listener is passed by reference, so it has to outlive the answers that may still arrive.
    virtual void Start(const std::string& developerKey, const std::string& appId, ConversionListener& listener) = 0;
    virtual void SetCurrencyCode(const std::string& code) = 0;
    virtual void SendEvent(const std::string& name, const EventParameters& values) = 0;
};

}  // namespace platform
