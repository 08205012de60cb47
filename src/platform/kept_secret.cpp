#include "platform/kept_secret.h"

#include <random>

#include "engine/host/preferences.h"

namespace platform {

std::string KeptSecret(std::string_view key) {
    engine::Preferences& preferences = engine::Preferences::Get();
    if (!preferences.Has(key)) {
        std::random_device noise;
        preferences.SetString(key, fmt::format("{:08x}{:08x}{:08x}{:08x}", noise(), noise(), noise(), noise()));
        preferences.Save();  // Before it is shown to anyone who will keep it.
    }
    return preferences.GetString(key);
}

}  // namespace platform
