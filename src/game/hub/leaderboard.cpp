#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/enums/quests.h"
#include "data/game_const.h"
#include "engine/core/log.h"
#include "foundation/app_settings.h"
#include "game/game_manager.h"
#include "game/hub/ranking_board.h"
#include "game/hub_records.h"
#include "game/leaderboard.h"
#include "game/save/game_data.h"
#include "game/save/user_id.h"
#include "game/screen_links.h"
#include "platform/http.h"
#include "platform/services.h"
#include "platform/signed_post.h"

namespace {

using Json = nlohmann::ordered_json;
using Verb = platform::HttpRequest::Verb;

constexpr int TransactionId = 1234;
constexpr int64_t MaxTrophiesPerWin = 40;  ///< More than this cannot have been won fairly, and is posted as 0.
constexpr int PostedWinsModulus = 10000;
constexpr size_t PostedNameLength = 10;
constexpr int TopListSize = 10;
constexpr int NeighboursAbove = 4;
constexpr int NeighboursBelow = 5;
constexpr size_t PostsKept = 10;  ///< Beyond these the oldest goes: the newer ones carry later trophies anyway.
constexpr std::chrono::seconds FirstRetry{15};
constexpr std::chrono::seconds LongestRetry{600};

/// Whether the board may take the post later as it stands: it was not answered, or refused for now.
bool MayTakeLater(int status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

/// Why the board refused, in its own words when it gave them.
std::string ReasonOf(const platform::HttpResponse& response) {
    const Json answer = Json::parse(response.Body, nullptr, false);
    const Json* message = answer.is_object() && answer.contains("header") && answer["header"].is_object() &&
                                  answer["header"].contains("resultMessage")
                              ? &answer["header"]["resultMessage"]
                              : nullptr;
    return message && message->is_string() ? message->get<std::string>() : "no reason given";
}

std::string UrlOf(const std::string& path) {
    const auto& board = AppSettings::Get().Leaderboard;
    return engine::Format(GameManager::instance().isQAMode ? GameConst::RankingTestURL : GameConst::RankingURL, path,
                          board.Address, board.AppKey);
}

std::string FirstCharacters(const std::string& text, size_t count) {
    for (size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (text[i] & 0xc0) != 0x80;
        if (startsCharacter && count-- == 0) return text.substr(0, i);
    }
    return text;
}

/// A number of the answer that no rank or trophy count can be; the answer is then taken for none.
struct UnfitNumber {};

/// The member as a number within [lowest, highest], `fallback` when there is none; whole when `whole`.
double NumberOf(const Json& entry, const char* name, double fallback, double lowest, double highest, bool whole) {
    const double number = entry.value(name, fallback);
    if (!(number >= lowest && number <= highest) || (whole && number != std::floor(number))) throw UnfitNumber{};
    return number;
}

int RankOf(const Json& entry, const char* name) {
    constexpr double Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    return static_cast<int>(NumberOf(entry, name, 0, Lowest, Highest, true));
}

cRankingInfo ReadEntry(const Json& entry) {
    const auto text = [&](const char* name) {
        return entry.contains(name) && entry[name].is_string() ? entry[name].get<std::string>() : "";
    };
    // Trophies, as the board keeps them: never negative, and within an int.
    const double score = NumberOf(entry, "score", 0, 0, std::numeric_limits<int>::max(), false);
    return {text("userId"), score, RankOf(entry, "rank"), RankOf(entry, "preRank"), text("extra")};
}

/// Answers with what `read` makes of the service's JSON, or with nothing when the query or the reading fails.
template <class Result, class Read>
void Query(const std::string& path, Read read, std::function<void(std::optional<Result>)> answer) {
    const auto interpret = [read](const platform::HttpResponse& response) -> std::optional<Result> {
        if (!response.Succeeded()) return std::nullopt;
        try {
            return read(Json::parse(response.Body));
        } catch (const Json::exception&) {
            return std::nullopt;
        } catch (const UnfitNumber&) {
            return std::nullopt;
        }
    };
    platform::Services::Get().Http->Send({Verb::Get, UrlOf(path), "application/json; charset=UTF-8"},
                                         [=](const platform::HttpResponse& response) { answer(interpret(response)); });
}

int ReadOwnRank(const Json& answer) {
    return ReadEntry(answer.at("userInfo")).rank;
}

/// No more than the `asked` entries: a board that sends more has the first of them shown.
void QueryList(const std::string& path, size_t asked, const RankingBoard::RankingCallback& callback) {
    const auto read = [asked](const Json& answer) {
        std::vector<cRankingInfo> entries;
        for (const Json& entry : answer.at("userInfosByRange").at("userInfos")) {
            if (entries.size() == asked) break;
            entries.push_back(ReadEntry(entry));
        }
        return entries;
    };
    Query<std::vector<cRankingInfo>>(path, read, callback);
}

}  // namespace

GameLeaderboard::GameLeaderboard(GameManager& hub) : Hub(hub), Board(std::make_unique<RankingBoard>(hub)) {}

GameLeaderboard::~GameLeaderboard() = default;

std::string GameLeaderboard::GetBoardId() const {
    return GuidText(Hub.GameData.UserId);
}

void GameLeaderboard::PostRanking() {
    Board->Post();
}

void GameLeaderboard::GetMyRank(RankingCallback callback) {
    Board->GetMyRank(std::move(callback));
}

void GameLeaderboard::OpenRankingUI() {
    Hub.SetBlock(true);
    GetMyRank([this](const std::optional<std::vector<cRankingInfo>>& entries) {
        Hub.SetBlock(false);
        if (!Hub.IsInLobby()) return;
        Screens().Ranking(entries.value_or(std::vector<cRankingInfo>()), entries.has_value());
    });
}

void GameLeaderboard::SendRankingPosts() {
    Board->SendPosts();
}

GameLeaderboard& Leaderboard() {
    return GameManager::instance();
}

void RankingBoard::Post() {
    const cGameData& game = Hub.GameData;
    const int wins = Hub.GetRecordData(eRecordDataType::RDT_Battle_WinCount);
    const double score = wins * MaxTrophiesPerWin < game.PVPTrophy ? 0 : game.PVPTrophy;
    const std::string extra = engine::Format("{0}{1:0000}{2}", Hub.Country, wins % PostedWinsModulus,
                                             FirstCharacters(game.PlayerData.Name, PostedNameLength));
    const Json body = {{"transactionId", TransactionId}, {"score", score}, {"extra", extra}};
    // The board takes posts for this player only when they are signed with his own key, which it keeps from the
    // first post on. Nothing secret goes with the post. One that is not taken is kept in the saved game, signed as it
    // was, and sent again until the board has it or refuses it for good.
    const std::string url = UrlOf(engine::Format("users/{0}/score-with-extra", Hub.GetBoardId()));
    std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    cRankingPost post{platform::SplitUrl(url).second, std::move(text), {}};
    for (auto& [name, value] : platform::SignedPostHeaders(url, post.Body)) post.Headers.push_back({name, value});
    auto& posts = Hub.GameData.RankingPosts;
    posts.push_back(std::move(post));
    if (posts.size() > PostsKept) posts.erase(posts.begin(), posts.end() - PostsKept);
    Hub.SaveGameData();
    RankingRetryTime = NeverSet;  // A new result is worth a try at once.
    SendPosts();
}

void RankingBoard::SendPosts() {
    const auto& posts = Hub.GameData.RankingPosts;
    if (isSendingRanking || posts.empty() || LocalNow() < RankingRetryTime) return;
    const cRankingPost& post = posts.front();
    // The address as it is now, such as after a change of server; the signature covers only the path.
    const std::string url = platform::SplitUrl(UrlOf("")).first + post.Path;
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& header : post.Headers) headers.emplace_back(header.Name, header.Value);
    isSendingRanking = true;
    platform::Services::Get().Http->Send({Verb::Post, url, "application/json", post.Body, std::move(headers)},
                                         [this](const platform::HttpResponse& response) { Answer(response); });
}

void RankingBoard::Answer(const platform::HttpResponse& response) {
    isSendingRanking = false;
    auto& posts = Hub.GameData.RankingPosts;
    if (posts.empty()) return;  // A restored game has come meanwhile.
    if (MayTakeLater(response.Status)) {
        RankingBackoff = std::clamp(RankingBackoff * 2, FirstRetry, LongestRetry);
        const auto wait = std::max(RankingBackoff, std::chrono::seconds(response.RetryAfterSeconds));
        RankingRetryTime = LocalNow() + wait;
        engine::Log(engine::Severity::Info,
                    engine::Format("the leaderboard did not take the post ({0}); it goes again in {1} s",
                                   response.Status == 0 ? "no answer" : std::to_string(response.Status), wait.count()));
        return;
    }
    if (!response.Succeeded()) {
        engine::LogWarning("the leaderboard refused the post for good ({}: {}); it is dropped", response.Status,
                           ReasonOf(response));
    }
    posts.erase(posts.begin());
    Hub.SaveGameData();
    RankingBackoff = std::chrono::seconds(0);
    SendPosts();
}

void RankingBoard::GetMyRank(RankingCallback callback) {
    Query<int>(engine::Format("users?userId={0}", Hub.GetBoardId()), &ReadOwnRank,
               [this, callback](std::optional<int> rank) {
                   if (!rank) {
                       callback(std::nullopt);
                   } else if (*rank <= 0) {
                       GetTopRank(callback);
                   } else {
                       GetMyRangeRank(callback);
                   }
               });
}

void RankingBoard::GetTopRank(RankingCallback callback) {
    QueryList(engine::Format("users?start={0}&size={1}", 1, TopListSize), TopListSize, callback);
}

void RankingBoard::GetMyRangeRank(RankingCallback callback) {
    QueryList(engine::Format("users?userId={0}&prevSize={1}&nextSize={2}", Hub.GetBoardId(), NeighboursAbove,
                             NeighboursBelow),
              NeighboursAbove + 1 + NeighboursBelow, callback);
}
