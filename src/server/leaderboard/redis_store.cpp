#include <hiredis/hiredis.h>
#include <openssl/crypto.h>

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <mutex>
#include <stdexcept>

#include "server/leaderboard/score_store.h"

namespace server {
namespace {

constexpr timeval ConnectTimeout{2, 0};
constexpr timeval CommandTimeout{2, 0};
constexpr size_t PipelineDepth = 1000;

// Keys. A board's order is a sorted set whose score is the negated score, so that the best comes first, and whose
// member is the arrival, 16 hexadecimal digits, then the user id: equal scores then sort by arrival. Each player's
// entry is one field of the board's hash: score, arrival, previous rank and date, each ended by a tab, then the extra.
constexpr const char* ArrivalKey = "kaldorant:arrival";
constexpr const char* ProofKey = "kaldorant:proofs";
std::string OrderKey(int board) { return fmt::format("kaldorant:board:{}:order", board); }
std::string EntryKey(int board) { return fmt::format("kaldorant:board:{}:entries", board); }
constexpr size_t ArrivalDigits = 16;

/// One post, whole inside Redis, so that servers sharing the board never see half of it.
/// KEYS: order, entries, arrival counter. ARGV: user id, score, extra, date. Returns the previous rank.
constexpr const char* PostScript = R"(
    local old = redis.call('HGET', KEYS[2], ARGV[1])
    local previous = 0
    local arrival
    if old then
        local score, kept = string.match(old, '^([^\t]*)\t([^\t]*)\t')
        local member = kept .. ARGV[1]
        previous = (redis.call('ZRANK', KEYS[1], member) or -1) + 1
        if tonumber(score) == tonumber(ARGV[2]) then
            arrival = kept
        else
            redis.call('ZREM', KEYS[1], member)
        end
    end
    if not arrival then arrival = string.format('%016x', redis.call('INCR', KEYS[3])) end
    redis.call('ZADD', KEYS[1], -tonumber(ARGV[2]), arrival .. ARGV[1])
    redis.call('HSET', KEYS[2], ARGV[1],
               ARGV[2] .. '\t' .. arrival .. '\t' .. previous .. '\t' .. ARGV[4] .. '\t' .. ARGV[3])
    return previous
)";

std::string Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

/// The fields of an entry, in the order written by the post script.
struct Entry {
    double Score = 0;
    std::string Arrival;
    int PreviousRank = 0;
    std::string Date;
    std::string Extra;
};

Entry ReadEntry(const std::string& text) {
    Entry entry;
    size_t start = 0;
    const auto field = [&] {
        const size_t end = text.find('\t', start);
        if (end == std::string::npos) throw std::runtime_error("a damaged entry in Redis");
        std::string value = text.substr(start, end - start);
        start = end + 1;
        return value;
    };
    entry.Score = std::stod(field());
    entry.Arrival = field();
    entry.PreviousRank = std::stoi(field());
    entry.Date = field();
    entry.Extra = text.substr(start);
    return entry;
}

class RedisStore final : public ScoreStore {
public:
    RedisStore(std::string host, int port) : Host(std::move(host)), Port(port) {
        const std::lock_guard lock(Mutex);
        Connect();
    }

    ~RedisStore() override {
        if (Context) redisFree(Context);
    }

    void Post(int board, const std::string& userId, double score, const std::string& extra) override {
        const std::lock_guard lock(Mutex);
        Command({"EVAL", PostScript, "3", OrderKey(board), EntryKey(board), ArrivalKey, userId, Number(score), extra,
                 Now()});
    }

    void PostMany(int board, const std::vector<PostedScore>& scores) override {
        const std::lock_guard lock(Mutex);
        const std::string order = OrderKey(board), entries = EntryKey(board), date = Now();
        if (!Context) Connect();
        for (size_t first = 0; first < scores.size(); first += PipelineDepth) {
            const size_t end = std::min(scores.size(), first + PipelineDepth);
            for (size_t i = first; i < end; ++i) {
                Append({"EVAL", PostScript, "3", order, entries, ArrivalKey, scores[i].UserId,
                        Number(scores[i].Score), scores[i].Extra, date});
            }
            // Every answer is taken before any refusal is told, so that the next command reads its own.
            std::vector<Reply> replies;
            for (size_t i = first; i < end; ++i) replies.push_back(Take());
            for (Reply& reply : replies) Checked(std::move(reply));
        }
    }

    std::vector<RankedScore> Range(int board, int firstRank, int count) override {
        const std::lock_guard lock(Mutex);
        return ReadRange(board, firstRank, count);
    }

    std::vector<RankedScore> Around(int board, const std::string& userId, int above, int below) override {
        const std::lock_guard lock(Mutex);
        const Reply entry = Command({"HGET", EntryKey(board), userId});
        if (entry->type != REDIS_REPLY_STRING) return {};
        const Reply position = Command({"ZRANK", OrderKey(board), ReadEntry(Text(*entry)).Arrival + userId});
        if (position->type != REDIS_REPLY_INTEGER) return {};
        const int rank = static_cast<int>(position->integer) + 1;
        const int first = std::max(1, rank - above);
        return ReadRange(board, first, rank + below - first + 1);
    }

    bool ClaimOrCheckProof(const std::string& userId, const std::string& digest) override {
        const std::lock_guard lock(Mutex);
        Command({"HSETNX", ProofKey, userId, digest});
        const Reply kept = Command({"HGET", ProofKey, userId});
        if (kept->type != REDIS_REPLY_STRING) return false;
        return kept->len == digest.size() && CRYPTO_memcmp(kept->str, digest.data(), digest.size()) == 0;
    }

private:
    static std::string Number(double value) { return fmt::format("{:.17g}", value); }
    static std::string Text(const redisReply& reply) { return {reply.str, reply.len}; }

    void Connect() {
        if (Context) redisFree(Context);
        Context = redisConnectWithTimeout(Host.c_str(), Port, ConnectTimeout);
        if (!Context || Context->err || redisSetTimeout(Context, CommandTimeout) != REDIS_OK) {
            const std::string reason = Context ? Context->errstr : "no memory";
            if (Context) redisFree(Context);
            Context = nullptr;
            throw std::runtime_error(fmt::format("cannot reach Redis at {}:{}: {}", Host, Port, reason));
        }
    }

    void Append(const std::vector<std::string>& arguments) {
        std::vector<const char*> texts;
        std::vector<size_t> lengths;
        for (const std::string& argument : arguments) {
            texts.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        redisAppendCommandArgv(Context, static_cast<int>(texts.size()), texts.data(), lengths.data());
    }

    Reply Take() {
        void* reply = nullptr;
        if (redisGetReply(Context, &reply) != REDIS_OK || !reply) {
            const std::string reason = Context->errstr;
            redisFree(Context);  // A connection that failed in mid-reply cannot be trusted with the next one.
            Context = nullptr;
            throw std::runtime_error("Redis failed: " + reason);
        }
        return Reply(static_cast<redisReply*>(reply));
    }

    static Reply Checked(Reply reply) {
        if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis refused: " + Text(*reply));
        return reply;
    }

    /// Connects again first when the last connection broke, so that a restarted Redis is found.
    Reply Command(const std::vector<std::string>& arguments) {
        if (!Context) Connect();
        Append(arguments);
        return Checked(Take());
    }

    std::vector<RankedScore> ReadRange(int board, int firstRank, int count) {
        std::vector<RankedScore> scores;
        if (firstRank < 1 || count < 1) return scores;
        const Reply members = Command({"ZRANGE", OrderKey(board), std::to_string(firstRank - 1),
                                       std::to_string(static_cast<int64_t>(firstRank) + count - 2)});
        if (members->type != REDIS_REPLY_ARRAY || members->elements == 0) return scores;
        std::vector<std::string> fetch = {"HMGET", EntryKey(board)};
        for (size_t i = 0; i < members->elements; ++i) fetch.push_back(Text(*members->element[i]).substr(ArrivalDigits));
        const Reply entries = Command(fetch);
        for (size_t i = 0; i < entries->elements; ++i) {
            if (entries->element[i]->type != REDIS_REPLY_STRING) throw std::runtime_error("a board entry is missing");
            const Entry entry = ReadEntry(Text(*entries->element[i]));
            scores.push_back({fetch[i + 2], entry.Score, firstRank + static_cast<int>(i), entry.PreviousRank,
                              entry.Extra, entry.Date});
        }
        return scores;
    }

    std::string Host;
    int Port;
    std::mutex Mutex;
    redisContext* Context = nullptr;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenRedisStore(const std::string& host, int port) {
    return std::make_unique<RedisStore>(host, port);
}

}  // namespace server
