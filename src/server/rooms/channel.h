#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cipher under the room messages. A client opens with a fresh key of its own; the relay answers with its
// long-term key and a fresh one. Both ends then derive one key for each way from all three, so that only the holder
// of the long-term secret can read or write the connection, and a connection that was recorded cannot be played
// again: the relay's fresh key differs every time.
namespace rooms {

using PublicKey = std::array<uint8_t, 32>;

std::string KeyText(const PublicKey& key);
/// Empty when the text is not 64 hexadecimal digits.
std::optional<PublicKey> KeyFromText(std::string_view text);

/// The relay's lasting identity, by which the games know it again.
class ServerKeys {
public:
    /// A pair for this run only.
    static ServerKeys Make();
    /// Reads the pair kept in that file, or makes one and keeps it there when there is no file. A file that cannot
    /// be read is never replaced, since every game that knows the relay would then refuse it: this throws.
    static ServerKeys Kept(const std::string& path);

    const PublicKey& Public() const { return Shown; }

private:
    friend class Channel;
    static ServerKeys FromSeed(const std::array<uint8_t, 32>& seed);

    PublicKey Shown{};
    std::array<uint8_t, 32> Secret{};
};

/// One end of one connection. Messages go in one reliable order underneath, so each is numbered by its place, and
/// one that is out of place, changed or made up breaks the channel for good.
class Channel {
public:
    /// Bytes that a sealed message has beyond its text.
    static constexpr size_t Overhead = 16;
    /// The most messages held while the channel is being opened.
    static constexpr size_t MostHeld = 64;

    /// The relay's end.
    explicit Channel(const ServerKeys& keys);
    /// A game's end. With `known` set, any other key that the relay shows is refused.
    explicit Channel(std::optional<PublicKey> known);
    /// A game's end that offers only some of the ways of sealing that this processor has, one bit each.
    Channel(std::optional<PublicKey> known, uint8_t ways);
    ~Channel();
    Channel(Channel&& other) noexcept;
    Channel& operator=(Channel&& other) noexcept;

    /// What this end sends as soon as the connection is up; nothing for the relay's end.
    std::optional<std::string> Greeting() const;

    /// Takes what came. Gives the message that it carried, if any, and puts into `outgoing` what is to be sent
    /// back: the relay's answer to an opening, and the messages held until the channel was open.
    std::optional<std::string> Take(std::string_view bytes, std::vector<std::string>& outgoing);
    /// Seals a message into `outgoing`, or holds it until the channel is open.
    void Seal(std::string_view message, std::vector<std::string>& outgoing);
    /// Seals it straight into place, which has room for it and the Overhead. False, with nothing done, while the
    /// channel is not open.
    bool SealInto(std::string_view message, uint8_t* into);

    bool IsOpen() const { return Open; }
    /// It has met something that it must not accept. Nothing more passes either way.
    bool IsBroken() const { return Broken; }
    /// The relay showed a key other than the known one.
    bool RefusedKey() const { return Refused; }
    /// The relay's long-term key, once it has shown it.
    const std::optional<PublicKey>& ServerKey() const { return Shown; }

private:
    struct Keys {
        std::array<uint8_t, 32> Receiving{}, Sending{};
    };

    std::optional<std::string> Answer(std::string_view opening, std::vector<std::string>& outgoing);
    void Accept(std::string_view answer, std::vector<std::string>& outgoing);
    /// Takes the keys of both exchanges and the sum of the opening messages, then forgets the keys, and opens.
    void Agree(Keys& lasting, Keys& fresh, const std::array<uint8_t, 32>& transcript,
               std::vector<std::string>& outgoing);
    std::optional<std::string> Unseal(std::string_view bytes);
    void SealNow(std::string_view message, std::vector<std::string>& outgoing);
    void Break();

    bool IsServer;
    const ServerKeys* Identity = nullptr;
    std::optional<PublicKey> Known;
    std::optional<PublicKey> Shown;
    PublicKey OwnFresh{};
    std::array<uint8_t, 32> OwnFreshSecret{};
    Keys Session;
    uint64_t Received = 0, Sent = 0;  ///< Messages each way, which number the next one.
    uint8_t Cipher = 0;               ///< The way of sealing that both ends have agreed on.
    uint8_t Offered = 0;              ///< The ways that a game's end offers.
    std::vector<std::string> Held;
    bool Open = false, Broken = false, Refused = false;
};

}  // namespace rooms
