#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/game_tools.h"

/// One enciphered record in the preferences, and the care that keeps it from being lost.
class SaveSlot {
public:
    explicit SaveSlot(eSaveKey key) : Key(key) {}

    /// Whether a stored value can be used: the records' entries must decipher to a JSON object. Every other entry
    /// can.
    static bool IsUsable(std::string_view key, std::string_view value);
    /// The records, which a profile never loses once it holds them.
    static std::set<std::string, std::less<>> LastingKeys();

    /// Empty when nothing is stored.
    std::string Read() const;
    /// What Read gives is the save before the last one: the last could not be read.
    bool IsRestored() const;
    /// The save before the last, as the profile held it at the start. Nothing when there is none.
    std::optional<std::string> ReadEarlier() const;
    /// Stores the text, and writes it to the disk now, or, unless `waitForDisk`, off the game's thread when the frame
    /// ends. An empty text, which is what a failed cipher gives, is refused.
    void Write(const std::string& text, bool waitForDisk = true) const;
    /// Stores a record's JSON text, enciphered off the game's thread and written to the disk when the frame ends. If
    /// the cipher fails, the stored text stays.
    void WriteLater(std::string json) const;
    /// Copies the stored text, or the last one if it could not be read, to a new file in the profile and gives that
    /// file's path. If the copy fails, the path is empty and the slot is never written again.
    std::string KeepAside();

private:
    eSaveKey Key;
    bool IsFrozen = false;
};
