#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/scene/object.h"
#include "foundation/date_time.h"

class Localizer;
namespace nDataTables {

ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponRarityType)

struct cQuest_Attribute;
}
using namespace nDataTables;

/// Each name is the key of a preference.
ENUM(eSaveKey, None, GameData, GameSetting)

/// Small operations that screens, panels and the hub share.
class GameTools {
public:
    // ---- Objects

    /// Makes the template at `path` a child of `parent`, on that one's layer. With `init` it sits at the parent's
    /// origin, unturned and unscaled.
    static engine::Handle<engine::Object> AddChild(engine::Object& parent, std::string_view path, bool init);
    /// The same with a copy of `original`.
    static engine::Handle<engine::Object> AddChild(engine::Object& parent, engine::Object& original, bool init);
    template <class T, class Template>
    static engine::Handle<T> AddChild(engine::Object& parent, Template&& source) {
        return AddChild(parent, source, true)->template Get<T>();
    }
    static void DestroyChildren(engine::Object& parent);

    // ---- Pictures, as the names that images take, and colours

    static std::string GetRarityImg(eWeaponRarityType type);
    static engine::Color GetRarityColor(eWeaponRarityType type);
    static engine::Color GetRarityGaugeColor(eWeaponRarityType type);

    // ---- Network

    static bool CheckNetworkReachability(bool openToast);

    // ---- Times and texts

    /// The next daily reset; at the very instant of one, that one.
    static DateTime GetResetTime();
    /// The next reset of a cycle of `intervalDay` days (at least 1) that began on the day of `standard`.
    static DateTime GetFakeResetTime(DateTime standard, int intervalDay);
    /// "2d 05:07", "05:07:09" or "07:09".
    static std::string GetTimeStr(TimeSpan span);
    static std::string GetTimeStr(float seconds);
    /// A cost, or with `compare` "owned/cost"; coloured when the player has too little.
    static std::string CheckItemStr(eItemType type, int need, bool compare);
    /// Shows the quest text `key`, filled in from the quest's row.
    static void SetQuestExplain(Localizer& text, int key, const cQuest_Attribute& data, int actionCount);
    /// Shows the explanation of the quest of that index, with its own count.
    static void SetQuestExplainOf(Localizer& text, int questIndex);

    // ---- Preferences. What was never stored reads as 0, false or the empty text.

    static void SaveData(eSaveKey key, int value);
    static void SaveData(eSaveKey key, float value);
    static void SaveData(eSaveKey key, const std::string& value);
    static void SaveData(eSaveKey key, const char* value) { SaveData(key, std::string(value)); }
    static void SaveData(eSaveKey key, bool value) { SaveData(key, value ? 1 : 0); }
    static void LoadData(eSaveKey key, int& value);
    static void LoadData(eSaveKey key, float& value);
    static void LoadData(eSaveKey key, std::string& value);
    static void LoadData(eSaveKey key, bool& value);
};
