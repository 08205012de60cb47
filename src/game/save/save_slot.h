#pragma once

#include <string>

#include "foundation/game_tools.h"

/// One enciphered record in the preferences, and the care that keeps it from being lost.
class SaveSlot {
public:
    explicit SaveSlot(eSaveKey key) : Key(key) {}

    /// Empty when nothing is stored.
    std::string Read() const;
    /// Writes through to the disk. An empty text, which is what a failed cipher gives, is refused.
    void Write(const std::string& text) const;
    /// Copies the stored text to a new file in the profile and gives that file's path. If the copy fails, the path is
    /// empty and the slot is never written again.
    std::string KeepAside();

private:
    eSaveKey Key;
    bool IsFrozen = false;
};
