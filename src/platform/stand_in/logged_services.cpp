// The stand-ins that have nothing to show: what they are given goes to the event log.

#include <fmt/chrono.h>

#include "platform/services.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

/// Unit ids count as keys, which stay out of every log.
constexpr std::string_view HiddenParameter = "ad_unit_name";

// Puts an event on one line, with the parameters in the order of their container: "analytics
// level_up level=3 ad_unit_name=(hidden)".
std::string Describe(std::string event, const EventParameters& parameters) {
    for (const auto& [name, value] : parameters) {
        // The value is a variant, so the generic lambda has to compile for each type that it can
        // hold.
        const std::string text = std::visit([](const auto& held) { return fmt::to_string(held); }, value);
        event += fmt::format(" {}={}", name, name == HiddenParameter ? "(hidden)" : text);
    }
    return event;
}

// Gives each service below its reference to the shared state. They inherit the constructor, and
// StandIns must outlive them all.
template <class Interface>
class StandIn : public Interface {
public:
    explicit StandIn(StandIns& shared) : Shared(shared) {}

protected:
    StandIns& Shared;
};

struct StandInAnalytics : StandIn<Analytics> {
    using StandIn::StandIn;

    void CheckDependencies(std::function<void(bool)> answer) override {
        Shared.Later([this, answer] { answer(!Shared.Fails(Fault::Analytics)); });
    }
    void LogEvent(const std::string& name, const EventParameters& parameters) override {
        Shared.Record(Describe("analytics " + name, parameters));
    }
};

struct StandInAttribution : StandIn<Attribution> {
    using StandIn::StandIn;

    // The listener is kept by reference until the answer runs, so it must live at least that long.
    void Start(const std::string&, const std::string& appId, ConversionListener& listener) override {
        Shared.Record("attribution started for " + appId);
        Shared.Later([this, &listener] {
            if (Shared.Fails(Fault::Analytics)) return listener.onConversionDataFail("unavailable");
            // A success reports the install as organic, in the form of JSON text.
            listener.onConversionDataSuccess(R"({"status":"Organic"})");
        });
    }
    void SetCurrencyCode(const std::string& code) override { Shared.Record("attribution currency " + code); }
    void SendEvent(const std::string& name, const EventParameters& values) override {
        Shared.Record(Describe("attribution " + name, values));
    }
};

struct StandInNotifications : StandIn<Notifications> {
    using StandIn::StandIn;

    void RegisterChannel(const NotificationChannel& channel) override {
        Shared.Record("notification channel " + channel.Id);
    }
    // Nothing is set to go off: the log tells when the notification would have fired, in local
    // time.
    void Schedule(const Notification& notification, const std::string& channel) override {
        const std::tm time = fmt::localtime(std::chrono::system_clock::to_time_t(notification.FireTime));
        Shared.Record(fmt::format("notification at {:%F %T} on {}: {}: {}", time, channel, notification.Title,
                                  notification.Text));
    }
    // Lines already logged by Schedule stay in the log.
    void CancelAll() override { Shared.Record("notifications cancelled"); }
};

struct StandInPush : StandIn<Push> {
    using StandIn::StandIn;

    /// No message ever comes.
    void Listen(Done tokenReceived, std::function<void(const std::string&)>) override { Shared.Later(tokenReceived); }
    // The callback carries no token; it only tells that the request is over.
    void RequestToken(Done done) override { Shared.Later(done); }
    // The log line is written at the call and the answer follows later, so the log shows the order
    // in which topics were asked for.
    void Subscribe(const std::string& topic, Done done) override {
        Shared.Record("push joined " + topic);
        Shared.Later(done);
    }
    void Unsubscribe(const std::string& topic, Done done) override {
        Shared.Record("push left " + topic);
        Shared.Later(done);
    }
};

struct StandInReview : StandIn<Review> {
    using StandIn::StandIn;

    void RequestFlow(Done done) override {
        // The Review fault stops the flow here, at the request; LaunchFlow does not look at it.
        Shared.Later([this, done] { done(Shared.Fails(Fault::Review) ? "ErrorRequestingFlow" : ""); });
    }
    void LaunchFlow(Done done) override {
        Shared.Record("review shown");
        Shared.Later([done] { done(""); });
    }
};

// Keeps values in two stages: Fetch fills Fetched, and only Activate lays them over Active, which
// Value reads. With defaults a=1 and b=2 and a published b=5, Value gives 2 for b after Fetch and
// 5 after Activate, while a stays 1.
class StandInRemoteConfig : public StandIn<RemoteConfig> {
public:
    using StandIn::StandIn;

    void Configure(int, std::map<std::string, std::string> defaults, Done done) override {
        // The defaults count from the call on, before the answer. They replace the whole map, so
        // values activated earlier are gone until the next Activate.
        Active = std::move(defaults);
        Shared.Later([done] { done(true); });
    }
    void Fetch(Done done) override {
        Shared.Later([this, done] {
            const bool fetched = !Shared.Fails(Fault::RemoteConfig) && !Shared.Fails(Fault::Network);
            // Published values are copied when the answer runs. A failed fetch keeps those of the
            // last good one, which Activate can still use.
            if (fetched) Fetched = Shared.PublishedValues;
            done(fetched);
        });
    }
    void Activate(Done done) override {
        // Only fetched keys are overwritten, so a key that is no longer published keeps the value
        // it had. Before the first fetch this changes nothing and still answers true.
        for (const auto& [key, value] : Fetched) Active[key] = value;
        Shared.Later([done] { done(true); });
    }
    // The check comes first because at() throws for a key that has neither a default nor a fetched
    // value.
    std::string Value(const std::string& key) const override { return Active.contains(key) ? Active.at(key) : ""; }

private:
    std::map<std::string, std::string> Fetched;
    std::map<std::string, std::string> Active;
};

}  // namespace

void InstallLoggedServices(Services& services, StandIns& shared) {
    services.Analytics = std::make_unique<StandInAnalytics>(shared);
    services.Attribution = std::make_unique<StandInAttribution>(shared);
    services.Notifications = std::make_unique<StandInNotifications>(shared);
    services.Push = std::make_unique<StandInPush>(shared);
    services.Review = std::make_unique<StandInReview>(shared);
    services.RemoteConfig = std::make_unique<StandInRemoteConfig>(shared);
}

}  // namespace platform
