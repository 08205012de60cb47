#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/system.h"

namespace engine {

/// The profile is in use, or cannot be read or written. Its text is meant for the player.
class ProfileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The key-value store in the player's profile folder. Until it is opened it lives in memory only.
class Preferences : public System {
public:
    static Preferences& Get() { return SystemOf<Preferences>(); }
    ~Preferences() override;

    /// Makes the folder if need be, takes it for this process and reads it. Throws a ProfileError.
    void Open(const std::string& folder);
    /// Empty until opened.
    const std::string& Folder() const { return Profile; }
    /// Where Open put a file that it could not read, before it began an empty store. Empty when all was well.
    const std::string& DamagedFile() const { return Damaged; }

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void Delete(std::string_view key);
    void DeleteAll();

    /// Writes the changes now; otherwise they are written when the frame ends. A write that fails is logged, leaves
    /// the old file whole and gives false.
    bool Save();

    void Step(Phase phase) override;

private:
    void Lock();
    void Load();

    std::string Profile;
    std::string Damaged;
    int LockFile = -1;
    std::map<std::string, std::string, std::less<>> Values;
    bool Unsaved = false;
    bool SaveDue = false;
};

/// Replaces a file so that a crash at any moment leaves the old one or the new one, whole. Throws a ProfileError.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace engine
