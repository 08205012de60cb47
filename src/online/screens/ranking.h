#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/hub_records.h"
#include "lobby/ui_base.h"

class Localizer;
struct cPVPRecord;
namespace nDataTables {
struct cTierDatas;
}
namespace ui {
class Gauge;
class Image;
class Text;
}  // namespace ui

/// A row of the leaderboard.
class PVPRankingDisplay : public engine::Component {
public:
    void SetData(const cRankingInfo& info);

private:
    engine::Handle<engine::Object> BG, MyBG;
    engine::Handle<ui::Image> FlagImg;
    engine::Handle<ui::Text> RankText, NameText, ScoreText;
    FIELDS(BG, MyBG, FlagImg, RankText, NameText, ScoreText)
};

/// A row of the match history.
class PVPRecordDisplay : public engine::Component {
public:
    void SetData(const cPVPRecord& record);

private:
    engine::Handle<engine::Object> WinBG, LoseBG;
    engine::Handle<ui::Image> FlagImg;
    engine::Handle<Localizer> WinText;
    engine::Handle<ui::Text> NameText, TrophyText;
    FIELDS(WinBG, LoseBG, FlagImg, WinText, NameText, TrophyText)
};

/// The leaderboard beside the player's match history.
class PvpRankingRecordPopup : public UIBase {
public:
    void SetData(const std::vector<cRankingInfo>& userInfos);

private:
    engine::TemplatePath RankingObj, RecordObj;
    engine::Handle<engine::Object> RankingTarget, RecordTarget, NoRecordObj;
    engine::Handle<engine::Object> NoRankingObj;  ///< Says why the board is empty, so that it is not blank.
    FIELDS(RankingObj, RecordObj, RankingTarget, RecordTarget, NoRecordObj, NoRankingObj)
};

class PVPTierDisplay : public engine::Component {
public:
    void SetData(const nDataTables::cTierDatas& data);

private:
    engine::Handle<ui::Image> TierImg;
    engine::OptionalHandle<Localizer> TierText;
    engine::OptionalHandle<ui::Text> TierTrophyText;
    FIELDS(TierImg, TierText, TierTrophyText)
};

/// The player's online record, and where he stands on the strip of all tiers.
class PvpInfoPopup : public UIBase {
public:
    void SetUI() override;

private:
    engine::TemplatePath TierObj;
    engine::Handle<engine::Object> TierTarget;
    engine::Handle<ui::Gauge> TierSlider;  ///< From the middle of the first tier's cell to that of the last.
    engine::Handle<PVPTierDisplay> TierDisplay;
    engine::Handle<ui::Text> TrophyText, WinText, LoseText, WinRateText, MaxWinStreakText, MaxTrophyText;
    FIELDS(TierObj, TierTarget, TierSlider, TierDisplay, TrophyText, WinText, LoseText, WinRateText, MaxWinStreakText,
           MaxTrophyText)
};
