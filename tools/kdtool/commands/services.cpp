// Script commands and values for the stand-ins of the outside services. What they set lasts until the game ends.

#include "kdtool/script.h"
#include "platform/stand_in/stand_ins.h"

namespace kdtool {
namespace {

using platform::Fault;
using platform::StandIns;

void Break(Session&, const Words& words) {
    for (size_t i = 0; i < words.size(); ++i) StandIns::Get().Faults.insert(words.As<Fault>(i));
}

void Mend(Session&, const Words&) {
    StandIns::Get().Faults.clear();
}

void SetLocale(Session&, const Words& words) {
    StandIns::Get().Locale = words[0];
}

void Publish(Session&, const Words& words) {
    StandIns::Get().PublishedValues[words[0]] = words[1];
}

std::string CountEvents(Session&, const Words& words) {
    return std::to_string(std::ranges::count_if(StandIns::Get().RecentEvents, [&](const std::string& event) {
        return event.find(words[0]) != std::string::npos;
    }));
}

const Register<Command> commands{
    {"outage", "FAULT...", "Makes services fail: Network, StorePurchase, AdLoad, CloudWrite (see platform::Fault)",
     Break},
    {"outage_over", "", "Makes every service work again", Mend},
    {"locale", "LOCALE", "Sets the device's language and country, such as ko_KR, before the launch", SetLocale},
    {"publish", "KEY VALUE", "Publishes a value of the remote configuration, such as GameVersion", Publish},
};

const Register<Value> values{
    {"events", "TEXT", "How many recent lines of the services' event log hold that text", CountEvents},
};

}  // namespace
}  // namespace kdtool
