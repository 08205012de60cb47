#pragma once

class GameManager;

/// GameManager's part for what the options and the saved game ask of the device: the picture's height, the frame
/// rate, and the notifications that are scheduled when the game goes to the background. Its names are GameManager's
/// own, as a base.
class GameDeviceSettings {
public:
    explicit GameDeviceSettings(GameManager& hub) : Hub(hub) {}

    void SetGraphicQuility();
    void SetFps();
    /// Schedules the reminders: full energy, and one for each of the next days.
    void RegNoti();

private:
    GameManager& Hub;
};

/// The running game's.
GameDeviceSettings& DeviceSettings();
