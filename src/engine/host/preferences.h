#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/scene/system.h"

namespace engine {

/// The profile is in use, or cannot be read or written. Its text is meant for the player.
class ProfileError : public std::runtime_error {
public:
    explicit ProfileError(const std::string& text, int code = 0) : std::runtime_error(text), Code(code) {}
    /// What the system gave as the cause, such as ENOSPC; 0 for none.
    int Code;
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
    /// Keys that a file, once it holds them, never loses: one that a file lacks has been lost from it, and is taken
    /// from the generation before. Set them before Open.
    void SetLastingKeys(std::set<std::string, std::less<>> keys) { Lasting = std::move(keys); }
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
    void DistrustStored();

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    /// Sets the key to the text that `make` gives, which is worked out off the game's thread: by the writer when the
    /// frame ends, or by whoever first asks for the key or waits for the disk. An empty text leaves the value as it
    /// was. `make` must read nothing that the game may change meanwhile.
    void SetStringLater(std::string_view key, std::function<std::string()> make);
    void Delete(std::string_view key);
    void DeleteAll();

    /// Writes the changes now, and waits for them, and for any write under way, to be on the disk; otherwise they are
    /// written off the game's thread when the frame ends, once however many changes the frame made. A write that
    /// fails is logged as a warning, leaves the old file whole and no draft beside it, and gives false.
    bool Save();
    /// Why the last write failed, such as ENOSPC; 0 once one succeeds again.
    int SaveFailure() const;

    void Step(Phase phase) override;

private:
    using Map = std::map<std::string, std::string, std::less<>>;
    /// A value of SetStringLater, made once by the first thread that needs it.
    class Later;
    using Laters = std::vector<std::pair<std::string, std::shared_ptr<Later>>>;
    /// Values as a frame left them, for the writer, with those still to be made.
    struct Snapshot {
        Map Values;
        Laters Unmade;
    };

    void Lock();
    void Load();
    /// Keeps the usable values of `stored`, and gives the others.
    Map KeepUsable(Map& stored) const;
    /// Takes a made value into Values, waiting for it if need be.
    void Settle(std::string_view key) const;
    void SettleAll();
    /// Hands the present values to the writer, and gives their number.
    uint64_t Request();
    static std::string Text(Snapshot snapshot);
    /// Writes the values with that number, unless newer ones are written already. Gives false if the write failed.
    bool WriteNumbered(uint64_t number, const std::string& text);
    void Write(const std::string& text);
    void RunWriter();
    void StopWriter();

    std::string Profile;
    std::string Damaged;
    int LockFile = -1;
    EntryCheck Check;
    std::set<std::string, std::less<>> Lasting;
    // A getter may have to take in a made value.
    mutable Map Values;
    mutable std::map<std::string, std::shared_ptr<Later>, std::less<>> Unsettled;
    Map EarlierValues;
    Map UnusableValues;
    std::set<std::string, std::less<>> FromEarlier;
    bool Unsaved = false;
    bool SaveDue = false;

    // The writer. Only one write runs at a time, on its thread or on the one that waits for it in Save.
    std::mutex Writing;
    /// The file on disk read whole, or was written by this process: it may become the earlier generation.
    bool StoredIsGood = false;
    uint64_t WrittenNumber = 0;  ///< Of the newest values written or tried.

    mutable std::mutex Queue;
    std::condition_variable Wake, Done;
    uint64_t Requested = 0;
    uint64_t Finished = 0;  ///< Every write up to this number is done, or outdone by a newer one.
    std::optional<std::pair<uint64_t, Snapshot>> Pending;  ///< Values for the writer, with their number.
    uint64_t FailedNumber = 0;  ///< The last values whose write failed; 0 when a later one succeeded.
    int Failure = 0;
    bool Stopping = false;
    std::thread Writer;
};

/// Moves out of the way whatever stands at `path` that is neither a file nor a link, a folder say: it is renamed,
/// whole, to a name beside it, which it gives. Empty when there was nothing to move. Throws a ProfileError.
std::string ClearWay(const std::string& path);
/// Makes a folder at `path`, and what it lies in, setting aside whatever else stands there. Throws a ProfileError.
void MakeFolder(const std::string& path);

/// Replaces a file so that a crash at any moment leaves the old one or the new one, whole. Throws a ProfileError.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace engine
