// The saved game and the settings as the game reads them at its start: the record's JSON, enciphered as the profile
// holds it, goes through the game's own loading and mending. The first byte chooses what the rest is: the saved game's
// JSON, the settings' JSON, the inventory's JSON inside a saved game, or an enciphered text as it stands. Checks that
// a game that loads saves to a text that loads again without a repair, and to the same text.
#include <nlohmann/json.hpp>

#include "engine/host/preferences.h"
#include "engine/scene/world.h"
#include "fuzz_support.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"
#include "game/save/save_json.h"
#include "game/save/saving.h"

using namespace fuzzing;

namespace {

/// The profile, in memory alone, holds the saved game as its own text.
void LoadGame(const std::string& stored) {
    engine::Preferences::Get().DeleteAll();
    engine::Preferences::Get().SetString("GameData", stored);
    GameSaving saving;
    if (!saving.LoadGameData()) return;
    const std::string text = ToJsonText(saving.GameData);
    SaveRepairs repairs;
    const cGameData again = FromJsonText<cGameData>(text, repairs);
    Expect(repairs.empty(), "a loaded game needs repairs when it is read again");
    Expect(ToJsonText(again) == text, "a loaded game saves otherwise once read again");
}

template <class Record>
void LoadRecord(const std::string& stored) {
    SaveRepairs repairs;
    const std::optional<Record> record = EncryptionTools::Decrypt<Record>(stored, repairs);
    if (!record) return;
    const std::string text = ToJsonText(*record);
    SaveRepairs again;
    Expect(ToJsonText(FromJsonText<Record>(text, again)) == text, "a loaded record saves otherwise once read again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;  // Whose systems hold the profile.
    if (size == 0) return 0;
    Log();
    const std::string rest(Text(data + 1, size - 1));
    switch (data[0] % 4) {
        case 0: LoadGame(EncryptionTools::Seal(rest)); break;
        case 1: LoadRecord<cGameSetting>(EncryptionTools::Seal(rest)); break;
        case 2: {
            // The inventory is a text of its own inside the game.
            nlohmann::json game = nlohmann::json::parse(ToJsonText(cGameData()));
            game["_Inventory"] = EncryptionTools::Seal(rest);
            LoadGame(EncryptionTools::Seal(game.dump()));
            break;
        }
        case 3: LoadGame(rest); break;
    }
    CheckLog();
    return 0;
}
