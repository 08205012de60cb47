// Script commands and values for the saved game, the settings and the hub's state.

#include <nlohmann/json.hpp>

#include "engine/host/preferences.h"
#include "foundation/app_settings.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"
#include "game/save/save_json.h"
#include "kdtool/account.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

using Json = nlohmann::ordered_json;

/// "CharDic.CT_AR0.Level" or "ClearStageList.0".
Json::json_pointer Pointer(std::string path) {
    // "CharDic.CT_AR0.Level" becomes "/CharDic/CT_AR0/Level". Since each dot parts two steps, a
    // name that itself holds a dot cannot be reached.
    std::ranges::replace(path, '.', '/');
    return Json::json_pointer("/" + path);
}

/// A list or a map reads as its size.
std::string ValueAt(const std::string& jsonText, const std::string& path) {
    const Json document = Json::parse(jsonText);
    // Checked first, so that a wrong path fails with its own name instead of the library's
    // exception from at().
    if (!document.contains(Pointer(path))) Fail("nothing is saved at {}", path);
    const Json& value = document.at(Pointer(path));
    if (value.is_structured()) return std::to_string(value.size());
    // A string is given without the quotes that dump() would put round it; numbers and booleans
    // read as in JSON, and null as nothing.
    return value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
}

template <class Record>
Record Edited(const Record& record, const Words& words) {
    // Going through JSON lets a member be reached by name without code for each one. The record
    // passed in stays as it is, and the caller assigns the new one.
    Json document = Json::parse(ToJsonText(record));
    const Json::json_pointer place = Pointer(words[0]);
    // Parsing without exceptions yields a discarded value for a word that is not JSON, which is
    // then taken as a plain string: Korean stays text, while 12 and true become a number and a
    // boolean. To store 12 as text, the word itself must hold quotes.
    const Json value = Json::parse(words[1], nullptr, false);
    document[place] = value.is_discarded() ? Json(words[1]) : value;
    return FromJsonText<Record>(document.dump());
}

// The edited copy replaces the whole GameData, so CalcStatus runs on the new data before it is
// written.
void SetSaved(Session& session, const Words& words) {
    GameManager& hub = Hub(session);
    hub.GameData = Edited(hub.GameData, words);
    hub.GameData.CalcStatus();
    hub.SaveGameDataImmeadiate();
}

void SetSetting(Session& session, const Words& words) {
    GameManager& hub = Hub(session);
    hub.GameSettingData = Edited(hub.GameSettingData, words);
    hub.SaveGameSetting();
    // As the settings popup does, so that a frame drawn next is drawn as the player would see it.
    hub.SetGraphicQuility();
    // Applied whichever setting was changed, since it reads the new record and not the words.
    Localize::SetLanguage(hub.GameSettingData.Language);
}

// Two copies are kept in step: the app's settings and, if a hub is already up, the switches it
// holds itself. No hub is started for this, and nothing is saved. The map holds just the one named
// switch, so ReadValue is given nothing else to change.
void SetSwitch(Session&, const Words& words) {
    const engine::Node change = engine::Node::Map({{words[0], engine::Node::Scalar(words[1])}});
    engine::ReadValue(change, AppSettings::Get().Build);
    if (const auto hub = GameManager::Existing()) engine::ReadValue(change, static_cast<BuildSwitches&>(*hub));
}

void DamageSave(Session& session, const Words&) {
    engine::Preferences& preferences = engine::Preferences::Get();
    const std::string stored = preferences.GetString("GameData");
    // The first half of the text is kept: 1000 characters become 500.
    preferences.SetString("GameData", stored.substr(0, stored.size() / 2));
    preferences.Save();
    session.Kill();  // The profile is read again, as the next start finds it.
}

/// The file keeps reading as JSON, and the game deciphers, but it lacks that member.
void LoseSaved(Session& session, const Words& words) {
    // The sealed text is stored and saved before Kill, because the next start reads the profile
    // again.
    engine::Preferences& preferences = engine::Preferences::Get();
    Json game = Json::parse(EncryptionTools::Open(preferences.GetString("GameData")));
    if (!game.contains(words[0])) Fail("the saved game holds no {}", words[0]);
    game.erase(words[0]);
    preferences.SetString("GameData", EncryptionTools::Seal(game.dump()));
    preferences.Save();
    session.Kill();
}

const Register<Command> commands{
    {"damage_save", "", "Cuts the stored game short in the file; use it between quit and launch", DamageSave},
    {"lose_saved", "MEMBER", "Takes a member, such as ClearStageList, out of the stored game; between quit and launch",
     LoseSaved},
    {"set_saved", "PATH VALUE", "Changes a value of the saved game, past the hub's rules", SetSaved},
    {"set_setting", "NAME VALUE", "Changes a saved setting, such as Language Korean", SetSetting},
    {"switch", "NAME VALUE", "Sets a developer switch of settings.yaml, such as bSkipTuto true, for this run",
     SetSwitch},
};

// "saved" reads the hub's memory, bringing the hub up if needed, while "stored" reads the
// preferences and leaves the hub alone. Comparing the two shows whether a change has been written.
const Register<Value> values{
    {"saved", "PATH", "A value of the running game, such as CharDic.CT_AR0.Level; the size of a list or map",
     [](Session& session, const Words& words) { return ValueAt(ToJsonText(Hub(session).GameData), words[0]); }},
    {"stored", "PATH", "The same, deciphered from what was last written",
     [](Session&, const Words& words) {
         return ValueAt(EncryptionTools::Open(engine::Preferences::Get().GetString("GameData")), words[0]);
     }},
    {"setting", "NAME", "A saved setting",
     [](Session& session, const Words& words) { return ValueAt(ToJsonText(Hub(session).GameSettingData), words[0]); }},
    {"item", "ITEM", "The amount held",
     [](Session& session, const Words& words) {
         return std::to_string(Hub(session).GetItemAmount(words.As<eItemType>(0)));
     }},
    {"record", "COUNTER", "A counter, such as RDT_All_KillCount",
     [](Session& session, const Words& words) {
         return std::to_string(Hub(session).GetRecordData(words.As<eRecordDataType>(0)));
     }},
    {"game_state", "", "Title, MainLobby, PVE, PVP or Defense",
     [](Session& session, const Words&) { return std::string(engine::EnumName(Hub(session).curGameState)); }},
    {"locked", "", "Whether the input lock is up",
     [](Session& session, const Words&) { return fmt::to_string(Hub(session).isLockedScreen); }},
    {"covered", "", "Whether a scene change has its cover up",
     [](Session& session, const Words&) { return fmt::to_string(Hub(session).isSceneBlinded); }},
};

}  // namespace
}  // namespace kdtool
