// Signs a leaderboard post as a game would, for scripts that post with curl.

#include <charconv>

#include "kdtool/subcommand.h"
#include "server/leaderboard/post_signature.h"

namespace kdtool {
namespace {

/// Prints the headers, one a line, as curl takes them.
void RunSignPost(const Invocation& invocation) {
    const auto& values = invocation.Values;
    const std::string& countText = values.at("--count");
    uint64_t count = 0;
    // from_chars stops at the first character that is no digit, so "12a" parses as 12 with the end
    // not reached. That is why both the error code and the position are checked; an empty text or
    // one too large for 64 bits sets the error code.
    const auto parsed = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (parsed.ec != std::errc() || parsed.ptr != countText.data() + countText.size()) {
        throw std::runtime_error("the count must be a whole number");
    }
    const auto signature =
        server::SignPost(values.at("KEY"), count, values.at("--method"), values.at("--path"), values.at("--body"));
    // SignPost gives nothing back when it refuses its input, and this one message covers both
    // reasons.
    if (!signature) throw std::runtime_error("the key must be 64 hexadecimal digits, the count below 2^53");
    // Failures are thrown, so the headers are all that this function prints.
    for (const auto& [name, value] : signature->Headers()) fmt::print("{}: {}\n", name, value);
}

const Register<Subcommand> subcommand{
    {"sign-post",
     "Prints the headers that sign a leaderboard post with a player's key",
     {{"KEY", "The player's signing key: 64 hexadecimal digits"},
      {"--count", "The post's number, above the last one the board took", "1"},
      {"--method", "", "POST"},
      {"--path", "The path of the post, without the address", "/"},
      {"--body", "The post's body", ""}},
     RunSignPost}};

}  // namespace
}  // namespace kdtool
