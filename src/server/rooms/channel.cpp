#include "server/rooms/channel.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

static_assert(crypto_kx_PUBLICKEYBYTES == 32 && crypto_kx_SECRETKEYBYTES == 32 && crypto_kx_SESSIONKEYBYTES == 32);
static_assert(crypto_aead_chacha20poly1305_ietf_ABYTES == Channel::Overhead);
static_assert(crypto_kx_SEEDBYTES == 32 && crypto_generichash_KEYBYTES == 32);

/// Marks the two opening messages, and what this code speaks, so that another version is refused at once.
constexpr std::string_view Mark = "KDR2";
/// Then come the keys, and a byte: in the opening the ways of sealing that the game can use, one bit each; in the
/// answer the one that the relay has chosen.
constexpr size_t OpeningSize = Mark.size() + 32 + 1;
constexpr size_t AnswerSize = Mark.size() + 32 + 32 + 1;

/// Two ways of sealing with the same sizes. Where both ends' processors have AES instructions it costs a third as
/// much, which the relay feels; any processor can do the other.
struct Sealer {
    decltype(&crypto_aead_chacha20poly1305_ietf_encrypt) Encrypt;
    decltype(&crypto_aead_chacha20poly1305_ietf_decrypt) Decrypt;
};
constexpr Sealer Sealers[] = {
    {crypto_aead_chacha20poly1305_ietf_encrypt, crypto_aead_chacha20poly1305_ietf_decrypt},
    {crypto_aead_aes256gcm_encrypt, crypto_aead_aes256gcm_decrypt},
};
constexpr uint8_t Portable = 0, Aes = 1;
static_assert(crypto_aead_aes256gcm_ABYTES == Channel::Overhead && crypto_aead_aes256gcm_KEYBYTES == 32);
static_assert(crypto_aead_aes256gcm_NPUBBYTES == crypto_aead_chacha20poly1305_ietf_NPUBBYTES);

uint8_t SealersHere() {
    return static_cast<uint8_t>(1 << Portable | (crypto_aead_aes256gcm_is_available() ? 1 << Aes : 0));
}

void Ready() {
    static const int started = sodium_init();
    if (started < 0) throw std::runtime_error("the cipher library cannot start");
}

const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

PublicKey KeyAt(std::string_view bytes, size_t offset) {
    PublicKey key;
    std::memcpy(key.data(), bytes.data() + offset, key.size());
    return key;
}

/// Each way's key comes from both exchanges: the one with the lasting key proves who answers, the one with the
/// fresh key makes this connection unlike any other. The opening and the answer, as each end saw them, go in too: an
/// end that saw either changed on the way, such as an offer of ways to seal cut down to the slower one, gets other keys
/// than the other end, and the first message breaks the channel.
void Mix(const std::array<uint8_t, 32>& lasting, const std::array<uint8_t, 32>& fresh,
         const std::array<uint8_t, crypto_generichash_KEYBYTES>& opening, std::array<uint8_t, 32>& into) {
    uint8_t both[64];
    std::memcpy(both, lasting.data(), 32);
    std::memcpy(both + 32, fresh.data(), 32);
    crypto_generichash(into.data(), into.size(), both, sizeof both, opening.data(), opening.size());
    sodium_memzero(both, sizeof both);
}

/// Sums up both opening messages, whole.
std::array<uint8_t, crypto_generichash_KEYBYTES> Transcript(std::string_view opening, std::string_view answer) {
    std::array<uint8_t, crypto_generichash_KEYBYTES> sum{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sum.size());
    crypto_generichash_update(&state, Bytes(opening), opening.size());
    crypto_generichash_update(&state, Bytes(answer), answer.size());
    crypto_generichash_final(&state, sum.data(), sum.size());
    return sum;
}

/// The message's place in its direction; each direction has a key of its own.
std::array<uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES> Nonce(uint64_t number) {
    std::array<uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES> nonce{};
    for (int index = 0; index < 8; ++index) nonce[index] = static_cast<uint8_t>(number >> (8 * index));
    return nonce;
}

/// Writes a new file whole, or leaves none; fails when the file already exists.
void WriteNew(const std::string& path, std::string_view text) {
    std::string draft = path + ".XXXXXX";  // A name of its own, so that two servers starting at once never share it.
    const int file = mkstemp(draft.data());  // Readable by the owner alone.
    if (file < 0) throw std::runtime_error("cannot write the room key beside " + path);
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(file) == 0;
    close(file);
    // A link never replaces: of two servers starting at once, one keeps its key and the other reads it.
    const bool linked = written && link(draft.c_str(), path.c_str()) == 0;
    unlink(draft.c_str());
    if (!linked && access(path.c_str(), F_OK) != 0) throw std::runtime_error("cannot write the room key to " + path);
}

}  // namespace

std::string KeyText(const PublicKey& key) {
    char text[2 * 32 + 1];
    sodium_bin2hex(text, sizeof text, key.data(), key.size());
    return text;
}

std::optional<PublicKey> KeyFromText(std::string_view text) {
    PublicKey key;
    size_t length = 0;
    if (text.size() != 2 * key.size() ||
        sodium_hex2bin(key.data(), key.size(), text.data(), text.size(), nullptr, &length, nullptr) != 0 ||
        length != key.size()) {
        return {};
    }
    return key;
}

// ---- The relay's keys

ServerKeys ServerKeys::FromSeed(const std::array<uint8_t, 32>& seed) {
    Ready();
    ServerKeys keys;
    crypto_kx_seed_keypair(keys.Shown.data(), keys.Secret.data(), seed.data());
    return keys;
}

ServerKeys ServerKeys::Make() {
    Ready();
    std::array<uint8_t, 32> seed;
    randombytes_buf(seed.data(), seed.size());
    ServerKeys keys = FromSeed(seed);
    sodium_memzero(seed.data(), seed.size());
    return keys;
}

ServerKeys ServerKeys::Kept(const std::string& path) {
    Ready();
    if (access(path.c_str(), F_OK) != 0) {
        std::array<uint8_t, 32> seed;
        randombytes_buf(seed.data(), seed.size());
        std::string text = KeyText(seed) + "\n";  // The seed, from which the pair comes again.
        sodium_memzero(seed.data(), seed.size());
        WriteNew(path, text);
        sodium_memzero(text.data(), text.size());
    }
    std::ifstream file(path);
    std::string text;
    if (!(file >> text)) throw std::runtime_error("cannot read the room key in " + path);
    const std::optional<PublicKey> seed = KeyFromText(text);
    sodium_memzero(text.data(), text.size());
    if (!seed) throw std::runtime_error("the room key in " + path + " is damaged; it is left as it is");
    return FromSeed(*seed);
}

// ---- A connection

Channel::Channel(const ServerKeys& keys) : IsServer(true), Identity(&keys) {}

Channel::Channel(std::optional<PublicKey> known) : Channel(known, SealersHere()) {}

Channel::Channel(std::optional<PublicKey> known, uint8_t ways) : IsServer(false), Known(known), Offered(ways) {
    Ready();
    crypto_kx_keypair(OwnFresh.data(), OwnFreshSecret.data());
}

Channel::~Channel() {
    sodium_memzero(OwnFreshSecret.data(), OwnFreshSecret.size());
    sodium_memzero(&Session, sizeof Session);
}

Channel::Channel(Channel&& other) noexcept = default;
Channel& Channel::operator=(Channel&& other) noexcept = default;

std::optional<std::string> Channel::Greeting() const {
    if (IsServer) return {};
    std::string opening;
    opening.reserve(OpeningSize);
    opening.append(Mark);
    opening.append(reinterpret_cast<const char*>(OwnFresh.data()), OwnFresh.size());
    opening.push_back(static_cast<char>(Offered));
    return opening;
}

std::optional<std::string> Channel::Take(std::string_view bytes, std::vector<std::string>& outgoing) {
    if (Broken) return {};
    if (Open) return Unseal(bytes);
    if (IsServer) return Answer(bytes, outgoing);
    Accept(bytes, outgoing);
    return {};
}

std::optional<std::string> Channel::Answer(std::string_view opening, std::vector<std::string>& outgoing) {
    if (opening.size() != OpeningSize || !opening.starts_with(Mark)) {
        Break();
        return {};
    }
    // Made only now, so that a connection that never opens costs the relay nothing.
    crypto_kx_keypair(OwnFresh.data(), OwnFreshSecret.data());
    const PublicKey client = KeyAt(opening, Mark.size());
    Keys lasting, fresh;
    if (crypto_kx_server_session_keys(lasting.Receiving.data(), lasting.Sending.data(), Identity->Shown.data(),
                                      Identity->Secret.data(), client.data()) != 0 ||
        crypto_kx_server_session_keys(fresh.Receiving.data(), fresh.Sending.data(), OwnFresh.data(),
                                      OwnFreshSecret.data(), client.data()) != 0) {
        Break();
        return {};
    }
    const uint8_t both = SealersHere() & static_cast<uint8_t>(opening.back());
    Cipher = both & 1 << Aes ? Aes : Portable;
    std::string answer(Mark);
    answer.append(reinterpret_cast<const char*>(Identity->Shown.data()), 32);
    answer.append(reinterpret_cast<const char*>(OwnFresh.data()), 32);
    answer.push_back(static_cast<char>(Cipher));
    const auto transcript = Transcript(opening, answer);
    outgoing.push_back(std::move(answer));
    Agree(lasting, fresh, transcript, outgoing);
    return {};
}

void Channel::Accept(std::string_view answer, std::vector<std::string>& outgoing) {
    if (answer.size() != AnswerSize || !answer.starts_with(Mark)) return Break();
    const PublicKey lastingKey = KeyAt(answer, Mark.size()), freshKey = KeyAt(answer, Mark.size() + 32);
    Shown = lastingKey;
    Cipher = static_cast<uint8_t>(answer.back());
    if (Cipher > Aes || !(Offered & SealersHere() & 1 << Cipher)) return Break();
    if (Known && sodium_memcmp(Known->data(), lastingKey.data(), lastingKey.size()) != 0) {
        Refused = true;
        return Break();
    }
    Keys lasting, fresh;
    if (crypto_kx_client_session_keys(lasting.Receiving.data(), lasting.Sending.data(), OwnFresh.data(),
                                      OwnFreshSecret.data(), lastingKey.data()) != 0 ||
        crypto_kx_client_session_keys(fresh.Receiving.data(), fresh.Sending.data(), OwnFresh.data(),
                                      OwnFreshSecret.data(), freshKey.data()) != 0) {
        return Break();
    }
    Agree(lasting, fresh, Transcript(*Greeting(), answer), outgoing);
}

void Channel::Agree(Keys& lasting, Keys& fresh, const std::array<uint8_t, 32>& transcript,
                    std::vector<std::string>& outgoing) {
    Mix(lasting.Receiving, fresh.Receiving, transcript, Session.Receiving);
    Mix(lasting.Sending, fresh.Sending, transcript, Session.Sending);
    sodium_memzero(&lasting, sizeof lasting);
    sodium_memzero(&fresh, sizeof fresh);
    sodium_memzero(OwnFreshSecret.data(), OwnFreshSecret.size());
    Open = true;
    for (const std::string& message : std::exchange(Held, {})) SealNow(message, outgoing);
}

std::optional<std::string> Channel::Unseal(std::string_view bytes) {
    if (bytes.size() < Overhead) {
        Break();
        return {};
    }
    std::string message(bytes.size() - Overhead, '\0');
    unsigned long long length = 0;
    const auto nonce = Nonce(Received);
    if (Sealers[Cipher].Decrypt(reinterpret_cast<uint8_t*>(message.data()), &length, nullptr, Bytes(bytes),
                                bytes.size(), nullptr, 0, nonce.data(), Session.Receiving.data()) != 0) {
        Break();
        return {};
    }
    ++Received;
    return message;
}

void Channel::Seal(std::string_view message, std::vector<std::string>& outgoing) {
    if (Broken) return;
    if (Open) return SealNow(message, outgoing);
    // A client that keeps sending into a channel that never opens is not owed the memory.
    if (Held.size() >= MostHeld) return Break();
    Held.emplace_back(message);
}

void Channel::SealNow(std::string_view message, std::vector<std::string>& outgoing) {
    std::string sealed(message.size() + Overhead, '\0');
    SealInto(message, reinterpret_cast<uint8_t*>(sealed.data()));
    outgoing.push_back(std::move(sealed));
}

bool Channel::SealInto(std::string_view message, uint8_t* into) {
    if (!Open) return false;
    unsigned long long length = 0;
    const auto nonce = Nonce(Sent++);
    Sealers[Cipher].Encrypt(into, &length, Bytes(message), message.size(), nullptr, 0, nullptr, nonce.data(),
                            Session.Sending.data());
    return true;
}

void Channel::Break() {
    Broken = true;
    Open = false;
    Held.clear();
    sodium_memzero(&Session, sizeof Session);
}

}  // namespace rooms
