#pragma once

#include "lobby/ui_base.h"

class Localizer;
namespace nDataTables {
struct cPvpMapList;
}

/// The choice between a quick match and a friend match.
class PVPMatchingPopup : public UIBase {
public:
    void OnClickQuickMatch();
    void OnClickFrinedMatch();

private:
    void Update() override;

    engine::Handle<engine::Object> Ticket_OJ, Gold_OJ;
    FIELDS(Ticket_OJ, Gold_OJ)
    METHODS(OnClickQuickMatch, OnClickFrinedMatch)
};

/// Looks for an opponent, and lets the bot step in when none comes.
class MatchingSearchPopup : public UIBase {
public:
    void SetUI() override;
    void CloseUI() override;

private:
    void OnClickNextTip();
    engine::Routine WaitForOpponent();
    void OnConnectCB(bool isConnected);
    void OnJoinedCB(bool isJoined);
    void OnEnteredCB();
    void StartBotMatch();

    engine::Handle<Localizer> RemainTimeText, TipText;
    FIELDS(RemainTimeText, TipText)
    METHODS(OnClickNextTip)

    const nDataTables::cPvpMapList* curPvpMapData = nullptr;
};
