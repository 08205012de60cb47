#include "engine/host/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "/preferences.json";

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
    if (!succeeded) throw ProfileError(fmt::format("Cannot {} {}: {}", action, path, std::strerror(errno)));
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

void WriteThrough(const std::string& path, std::string_view contents) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    while (!contents.empty()) {
        const ssize_t written = write(file.Descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        Require(written > 0, "write", path);
        contents.remove_prefix(written);
    }
    Require(fsync(file.Descriptor) == 0, "write", path);
}

/// Moves an unreadable file to a name that nothing has yet.
std::string SetAside(const std::string& path) {
    for (int number = 1;; ++number) {
        std::string aside = fmt::format("{}.damaged-{}", path, number);
        if (fs::exists(aside)) continue;
        Require(rename(path.c_str(), aside.c_str()) == 0, "set aside", path);
        return aside;
    }
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view contents) {
    const std::string draft = path + ".new";
    WriteThrough(draft, contents);
    Require(rename(draft.c_str(), path.c_str()) == 0, "replace", path);
    const std::string folder = fs::absolute(path).parent_path();
    Require(fsync(OpenFile(folder, O_RDONLY | O_DIRECTORY).Descriptor) == 0, "write", folder);
}

Preferences::~Preferences() {
    Save();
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

    LockFile = open((Profile + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    Require(LockFile >= 0, "write to the profile", Profile);
    if (flock(LockFile, LOCK_EX | LOCK_NB) != 0) {
        throw ProfileError(fmt::format("The profile {} is in use by another window of the game.", Profile));
    }
}

void Preferences::Load() {
    const std::string path = Profile + FileName;
    if (!fs::exists(path)) return;
    std::ifstream file(path);
    Require(file.good(), "read", path);
    try {
        Values = nlohmann::json::parse(file).get<decltype(Values)>();
    } catch (const nlohmann::json::exception&) {
        Damaged = SetAside(path);
        LogWarning("the preferences cannot be read; they are kept as {}", Damaged);
    }
}

bool Preferences::Has(std::string_view key) const {
    return Values.contains(key);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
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

void Preferences::Delete(std::string_view key) {
    if (Values.erase(std::string(key))) Unsaved = SaveDue = true;
}

void Preferences::DeleteAll() {
    Values.clear();
    Unsaved = SaveDue = true;
}

bool Preferences::Save() {
    SaveDue = false;
    if (!Unsaved || Profile.empty()) return true;
    try {
        ReplaceFile(Profile + FileName, JsonText(Values) + "\n");
    } catch (const ProfileError& error) {
        LogError("{}", error.what());
        return false;
    }
    Unsaved = false;
    return true;
}

void Preferences::Step(Phase phase) {
    if (phase == Phase::Present && SaveDue) Save();
}

}  // namespace engine
