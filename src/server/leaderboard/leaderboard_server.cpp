/*
 * Answers the leaderboard's HTTP requests: signed posts of scores, and queries for a range of
 * ranks, one player, or a player with his neighbours. RequestGate takes the connections and hands
 * a request's text and client address to HeldServer, which runs httplib's parsing and routing over
 * memory. Route wraps both operations: it checks the application key and the board, then turns the
 * returned JSON or a thrown Refusal into the reply. Allowances limit posts by address and by
 * player. Player keys do not come in over these routes but through Claim, with an allowance of
 * their own for new ones.
 */
#include "server/leaderboard/leaderboard_server.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/leaderboard/allowance.h"
#include "server/leaderboard/post_signature.h"
#include "server/leaderboard/request_gate.h"
#include "server/leaderboard/score_store.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;
using httplib::Request;
using httplib::Response;

constexpr size_t MaxBodyBytes = 1024;
constexpr size_t MaxUserIdBytes = 64;
constexpr size_t MaxExtraBytes = 64;
constexpr int MaxListSize = 1000;
constexpr int MaxBoard = 1'000'000;
constexpr int MaxRank = 1'000'000'000;
constexpr double MaxScore = 2'147'483'647;  ///< Scores are trophies, whole and never negative.

// Unscoped, so that a status converts to the int that httplib and the JSON header take.
enum Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    LengthRequired = 411,
    UnsupportedMedia = 415,
    TooManyRequests = 429,
    Broken = 500
};

// The groups are numbered as in PathPart, so a new group here would shift those after it.
// "/leaderboard/v2.0/appkeys/abc/factors/7/users" gives "abc" and "7"; the third, the user, exists
// only in the longer path for posts.
const std::string BoardPath = R"(/leaderboard/v2\.0/appkeys/([^/]{1,64})/factors/([^/]{1,16})/users)";
enum PathPart { AppKeyPart = 1, BoardPart, UserPart };

// Thrown by the checks and caught in Route. It does not derive from std::exception, which keeps it
// apart from the std::runtime_error that Route answers as a database failure.
struct Refusal {
    Status Code;
    std::string Reason;
    std::chrono::seconds RetryAfter{0};  ///< For a refusal that a later try may not get.
};

/// Refused for now: told when the allowance of `key` has one more.
Refusal TooMany(Allowance& allowance, const std::string& key, std::string reason) {
    // Rounded up to whole seconds, so a wait of 2.1 is told as 3. At least 1, because the
    // allowance may have refilled since it refused, and Route sends no Retry-After for zero.
    const auto wait = std::chrono::ceil<std::chrono::seconds>(allowance.Wait(key));
    return {TooManyRequests, std::move(reason), std::max(wait, std::chrono::seconds(1))};
}

// The number must fill the whole text: "12a" stops before its end, and an empty text, " 12", "+12"
// or one too large for an int does not parse. All are refused as out of range would be.
int ParseNumber(const std::string& text, const std::string& name, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec != std::errc() || parsed.ptr != end || value < lowest || value > highest) {
        throw Refusal{BadRequest, "bad " + name};
    }
    return value;
}

// httplib gives an empty text for an absent parameter, so a missing one is refused like a
// malformed one.
int NumberParameter(const Request& request, const char* name, int lowest, int highest) {
    return ParseNumber(request.get_param_value(name), name, lowest, highest);
}

bool IsPlain(std::string_view text, size_t shortest, size_t longest) {
    // Takes an unsigned char because std::isalnum is undefined for negative values, which bytes
    // past ASCII can be as plain chars.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    return text.size() >= shortest && text.size() <= longest && std::ranges::all_of(text, isPlain);
}

// The path lets through up to 128 characters of any kind but a slash, so a longer or odder id than
// allowed here gets a 400 with its reason instead of finding no route.
std::string CheckedUserId(std::string id) {
    if (!IsPlain(id, 1, MaxUserIdBytes)) throw Refusal{BadRequest, "bad userId"};
    return id;
}

/// The post's signature, checked against the post itself. Whose key it is, the store tells.
PostSignature CheckedSignature(const Request& request) {
    PostSignature signature{request.get_header_value(PlayerKeyHeader), 0,
                            request.get_header_value(PostSignatureHeader)};
    const std::string count = request.get_header_value(PostCountHeader);
    // A post without all three headers gets 401; one whose signature does not hold gets 403 below.
    if (signature.PlayerKey.empty() || signature.Signature.empty() || count.empty()) {
        throw Refusal{Unauthorized, "the post needs the player's signature"};
    }
    const char* end = count.data() + count.size();
    const auto parsed = std::from_chars(count.data(), end, signature.Count);
    // Only the plain decimal form passes: "007" parses as 7, which writes back as "7" and differs.
    const bool plainNumber = parsed.ec == std::errc() && parsed.ptr == end && std::to_string(signature.Count) == count;
    // The path names the board and the player, so it goes into the check along with the method and
    // the body. The count is tested first, and VerifyPost runs only for one that parsed.
    if (!plainNumber || !VerifyPost(signature, request.method, request.path, request.body)) {
        throw Refusal{Forbidden, "the signature is not over this post"};
    }
    return signature;
}

double CheckedScore(const Json& score) {
    // Anything but a number becomes -1 and fails the range. The test is negated as a whole so that
    // a NaN, for which both comparisons are false, would fail too. 12.0 passes, 12.5 does not.
    const double value = score.is_number() ? score.get<double>() : -1;
    if (!(value >= 0 && value <= MaxScore) || value != std::floor(value)) {
        throw Refusal{BadRequest, "the score must be a whole number of trophies"};
    }
    return value;
}

// An empty date is written as null, not as an empty text.
Json Describe(const RankedScore& entry) {
    return {{"resultCode", 0},
            {"userId", entry.UserId},
            {"score", entry.Score},
            {"rank", entry.Rank},
            {"preRank", entry.PreviousRank},
            {"extra", entry.Extra},
            {"date", entry.Date.empty() ? Json() : Json(entry.Date)}};
}

Json Describe(int board, const std::vector<RankedScore>& entries) {
    // Made an array from the start, since a default Json would be written as null for a board with
    // no entries.
    Json list = Json::array();
    for (const RankedScore& entry : entries) list.push_back(Describe(entry));
    return {{"resultCode", 0}, {"factor", board}, {"userInfos", list}};
}

// The outcome stands both in the HTTP status and in the body's header: a 403 has resultCode 403
// and isSuccessful false, a success has resultCode 0.
void Reply(Response& response, Status status, const std::string& message, const Json& content = Json::object()) {
    const bool successful = status == Ok;
    Json answer = {
        {"header", {{"resultCode", successful ? 0 : status}, {"resultMessage", message}, {"isSuccessful", successful}}},
        {"transactionId", 0}};
    // The content's fields join the header at the top level and replace those of the same name, as
    // the transactionId of a post does with the 0 above.
    answer.update(content);
    response.status = status;
    response.set_content(answer.dump(), "application/json");
}

/// The body limit works on the declared length, which a chunked or compressed body would get round.
httplib::Server::HandlerResponse RefuseUnboundedBody(const Request& request, Response& response) {
    const bool undeclared = request.method != "GET" && !request.has_header("Content-Length");
    if (undeclared || request.has_header("Transfer-Encoding")) {
        Reply(response, LengthRequired, "the body needs a length");
    } else if (request.has_header("Content-Encoding")) {
        Reply(response, UnsupportedMedia, "the body must not be compressed");
    } else {
        // httplib goes on to the routes, where the payload limit applies to the length now known
        // to be declared. Handled, below, ends the request with the reply already set, before a
        // body is read.
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

/// A request and its answer in memory, as the gate hands them over.
class HeldStream final : public httplib::Stream {
public:
    // Keeps references, not copies: both texts must outlive the stream, as they do in
    // HeldServer::Answer.
    HeldStream(const std::string& request, const std::string& client) : Request(request), Client(client) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    // With 10 bytes left and 4096 asked for, it gives 10, and 0 from then on. That 0 means the
    // end, so a body shorter than its declared length ends the reading instead of blocking it.
    ssize_t read(char* into, size_t size) override {
        const size_t taken = std::min(size, Request.size() - Read);
        std::copy_n(Request.data() + Read, taken, into);
        Read += taken;
        return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* bytes, size_t size) override {
        Written.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        // Becomes the request's remote_addr, by which PostScore counts posts.
        ip = Client;
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string Written;

private:
    const std::string& Request;
    const std::string& Client;
    size_t Read = 0;
};

/// The library's server without a socket: it answers each request that the gate hands it, so that no request reaches
/// it any other way.
class HeldServer : public httplib::Server {
public:
    std::string Answer(const std::string& request, const std::string& client) {
        HeldStream stream(request, client);
        bool closed = false;
        // The first true asks httplib to close after this answer, since a held stream carries a
        // single request.
        process_request(stream, true, closed, [](httplib::Request&) {});
        return std::move(stream.Written);
    }
};

}  // namespace

class LeaderboardServer::Service {
public:
    explicit Service(const Options& options)
        : Settings(options),
          Scores(OpenLasting(options)),
          ByAddress({options.PostsPerAddress.Burst, options.PostsPerAddress.Refill}),
          ByUser({options.PostsPerUser.Burst, options.PostsPerUser.Refill}),
          NewKeys({options.NewKeysPerAddress.Burst, options.NewKeysPerAddress.Refill}) {
        // The limit and the routes must be set before the gate is made, because the gate may ask
        // for an answer as soon as it exists.
        Http.set_payload_max_length(MaxBodyBytes);
        Http.set_pre_routing_handler(RefuseUnboundedBody);
        Http.Post(BoardPath + "/([^/]{1,128})/score-with-extra", Route(&Service::PostScore));
        Http.Get(BoardPath, Route(&Service::Query));
        Gate.emplace(RequestGate::Options{
            .Host = Settings.Host,
            .Port = Settings.Port,
            .Answer = [this](const std::string& request, const std::string& client) {
                return Http.Answer(request, client);
            },
            .Deadline = Settings.RequestDeadline});
        // Read back from the gate, so that Port and Address tell where it really listens, also
        // when the system was left to choose the port.
        Settings.Port = Gate->Port();
    }

    // The gate's answer function uses Http, the scores and the allowances, so the gate must be
    // gone before any of them.
    ~Service() { Gate.reset(); }

    Options Settings;
    HeldServer Http;

    // Gives no sign when it drops a claim: for an id without a board id, a malformed key, or an
    // address whose allowance is spent. Wait only looks at the allowance; Take below is what
    // spends it.
    void Claim(const std::string& roomUserId, const std::string& playerKey, const std::string& address) {
        const std::optional<std::string> userId = BoardIdOf(roomUserId);
        if (!userId || !IsPlayerKey(playerKey) || NewKeys.Wait(address) > Allowance::Clock::duration::zero()) return;
        // Only a key kept anew costs the address: players who come back are free.
        if (Scores->Claim(*userId, playerKey)) NewKeys.Take(address);
    }

private:
    static std::unique_ptr<ScoreStore> OpenLasting(const Options& options) {
        std::unique_ptr<ScoreStore> store = OpenScoreStore(options.Storage);
        // What the store says of its frailty becomes the error that keeps the server from
        // starting, unless the options accept losing the board. An empty text is no objection.
        if (const std::string frailty = store->Frailty(); !frailty.empty() && !options.MayLoseBoard) {
            throw std::runtime_error(frailty);
        }
        return store;
    }

    httplib::Server::Handler Route(Json (Service::*operation)(int board, const Request&)) {
        return [this, operation](const Request& request, Response& response) {
            try {
                // Key and board are checked before the operation runs, so a request refused here
                // spends no allowance.
                CheckAppKey(request.matches[AppKeyPart]);
                const int board = ParseNumber(request.matches[BoardPart], "factor", 1, MaxBoard);
                Reply(response, Ok, "SUCCESS", (this->*operation)(board, request));
            } catch (const Refusal& refusal) {
                if (refusal.RetryAfter.count() > 0) {
                    response.set_header("Retry-After", std::to_string(refusal.RetryAfter.count()));
                }
                Reply(response, refusal.Code, refusal.Reason);
            } catch (const std::runtime_error&) {
                // The exception's own text stays out of the answer.
                Reply(response, Broken, "the database failed");
            }
        };
    }

    void CheckAppKey(const std::string& key) const {
        // CRYPTO_memcmp reads the same number of bytes from both texts, so the sizes must be
        // compared first. Its time does not depend on where the keys differ.
        if (key.size() != Settings.AppKey.size() || CRYPTO_memcmp(key.data(), Settings.AppKey.data(), key.size())) {
            throw Refusal{Forbidden, "unknown application key"};
        }
    }

    /// Refused posts count against the address too, so that trying signatures is as slow as posting. A post refused
    /// for the player's limit spends nothing, so that the game can send it again as it stands.
    Json PostScore(int board, const Request& request) {
        const std::string userId = CheckedUserId(request.matches[UserPart]);
        const std::string& client = request.remote_addr;  // As the gate saw it: nothing else reaches the server.
        if (!ByAddress.Take(client)) throw TooMany(ByAddress, client, "too many posts from this address");
        // With exceptions off, malformed JSON gives a discarded value, which is no object. On an
        // object, indexing an absent field adds a null, which then fails its type check; that is
        // why the body is not const.
        Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body["score"].is_number() || !body["extra"].is_string()) {
            throw Refusal{BadRequest, "the body needs a score and an extra text"};
        }
        const double score = CheckedScore(body["score"]);
        const std::string extra = body["extra"];
        if (extra.size() > MaxExtraBytes) throw Refusal{BadRequest, "extra is too long"};
        const PostSignature signature = CheckedSignature(request);
        const auto count = static_cast<int64_t>(signature.Count);
        const Refusal notHis{Forbidden, "the signature is not this player's, or the post was made before"};
        // Asked before the player's allowance is touched, so that posts with a foreign key or an
        // old count cannot use up his turns.
        if (!Scores->WouldTake(userId, signature.PlayerKey, count)) throw notHis;
        if (!ByUser.Take(userId)) throw TooMany(ByUser, userId, "too many posts for this player");
        // This call decides, whatever WouldTake said: another post may have been stored in
        // between, and then this one is refused too.
        if (!Scores->PostSigned(board, userId, signature.PlayerKey, count, score, extra)) throw notHis;
        // Gives the caller's number back, so a body with 42 is answered with 42; a missing one or
        // one that is no integer gives 0.
        return {{"transactionId", body["transactionId"].is_number_integer() ? body["transactionId"] : Json(0)}};
    }

    Json Query(int board, const Request& request) {
        // Without a userId, both start and size are needed: start=11 and size=10 ask for ten
        // entries from rank 11.
        if (!request.has_param("userId")) {
            const int start = NumberParameter(request, "start", 1, MaxRank);
            const int size = NumberParameter(request, "size", 1, MaxListSize);
            return {{"userInfosByRange", Describe(board, Scores->Range(board, start, size))}};
        }
        RankedScore unranked;
        unranked.UserId = CheckedUserId(request.get_param_value("userId"));
        if (!request.has_param("prevSize") && !request.has_param("nextSize")) {
            // A player with no score on this board is no error: he gets a default entry with his
            // id filled in.
            return {{"userInfo", Describe(Scores->Find(board, unranked.UserId).value_or(unranked))}};
        }
        // Once either size is given, both are required, since an absent one is refused as a bad
        // number. Zero is allowed and asks for no neighbours on that side.
        const int above = NumberParameter(request, "prevSize", 0, MaxListSize);
        const int below = NumberParameter(request, "nextSize", 0, MaxListSize);
        return {{"userInfosByRange", Describe(board, Scores->Around(board, unranked.UserId, above, below))}};
    }

    std::unique_ptr<ScoreStore> Scores;
    Allowance ByAddress;
    Allowance ByUser;
    Allowance NewKeys;  ///< By address, for hellos.
    // Optional, so that the constructor can make it last, when all that it calls is ready.
    std::optional<RequestGate> Gate;
};

LeaderboardServer::LeaderboardServer(const Options& options) : Running(std::make_unique<Service>(options)) {}

// Defaulted here because a unique_ptr can destroy a Service only where that class is complete.
LeaderboardServer::~LeaderboardServer() = default;

int LeaderboardServer::Port() const {
    return Running->Settings.Port;
}

void LeaderboardServer::ClaimForPlayer(const std::string& roomUserId, const std::string& playerKey,
                                       const std::string& address) {
    Running->Claim(roomUserId, playerKey, address);
}

// Goes straight to the HTTP server without the gate. The caller's `client` then counts as the
// address for the post allowance.
std::string LeaderboardServer::Answer(const std::string& request, const std::string& client) {
    return Running->Http.Answer(request, client);
}

std::string LeaderboardServer::Address() const {
    return "http://" + Running->Settings.Host + ":" + std::to_string(Port());
}

}  // namespace server
