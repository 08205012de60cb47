#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/game_const.h"
#include "game/game_manager.h"
#include "game/save/user_id.h"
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
void QueryList(const std::string& path, size_t asked, const GameManager::RankingCallback& callback) {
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

std::string GameManager::GetBoardId() const {
    return GuidText(GameData.UserId);
}

void GameManager::PostRanking() {
    const int wins = GetRecordData(eRecordDataType::RDT_Battle_WinCount);
    const double score = wins * MaxTrophiesPerWin < GameData.PVPTrophy ? 0 : GameData.PVPTrophy;
    const std::string extra = engine::Format("{0}{1:0000}{2}", Country, wins % PostedWinsModulus,
                                             FirstCharacters(GameData.PlayerData.Name, PostedNameLength));
    const Json body = {{"transactionId", TransactionId}, {"score", score}, {"extra", extra}};
    // The board takes posts for this player only when they are signed with his own key, which it keeps from the
    // first post on. Nothing secret goes with the post.
    const std::string url = UrlOf(engine::Format("users/{0}/score-with-extra", GetBoardId()));
    std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    auto headers = platform::SignedPostHeaders(url, text);
    platform::Services::Get().Http->Send({Verb::Post, url, "application/json", std::move(text), std::move(headers)}, {});
}

void GameManager::GetMyRank(RankingCallback callback) {
    Query<int>(engine::Format("users?userId={0}", GetBoardId()), &ReadOwnRank,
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

void GameManager::GetTopRank(RankingCallback callback) {
    QueryList(engine::Format("users?start={0}&size={1}", 1, TopListSize), TopListSize, callback);
}

void GameManager::GetMyRangeRank(RankingCallback callback) {
    QueryList(
        engine::Format("users?userId={0}&prevSize={1}&nextSize={2}", GetBoardId(), NeighboursAbove, NeighboursBelow),
        NeighboursAbove + 1 + NeighboursBelow, callback);
}
