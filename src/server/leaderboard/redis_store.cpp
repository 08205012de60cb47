#include <hiredis/hiredis.h>

#include <charconv>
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
constexpr const char* SignerKey = "kaldorant:signers";
std::string OrderKey(int board) { return fmt::format("kaldorant:board:{}:order", board); }
std::string EntryKey(int board) { return fmt::format("kaldorant:board:{}:entries", board); }
constexpr size_t ArrivalDigits = 16;

// A post, as a function of the scripts below. Returns the previous rank.
constexpr const char* PostFunction = R"(
    local function post(order, entries, arrivals, user, score, extra, date)
        local old = redis.call('HGET', entries, user)
        local previous = 0
        local arrival
        if old then
            local kept, keptArrival = string.match(old, '^([^\t]*)\t([^\t]*)\t')
            local member = keptArrival .. user
            previous = (redis.call('ZRANK', order, member) or -1) + 1
            if tonumber(kept) == tonumber(score) then
                arrival = keptArrival
            else
                redis.call('ZREM', order, member)
            end
        end
        if not arrival then arrival = string.format('%016x', redis.call('INCR', arrivals)) end
        redis.call('ZADD', order, -tonumber(score), arrival .. user)
        redis.call('HSET', entries, user, score .. '\t' .. arrival .. '\t' .. previous .. '\t' .. date .. '\t' .. extra)
        return previous
    end
)";

/// One post, whole inside Redis, so that servers sharing the board never see half of it.
/// KEYS: order, entries, arrival counter. ARGV: user id, score, extra, date.
const std::string PostScript = std::string(PostFunction) + R"(
    return post(KEYS[1], KEYS[2], KEYS[3], ARGV[1], ARGV[2], ARGV[3], ARGV[4])
)";

/// One signed post, its key and number and its score together, or nothing when the key or number is not taken.
/// KEYS: signers, order, entries, arrival counter. ARGV: user id, key, number, score, extra, date. The signer's field
/// holds the key, a space and the last number taken. Returns 1 when taken.
const std::string SignedPostScript = std::string(PostFunction) + R"(
    local kept = redis.call('HGET', KEYS[1], ARGV[1])
    if kept then
        local key, last = string.match(kept, '^(%S+) (%d+)$')
        if key ~= ARGV[2] or tonumber(ARGV[3]) <= tonumber(last) then return 0 end
    end
    redis.call('HSET', KEYS[1], ARGV[1], ARGV[2] .. ' ' .. ARGV[3])
    post(KEYS[2], KEYS[3], KEYS[4], ARGV[1], ARGV[4], ARGV[5], ARGV[6])
    return 1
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

[[noreturn]] void Damaged() {
    throw std::runtime_error("a damaged entry in Redis");
}

/// A field that is a number and nothing else; any other is as damaged as a missing one.
template <class Number>
Number ReadNumber(const std::string& field) {
    Number value{};
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (fault != std::errc() || end != field.data() + field.size()) Damaged();
    return value;
}

Entry ReadEntry(const std::string& text) {
    Entry entry;
    size_t start = 0;
    const auto field = [&] {
        const size_t end = text.find('\t', start);
        if (end == std::string::npos) Damaged();
        std::string value = text.substr(start, end - start);
        start = end + 1;
        return value;
    };
    entry.Score = ReadNumber<double>(field());
    entry.Arrival = field();
    entry.PreviousRank = ReadNumber<int>(field());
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

    bool PostSigned(int board, const std::string& userId, const std::string& playerKey, int64_t count, double score,
                    const std::string& extra) override {
        const std::lock_guard lock(Mutex);
        const Reply taken = Command({"EVAL", SignedPostScript, "4", SignerKey, OrderKey(board), EntryKey(board),
                                     ArrivalKey, userId, playerKey, std::to_string(count), Number(score), extra, Now()});
        return taken->type == REDIS_REPLY_INTEGER && taken->integer == 1;
    }

    bool WouldTake(const std::string& userId, const std::string& playerKey, int64_t count) override {
        const std::lock_guard lock(Mutex);
        const Reply kept = Command({"HGET", SignerKey, userId});
        if (kept->type != REDIS_REPLY_STRING) return true;
        const std::string text = Text(*kept);
        const size_t space = text.find(' ');
        return space != std::string::npos && text.substr(0, space) == playerKey &&
               std::stoll(text.substr(space + 1)) < count;
    }

    bool Claim(const std::string& userId, const std::string& playerKey) override {
        const std::lock_guard lock(Mutex);
        return Command({"HSETNX", SignerKey, userId, playerKey + " 0"})->integer == 1;
    }

    /// A Redis that keeps neither an append-only file nor snapshots starts empty after a restart: every number taken
    /// would be taken again, and every key kept for a player could be claimed anew.
    std::string Frailty() override {
        const std::lock_guard lock(Mutex);
        const Reply persistence = Command({"INFO", "persistence"});
        const std::string info = persistence->type == REDIS_REPLY_STRING ? Text(*persistence) : "";
        const auto field = [&](const std::string& name) {
            const size_t at = info.find("\r\n" + name + ":");
            if (at == std::string::npos) return std::string();
            const size_t start = at + name.size() + 3;
            return info.substr(start, info.find("\r\n", start) - start);
        };
        if (field("aof_enabled") == "1") return {};
        const Reply save = Command({"CONFIG", "GET", "save"});
        const bool snapshots = save->type == REDIS_REPLY_ARRAY && save->elements == 2 &&
                               save->element[1]->type == REDIS_REPLY_STRING && save->element[1]->len > 0;
        if (snapshots) return {};
        return fmt::format(
            "the Redis at {}:{} keeps nothing across a restart (appendonly no, and save \"\"), so the leaderboard "
            "would forget every post and every player's key. Start it with --appendonly yes (or set appendonly yes "
            "in its redis.conf), or start this server with --board-may-be-lost",
            Host, Port);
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
