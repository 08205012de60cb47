#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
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
///
/// Beside the file stands the generation before it, which was written and read back whole, and which still read
/// whole when the present file replaced it. What cannot be read of the present file is taken from there.
class Preferences : public System {
public:
    /// False for a stored value that cannot be used, such as an enciphered record that no longer deciphers.
    using EntryCheck = std::function<bool(std::string_view key, std::string_view value)>;

    static Preferences& Get() { return SystemOf<Preferences>(); }
    ~Preferences() override;

    /// Judges the values that Open reads; set it before. Without one, every value that parses is usable.
    void SetEntryCheck(EntryCheck check) { Check = std::move(check); }
    /// Makes the folder if need be, takes it for this process and reads it. Throws a ProfileError.
    void Open(const std::string& folder);
    /// Empty until opened.
    const std::string& Folder() const { return Profile; }
    /// Where Open kept a copy of a file that it could not read as a whole. Empty when all was well.
    const std::string& DamagedFile() const { return Damaged; }
    /// The value was taken from the earlier generation, because the present file lacked it or held an unusable one.
    bool IsEarlier(std::string_view key) const { return FromEarlier.contains(key); }
    /// The value that the present file held for the key, when it was unusable and the earlier one was taken instead.
    std::string Unusable(std::string_view key) const;
    /// The value of the earlier generation as Open found it, whether or not it was taken.
    std::optional<std::string> Earlier(std::string_view key) const;
    /// The present file is not to become the earlier generation: something in it could not be used as it was.
    void DistrustStored() { StoredIsGood = false; }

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
    using Map = std::map<std::string, std::string, std::less<>>;

    void Lock();
    void Load();
    /// Keeps the usable values of `stored`, and gives the others.
    Map KeepUsable(Map& stored) const;
    void Write(const std::string& text);

    std::string Profile;
    std::string Damaged;
    int LockFile = -1;
    EntryCheck Check;
    Map Values;
    Map EarlierValues;
    Map UnusableValues;
    std::set<std::string, std::less<>> FromEarlier;
    /// The file on disk read whole, or was written by this process: it may become the earlier generation.
    bool StoredIsGood = false;
    bool Unsaved = false;
    bool SaveDue = false;
};

/// Replaces a file so that a crash at any moment leaves the old one or the new one, whole. Throws a ProfileError.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace engine
