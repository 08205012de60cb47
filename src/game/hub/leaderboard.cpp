#include <nlohmann/json.hpp>

#include "data/game_const.h"
#include "game/game_manager.h"
#include "game/save/user_id.h"
#include "platform/kept_secret.h"
#include "platform/services.h"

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

cRankingInfo ReadEntry(const Json& entry) {
    const auto text = [&](const char* name) {
        return entry.contains(name) && entry[name].is_string() ? entry[name].get<std::string>() : "";
    };
    return {text("userId"), entry.value("score", 0.0), entry.value("rank", 0), entry.value("preRank", 0),
            text("extra")};
}

/// Answers with what `read` makes of the service's JSON, or with nothing when the query or the reading fails.
template <class Result>
void Query(const std::string& path, Result (*read)(const Json&), std::function<void(std::optional<Result>)> answer) {
    const auto interpret = [read](const platform::HttpResponse& response) -> std::optional<Result> {
        if (!response.Succeeded()) return std::nullopt;
        try {
            return read(Json::parse(response.Body));
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    };
    platform::Services::Get().Http->Send({Verb::Get, UrlOf(path), "application/json; charset=UTF-8"},
                                         [=](const platform::HttpResponse& response) { answer(interpret(response)); });
}

int ReadOwnRank(const Json& answer) {
    return ReadEntry(answer.at("userInfo")).rank;
}

std::vector<cRankingInfo> ReadList(const Json& answer) {
    std::vector<cRankingInfo> entries;
    for (const Json& entry : answer.at("userInfosByRange").at("userInfos")) entries.push_back(ReadEntry(entry));
    return entries;
}

void QueryList(const std::string& path, const GameManager::RankingCallback& callback) {
    Query<std::vector<cRankingInfo>>(
        path, ReadList, [callback](const auto& entries) { callback(entries.value_or(std::vector<cRankingInfo>())); });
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
    // The board takes posts for this player only with this proof, which it keeps from the first post on.
    platform::Services::Get().Http->Send(
        {Verb::Post, UrlOf(engine::Format("users/{0}/score-with-extra", GetBoardId())), "application/json",
         body.dump(-1, ' ', false, Json::error_handler_t::replace),
         {{"Authorization", "Bearer " + platform::KeptSecret("LeaderboardProof")}}},
        {});
}

void GameManager::GetMyRank(RankingCallback callback) {
    Query<int>(engine::Format("users?userId={0}", GetBoardId()), ReadOwnRank,
               [this, callback](std::optional<int> rank) {
                   if (!rank) {
                       callback({});
                   } else if (*rank <= 0) {
                       GetTopRank(callback);
                   } else {
                       GetMyRangeRank(callback);
                   }
               });
}

void GameManager::GetTopRank(RankingCallback callback) {
    QueryList(engine::Format("users?start={0}&size={1}", 1, TopListSize), callback);
}

void GameManager::GetMyRangeRank(RankingCallback callback) {
    QueryList(
        engine::Format("users?userId={0}&prevSize={1}&nextSize={2}", GetBoardId(), NeighboursAbove, NeighboursBelow),
        callback);
}
