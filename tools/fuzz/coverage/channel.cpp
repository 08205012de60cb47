// What the room server's channel reads from a client, and a game's channel from the relay, before any message is
// decoded: the opening, the answer to it and the sealed messages, each as one datagram's message. The first byte
// chooses the end; the rest is messages, each after a two-byte length. The third way opens an honest pair first: each
// message must then arrive as it was sent, and bytes that no end sealed must never pass for a message. The fourth
// reads the relay's kept key file and a key as the settings spell it.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "fuzz_support.h"
#include "server/rooms/channel.h"

using namespace fuzzing;
namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> Messages(std::string_view bytes) {
    std::vector<std::string_view> messages;
    while (bytes.size() >= 2) {
        const size_t length = std::min<size_t>(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, bytes.size() - 2);
        messages.push_back(bytes.substr(2, length));
        bytes.remove_prefix(2 + length);
    }
    return messages;
}

const rooms::ServerKeys& Keys() {
    static const rooms::ServerKeys keys = rooms::ServerKeys::Make();
    return keys;
}

void Feed(rooms::Channel& channel, const std::vector<std::string_view>& messages) {
    std::vector<std::string> outgoing;
    for (const std::string_view message : messages) {
        const bool wasBroken = channel.IsBroken();
        const std::optional<std::string> taken = channel.Take(message, outgoing);
        Expect(!(wasBroken && taken), "a broken channel passed a message");
    }
}

/// Carries what one end sends to the other, and what comes back, until nothing more is sent.
void Exchange(rooms::Channel& game, rooms::Channel& relay, std::vector<std::string> toRelay) {
    for (int round = 0; round < 4 && !toRelay.empty(); ++round) {
        std::vector<std::string> toGame, back;
        for (const std::string& bytes : toRelay) relay.Take(bytes, toGame);
        for (const std::string& bytes : toGame) game.Take(bytes, back);
        toRelay = std::move(back);
    }
}

void Honest(const std::vector<std::string_view>& messages) {
    rooms::Channel game(Keys().Public());
    rooms::Channel relay(Keys());
    Exchange(game, relay, {*game.Greeting()});
    Expect(game.IsOpen() && relay.IsOpen(), "an honest pair did not open");
    for (size_t i = 0; i < messages.size(); ++i) {
        std::vector<std::string> sealed, ignored;
        if (i % 2 == 0) {
            game.Seal(messages[i], sealed);
            Expect(sealed.size() == 1, "a message was not sealed");
            const std::optional<std::string> taken = relay.Take(sealed.front(), ignored);
            Expect(taken && *taken == messages[i], "a sealed message arrived otherwise");
        } else {
            const std::optional<std::string> taken = relay.Take(messages[i], ignored);
            Expect(!taken, "bytes that no end sealed passed for a message");
            return;  // The channel is broken for good.
        }
    }
}

void KeyFile(std::string_view bytes) {
    static const std::string file = (fs::temp_directory_path() / ("fuzz-key-" + std::to_string(getpid()))).string();
    rooms::KeyFromText(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    try {
        rooms::ServerKeys::Kept(file);
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log();
    if (size == 0) return 0;
    const std::string_view rest = Text(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            rooms::Channel relay(Keys());
            Feed(relay, Messages(rest));
            break;
        }
        case 1: {
            rooms::Channel game(Keys().Public());
            Feed(game, Messages(rest));
            break;
        }
        case 2: Honest(Messages(rest)); break;
        case 3: KeyFile(rest); break;
    }
    CheckLog();
    return 0;
}
