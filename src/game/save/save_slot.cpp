#include "game/save/save_slot.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/host/preferences.h"

namespace fs = std::filesystem;

namespace {

/// Nobody else can take the name meanwhile: a profile belongs to one process.
fs::path UnusedName(const fs::path& folder, std::string_view stem) {
    for (int number = 1;; ++number) {
        const fs::path path = folder / fmt::format("{}-{}.txt", stem, number);
        if (!fs::exists(fs::symlink_status(path))) return path;
    }
}

}  // namespace

std::string SaveSlot::Read() const {
    std::string text;
    GameTools::LoadData(Key, text);
    return text;
}

void SaveSlot::Write(const std::string& text) const {
    if (IsFrozen || text.empty()) return;
    GameTools::SaveData(Key, text);
    engine::Preferences::Get().Save();
}

std::string SaveSlot::KeepAside() {
    try {
        const std::string& profile = engine::Preferences::Get().Folder();
        if (profile.empty()) throw std::runtime_error("there is no profile folder");
        const fs::path folder = fs::path(profile) / "kept";
        fs::create_directories(folder);
        const fs::path copy = UnusedName(folder, engine::EnumName(Key));
        engine::ReplaceFile(copy, Read());
        engine::LogWarning("{} could not be loaded as it was; it is kept as {}", engine::EnumName(Key), copy.string());
        return copy;
    } catch (const std::runtime_error& failure) {
        engine::LogWarning("{} can be neither loaded nor copied, so it stays as it is: {}", engine::EnumName(Key),
                           failure.what());
        IsFrozen = true;
        return {};
    }
}
