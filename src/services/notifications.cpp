/*
 * Schedules local notifications and keeps the push topic in step with the player's Noti option.
 * InitNoti registers the channel and cancels whatever is scheduled, so it has to come before the
 * first RegNoti, whose work it would otherwise undo. InitPush sets up push messages independently
 * of that.
 */
#include "foundation/debug.h"
#include "foundation/game_setting.h"
#include "game/save/options.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::Services;

namespace {

constexpr const char* PushTopic = "Default";

bool AreWanted() {
    return GameOptions().Noti;
}

}  // namespace

void SDKManager::InitNoti() {
    Services::Get().Notifications->RegisterChannel(
        {.Id = DefaultChannel, .Name = "Default Channel", .Description = "Generic notifications", .Vibration = true});
    UnregAllNoti();
}

void SDKManager::RegNoti(const std::string& title, const std::string& text, DateTime time, const std::string& channel) {
    // The option is read when scheduling: turning it off later leaves what is already scheduled in
    // place until UnregAllNoti is called.
    if (!AreWanted()) return;
    Services::Get().Notifications->Schedule({.Title = title,
                                             .Text = text,
                                             .SmallIcon = "icon_1",
                                             .FireTime = ToInstant(time),
                                             .LargeIcon = "icon_0",
                                             .AutoCancel = true},
                                            channel);
}

void SDKManager::UnregAllNoti() {
    Services::Get().Notifications->CancelAll();
}

void SDKManager::InitPush() {
    platform::Push& push = *Services::Get().Push;
    push.Listen([] { Debug::Log("Received a registration token"); },
                [](const std::string& sender) { Debug::Log("Received a new message from: " + sender); });
    // Both branches act, so the subscription follows the stored option: with Noti off, one left
    // from an earlier run is withdrawn.
    if (AreWanted()) {
        SubscribePush();
    } else {
        UnsubscribePush();
    }
    push.RequestToken([] { Debug::Log("The registration token arrived"); });
}

void SDKManager::SubscribePush() {
    Services::Get().Push->Subscribe(PushTopic, [] { Debug::LogFormat("SubscribeAsync {0}", PushTopic); });
}

void SDKManager::UnsubscribePush() {
    Services::Get().Push->Unsubscribe(PushTopic, [] { Debug::LogFormat("UnsubscribeAsync {0}", PushTopic); });
}
