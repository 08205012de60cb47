/*
 * Turns a player's signing key into signed posts and checks them again, with Ed25519 from
 * libsodium. Signing and verifying both build their text through one shared function, so a change
 * to that text, or to the digits of keys and signatures, makes the two ends disagree. Keys and
 * signatures travel as lower-case hexadecimal and become fixed-size arrays only after a strict
 * check. Nothing here remembers counts or owners of keys; that is left to the score store.
 */
#include "server/leaderboard/post_signature.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace server {
namespace {

using Seed = std::array<uint8_t, crypto_sign_SEEDBYTES>;
using PublicKey = std::array<uint8_t, crypto_sign_PUBLICKEYBYTES>;
using Signature = std::array<uint8_t, crypto_sign_BYTES>;

// The static makes libsodium start once, even when several threads arrive together. Its result is
// kept, so after a failed start every call throws.
void Ready() {
    static const int started = sodium_init();
    if (started < 0) throw std::runtime_error("the cipher library cannot start");
}

template <size_t Size>
std::string Hex(const std::array<uint8_t, Size>& bytes) {
    // One char more than the digits, for the zero that sodium_bin2hex writes at the end.
    std::array<char, 2 * Size + 1> text;
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    return text.data();
}

/// Only lower-case digits, so that one key has one text.
template <size_t Size>
std::optional<std::array<uint8_t, Size>> FromHex(std::string_view text) {
    std::array<uint8_t, Size> bytes;
    size_t length = 0;
    // sodium_hex2bin would take upper-case digits too, so they are refused here.
    const bool lowerCase = std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (text.size() != 2 * Size || !lowerCase ||
        sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr) != 0 ||
        length != Size) {
        return std::nullopt;
    }
    return bytes;
}

/// What is signed. Each part but the body has a fixed form without line breaks, so that no two posts read the same.
std::string Message(uint64_t count, std::string_view method, std::string_view path, std::string_view body) {
    // The fixed first line keeps a signature made with the same key for another purpose from
    // passing as a post. The body comes last because it may hold line breaks itself.
    std::string message = "kaldorant leaderboard post\n";
    message.append(method).append("\n").append(path).append("\n").append(std::to_string(count)).append("\n");
    return message.append(body);
}

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

constexpr size_t GuidBytes = 16;

}  // namespace

// Checks the form only, not that the digits are a usable Ed25519 key.
bool IsPlayerKey(std::string_view text) {
    return FromHex<crypto_sign_PUBLICKEYBYTES>(text).has_value();
}

std::optional<std::string> BoardIdOf(std::string_view roomUserId) {
    Ready();
    std::array<uint8_t, GuidBytes + 1> bytes;  // One more, so that a longer id does not read as a GUID.
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops at the first foreign character without failing, so
    // comparing that pointer with the end of the id is what refuses trailing text.
    if (sodium_base642bin(bytes.data(), bytes.size(), roomUserId.data(), roomUserId.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != GuidBytes || end != roomUserId.data() + roomUserId.size()) {
        return std::nullopt;
    }
    // Groups of 4, 2 and 2 bytes low byte first, then 2 and 6 in order.
    constexpr int Order[GuidBytes] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    // Bytes 00 01 02 up to 0f come out as 03020100-0504-0706-0809-0a0b0c0d0e0f.
    std::string text;
    for (size_t i = 0; i < GuidBytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        constexpr const char* Digits = "0123456789abcdef";
        text += Digits[bytes[Order[i]] >> 4];
        text += Digits[bytes[Order[i]] & 15];
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> PostSignature::Headers() const {
    return {{PlayerKeyHeader, PlayerKey}, {PostCountHeader, std::to_string(Count)}, {PostSignatureHeader, Signature}};
}

std::string NewSigningKey() {
    Ready();
    Seed seed;
    randombytes_buf(seed.data(), seed.size());
    const std::string text = Hex(seed);
    // Wipes the raw bytes only: the returned text is the secret itself.
    sodium_memzero(seed.data(), seed.size());
    return text;
}

// The pair follows from the seed alone, so the same signing key gives the same public key each
// time.
std::optional<std::string> PublicKeyOf(std::string_view signingKey) {
    Ready();
    std::optional<Seed> seed = FromHex<crypto_sign_SEEDBYTES>(signingKey);
    if (!seed) return std::nullopt;
    PublicKey shown;
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secret;
    crypto_sign_seed_keypair(shown.data(), secret.data(), seed->data());
    sodium_memzero(secret.data(), secret.size());
    sodium_memzero(seed->data(), seed->size());
    return Hex(shown);
}

std::optional<PostSignature> SignPost(std::string_view signingKey, uint64_t count, std::string_view method,
                                      std::string_view path, std::string_view body) {
    Ready();
    std::optional<Seed> seed = FromHex<crypto_sign_SEEDBYTES>(signingKey);
    // A count of 2^53 - 1 is still signed; 2^53 gives nothing, just like a malformed key.
    if (!seed || count >= MostPostCount) return std::nullopt;
    PublicKey shown;
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secret;
    crypto_sign_seed_keypair(shown.data(), secret.data(), seed->data());
    const std::string message = Message(count, method, path, body);
    Signature signature;
    crypto_sign_detached(signature.data(), nullptr, Bytes(message), message.size(), secret.data());
    sodium_memzero(secret.data(), secret.size());
    sodium_memzero(seed->data(), seed->size());
    return PostSignature{Hex(shown), count, Hex(signature)};
}

// True proves only that the holder of the enclosed key signed this post. Whether the key is the
// player's and the count is new is decided by the store's PostSigned.
bool VerifyPost(const PostSignature& signature, std::string_view method, std::string_view path,
                std::string_view body) {
    Ready();
    const auto key = FromHex<crypto_sign_PUBLICKEYBYTES>(signature.PlayerKey);
    const auto bytes = FromHex<crypto_sign_BYTES>(signature.Signature);
    if (!key || !bytes || signature.Count >= MostPostCount) return false;
    // Rebuilt from what arrived, so method, path and body must match the signed ones byte for
    // byte.
    const std::string message = Message(signature.Count, method, path, body);
    return crypto_sign_verify_detached(bytes->data(), Bytes(message), message.size(), key->data()) == 0;
}

}  // namespace server
