/*
 * Signs posts with a key and a rising number that both live in the preferences. Either public
 * function makes the key on first use through SigningKey. SignedPostHeaders then picks a number
 * above the stored one, signs with it, and stores it before handing the headers back.
 */
#include "platform/signed_post.h"

#include <charconv>
#include <chrono>

#include "engine/host/preferences.h"
#include "platform/http.h"
#include "server/leaderboard/post_signature.h"

namespace platform {
namespace {

constexpr std::string_view KeyEntry = "LeaderboardKey";
constexpr std::string_view CountEntry = "LeaderboardCount";

// Text that does not start with a number leaves the count at 0, so the clock decides the next one.
uint64_t LastCount(const engine::Preferences& preferences) {
    const std::string text = preferences.GetString(CountEntry, "0");
    uint64_t count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

/// The signing key, made and saved before anyone can know its public half.
std::string SigningKey(engine::Preferences& preferences) {
    // A damaged key still counts as present, so it is kept rather than replaced.
    if (!preferences.Has(KeyEntry)) {
        preferences.SetString(KeyEntry, server::NewSigningKey());
        preferences.Save();
    }
    return preferences.GetString(KeyEntry);
}

}  // namespace

std::string LeaderboardPublicKey() {
    return server::PublicKeyOf(SigningKey(engine::Preferences::Get())).value_or("");
}

std::vector<std::pair<std::string, std::string>> SignedPostHeaders(std::string_view url, std::string_view body) {
    engine::Preferences& preferences = engine::Preferences::Get();
    const std::string key = SigningKey(preferences);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // With 5000 stored, a clock at 4000 gives 5001 and one at 9000 gives 9000. A time before the
    // epoch is raised to 0 first, as the cast would turn a negative value into a huge one.
    const uint64_t count = std::max<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(now.count(), 0)),
                                              LastCount(preferences) + 1);
    const std::string path = SplitUrl(std::string(url)).second;  // The board signs the path without its query.
    const auto signature =
        server::SignPost(key, count, "POST", path.substr(0, path.find('?')), body);
    // Without a signature the stored number stays as it was, so a failed attempt uses none up.
    if (!signature) return {};
    preferences.SetString(CountEntry, std::to_string(count));
    preferences.Save();  // The number before it is used.
    return signature->Headers();
}

}  // namespace platform
