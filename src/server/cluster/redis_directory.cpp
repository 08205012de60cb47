#include "server/cluster/redis_directory.h"

#include <hiredis/hiredis.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "server/redis_address.h"

namespace cluster {
namespace {

using Clock = std::chrono::steady_clock;

constexpr timeval ConnectTimeout{0, 300'000};
constexpr timeval CommandTimeout{0, 500'000};
/// After a failure, Redis is left alone this long, so that joins do not each wait for it.
constexpr auto RetryAfter = std::chrono::seconds(1);
constexpr auto BeatEvery = std::chrono::seconds(1);
constexpr int ServerLifeSeconds = 5;
constexpr int RoomLifeSeconds = 24 * 3600;
/// Long enough for a game to connect to the room's server on a slow network.
constexpr int KeptSeatSeconds = 30;

// Keys. A server is a hash of host, port and key; a room a hash of the server that holds it and whether it is open
// to a random join; a list of open rooms' names for each version and set of wanted properties, oldest first; and the
// seat kept in a room for one player, his user id and a digest of his secret.
const std::string ServerPrefix = "kaldorant:rooms:server:";
const std::string RoomPrefix = "kaldorant:rooms:room:";
const std::string SeatPrefix = "kaldorant:rooms:seat:";
const std::string OpenPrefix = "kaldorant:rooms:open:";

/// KEYS: the room. ARGV: this server, the prefix of servers, the room's life. 1 when the name is this server's now.
constexpr const char* ClaimScript = R"(
    local holder = redis.call('HGET', KEYS[1], 'server')
    if holder and holder ~= ARGV[1] and redis.call('EXISTS', ARGV[2] .. holder) == 1 then return 0 end
    redis.call('DEL', KEYS[1])
    redis.call('HSET', KEYS[1], 'server', ARGV[1], 'open', '0')
    redis.call('EXPIRE', KEYS[1], ARGV[3])
    return 1
)";

/// KEYS: the room. 1 when it was open, and now is not.
constexpr const char* WithdrawScript = R"(
    if redis.call('HGET', KEYS[1], 'open') ~= '1' then return 0 end
    redis.call('HSET', KEYS[1], 'open', '0')
    return 1
)";

/// The first open room of a live server elsewhere in the list of open rooms KEYS[1], which is no longer open once
/// this has run: its name, host, port and key. ARGV: this server, the prefixes of servers, rooms and seats, the kept
/// seat and its life. Rooms of servers that are gone, or no longer open, leave the list on the way.
const std::string TakeFunction = R"(
    local function take()
        local mine = {}
        local found = false
        for i = 1, 64 do
            local name = redis.call('LPOP', KEYS[1])
            if not name then break end
            local room = ARGV[3] .. name
            local holder = redis.call('HGET', room, 'server')
            if holder and redis.call('HGET', room, 'open') == '1' then
                if holder == ARGV[1] then
                    table.insert(mine, name)
                elseif redis.call('EXISTS', ARGV[2] .. holder) == 1 then
                    redis.call('HSET', room, 'open', '0')
                    redis.call('SET', ARGV[4] .. name, ARGV[5], 'EX', ARGV[6])
                    local where = redis.call('HMGET', ARGV[2] .. holder, 'host', 'port', 'key')
                    found = {name, where[1], where[2], where[3]}
                    break
                end
            end
        end
        for i = #mine, 1, -1 do redis.call('LPUSH', KEYS[1], mine[i]) end
        return found
    end
)";

/// KEYS and ARGV as `take`'s.
const std::string TakeScript = TakeFunction + "return take()";

/// KEYS: the list of open rooms, and a room of this server. ARGV: as `take`'s, then the room's name and life. What
/// `take` finds, or else 1 once the room is this server's and last in the list, and 0 when a room elsewhere has its
/// name.
const std::string ClaimUnlessOpenScript = TakeFunction + R"(
    local found = take()
    if found then return found end
    local holder = redis.call('HGET', KEYS[2], 'server')
    if holder and holder ~= ARGV[1] and redis.call('EXISTS', ARGV[2] .. holder) == 1 then return 0 end
    redis.call('DEL', KEYS[2])
    redis.call('HSET', KEYS[2], 'server', ARGV[1], 'open', '1')
    redis.call('EXPIRE', KEYS[2], ARGV[8])
    redis.call('RPUSH', KEYS[1], ARGV[7])
    return 1
)";

/// KEYS: the room. ARGV: this server, the prefix of servers. The host, port and key of the live server elsewhere
/// that holds it.
constexpr const char* LocateScript = R"(
    local holder = redis.call('HGET', KEYS[1], 'server')
    if not holder or holder == ARGV[1] then return false end
    local where = redis.call('HMGET', ARGV[2] .. holder, 'host', 'port', 'key')
    if not where[1] then return false end
    return where
)";

/// KEYS: the kept seat. ARGV: the player it must be kept for. 1 once, for him.
constexpr const char* TakeSeatScript = R"(
    if redis.call('GET', KEYS[1]) ~= ARGV[1] then return 0 end
    redis.call('DEL', KEYS[1])
    return 1
)";

std::string Hex(const unsigned char* bytes, size_t size) {
    std::string text;
    for (size_t index = 0; index < size; ++index) text += fmt::format("{:02x}", bytes[index]);
    return text;
}

std::string Digest(std::string_view text) {
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    return Hex(digest, sizeof digest);
}

/// Those who want the same properties, for the same version, meet in one list.
std::string OpenListKey(const std::string& version, const rooms::Properties& wanted) {
    return OpenPrefix + Digest(version + '\n' + rooms::EncodeRequest(rooms::JoinRandom{wanted}));
}

std::string KeptSeat(const rooms::Hello& player) {
    return player.UserId + '\n' + Digest(player.Secret);
}

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string Text(const redisReply& reply) {
    return reply.type == REDIS_REPLY_STRING ? std::string(reply.str, reply.len) : std::string();
}

/// One connection to Redis, made again when it breaks, but not more than once a second.
class Connection {
public:
    Connection(server::RedisAddress address) : Address(std::move(address)) {}
    ~Connection() {
        if (Context) redisFree(Context);
    }

    /// Throws std::runtime_error when Redis cannot be reached or refuses.
    Reply Command(const std::vector<std::string>& arguments) {
        if (!Context) Connect();
        std::vector<const char*> texts;
        std::vector<size_t> lengths;
        for (const std::string& argument : arguments) {
            texts.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(Context, static_cast<int>(texts.size()), texts.data(), lengths.data())));
        if (!reply) Fail(Context->errstr);
        if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis refused: " + Text(*reply));
        return reply;
    }

private:
    void Connect() {
        if (Clock::now() < NextTry) throw std::runtime_error("Redis is out of reach");
        Context = redisConnectWithTimeout(Address.Host.c_str(), Address.Port, ConnectTimeout);
        if (!Context || Context->err || redisSetTimeout(Context, CommandTimeout) != REDIS_OK) {
            Fail(Context ? Context->errstr : "no memory");
        }
    }

    [[noreturn]] void Fail(const std::string& reason) {
        if (Context) redisFree(Context);  // One that failed in mid-reply cannot be trusted with the next.
        Context = nullptr;
        NextTry = Clock::now() + RetryAfter;
        throw std::runtime_error(fmt::format("cannot reach Redis at {}:{}: {}", Address.Host, Address.Port, reason));
    }

    const server::RedisAddress Address;
    redisContext* Context = nullptr;
    Clock::time_point NextTry;
};

class Shared final : public RedisDirectory {
public:
    explicit Shared(const server::RedisAddress& address) : Link(address), Beats(address), Me(NewName()) {}

    ~Shared() override {
        Beater = {};
        Try("leave the world", [&] { Link.Command({"DEL", ServerPrefix + Me}); });
    }

    void Start(rooms::Moved self) override {
        {
            const std::lock_guard lock(SelfGuard);
            Self = std::move(self);
        }
        Beat();
        Beater = std::jthread([this](const std::stop_token& stop) {
            std::mutex sleeping;
            std::condition_variable_any wake;
            std::unique_lock lock(sleeping);
            while (!stop.stop_requested()) {
                wake.wait_for(lock, stop, BeatEvery, [] { return false; });
                if (!stop.stop_requested()) Beat();
            }
        });
    }

    bool Claim(const std::string& name) override {
        bool mine = true;
        Try("claim a room's name", [&] {
            const Reply claimed = Link.Command(
                {"EVAL", ClaimScript, "1", RoomPrefix + name, Me, ServerPrefix, std::to_string(RoomLifeSeconds)});
            mine = claimed->integer == 1;
        });
        return mine;
    }

    void Offer(const std::string& name, const std::string& version, const rooms::Properties& lobby) override {
        const std::string list = OpenListKey(version, lobby);
        Try("offer a room", [&] {
            Link.Command({"HSET", RoomPrefix + name, "open", "1"});
            Link.Command({"RPUSH", list, name});
            Offered[name] = list;
        });
    }

    bool Withdraw(const std::string& name) override {
        if (!Offered.contains(name)) return true;  // Nobody elsewhere has heard of it.
        bool open = true;
        Try("take a room off the list", [&] {
            open = Link.Command({"EVAL", WithdrawScript, "1", RoomPrefix + name})->integer == 1;
        });
        return open;
    }

    std::optional<Taken> TakeOpen(const rooms::Hello& player, const rooms::Properties& wanted) override {
        std::optional<Taken> taken;
        Try("find an open room", [&] {
            const Reply found =
                Link.Command({"EVAL", TakeScript, "1", OpenListKey(player.Version, wanted), Me, ServerPrefix,
                              RoomPrefix, SeatPrefix, KeptSeat(player), std::to_string(KeptSeatSeconds)});
            if (found->type == REDIS_REPLY_ARRAY && found->elements == 4) taken = Found(*found);
        });
        return taken && taken->Where.Port > 0 ? taken : std::nullopt;
    }

    Offering ClaimUnlessOpen(const std::string& name, const rooms::Hello& maker,
                             const rooms::Properties& lobby) override {
        Offering offering;
        const std::string list = OpenListKey(maker.Version, lobby);
        Try("offer a room", [&] {
            const Reply answer = Link.Command({"EVAL", ClaimUnlessOpenScript, "2", list, RoomPrefix + name, Me,
                                               ServerPrefix, RoomPrefix, SeatPrefix, KeptSeat(maker),
                                               std::to_string(KeptSeatSeconds), name, std::to_string(RoomLifeSeconds)});
            if (answer->type == REDIS_REPLY_ARRAY && answer->elements == 4) {
                offering.Elsewhere = Found(*answer);
            } else {
                offering.Claimed = answer->integer == 1;
                if (offering.Claimed) Offered[name] = list;
            }
        });
        if (offering.Elsewhere && offering.Elsewhere->Where.Port <= 0) offering.Elsewhere.reset();
        return offering;
    }

    bool TakeKeptSeat(const std::string& name, const rooms::Hello& player) override {
        bool kept = false;
        Try("take a kept seat", [&] {
            kept = Link.Command({"EVAL", TakeSeatScript, "1", SeatPrefix + name, KeptSeat(player)})->integer == 1;
        });
        return kept;
    }

    std::optional<rooms::Moved> Locate(const std::string& name) override {
        std::optional<rooms::Moved> where;
        Try("find a room", [&] {
            const Reply found = Link.Command({"EVAL", LocateScript, "1", RoomPrefix + name, Me, ServerPrefix});
            if (found->type != REDIS_REPLY_ARRAY || found->elements != 3) return;
            where = Where(*found->element[0], *found->element[1], *found->element[2], name);
        });
        // An earlier run of this very server, which nobody can reach any more.
        const std::lock_guard lock(SelfGuard);
        if (where && (where->Port <= 0 || (where->Host == Self.Host && where->Port == Self.Port))) return {};
        return where;
    }

    void Closed(const std::string& name) override {
        const auto offered = Offered.find(name);
        Try("close a room", [&] {
            Link.Command({"DEL", RoomPrefix + name});
            if (offered != Offered.end()) Link.Command({"LREM", offered->second, "0", name});
        });
        if (offered != Offered.end()) Offered.erase(offered);
    }

private:
    static std::string NewName() {
        std::random_device noise;
        return fmt::format("{:08x}{:08x}", noise(), noise());
    }

    /// A room that `take` found.
    static Taken Found(const redisReply& found) {
        const std::string room = Text(*found.element[0]);
        return {room, Where(*found.element[1], *found.element[2], *found.element[3], room)};
    }

    static rooms::Moved Where(const redisReply& host, const redisReply& port, const redisReply& key,
                              const std::string& room) {
        return {Text(host), std::atoi(Text(port).c_str()), Text(key), room};
    }

    /// What Redis cannot do, this server goes without; it says so once until Redis answers again. While the beats
    /// find no Redis, nothing is asked of it: the relay's lock is not held for a connection that cannot be made.
    template <typename Work>
    void Try(std::string_view what, Work work) {
        if (!Answers) {
            if (!std::exchange(Lost, true)) engine::LogWarning("could not {} in Redis: it does not answer", what);
            return;
        }
        try {
            work();
            Lost = false;
        } catch (const std::runtime_error& failure) {
            if (!std::exchange(Lost, true)) engine::LogWarning("could not {} in Redis: {}", what, failure.what());
        }
    }

    void Beat() {
        const rooms::Moved self = [this] {
            const std::lock_guard lock(SelfGuard);
            return Self;
        }();
        try {
            const std::string key = ServerPrefix + Me;
            Beats.Command({"HSET", key, "host", self.Host, "port", std::to_string(self.Port), "key", self.Key});
            Beats.Command({"EXPIRE", key, std::to_string(ServerLifeSeconds)});
            Answers = true;
        } catch (const std::runtime_error& failure) {
            if (Answers.exchange(false))
                engine::LogWarning("could not tell Redis that this server lives: {}", failure.what());
        }
    }

    Connection Link;   ///< Of the relay's calls, which come one at a time.
    Connection Beats;  ///< Of the thread that says that this server lives.
    const std::string Me;
    std::mutex SelfGuard;  ///< The relay may be serving already when this server is made known.
    rooms::Moved Self;
    std::unordered_map<std::string, std::string> Offered;  ///< Rooms of this server in a list, with the list.
    bool Lost = false;
    std::atomic<bool> Answers = true;  ///< At the last beat.
    std::jthread Beater;
};

}  // namespace

std::shared_ptr<RedisDirectory> RedisDirectory::Open(const std::string& address) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    return std::make_shared<Shared>(server::ReadRedisAddress(address));
}

}  // namespace cluster
