#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/reflect.h"
#include "engine/scene/system.h"
#include "platform/http_client.h"

namespace platform {

struct Services;

/// What a stand-in can be told to get wrong. Most are the failure of the step that they name; besides:
///  - Network: the device reports none, and the leaderboard cannot be reached;
///  - StoreLate: a purchase fails for the game, but is paid for and delivered at the next chance;
///  - AdRewardLate: the reward is reported after the close.
ENUM(Fault, Network, Leaderboard, Analytics, RemoteConfig, Review, StoreInit, StorePurchase, StoreLate, AdLoad,
     AdDisplay, AdRewardLate, CloudSignIn, CloudOpen, CloudRead, CloudWrite, OfferwallConnect, OfferwallRequest,
     OfferwallContent, OfferwallBalance, OfferwallSpend)

/// What the stand-ins for the outside services share. They send nothing off the machine and take no money.
class StandIns : public engine::System {
public:
    static StandIns& Get() { return engine::SystemOf<StandIns>(); }
    StandIns();
    ~StandIns() override;

    // ---- Set by the application before the title scene

    /// Holds what follows the player from one profile to another: cloud saves and lasting purchases. While it is
    /// empty they are kept in memory.
    std::string AccountFolder;
    std::string Locale;                                  ///< Such as "ko_KR.UTF-8".
    std::map<std::string, std::string> PublishedValues;  ///< Of the remote configuration.
    /// Frames wait for the leaderboard's answers. For runs whose frames do not take real time.
    bool WaitsForHttp = false;

    // ---- For tests

    std::set<Fault> Faults;
    /// The newest lines of the event log, which is events.log in the profile.
    std::deque<std::string> RecentEvents;

    // ---- For the stand-ins

    bool Fails(Fault fault) const { return Faults.contains(fault); }
    /// Runs `answer` on the next frame.
    void Later(std::function<void()> answer) { Answers.push_back(std::move(answer)); }
    /// Keeps `event` for the event log, which takes a frame's events at its end, in one write: a battle records
    /// several at each kill, and the game thread should not open the file for each.
    void Record(const std::string& event);
    /// Empty for a file that does not exist; nothing when it cannot be read.
    std::optional<std::string> ReadAccountFile(const std::string& name) const;
    bool WriteAccountFile(const std::string& name, const std::string& content);

    HttpClient Web;

    void Step(engine::Phase phase) override;

private:
    void WriteEvents();

    std::deque<std::function<void()>> Answers;
    std::string UnwrittenEvents;  ///< Lines of this frame, for the event log.
    std::string EventLog;         ///< Its path, in the profile that the lines were recorded in.
    std::map<std::string, std::string> UnfiledAccount;
};

// Each fills in its share of the services.
void InstallStore(Services& services, StandIns& shared);
void InstallAds(Services& services, StandIns& shared);
void InstallOfferwall(Services& services, StandIns& shared);
void InstallCloud(Services& services, StandIns& shared);
void InstallDevice(Services& services, StandIns& shared);
void InstallLoggedServices(Services& services, StandIns& shared);

}  // namespace platform
