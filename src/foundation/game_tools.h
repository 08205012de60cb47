#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/scene/object.h"

class Localizer;
namespace nDataTables {

ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponRarityType)

struct cQuest_Attribute;
}  // namespace nDataTables
using namespace nDataTables;

/// Each name is the key of a preference.
ENUM(eSaveKey, None, GameData, GameSetting)

/// Small operations that screens, panels and the hub share. The daily reset and the countdowns are in
/// foundation/game_times.h, so that what does not ask for a time does not see the clock.
namespace GameTools {
// ---- Objects

/// Makes the template at `path` a child of `parent`, on that one's layer. With `init` it sits at the parent's
/// origin, unturned and unscaled.
engine::Handle<engine::Object> AddChild(engine::Object& parent, std::string_view path, bool init);
/// The same with a copy of `original`.
engine::Handle<engine::Object> AddChild(engine::Object& parent, engine::Object& original, bool init);
template <class T, class Template>
engine::Handle<T> AddChild(engine::Object& parent, Template&& source) {
    return AddChild(parent, source, true)->template Get<T>();
}
void DestroyChildren(engine::Object& parent);

// ---- Pictures, as the names that images take, and colours

std::string GetRarityImg(eWeaponRarityType type);
engine::Color GetRarityColor(eWeaponRarityType type);
engine::Color GetRarityGaugeColor(eWeaponRarityType type);

// ---- Network

bool CheckNetworkReachability(bool openToast);

// ---- Texts (the times are in foundation/game_times.h)

/// A cost, or with `compare` "owned/cost"; coloured when the player has too little.
std::string CheckItemStr(eItemType type, int need, bool compare);
/// Shows the quest text `key`, filled in from the quest's row.
void SetQuestExplain(Localizer& text, int key, const cQuest_Attribute& data, int actionCount);
/// Shows the explanation of the quest of that index, with its own count.
void SetQuestExplainOf(Localizer& text, int questIndex);

// ---- Preferences. What was never stored reads as 0, false or the empty text.

void SaveData(eSaveKey key, int value);
void SaveData(eSaveKey key, float value);
void SaveData(eSaveKey key, const std::string& value);
inline void SaveData(eSaveKey key, const char* value) {
    SaveData(key, std::string(value));
}
inline void SaveData(eSaveKey key, bool value) {
    SaveData(key, value ? 1 : 0);
}
void LoadData(eSaveKey key, int& value);
void LoadData(eSaveKey key, float& value);
void LoadData(eSaveKey key, std::string& value);
void LoadData(eSaveKey key, bool& value);
}  // namespace GameTools
