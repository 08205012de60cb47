#pragma once

#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "lobby/ui_base.h"

namespace nDataTables {
struct cScenario_Stage;
}  // namespace nDataTables

/// Breaks the player's power for one stage down into its parts.
class PlayerPowerInfoPopup : public UIBase {
public:
    void SetData(const cScenario_Stage& data);
    /// Rounds down, but a value a hair below a whole number, such as 2.9999999, is that number.
    static int FloatFloor(float value);

private:
    engine::Handle<Localizer> TotalPowerText, PowerInfoString;
    engine::Handle<ui::Text> CharPowerText, WeaponPowerText, WeaponBuffPower;
    engine::Handle<engine::Object> collectionTab;
    FIELDS(TotalPowerText, PowerInfoString, CharPowerText, WeaponPowerText, WeaponBuffPower, collectionTab)
};
