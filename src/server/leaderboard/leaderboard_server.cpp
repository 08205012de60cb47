#include "server/leaderboard/leaderboard_server.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/leaderboard/score_store.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;
using httplib::Request;
using httplib::Response;

constexpr int WorkerThreads = 4;
constexpr int ReadTimeoutSeconds = 3;
constexpr size_t MaxBodyBytes = 1024;
constexpr size_t MaxUserIdBytes = 64;
constexpr size_t MaxExtraBytes = 64;
constexpr int MaxListSize = 1000;
constexpr int MaxBoard = 1'000'000;
constexpr int MaxRank = 1'000'000'000;

enum Status { Ok = 200, BadRequest = 400, Forbidden = 403, LengthRequired = 411, UnsupportedMedia = 415, Broken = 500 };

const std::string BoardPath = R"(/leaderboard/v2\.0/appkeys/([^/]{1,64})/factors/([^/]{1,16})/users)";
enum PathPart { AppKeyPart = 1, BoardPart, UserPart };

struct Refusal {
    Status Code;
    std::string Reason;
};

int ParseNumber(const std::string& text, const std::string& name, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec != std::errc() || parsed.ptr != end || value < lowest || value > highest) {
        throw Refusal{BadRequest, "bad " + name};
    }
    return value;
}

int NumberParameter(const Request& request, const char* name, int lowest, int highest) {
    return ParseNumber(request.get_param_value(name), name, lowest, highest);
}

std::string CheckedUserId(std::string id) {
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    if (id.empty() || id.size() > MaxUserIdBytes || !std::ranges::all_of(id, isPlain)) {
        throw Refusal{BadRequest, "bad userId"};
    }
    return id;
}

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
    Json list = Json::array();
    for (const RankedScore& entry : entries) list.push_back(Describe(entry));
    return {{"resultCode", 0}, {"factor", board}, {"userInfos", list}};
}

void Reply(Response& response, Status status, const std::string& message, const Json& content = Json::object()) {
    const bool successful = status == Ok;
    Json answer = {
        {"header", {{"resultCode", successful ? 0 : status}, {"resultMessage", message}, {"isSuccessful", successful}}},
        {"transactionId", 0}};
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
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

/// The library's default would also let a second server share the port without a word.
void AllowQuickRestart(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

class LeaderboardServer::Service {
public:
    explicit Service(const Options& options) : Settings(options), Scores(options.DatabasePath) {
        Http.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
        Http.set_socket_options(AllowQuickRestart);
        Http.set_payload_max_length(MaxBodyBytes);
        Http.set_read_timeout(ReadTimeoutSeconds);
        Http.set_keep_alive_max_count(1);
        Http.set_pre_routing_handler(RefuseUnboundedBody);
        Http.Post(BoardPath + "/([^/]{1,128})/score-with-extra", Route(&Service::PostScore));
        Http.Get(BoardPath, Route(&Service::Query));
        Bind();
        Listener = std::thread([this] { Http.listen_after_bind(); });
        while (!Http.is_running()) std::this_thread::yield();  // An earlier stop() would be missed.
    }

    ~Service() {
        Http.stop();
        Listener.join();
    }

    Options Settings;

private:
    void Bind() {
        if (Settings.Port == 0) {
            Settings.Port = Http.bind_to_any_port(Settings.Host);
            if (Settings.Port > 0) return;
        } else if (Http.bind_to_port(Settings.Host, Settings.Port)) {
            return;
        }
        throw std::runtime_error("the leaderboard cannot listen on " + Settings.Host + ":" +
                                 std::to_string(Settings.Port));
    }

    httplib::Server::Handler Route(Json (Service::*operation)(int board, const Request&)) {
        return [this, operation](const Request& request, Response& response) {
            try {
                CheckAppKey(request.matches[AppKeyPart]);
                const int board = ParseNumber(request.matches[BoardPart], "factor", 1, MaxBoard);
                Reply(response, Ok, "SUCCESS", (this->*operation)(board, request));
            } catch (const Refusal& refusal) {
                Reply(response, refusal.Code, refusal.Reason);
            } catch (const std::runtime_error&) {
                Reply(response, Broken, "the database failed");
            }
        };
    }

    void CheckAppKey(const std::string& key) const {
        if (key.size() != Settings.AppKey.size() || CRYPTO_memcmp(key.data(), Settings.AppKey.data(), key.size())) {
            throw Refusal{Forbidden, "unknown application key"};
        }
    }

    Json PostScore(int board, const Request& request) {
        const std::string userId = CheckedUserId(request.matches[UserPart]);
        Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body["score"].is_number() || !body["extra"].is_string()) {
            throw Refusal{BadRequest, "the body needs a score and an extra text"};
        }
        const std::string extra = body["extra"];
        if (extra.size() > MaxExtraBytes) throw Refusal{BadRequest, "extra is too long"};

        Scores.Post(board, userId, body["score"], extra);
        return {{"transactionId", body["transactionId"].is_number_integer() ? body["transactionId"] : Json(0)}};
    }

    Json Query(int board, const Request& request) {
        if (!request.has_param("userId")) {
            const int start = NumberParameter(request, "start", 1, MaxRank);
            const int size = NumberParameter(request, "size", 1, MaxListSize);
            return {{"userInfosByRange", Describe(board, Scores.Range(board, start, size))}};
        }
        RankedScore unranked;
        unranked.UserId = CheckedUserId(request.get_param_value("userId"));
        if (!request.has_param("prevSize") && !request.has_param("nextSize")) {
            return {{"userInfo", Describe(Scores.Find(board, unranked.UserId).value_or(unranked))}};
        }
        const int above = NumberParameter(request, "prevSize", 0, MaxListSize);
        const int below = NumberParameter(request, "nextSize", 0, MaxListSize);
        return {{"userInfosByRange", Describe(board, Scores.Around(board, unranked.UserId, above, below))}};
    }

    ScoreStore Scores;
    httplib::Server Http;
    std::thread Listener;
};

LeaderboardServer::LeaderboardServer(const Options& options) : Running(std::make_unique<Service>(options)) {}

LeaderboardServer::~LeaderboardServer() = default;

int LeaderboardServer::Port() const {
    return Running->Settings.Port;
}

std::string LeaderboardServer::Address() const {
    return "http://" + Running->Settings.Host + ":" + std::to_string(Port());
}

}  // namespace server
