/*
 * Plays ads as countdown sheets and raises the events of their life cycle. Each kind of ad has one
 * Unit, which Register fills, Load makes ready and Show uses up. Outcomes go through Shared.Later
 * and read the faults only when they run, so a fault switched on after the call still counts.
 */
#include "platform/services.h"
#include "platform/stand_in/sheet.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

struct AdFormat {
    const char* Name;
    const char* Card;
    int Seconds;
    double Revenue;
};

constexpr AdFormat RewardedFormat{"REWARDED", "rewarded_ad", 5, 0.012};
constexpr AdFormat InterstitialFormat{"INTER", "interstitial_ad", 3, 0.006};

class StandInAds : public Ads {
public:
    explicit StandInAds(StandIns& shared) : Shared(shared) {}

    void Initialize(const std::string&, std::function<void()> initialized) override {
        Shared.Later(std::move(initialized));
    }

    void Register(AdKind kind, const std::string& unitId, AdEvents events) override {
        Units[kind] = {.Id = unitId, .Events = std::move(events)};
    }

    void Load(AdKind kind) override {
        // The exchange marks the unit as loading and tells whether it already was, so a second
        // Load before the answer raises no second event.
        if (!Units.contains(kind) || std::exchange(Units[kind].Loading, true)) return;
        Shared.Later([this, &unit = Units[kind]] {
            unit.Loading = false;
            unit.Ready = !Shared.Fails(Fault::AdLoad) && !Shared.Fails(Fault::Network);
            if (unit.Ready) {
                Raise(unit.Events.Loaded);
            } else {
                Raise(unit.Events.LoadFailed, "NoFill");
            }
        });
    }

    bool IsReady(AdKind kind) const override { return Units.contains(kind) && Units.at(kind).Ready; }

    // The kind must have been registered, since at() throws for an unknown one.
    void Show(AdKind kind) override {
        Unit& unit = Units.at(kind);
        // Readiness is spent at the call, not at the answer: a second Show without another Load
        // ends in DisplayFailed.
        const bool wasReady = std::exchange(unit.Ready, false);
        Shared.Later([this, kind, &unit, wasReady] {
            const AdFormat& format = kind == AdKind::Rewarded ? RewardedFormat : InterstitialFormat;
            const auto card = wasReady && !Shared.Fails(Fault::AdDisplay) ? StandInSheet::Open(format.Card) : nullptr;
            if (!card) return Raise(unit.Events.DisplayFailed, "AdDisplayFailed");
            Play(*card, unit, format);
        });
    }

private:
    struct Unit {
        std::string Id;
        AdEvents Events;
        bool Loading = false;
        bool Ready = false;
        bool Watched = false;  ///< The one on show has run to its end.
    };

    // Handlers are optional; an event that nobody listens to is skipped.
    template <class Handler, class... Args>
    static void Raise(const Handler& handler, const Args&... args) {
        if (handler) handler(args...);
    }

    void Play(StandInSheet& card, Unit& unit, const AdFormat& format) {
        // The unit is reused from ad to ad. A mark left by the one before would earn a reward for
        // a sheet that is closed early.
        unit.Watched = false;
        card.CountDown(format.Seconds, [&unit] { unit.Watched = true; });
        card.Confirmed = [this, &unit] { Shared.Later([&unit] { Raise(unit.Events.Clicked); }); };
        card.Dismissed = [this, &unit] { Shared.Later([this, &unit] { ReportEnd(unit); }); };
        Raise(unit.Events.Displayed);
        // Revenue is paid for the display, even if the sheet is closed before its countdown ends.
        Raise(unit.Events.RevenuePaid, AdImpression{"StandIn", unit.Id, format.Name, format.Revenue});
    }

    // The reward normally comes before Closed; the AdRewardLate fault turns the two around. A
    // rewarded ad closed after 2 of its 5 seconds raises Closed alone in either case.
    void ReportEnd(const Unit& unit) const {
        const bool rewardIsLate = Shared.Fails(Fault::AdRewardLate);
        if (rewardIsLate) Raise(unit.Events.Closed);
        if (unit.Watched) Raise(unit.Events.RewardReceived);
        if (!rewardIsLate) Raise(unit.Events.Closed);
    }

    StandIns& Shared;
    // Pending callbacks hold references to these units, which a std::map keeps valid while other
    // kinds are added.
    std::map<AdKind, Unit> Units;
};

}  // namespace

void InstallAds(Services& services, StandIns& shared) {
    services.Ads = std::make_unique<StandInAds>(shared);
}

}  // namespace platform
