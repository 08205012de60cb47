// The file of preferences in the player's profile, and the generation before it, as the game opens them at its start,
// with the saved game's check of its enciphered records and the keys that a profile never loses. The input is the
// file; a zero byte in it parts the file from the one before it. Checks that whatever the files hold, the profile
// opens, takes a new value and writes itself, and opens again to give it back.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/host/preferences.h"
#include "fuzz_support.h"
#include "game/save/save_slot.h"

using namespace fuzzing;
namespace fs = std::filesystem;

namespace {

const fs::path& Profile() {
    static const fs::path profile = fs::temp_directory_path() / ("fuzz-preferences-" + std::to_string(getpid()));
    return profile;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void Prepare(engine::Preferences& preferences) {
    preferences.SetEntryCheck(SaveSlot::IsUsable);
    preferences.SetLastingKeys(SaveSlot::LastingKeys());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log();
    const std::string_view bytes = Text(data, size);
    const size_t part = bytes.find('\0');
    fs::remove_all(Profile());
    fs::create_directories(Profile());
    Write(Profile() / "preferences.json", bytes.substr(0, part));
    if (part != std::string_view::npos) Write(Profile() / "preferences.previous.json", bytes.substr(part + 1));
    {
        engine::Preferences preferences;
        Prepare(preferences);
        preferences.Open(Profile().string());
        preferences.SetString("fuzzed", "yes");
        Expect(preferences.Save(), "the profile could not be written");
    }
    engine::Preferences again;
    Prepare(again);
    again.Open(Profile().string());
    Expect(again.GetString("fuzzed") == "yes", "the profile lost what was written to it");
    CheckLog();
    return 0;
}
