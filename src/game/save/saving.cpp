/*
 * Loads the options and the saved game, mends what it can, and queues a SaveTrouble for whatever
 * could not be taken as it was. A stored text is deciphered leniently, completed from the save
 * before it, repaired and only then moved into GameData. Before a mended record can be saved over,
 * its original is copied aside through its SaveSlot, and the store is told to distrust what it
 * holds. Writing goes the other way, either enciphered at once or as JSON that the slot enciphers
 * later.
 */
#include "game/save/saving.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "data/text_key.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "foundation/debug.h"
#include "foundation/localize.h"
#include "game/save/encryption_tools.h"
#include "game/save/save_json.h"
#include "game/save/save_slot.h"
#include "game/save/user_id.h"
#include "platform/services.h"

namespace {

TEXT_KEY(FullDiskText, "UI", 1380);
TEXT_KEY(ReadOnlyText, "UI", 1381);
TEXT_KEY(DiskErrorText, "UI", 1382);

eLanguageType DeviceLanguageOrEnglish() {
    // A system language that names no eLanguageType, or one that the game does not offer, falls
    // back to English.
    const auto language = engine::ParseEnum<eLanguageType>(platform::Services::Get().Device->SystemLanguage());
    const bool isOffered = language && Localize::Offers(*language);
    return isOffered ? *language : eLanguageType::English;
}

/// The JSON object inside a saved text; a null when there is none.
nlohmann::json RecordJson(const std::optional<std::string>& text) {
    if (!text || text->empty()) return nullptr;
    try {
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // object and so becomes null. The catch is for Open.
        nlohmann::json json = nlohmann::json::parse(EncryptionTools::Open(*text), nullptr, false);
        return json.is_object() ? json : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

/// The members that every saved game holds and this one has lost, put back from the save before it where that holds
/// them. Gives their names; the text is sealed again only if any came back.
std::vector<std::string> TakeLostMembers(std::string& text, const nlohmann::json& earlier) {
    nlohmann::json game = RecordJson(text);
    if (!game.is_object() || !earlier.is_object()) return {};
    // The member names come from a default game that went through the same enciphering and opening
    // as a real save, so they match what a save holds. They are worked out once, on the first call
    // that gets this far.
    static const nlohmann::json everyMember = RecordJson(EncryptionTools::Encrypt(cGameData()));
    std::vector<std::string> taken;
    for (const auto& [member, value] : everyMember.items()) {
        // Only top-level members are compared. One that is present but holds a bad value is not
        // replaced here; the lenient reading and MendGameData deal with it.
        if (game.contains(member) || !earlier.contains(member)) continue;
        game[member] = earlier[member];
        taken.push_back(member);
    }
    if (!taken.empty()) text = EncryptionTools::Seal(game.dump());
    return taken;
}

}  // namespace

GameSaving::GameSaving()
    : GameSlot(std::make_unique<SaveSlot>(eSaveKey::GameData)),
      SettingSlot(std::make_unique<SaveSlot>(eSaveKey::GameSetting)) {}

GameSaving::~GameSaving() = default;

std::string GameSaving::SaveFailureCause(int cause) {
    switch (cause) {
        case ENOSPC:
        case EDQUOT: return Localize::Format("UI", FullDiskText);
        case EROFS:
        case EACCES:
        case EPERM: return Localize::Format("UI", ReadOnlyText);
        default: return Localize::Format("UI", DiskErrorText, std::strerror(cause));
    }
}

// ---- Settings

void GameSaving::LoadGameSetting() {
    // With nothing stored, GameSettingData stays as it is and only the language is looked at
    // below.
    if (const std::string text = SettingSlot->Read(); !text.empty()) {
        SaveRepairs repairs;
        const auto stored = EncryptionTools::Decrypt<cGameSetting>(text, repairs);
        for (const std::string& repair : repairs) engine::LogWarning("A saved setting is repaired: {}", repair);
        // At most one trouble is told per load. A restored record comes before a repaired one,
        // since its copy is of the last save that could not be read, not of the text that was
        // repaired here.
        if (!stored) {
            KeepAside(*SettingSlot, SaveTrouble::UnreadableSettings);
        } else if (SettingSlot->IsRestored()) {
            TellRestored(*SettingSlot, SaveTrouble::RestoredSettings);
        } else if (!repairs.empty()) {
            KeepAside(*SettingSlot, SaveTrouble::RepairedSettings);
        }
        GameSettingData = stored.value_or(cGameSetting());
    }
    // This runs after any copy has been made, because saving replaces the stored options. If that
    // copy failed, the slot is frozen and the chosen language lasts only for this run.
    if (GameSettingData.Language == eLanguageType::Unknown) {
        GameSettingData.Language = DeviceLanguageOrEnglish();
        SaveGameSetting();
    }
}

void GameSaving::SaveGameSetting() {
    SettingSlot->Write(EncryptionTools::Encrypt(GameSettingData));
}

// ---- The saved game

bool GameSaving::LoadGameData() {
    // A restore from the cloud loads again, and finds the profile as this run has made it.
    const bool isFirstLoad = !isGameLoaded;
    const std::string& damagedFile = engine::Preferences::Get().DamagedFile();
    std::string text = GameSlot->Read();
    if (text.empty()) {
        // The damaged file is mentioned only on the first load; a later load that finds nothing
        // just returns false.
        if (isFirstLoad && !damagedFile.empty()) SaveTroubles.push_back({SaveTrouble::UnreadableGame, damagedFile});
        return false;
    }

    // What the last save has lost of a game that still reads comes from the save before it.
    const std::optional<std::string> earlierText = GameSlot->IsRestored() ? std::nullopt : GameSlot->ReadEarlier();
    // A null here switches off both uses of the earlier save, in TakeLostMembers and in
    // MendUserId. That is the case on a later load, and also when the slot is restored, because
    // Read has then given the earlier save already.
    const nlohmann::json earlier = isFirstLoad ? RecordJson(earlierText) : nullptr;
    const std::vector<std::string> taken = TakeLostMembers(text, earlier);
    for (const std::string& member : taken) {
        engine::LogWarning("The saved game had lost {}; the one saved before it is taken", member);
    }

    SaveRepairs repairs;
    // Everything is mended in this local record. A return of false leaves GameData as it was.
    std::optional<cGameData> stored = EncryptionTools::Decrypt<cGameData>(text, repairs);
    if (!stored) {
        KeepAside(*GameSlot, SaveTrouble::UnreadableGame);
        return false;
    }
    // The id is mended first because MendGameData logs every repair and counts a non-empty list as
    // mended. A newly made id therefore leads to RepairedGame, while one taken from the earlier
    // save leads to RestoredPart.
    const bool isIdTaken = MendUserId(*stored, earlier, repairs);
    const bool isMended = MendGameData(*stored, repairs);
    const bool isPartRestored = !taken.empty() || isIdTaken;
    // One trouble is told, the most far-reaching first: a whole earlier save, then parts of one,
    // then repaired values, then a damaged file from which nothing was lost.
    if (isFirstLoad && GameSlot->IsRestored()) {
        TellRestored(*GameSlot, SaveTrouble::RestoredGame, stored->LastSavedTime);
    } else if (isPartRestored) {
        KeepAside(*GameSlot, SaveTrouble::RestoredPart);
        SaveRepairs ignored;
        // The earlier text surely exists here: members or an id can be taken only when it held a
        // JSON object.
        const auto before = EncryptionTools::Decrypt<cGameData>(*earlierText, ignored);
        // The last entry is the one that KeepAside has just added. If the earlier save cannot be
        // read as a record, its time stays NeverSet.
        SaveTroubles.back().SavedAt = before ? before->LastSavedTime : NeverSet;
    } else if (isMended) {
        KeepAside(*GameSlot, SaveTrouble::RepairedGame);
    } else if (isFirstLoad && !damagedFile.empty() && !IsTold(damagedFile)) {
        SaveTroubles.push_back({SaveTrouble::SalvagedFile, damagedFile});
    }
    // The status is calculated before the move, so GameData is replaced by a finished record.
    stored->CalcStatus();
    GameData = std::move(*stored);
    isGameLoaded = true;
    return true;
}

// Returns true only when the earlier save's id was used. A new id also adds a repair but returns
// false.
bool GameSaving::MendUserId(cGameData& game, const nlohmann::json& earlier, SaveRepairs& repairs) {
    if (IsUserId(game.UserId)) return false;
    const auto found = earlier.is_object() ? earlier.find("UserId") : earlier.end();
    const bool isEarlierGood = found != earlier.end() && found->is_string() && IsUserId(found->get<std::string>());
    // An id that is not one would be refused by the rooms, or shared on the board by every player who has it.
    repairs.push_back(fmt::format("UserId {} is no user id; {}", nlohmann::json(game.UserId).dump().substr(0, 40),
                                  isEarlierGood ? "the one saved before is taken" : "a new one is made"));
    game.UserId = isEarlierGood ? found->get<std::string>() : NewUserId();
    return isEarlierGood;
}

// Settings and game can be lost with the same damaged file. Comparing paths keeps LoadGameData
// from telling of that file twice.
bool GameSaving::IsTold(const std::string& copy) const {
    return std::ranges::any_of(SaveTroubles, [&](const SaveTrouble& told) { return told.CopyPath == copy; });
}

bool GameSaving::MendGameData(cGameData& game, SaveRepairs& repairs) {
    // When the inventory cannot be repaired by itself, it is replaced with the help of the earlier
    // save. A null is passed when there is no earlier save or it cannot be read.
    if (!game.RepairInventory(repairs)) {
        SaveRepairs ignored;
        const std::optional<std::string> earlierText = GameSlot->ReadEarlier();
        const std::optional<cGameData> earlier =
            earlierText ? EncryptionTools::Decrypt<cGameData>(*earlierText, ignored) : std::nullopt;
        game.ReplaceInventory(earlier ? &*earlier : nullptr, repairs);
    }
    for (const std::string& repair : repairs) engine::LogWarning("The saved game is repaired: {}", repair);
    // Repair gets a variable of its own so that it runs even when there are repairs already;
    // placed after the || it would be skipped.
    const bool isBroughtWithinTables = game.Repair();
    return isBroughtWithinTables || !repairs.empty();
}

// Marking the game as loaded is what lets WriteGameData store it. Until then a write gives an
// empty text and changes nothing, so a failed load cannot put an empty game over the stored one.
void GameSaving::CreateGameData() {
    GameData = cGameData();
    GameData.UserId = NewUserId();
    GameData.Init();
    isGameLoaded = true;
}

// The file that held what could not be taken as it was must not become the save before the next one.

void GameSaving::KeepAside(SaveSlot& slot, SaveTrouble::Kind trouble) {
    // An empty path is recorded too: it tells that the copy failed and that the slot is frozen.
    SaveTroubles.push_back({trouble, slot.KeepAside()});
    engine::Preferences::Get().DistrustStored();
}

void GameSaving::TellRestored(SaveSlot& slot, SaveTrouble::Kind trouble, DateTime savedAt) {
    std::string copy = slot.KeepAside();
    // Settings that were lost with the same file come back with the game, which says so.
    if (trouble == SaveTrouble::RestoredGame) {
        // Only the settings' message about this same copy is dropped. This relies on the options
        // having been loaded before the game, since it looks at troubles queued so far.
        std::erase_if(SaveTroubles, [&](const SaveTrouble& told) {
            return told.What == SaveTrouble::RestoredSettings && told.CopyPath == copy;
        });
    }
    SaveTroubles.push_back({trouble, std::move(copy), savedAt});
    engine::Preferences::Get().DistrustStored();
}

// The request is cleared before anything else, so it is used up even when no game is loaded, and a
// change made after this call has to ask again.
std::string GameSaving::WriteGameData(bool waitForDisk) {
    bSaveGameData = false;
    if (!isGameLoaded) return {};
    GameData.LastSavedTime = LocalNow();
    if (!waitForDisk) {
        // After every kill: the game's thread only lays the record out.
        try {
            // The JSON is made in full before the call, so the job works on a snapshot and not on
            // GameData, which the game may go on changing.
            GameSlot->WriteLater(ToJsonText(GameData));
        } catch (const std::exception& failure) {
            Debug::Log(std::string("Error: ") + failure.what());
        }
        return {};
    }
    // A failed cipher gives an empty text. Write refuses it, the stored game stays, and the caller
    // sees the failure in the returned text.
    std::string text = EncryptionTools::Encrypt(GameData);
    GameSlot->Write(text, waitForDisk);
    return text;
}

// A cause is reported on every call until MarkFailureTold. If ENOSPC has been told and the next
// save fails with it again, this gives 0. Once a save works the remembered cause goes back to 0,
// so a later ENOSPC is news again. A change from ENOSPC to EROFS is reported too.
int GameSaving::UntoldFailure() {
    const int failure = engine::Preferences::Get().SaveFailure();
    if (failure != ToldSaveFailure) {
        ToldSaveFailure = failure;
        isSaveFailureUntold = failure != 0;
    }
    return isSaveFailureUntold ? failure : 0;
}
