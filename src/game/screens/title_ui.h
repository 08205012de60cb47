#pragma once

#include "engine/scene/component.h"

namespace ui {
class Gauge;
class Text;
}  // namespace ui

class Localizer;

/// Runs the title scene: brings up the saved game and the services, asks what must be asked, resumes or forfeits an
/// interrupted online battle, and loads the lobby.
class TitleUI : public engine::Component {
public:
    static constexpr const char* SceneName = "First_Scene";

    void OnClickAgree();
    void OnClickDisagree();
    void OnClickReadMore();
    void OnClickUpdate();
    void OnClickTroubleRead();
    /// The answer to a request for tracking authorization, on the devices that ask for one.
    void AuthorizationTrackingReceived(int status);

private:
    /// The answer that a resumption waits for. One that comes at any other time is too late, and is ignored.
    enum class Awaited { Nothing, Connect, Join };

    void Start() override;
    void Update() override;

    void StartGame(bool bNeedUpdate);
    /// Goes on until it needs an answer; whatever gives that answer calls it again.
    void LoadGameProc();
    bool TellSaveTrouble();
    bool AskConsent();
    engine::Routine LoadLobby();
    void SetProgress(float progress);

    void ResumeMatch();
    void Await(Awaited answer);
    engine::Routine WaitForTimeout();
    void OnConnectCB(bool isConnected);
    void OnJoinedCB(bool isJoined);
    void GiveUpResuming();

    engine::Handle<ui::Gauge> ProgressSlider;
    engine::Handle<ui::Text> ProgressText;
    engine::Handle<ui::Text> VersionText;
    engine::Handle<engine::Object> PolicyPopupObj;
    engine::Handle<Localizer> PolicyText;
    engine::Handle<Localizer> PolicyAddressText;  ///< Where the terms are, for when no browser opens.
    engine::Handle<engine::Object> NoticePopupObj;
    engine::Handle<engine::Object> UpdatePopupObj;
    engine::Handle<Localizer> UpdateAddressText;  ///< Where the store page is, likewise.
    engine::Handle<engine::Object> TroublePopupObj;
    engine::Handle<Localizer> TroubleText;
    engine::Handle<Localizer> TroubleCopyText;
    FIELDS(ProgressSlider, ProgressText, VersionText, PolicyPopupObj, PolicyText, PolicyAddressText, NoticePopupObj,
           UpdatePopupObj, UpdateAddressText, TroublePopupObj, TroubleText, TroubleCopyText)
    METHODS(OnClickAgree, OnClickDisagree, OnClickReadMore, OnClickUpdate, OnClickTroubleRead,
            AuthorizationTrackingReceived)

    bool isGDPR = false;  ///< The regime under which consent is being asked...
    bool isCCPA = false;  ///< ...or the other.
    bool isOldVer = false;
    Awaited Waiting = Awaited::Nothing;
};
