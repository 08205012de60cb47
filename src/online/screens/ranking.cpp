/*
 * Fills the leaderboard, the match history and the summary of the player's online record. The
 * popups clear each list before adding one row per entry from a template, so that showing them
 * again does not double the rows. Each row then formats its own entry; a leaderboard row has to
 * take the flag and the name out of one packed string. The summary combines stored counters with
 * the tier table.
 */
#include "online/screens/ranking.h"
#include "game/leaderboard.h"
#include "game/reports.h"

#include "data/enums/quests.h"
#include "data/tables/pvp.h"
#include "data/text_key.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text/utf8.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "lobby/widgets/flag.h"
#include "net/profile_properties.h"

REGISTER_COMPONENT(PVPRankingDisplay)
REGISTER_COMPONENT(PVPRecordDisplay)
REGISTER_COMPONENT(PvpRankingRecordPopup, UIBase)
REGISTER_COMPONENT(PVPTierDisplay)
REGISTER_COMPONENT(PvpInfoPopup, UIBase)

namespace {

// Positions in cRankingInfo::extra, counted in code points and not in bytes: the country is at 0
// and 1, and the name runs from 6 to the end.
constexpr size_t CountryLength = 2;
constexpr size_t NameStart = 6;
TEXT_KEY(WinKey, "UI", 231);
TEXT_KEY(LossKey, "UI", 232);

/// How many cells of the tier strip lie behind that trophy count.
float CellsPassed(int trophies) {
    float cells = 0;
    int previousTop = 0;
    for (const cTierDatas& tier : PVPTable().TierDatas) {
        // Relies on InverseLerp staying within 0 and 1, so that a passed tier adds a whole cell
        // and a later one nothing. With tops of 100, 300 and 600, 200 trophies give 1 + 0.5 + 0 =
        // 1.5. The tiers must be in rising order.
        cells += engine::InverseLerp(static_cast<float>(previousTop), static_cast<float>(tier.MaxTrophy),
                                     static_cast<float>(trophies));
        previousTop = tier.MaxTrophy;
    }
    return cells;
}

}  // namespace

void PVPRankingDisplay::SetData(const cRankingInfo& info) {
    const bool isMine = info.userId == Leaderboard().GetBoardId();
    BG->SetActive(!isMine);
    MyBG->SetActive(isMine);
    const std::u32string extra = ui::DecodeUtf8(info.extra);
    FlagImg->SetSprite(FlagOf(ui::EncodeUtf8(extra.substr(0, CountryLength))));
    // substr throws if it starts beyond the end, so the start is limited and a short string gives
    // an empty name.
    NameText->SetText(PlainName(ui::EncodeUtf8(extra.substr(std::min(NameStart, extra.size())))));
    RankText->SetText(std::to_string(info.rank));
    // Cut and not rounded: a score of 1500.9 shows as 1500.
    ScoreText->SetText(engine::FormatNumber(std::trunc(info.score), "0"));
}

void PVPRecordDisplay::SetData(const cPVPRecord& record) {
    WinBG->SetActive(record.isWin);
    LoseBG->SetActive(!record.isWin);
    FlagImg->SetSprite(FlagOf(record.Nation));
    WinText->SetLocalizeKey(record.isWin ? WinKey : LossKey);
    NameText->SetText(record.NickName);
    // Gains carry a plus sign: 12 shows as "+12", -8 as "-8" and 0 as "0".
    TrophyText->SetText(engine::FormatNumber(record.Trophy, "+#;-#;0"));
}

void PvpRankingRecordPopup::SetData(const std::vector<cRankingInfo>& userInfos, bool reached) {
    GameTools::DestroyChildren(*RankingTarget);
    for (const cRankingInfo& info : userInfos) {
        GameTools::AddChild<PVPRankingDisplay>(*RankingTarget, RankingObj.Path)->SetData(info);
    }
    GameTools::DestroyChildren(*RecordTarget);
    const auto& records = GameData().PVPRecord;
    // Walked backwards, so the last stored match becomes the top row.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        GameTools::AddChild<PVPRecordDisplay>(*RecordTarget, RecordObj.Path)->SetData(*record);
    }
    NoRecordObj->SetActive(GameData().PVPRecord.empty());
    NoRankingObj->SetActive(reached && userInfos.empty());
    NoBoardObj->SetActive(!reached);
}

void PVPTierDisplay::SetData(const cTierDatas& data) {
    TierImg->SetSprite(data.IconName);
    // Both texts are optional, since the same component serves as a cell of the strip and as the
    // player's own tier, and either template may lack them.
    if (TierText) TierText->SetLocalizeParam(engine::ToInt(data.BattleModeTierType));
    if (TierTrophyText) TierTrophyText->SetText(std::to_string(data.MinTrophy));
}

void PvpInfoPopup::SetUI() {
    using enum eRecordDataType;
    const auto& tiers = PVPTable().TierDatas;
    const int wins = Reports().GetRecordData(RDT_Battle_WinCount);
    const int losses = Reports().GetRecordData(RDT_Battle_LoseCount);
    TierDisplay->SetData(tiers.Get(GameData().PVPTierType));
    TrophyText->SetText(std::to_string(GameData().PVPTrophy));
    WinText->SetText(std::to_string(wins));
    LoseText->SetText(std::to_string(losses));
    // The divisor is at least 1, so a player without battles gets 0 instead of a division by zero.
    // Three wins and one loss give 0.75, shown as a percentage.
    WinRateText->SetText(engine::FormatNumber(static_cast<double>(wins) / std::max(wins + losses, 1), "P0"));
    MaxWinStreakText->SetText(std::to_string(Reports().GetRecordData(RDT_Battle_MaxWinStreakCount)));
    MaxTrophyText->SetText(std::to_string(Reports().GetRecordData(RDT_Battle_MaxTrophy)));

    GameTools::DestroyChildren(*TierTarget);
    for (const cTierDatas& tier : tiers) GameTools::AddChild<PVPTierDisplay>(*TierTarget, TierObj.Path)->SetData(tier);
    TierSlider->SetValue(CellsPassed(GameData().PVPTrophy) / static_cast<float>(tiers.size() - 1));
}
