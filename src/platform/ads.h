#pragma once

#include <functional>
#include <string>

namespace platform {

enum class AdKind { Rewarded, Interstitial };

struct AdImpression {
    std::string Network;
    std::string UnitId;
    std::string Format;
    double Revenue = 0;  ///< US dollars.
};

/// What can happen to one kind of advertisement. A handler that is not set is skipped.
struct AdEvents {
    std::function<void()> Loaded;
    std::function<void(const std::string& code)> LoadFailed;
    std::function<void(const std::string& code)> DisplayFailed;
    std::function<void()> Displayed;
    std::function<void()> Clicked;
    std::function<void()> Closed;
    std::function<void()> RewardReceived;  ///< Before or after Closed.
    std::function<void(const AdImpression&)> RevenuePaid;
};

/// The advertising mediation service.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void Initialize(const std::string& key, std::function<void()> initialized) = 0;
    virtual void Register(AdKind kind, const std::string& unitId, AdEvents events) = 0;
    /// Ends in Loaded or LoadFailed; a load asked for before the kind is registered waits for that.
    virtual void Load(AdKind kind) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    /// Uses the loaded advertisement up. Ends in Closed or DisplayFailed.
    virtual void Show(AdKind kind) = 0;
};

}  // namespace platform
