#pragma once

#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/game_setting.h"
#include "game/save/game_data.h"

class SaveSlot;

/// Stored data that could not be taken as it was, for the title to tell the player of.
struct SaveTrouble {
    enum Kind {
        UnreadableGame,      ///< A new game began.
        RepairedGame,        ///< Values that did not fit were repaired; the rest is as it was.
        UnreadableSettings,  ///< The defaults are in force.
        RestoredGame,        ///< The save before the last was taken.
        RestoredSettings,
        RepairedSettings,
        SalvagedFile,  ///< The preferences file was damaged, but all that the game needs could be read from it.
        RestoredPart,  ///< Parts of the game that the last save had lost were taken from the save before.
        CannotSave,    ///< The disk refuses the save; the game goes on, and saves again when it can.
    } What;
    std::string CopyPath;         ///< Where the original is kept. Empty if that failed: it is then never overwritten.
    DateTime SavedAt = NeverSet;  ///< When the restored game was saved.
    int Cause = 0;                ///< Why the disk refused, such as ENOSPC.
};

/// GameManager's part for saving. It holds the saved game and the options, reads them, mends what it can of a damaged
/// store and writes them; what a game's rules do once it is loaded stays with GameManager, which has these names too.
class GameSaving {
public:
    GameSaving();
    ~GameSaving();

    cGameData GameData;  ///< A load or a restore assigns to it, so a reference to it stays good.
    cGameSetting GameSettingData;
    std::deque<SaveTrouble> SaveTroubles;

    /// Reads the options, or keeps the defaults, and chooses the device's language when none is chosen.
    void LoadGameSetting();
    void SaveGameSetting();

    /// Reads the saved game and mends what it can. False when there is none to take: a new one must begin.
    bool LoadGameData();
    /// Puts a new game in the place of the current one; it is not saved yet.
    void CreateGameData();
    bool IsLoaded() const { return isGameLoaded; }

    /// Has the game written when this frame ends, once however often it is asked.
    void SaveGameData() { bSaveGameData = true; }
    bool IsChanged() const { return bSaveGameData; }
    /// Writes the game, now and waiting for the disk or off the game's thread, and gives the saved text, which is
    /// empty if the game could not be enciphered.
    std::string WriteGameData(bool waitForDisk);

    /// The cause with which the disk refuses the save, while the player has not been told of it; otherwise 0.
    int UntoldFailure();
    void MarkFailureTold() { isSaveFailureUntold = false; }
    /// Why a save failed, for the player, in the language in force.
    static std::string SaveFailureCause(int cause);

private:
    void KeepAside(SaveSlot& slot, SaveTrouble::Kind trouble);
    /// Tells of a record that was taken from the save before the last one.
    void TellRestored(SaveSlot& slot, SaveTrouble::Kind trouble, DateTime savedAt = NeverSet);
    /// Takes what could be read of a damaged saved game, and what is missing from the save before it.
    bool MendGameData(cGameData& game, std::vector<std::string>& repairs);
    /// Gives the game the user id of the save before when its own is not one, or else a new one. True for the first.
    static bool MendUserId(cGameData& game, const nlohmann::json& earlier, std::vector<std::string>& repairs);
    /// The player is told already of the copy at that path.
    bool IsTold(const std::string& copy) const;

    std::unique_ptr<SaveSlot> GameSlot;
    std::unique_ptr<SaveSlot> SettingSlot;
    bool isGameLoaded = false;
    bool bSaveGameData = false;
    int ToldSaveFailure = 0;  ///< The cause that the player was last told of; 0 once saving works.
    bool isSaveFailureUntold = false;
};

/// The running game's.
GameSaving& Saving();
