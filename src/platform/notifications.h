/*
 * Describes reminders and the channels they are scheduled on as plain data, and gives the
 * interfaces through which the game schedules them and receives push messages.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/scene/time.h"

namespace platform {

struct NotificationChannel {
    // The values leave out 1, so a number from 0 to 4 does not always have a name here.
    enum class Level { None = 0, Low = 2, Default = 3, High = 4 };

    std::string Id;
    std::string Name;
    std::string Description;
    Level Importance = Level::Default;
    bool Vibration = false;
};

struct Notification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    engine::Instant FireTime;
    std::string LargeIcon;
    bool AutoCancel = false;  ///< A tap removes it.
};

/// Reminders that the device shows while the game is in the background.
class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const Notification& notification, const std::string& channel) = 0;
    /// Those scheduled and those shown.
    virtual void CancelAll() = 0;
};

// Done carries no result, so a caller learns from it neither the token nor whether the request
// succeeded.
class Push {
public:
    using Done = std::function<void()>;

    virtual ~Push() = default;
    virtual void Listen(Done tokenReceived, std::function<void(const std::string& sender)> messageReceived) = 0;
    virtual void RequestToken(Done done) = 0;
    virtual void Subscribe(const std::string& topic, Done done) = 0;
    virtual void Unsubscribe(const std::string& topic, Done done) = 0;
};

}  // namespace platform
