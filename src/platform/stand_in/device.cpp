/*
 * Answers questions about the device from the locale and passes web requests on, unless a fault is
 * set. The country and the language are cut from the same locale string, such as "pt_BR.UTF-8".
 * Real responses come from Shared.Web, which StandIns delivers in its own step; simulated failures
 * go through Shared.Later instead.
 */
#include "engine/scene/device.h"

#include "platform/services.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

const std::map<std::string, std::string> LanguageNames = {
    {"de", "German"},  {"en", "English"},  {"es", "Spanish"},    {"fr", "French"},     {"id", "Indonesian"},
    {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},     {"pt", "Portuguese"}, {"ru", "Russian"},
    {"th", "Thai"},    {"tr", "Turkish"},  {"vi", "Vietnamese"}, {"zh", "Chinese"}};

/// A desktop has no mobile network to ask, so the locale tells the country.
class DesktopDevice : public Device {
public:
    explicit DesktopDevice(StandIns& shared) : Shared(shared) {}

    std::string NetworkCountry() const override {
        // In "de_DE.UTF-8" the separator is at 2, so the code is the two characters from 3 on,
        // "DE". A locale such as "C" has no separator and names no country.
        const size_t separator = Shared.Locale.find('_');
        if (separator == std::string::npos) return {};
        const std::string code = Shared.Locale.substr(separator + 1, 2);
        // Both characters must be letters: "es_419" gives "41", which is turned down, as is a code
        // cut short. The unsigned char matters because isalpha is undefined for negative values.
        const bool isCountry = std::ranges::count_if(code, [](unsigned char c) { return std::isalpha(c); }) == 2;
        return isCountry ? code : "";
    }

    std::string SystemLanguage() const override {
        // The language ends at the first of the three marks, or at the end of the string when
        // there is none: "pt_BR.UTF-8" looks up "pt" and finds Portuguese.
        const auto language = LanguageNames.find(Shared.Locale.substr(0, Shared.Locale.find_first_of("_.@")));
        return language == LanguageNames.end() ? "" : language->second;
    }

    bool IsNetworkReachable() const override { return !Shared.Fails(Fault::Network); }

    // Opens nothing itself; the engine's device is left the wish to open the link.
    void OpenUrl(const std::string& url) override {
        Shared.Record("link " + url);
        engine::Device::Get().WantsLinkOpened = url;
    }

private:
    StandIns& Shared;
};

/// Real HTTP, unless it has been told to fail.
class FallibleHttp : public Http {
public:
    explicit FallibleHttp(StandIns& shared) : Shared(shared) {}

    void Send(HttpRequest request, std::function<void(const HttpResponse&)> answer) override {
        // The Leaderboard fault fails every request, not just those to the board.
        if (!Shared.Fails(Fault::Network) && !Shared.Fails(Fault::Leaderboard)) {
            Shared.Web.Send(std::move(request), std::move(answer));
        } else if (answer) {
            // A failed request is answered with a default response, and still later rather than
            // inside Send, so callers meet one order of events. Without a callback there is
            // nothing to queue.
            Shared.Later([answer] { answer({}); });
        }
    }

private:
    StandIns& Shared;
};

}  // namespace

void InstallDevice(Services& services, StandIns& shared) {
    services.Device = std::make_unique<DesktopDevice>(shared);
    services.Http = std::make_unique<FallibleHttp>(shared);
}

}  // namespace platform
