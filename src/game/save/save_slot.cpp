/*
 * Reads and writes one enciphered record under its key in the preferences, and copies it to a file
 * before something that could not be taken as it was gets overwritten. Write stores text that is
 * enciphered already, while WriteLater hands the store a job that enciphers the JSON later.
 * KeepAside freezes the slot when the copy fails, and from then on both ways of writing do
 * nothing.
 */
#include "game/save/save_slot.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "foundation/app_settings.h"
#include "game/save/encryption_tools.h"
#include "game/save/save_json.h"

namespace fs = std::filesystem;

namespace {

/// Nobody else can take the name meanwhile: a profile belongs to one process.
fs::path UnusedName(const fs::path& folder, std::string_view stem) {
    // The first free number is taken, so GameData-1.txt is followed by GameData-2.txt.
    // symlink_status does not follow links, so a link whose target is gone still counts as a used
    // name.
    for (int number = 1;; ++number) {
        const fs::path path = folder / fmt::format("{}-{}.txt", stem, number);
        if (!fs::exists(fs::symlink_status(path))) return path;
    }
}

}  // namespace

bool SaveSlot::IsUsable(std::string_view key, std::string_view value) {
    // A key that names no eSaveKey gives an empty optional, which differs from both records, so
    // such an entry passes unchecked.
    const auto record = engine::ParseEnum<eSaveKey>(key);
    if (record != eSaveKey::GameData && record != eSaveKey::GameSetting) return true;
    try {
        return IsRecordText(EncryptionTools::Open(value));
    } catch (const std::exception&) {
        return false;
    }
}

std::set<std::string, std::less<>> SaveSlot::LastingKeys() {
    return {std::string(engine::EnumName(eSaveKey::GameData)), std::string(engine::EnumName(eSaveKey::GameSetting))};
}

bool SaveSlot::IsRestored() const {
    return engine::Preferences::Get().IsEarlier(engine::EnumName(Key));
}

std::optional<std::string> SaveSlot::ReadEarlier() const {
    return engine::Preferences::Get().Earlier(engine::EnumName(Key));
}

std::string SaveSlot::Read() const {
    std::string text;
    GameTools::LoadData(Key, text);
    return text;
}

void SaveSlot::Write(const std::string& text, bool waitForDisk) const {
    if (IsFrozen || text.empty()) return;
    GameTools::SaveData(Key, text);
    if (waitForDisk) engine::Preferences::Get().Save();
}

void SaveSlot::WriteLater(std::string json) const {
    if (IsFrozen) return;
    // The cipher settings are copied here, on the calling thread. The job below holds its own
    // copies and touches neither the slot nor AppSettings when it runs.
    const AppSettings::CipherSettings cipher = AppSettings::Get().Cipher;
    engine::Preferences::Get().SetStringLater(engine::EnumName(Key), [json = std::move(json), cipher] {
        try {
            return EncryptionTools::ToBase64(EncryptionTools::Encrypt(
                json, EncryptionTools::HexStringToByte(cipher.key), EncryptionTools::HexStringToByte(cipher.vec)));
        } catch (const std::exception& failure) {
            engine::LogWarning("The game cannot be enciphered, so the last save stays: {}", failure.what());
            // The empty text stands for failure: the entry keeps what it had.
            return std::string();
        }
    });
}

std::string SaveSlot::KeepAside() {
    engine::Preferences& preferences = engine::Preferences::Get();
    // This is the last save's text if it was found unreadable, and empty otherwise. Read would
    // then give the save before it, so the unreadable text is the one to copy.
    const std::string unusable = preferences.Unusable(engine::EnumName(Key));
    // What the damaged file held of this record was lost with it; that file has been copied already.
    if (IsRestored() && unusable.empty()) return preferences.DamagedFile();
    try {
        const std::string& profile = preferences.Folder();
        if (profile.empty()) throw std::runtime_error("there is no profile folder");
        const fs::path folder = fs::path(profile) / "kept";
        engine::MakeFolder(folder);
        const fs::path copy = UnusedName(folder, engine::EnumName(Key));
        engine::ReplaceFile(copy, unusable.empty() ? Read() : unusable);
        engine::LogWarning("{} could not be loaded as it was; it is kept as {}", engine::EnumName(Key), copy.string());
        return copy;
    } catch (const std::runtime_error& failure) {
        engine::LogWarning("{} can be neither loaded nor copied, so it stays as it is: {}", engine::EnumName(Key),
                           failure.what());
        // Write and WriteLater check this flag, so the only original is not replaced by a later
        // save. The SetString below goes straight to the preferences and is not stopped by it.
        IsFrozen = true;
        // The save before it stands in for it while the game runs, but the file keeps it.
        if (!unusable.empty()) preferences.SetString(engine::EnumName(Key), unusable);
        return {};
    }
}
