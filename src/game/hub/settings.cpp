/*
 * Applies the graphics and frame rate options to the device and schedules local notifications from
 * the saved game.
 */
#include "data/enums/device.h"
#include "data/game_const.h"
#include "data/tables/push.h"
#include "engine/scene/device.h"
#include "foundation/game_setting.h"
#include "foundation/localize.h"
#include "game/device_settings.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/service_links.h"

namespace {

// Render height caps for quality 0, 1 and every other value.
constexpr int LowHeight = 720;
constexpr int MiddleHeight = 900;
constexpr int HighHeight = 1080;
constexpr std::chrono::hours ReminderHour(9);

void Schedule(const cPush_Local& row, DateTime time) {
    HubServices().Notify(Localize::Format("ETC", row.Title), Localize::Format("ETC", row.Description), time,
                         ServiceLinks::DefaultChannel);
}

}  // namespace

void GameDeviceSettings::SetGraphicQuility() {
    const int quality = Hub.GameSettingData.GraphicQuility;
    engine::Device::Get().MaxRenderHeight = quality == 0 ? LowHeight : quality == 1 ? MiddleHeight : HighHeight;
}

void GameDeviceSettings::SetFps() {
    engine::Device::Get().FrameRate = Hub.GameSettingData.FPS60 ? 60 : 30;
}

void GameDeviceSettings::RegNoti() {
    const auto& messages = PushTable().Push_Local;
    // Full energy needs no notice. The first missing point is due at EnergyChargeTime itself, so 3
    // missing points add only 2 recovery intervals.
    if (const int missing = Hub.GameData.PlayerData.MaxEnergy - Hub.GameData.Energy(); missing > 0) {
        Schedule(messages.Get(ePushMessageType::PMT_EnergyFull),
                 Hub.GameData.EnergyChargeTime + (missing - 1) * std::chrono::seconds(GameConst::ENERGY_RECOVERSEC));
    }
    // Starts from 9:00 today, but the loop adds a day before it schedules. The first row therefore
    // fires tomorrow at 9:00, the second a day later, and none today.
    DateTime reminder = DateOf(LocalNow()) + ReminderHour;
    for (const cPush_Local* row : messages.All(ePushMessageType::PMT_24H)) {
        reminder += std::chrono::days(1);
        Schedule(*row, reminder);
    }
}

GameDeviceSettings& DeviceSettings() {
    return GameManager::instance();
}
