#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A post to the leaderboard is signed by the player's device, so that nothing secret crosses the network. The device
// keeps an Ed25519 signing key; every post carries its public key, a number that rises with each post, and a detached
// signature over the method, the path, that number and the body. The board keeps the key of a player's first post and
// the highest number it accepted, so a post can be neither forged for another player nor played again.
namespace server {

inline constexpr const char* PlayerKeyHeader = "Player-Key";
inline constexpr const char* PostCountHeader = "Post-Count";
inline constexpr const char* PostSignatureHeader = "Post-Signature";

/// Counts stay below this, which every store compares exactly, also as a double.
inline constexpr uint64_t MostPostCount = uint64_t{1} << 53;

struct PostSignature {
    std::string PlayerKey;  ///< 64 hexadecimal digits.
    uint64_t Count = 0;
    std::string Signature;  ///< 128 hexadecimal digits.

    /// The three headers, as names and values.
    std::vector<std::pair<std::string, std::string>> Headers() const;
};

/// A new signing key, as the 64 hexadecimal digits of its seed.
std::string NewSigningKey();
/// The public key of a signing key, as posts carry it; empty when the key is not 64 hexadecimal digits.
std::optional<std::string> PublicKeyOf(std::string_view signingKey);
/// Empty when the key is not 64 hexadecimal digits.
std::optional<PostSignature> SignPost(std::string_view signingKey, uint64_t count, std::string_view method,
                                      std::string_view path, std::string_view body);
/// A public key as a post carries it: 64 lower-case hexadecimal digits.
bool IsPlayerKey(std::string_view text);

/// The player's id on the board for his id in the rooms, the Base64 text of 16 bytes: the GUID text of those bytes,
/// 8-4-4-4-12 lower-case hexadecimal digits, the first three groups read low byte first. None for an id of another form.
std::optional<std::string> BoardIdOf(std::string_view roomUserId);

/// The signature is well formed, by that key, and over this very post.
bool VerifyPost(const PostSignature& signature, std::string_view method, std::string_view path,
                std::string_view body);

}  // namespace server
