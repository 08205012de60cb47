// What the leaderboard server reads from a connection: its bytes as the gate reads them into whole requests, and each
// request as the board answers it, with its query, its body and its signature. Checks that the gate hands on only
// bytes that it was sent, in order, and that every request gets an HTTP answer.
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "fuzz_support.h"
#include "server/leaderboard/leaderboard_server.h"
#include "server/leaderboard/request_gate.h"

using namespace fuzzing;
using namespace std::chrono_literals;

namespace {

const size_t MaxRequestBytes = server::RequestGate::Options().MaxRequestBytes;

server::LeaderboardServer& Board() {
    static const std::string database =
        (std::filesystem::temp_directory_path() / ("fuzz-leaderboard-" + std::to_string(getpid()) + ".db")).string();
    // The posts' limits are the server's settings: wide, so that the fuzzer reaches what follows them.
    static server::LeaderboardServer board({.AppKey = "TestKey012345678", .Storage = database,
                                            .PostsPerAddress = {1 << 30, 1ms}, .PostsPerUser = {1 << 30, 1ms},
                                            .MayLoseBoard = true});
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(Text(data, size));
    const server::RequestGate::Reading reading = server::RequestGate::ReadRequests(bytes, MaxRequestBytes);
    size_t at = 0;
    for (const std::string& request : reading.Requests) {
        Expect(bytes.compare(at, request.size(), request) == 0, "the gate hands on bytes that it was not sent");
        at += request.size();
        const std::string answer = Board().Answer(request, "192.0.2.1");
        Expect(answer.starts_with("HTTP/1.1 "), "a request had no answer");
    }
    Expect(at == reading.Used, "the gate counts other bytes than it handed on");
    return 0;
}
