#pragma once

#include <memory>

#include "engine/scene/system.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/notifications.h"
#include "platform/offerwall.h"
#include "platform/remote_config.h"
#include "platform/review.h"
#include "platform/store.h"

namespace platform {

/// Everything outside the game. Each service answers on the main thread, between frames, and always answers.
/// They start out as the stand-ins of platform/stand_in/; a port to a real store or network replaces its own.
struct Services : engine::System {
    static Services& Get() { return engine::SystemOf<Services>(); }
    Services();

    std::unique_ptr<platform::Device> Device;
    std::unique_ptr<platform::Http> Http;
    std::unique_ptr<platform::Store> Store;
    std::unique_ptr<platform::Ads> Ads;
    std::unique_ptr<platform::Offerwall> Offerwall;
    std::unique_ptr<platform::CloudSaves> CloudSaves;
    std::unique_ptr<platform::Accounts> Accounts;
    std::unique_ptr<platform::RemoteConfig> RemoteConfig;
    std::unique_ptr<platform::Analytics> Analytics;
    std::unique_ptr<platform::Attribution> Attribution;
    std::unique_ptr<platform::Notifications> Notifications;
    std::unique_ptr<platform::Push> Push;
    std::unique_ptr<platform::Review> Review;
};

}  // namespace platform
