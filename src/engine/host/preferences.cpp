#include "engine/host/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "/preferences.json";
constexpr const char* EarlierName = "/preferences.previous.json";

/// The preferences as the JSON library writes an object with an indent of one: a member a line, in the order of their
/// keys. Written here because the saved game, a long text, is among them and is saved after every kill.
std::string JsonText(const std::map<std::string, std::string, std::less<>>& values) {
    if (values.empty()) return "{}";
    // Room for the whole file, its last line break too, unless something needs an escape: the text is copied otherwise
    // as it grows.
    size_t size = 3;
    for (const auto& [key, value] : values) size += key.size() + value.size() + 9;
    std::string text;
    text.reserve(size);
    text += "{\n";
    for (const auto& [key, value] : values) {
        text += ' ';
        AppendJsonString(text, key);
        text += ": ";
        AppendJsonString(text, value);
        text += ",\n";
    }
    text.replace(text.size() - 2, 2, "\n}");
    return text;
}

void Require(bool succeeded, std::string_view action, const std::string& path) {
    if (!succeeded) throw ProfileError(fmt::format("Cannot {} {}: {}", action, path, std::strerror(errno)), errno);
}

class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : Descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
        Require(Descriptor >= 0, "open", path);
    }
    ~OpenFile() { close(Descriptor); }
    OpenFile(const OpenFile&) = delete;

    const int Descriptor;
};

/// Writes a draft afresh: whatever stands at its name goes first, so that a link there, to a file outside the
/// profile, is replaced rather than written through, and a folder is set aside. A draft that cannot be written whole,
/// on a full disk say, is taken away again.
void WriteThrough(const std::string& path, std::string_view contents) {
    ClearWay(path);
    unlink(path.c_str());
    try {
        const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
        while (!contents.empty()) {
            const ssize_t written = write(file.Descriptor, contents.data(), contents.size());
            if (written < 0 && errno == EINTR) continue;
            Require(written > 0, "write", path);
            contents.remove_prefix(written);
        }
        Require(fsync(file.Descriptor) == 0, "write", path);
    } catch (const ProfileError&) {
        unlink(path.c_str());
        throw;
    }
}

std::string ReadWhole(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(file.Descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        Require(got >= 0, "read", path);
        if (got == 0) return text;
        text.append(buffer, got);
    }
}

/// A name beside `path` that nothing has yet.
std::string AsideName(const std::string& path) {
    for (int number = 1;; ++number) {
        std::string aside = fmt::format("{}.damaged-{}", path, number);
        if (!fs::exists(fs::symlink_status(aside))) return aside;
    }
}

/// For what cannot be read at all, a folder say: it is moved, whole, out of the way.
std::string MoveAside(const std::string& path) {
    std::string aside = AsideName(path);
    Require(rename(path.c_str(), aside.c_str()) == 0, "set aside", path);
    LogWarning("{} is not a file that the game can use; it is kept as {}", path, aside);
    return aside;
}

/// A file that reads but does not parse stays where it is, so that a crash before the next save finds it again.
std::string CopyAside(const std::string& path, std::string_view text) {
    std::string aside = AsideName(path);
    ReplaceFile(aside, text);
    return aside;
}

/// A file of preferences as it was found.
struct Stored {
    enum Kind { Missing, Whole, Damaged, Unreadable } State = Missing;
    std::map<std::string, std::string, std::less<>> Values;
    std::string Text;
};

constexpr std::string_view Blanks = " \t\r\n";

/// The JSON string that begins with the quote at `at`, which is moved past it.
std::optional<std::string> StringAt(std::string_view text, size_t& at) {
    size_t end = at + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) return std::nullopt;
    const nlohmann::json token = nlohmann::json::parse(text.substr(at, end + 1 - at), nullptr, false);
    if (!token.is_string()) return std::nullopt;
    at = end + 1;
    return token.get<std::string>();
}

/// Every member `"key": "value"` that is still whole, wherever the damage around it lies. Any quote may begin a key,
/// but only one without escapes, which keys never need: a key may then end only at the next quote, so that the quotes
/// escaped inside a long string do not each read the rest of it again, for a time of the square of its length.
void Salvage(std::string_view text, std::map<std::string, std::string, std::less<>>& values) {
    for (size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at + 1)) {
        const size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos || text.substr(at, close - at).find('\\') != std::string_view::npos) {
            continue;
        }
        size_t next = at;
        const std::optional<std::string> key = StringAt(text, next);
        if (!key) continue;
        const size_t colon = text.find_first_not_of(Blanks, next);
        if (colon == std::string_view::npos || text[colon] != ':') continue;
        size_t end = text.find_first_not_of(Blanks, colon + 1);
        if (end == std::string_view::npos || text[end] != '"') continue;
        const std::optional<std::string> value = StringAt(text, end);
        const size_t after = text.find_first_not_of(Blanks, end);
        if (!value || (after != std::string_view::npos && text[after] != ',' && text[after] != '}')) continue;
        values.emplace(*key, *value);
        at = end - 1;  // The closing quote of the value.
    }
}

Stored ReadStored(const std::string& path) {
    Stored stored;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return stored;
    stored.State = Stored::Unreadable;
    if (error || !fs::is_regular_file(status)) return stored;
    try {
        stored.Text = ReadWhole(path);
    } catch (const ProfileError& failure) {
        LogWarning("{}", failure.what());
        return stored;
    }
    const nlohmann::json json = nlohmann::json::parse(stored.Text, nullptr, false);
    stored.State = json.is_object() ? Stored::Whole : Stored::Damaged;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (value.is_string()) {
                stored.Values.emplace(key, value.get<std::string>());
            } else {
                stored.State = Stored::Damaged;
            }
        }
    } else {
        Salvage(stored.Text, stored.Values);
    }
    return stored;
}

}  // namespace

std::string ClearWay(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) return {};
    return MoveAside(path);
}

void MakeFolder(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) MoveAside(path);
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw ProfileError(fmt::format("Cannot make {}: {}", path, error.message()), error.value());
}

void ReplaceFile(const std::string& path, std::string_view contents) {
    const std::string draft = path + ".new";
    WriteThrough(draft, contents);
    try {
        ClearWay(path);
        Require(rename(draft.c_str(), path.c_str()) == 0, "replace", path);
    } catch (const ProfileError&) {
        unlink(draft.c_str());
        throw;
    }
    const std::string folder = fs::absolute(path).parent_path();
    Require(fsync(OpenFile(folder, O_RDONLY | O_DIRECTORY).Descriptor) == 0, "write", folder);
}

Preferences::~Preferences() {
    Save();
    StopWriter();
    if (LockFile >= 0) close(LockFile);
}

void Preferences::Open(const std::string& folder) {
    Profile = folder;
    try {
        Lock();
        Load();
    } catch (...) {
        Profile.clear();
        throw;
    }
}

void Preferences::Lock() {
    std::error_code error;
    fs::create_directories(Profile, error);
    if (error) throw ProfileError(fmt::format("Cannot make the profile {}: {}", Profile, error.message()));
    Require(access(Profile.c_str(), W_OK) == 0, "write to the profile", Profile);

    // A folder there would keep the game from starting; a link would have the lock made outside the profile.
    const std::string lock = Profile + "/lock";
    ClearWay(lock);
    struct stat status {};
    if (lstat(lock.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) unlink(lock.c_str());
    LockFile = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    Require(LockFile >= 0, "write to the profile", Profile);
    if (flock(LockFile, LOCK_EX | LOCK_NB) != 0) {
        throw ProfileError(fmt::format("The profile {} is in use by another window of the game.", Profile));
    }
}

void Preferences::Load() {
    const std::string path = Profile + FileName;
    Stored present = ReadStored(path);
    Stored earlier = ReadStored(Profile + EarlierName);
    EarlierValues = std::move(earlier.Values);
    KeepUsable(EarlierValues);

    Values = std::move(present.Values);
    UnusableValues = KeepUsable(Values);
    // A file that reads whole but has lost what it always holds is no better than a damaged one.
    const bool hasLost = present.State == Stored::Whole && std::ranges::any_of(Lasting, [&](const std::string& key) {
                             return !Values.contains(key) && !UnusableValues.contains(key) &&
                                    EarlierValues.contains(key);
                         });
    StoredIsGood = present.State == Stored::Whole && UnusableValues.empty() && !hasLost;
    if (present.State == Stored::Damaged || hasLost) Damaged = CopyAside(path, present.Text);
    if (present.State == Stored::Unreadable) Damaged = MoveAside(path);
    if (!Damaged.empty()) {
        LogWarning("the preferences cannot be read as a whole; {} values are whole, and the file is kept as {}",
                   Values.size(), Damaged);
    }

    for (auto unusable = UnusableValues.begin(); unusable != UnusableValues.end();) {
        if (EarlierValues.contains(unusable->first)) {
            ++unusable;
        } else {  // Left for the owner to find unusable, as it is.
            Values.insert(UnusableValues.extract(unusable++));
        }
    }
    for (const auto& [key, value] : EarlierValues) {
        const bool isLost = (present.State != Stored::Whole || Lasting.contains(key)) && !Values.contains(key);
        if (!isLost && !UnusableValues.contains(key)) continue;
        LogWarning("the preference {} cannot be read; the one saved before it is taken", key);
        Values[key] = value;
        FromEarlier.insert(key);
    }
}

Preferences::Map Preferences::KeepUsable(Map& stored) const {
    Map unusable;
    if (!Check) return unusable;
    for (auto entry = stored.begin(); entry != stored.end();) {
        if (Check(entry->first, entry->second)) {
            ++entry;
        } else {
            unusable.insert(stored.extract(entry++));
        }
    }
    return unusable;
}

std::string Preferences::Unusable(std::string_view key) const {
    const auto found = UnusableValues.find(key);
    return found == UnusableValues.end() ? std::string() : found->second;
}

std::optional<std::string> Preferences::Earlier(std::string_view key) const {
    const auto found = EarlierValues.find(key);
    if (found == EarlierValues.end()) return std::nullopt;
    return found->second;
}

class Preferences::Later {
public:
    explicit Later(std::function<std::string()> make) : Make(std::move(make)) {}

    const std::string& Text() {
        std::call_once(Made, [this] {
            Result = Make();
            Make = nullptr;
            Ready = true;
        });
        return Result;
    }
    bool IsReady() const { return Ready; }

private:
    std::function<std::string()> Make;
    std::once_flag Made;
    std::string Result;
    std::atomic<bool> Ready = false;
};

void Preferences::Settle(std::string_view key) const {
    const auto found = Unsettled.find(key);
    if (found == Unsettled.end()) return;
    const std::shared_ptr<Later> later = found->second;
    Unsettled.erase(found);
    if (const std::string& text = later->Text(); !text.empty()) Values.insert_or_assign(std::string(key), text);
}

void Preferences::SettleAll() {
    while (!Unsettled.empty()) Settle(std::string(Unsettled.begin()->first));
}

bool Preferences::Has(std::string_view key) const {
    Settle(key);
    return Values.contains(key);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    Settle(key);
    const auto found = Values.find(key);
    return found == Values.end() ? std::string(fallback) : found->second;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return ParseNumber<int>(GetString(key)).value_or(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return ParseNumber<float>(GetString(key)).value_or(fallback);
}

void Preferences::SetString(std::string_view key, std::string value) {
    if (const auto later = Unsettled.find(key); later != Unsettled.end()) Unsettled.erase(later);
    const auto found = Values.find(key);
    if (found == Values.end()) {
        Values.emplace(key, std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    Unsaved = SaveDue = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    SetString(key, fmt::to_string(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    SetString(key, fmt::to_string(value));
}

void Preferences::SetStringLater(std::string_view key, std::function<std::string()> make) {
    Unsettled.insert_or_assign(std::string(key), std::make_shared<Later>(std::move(make)));
    Unsaved = SaveDue = true;
}

void Preferences::Delete(std::string_view key) {
    if (const auto later = Unsettled.find(key); later != Unsettled.end()) {
        Unsettled.erase(later);
        Unsaved = SaveDue = true;
    }
    if (Values.erase(std::string(key))) Unsaved = SaveDue = true;
}

void Preferences::DeleteAll() {
    Unsettled.clear();
    Values.clear();
    Unsaved = SaveDue = true;
}

bool Preferences::Save() {
    SaveDue = false;
    SettleAll();
    if (Profile.empty()) return true;
    if (!Unsaved) {  // What the writer has is on the disk when this returns.
        std::unique_lock lock(Queue);
        Done.wait(lock, [&] { return Finished >= Requested; });
        return FailedNumber == 0;
    }
    const uint64_t number = Request();
    std::unique_lock lock(Queue);
    bool isWritten = false;
    if (Pending && Pending->first == number) {
        Snapshot values = std::move(Pending->second);
        Pending.reset();
        lock.unlock();
        isWritten = WriteNumbered(number, Text(std::move(values)));
    } else {  // The writer has taken it: it is written once the writer is done.
        Done.wait(lock, [&] { return Finished >= number; });
        isWritten = FailedNumber < number;
    }
    if (!isWritten) Unsaved = true;
    return isWritten;
}

int Preferences::SaveFailure() const {
    const std::lock_guard lock(Queue);
    return Failure;
}

uint64_t Preferences::Request() {
    // The writer lays the text out, and makes what is still to be made; what is made already is taken in here.
    for (auto later = Unsettled.begin(); later != Unsettled.end();) {
        const std::string key = (later++)->first;
        if (Unsettled.at(key)->IsReady()) Settle(key);
    }
    Snapshot values{.Values = Values, .Unmade = {Unsettled.begin(), Unsettled.end()}};
    Unsaved = false;
    const std::lock_guard lock(Queue);
    Pending.emplace(++Requested, std::move(values));
    return Requested;
}

std::string Preferences::Text(Snapshot snapshot) {
    for (auto& [key, later] : snapshot.Unmade) {
        if (const std::string& text = later->Text(); !text.empty()) snapshot.Values.insert_or_assign(key, text);
    }
    return JsonText(snapshot.Values) + "\n";
}

bool Preferences::WriteNumbered(uint64_t number, const std::string& text) {
    const std::lock_guard writing(Writing);
    if (number <= WrittenNumber) {  // A newer text was taken by the other thread and written first.
        const std::lock_guard lock(Queue);
        Finished = std::max(Finished, number);
        Done.notify_all();
        return FailedNumber < number;
    }
    WrittenNumber = number;
    int failure = 0;
    try {
        Write(text);
    } catch (const ProfileError& error) {
        // Not a fault of the game: the owner tells the player, and the next change is written again.
        LogWarning("{}", error.what());
        failure = error.Code == 0 ? EIO : error.Code;
    }
    const std::lock_guard lock(Queue);
    Failure = failure;
    FailedNumber = failure ? number : 0;
    Finished = std::max(Finished, number);
    Done.notify_all();
    return failure == 0;
}

void Preferences::RunWriter() {
    std::unique_lock lock(Queue);
    for (;;) {
        Wake.wait(lock, [&] { return Pending || Stopping; });
        if (!Pending) return;
        auto [number, values] = std::move(*Pending);
        Pending.reset();
        lock.unlock();
        WriteNumbered(number, Text(std::move(values)));
        lock.lock();
    }
}

void Preferences::StopWriter() {
    if (!Writer.joinable()) return;
    {
        const std::lock_guard lock(Queue);
        Stopping = true;
    }
    Wake.notify_one();
    Writer.join();
}

/// The file that it replaces becomes the earlier generation, if it was good; that generation is replaced by a link,
/// so that at every moment both files are whole.
void Preferences::Write(const std::string& text) {
    const std::string path = Profile + FileName, draft = path + ".new";
    const std::string earlier = Profile + EarlierName, earlierDraft = earlier + ".new";
    try {
        WriteThrough(draft, text);
        if (ReadWhole(draft) != text) throw ProfileError(fmt::format("Cannot read back {}", draft), EIO);
        if (StoredIsGood && fs::is_regular_file(path)) {
            unlink(earlierDraft.c_str());
            try {
                ClearWay(earlierDraft);
                if (link(path.c_str(), earlierDraft.c_str()) != 0) WriteThrough(earlierDraft, ReadWhole(path));
                ClearWay(earlier);
                Require(rename(earlierDraft.c_str(), earlier.c_str()) == 0, "keep the last generation of", path);
            } catch (const ProfileError& failure) {  // An older generation stays; the save itself can go on.
                LogWarning("{}", failure.what());
                unlink(earlierDraft.c_str());
            }
        }
        ClearWay(path);
        Require(rename(draft.c_str(), path.c_str()) == 0, "replace", path);
    } catch (const ProfileError&) {
        unlink(draft.c_str());
        throw;
    }
    Require(fsync(OpenFile(Profile, O_RDONLY | O_DIRECTORY).Descriptor) == 0, "write", Profile);
    StoredIsGood = true;
}

void Preferences::DistrustStored() {
    const std::lock_guard writing(Writing);
    StoredIsGood = false;
}

void Preferences::Step(Phase phase) {
    if (phase != Phase::Present) return;
    if (SaveDue && Unsaved && !Profile.empty()) {
        SaveDue = false;
        Request();
        if (!Writer.joinable()) Writer = std::thread([this] { RunWriter(); });
        Wake.notify_one();
    }
    // Values whose write failed are written again with the next change, or at the end.
    const std::lock_guard lock(Queue);
    if (FailedNumber != 0 && FailedNumber == Requested) Unsaved = true;
}

}  // namespace engine
