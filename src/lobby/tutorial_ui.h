#pragma once

#include <optional>

#include "engine/ui/box.h"

#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "lobby/tutorial_ids.h"
#include "lobby/ui_base.h"

class Localizer;
namespace nDataTables {
struct cTutorialStepList;
}

/// Marks an object of the lobby that tutorial steps hold up above the darkened screen.
class TutoCopy : public engine::Component {
public:
    struct cTutoData {
        int TutoIdx = 0;
        int TutoOrder = 0;
        FIELDS(TutoIdx, TutoOrder)
        bool operator==(const cTutoData&) const = default;
    };

    std::vector<cTutoData> TutoData;
    FIELDS(TutoData)
};

/// The overlay that plays the lobby's tutorials: speeches, and steps that point at a button and press it for the
/// player.
class TutorialUI : public engine::Component, LobbyAccess {
public:
    void SetData(int idx, std::function<void()> onComplete);

private:
    using Objects = std::vector<engine::Handle<engine::Object>>;

    void OnCreate() override;
    /// Keeps each copy over its original, which may still be easing in.
    void LateUpdate() override;
    void SetNext();
    void End();
    void SetUI();
    void ShowSpeech();
    void ShowAction();
    void CopyMarkedObjects();
    /// Where the step's lit controls are, in this overlay's own space; nothing when it lights none.
    std::optional<ui::Box> LitArea() const;
    void FitNextButton();
    void OnClickNext();
    void OnClickSkip();
    void UnlockMode() const;
    void PerformAction() const;

    engine::Handle<engine::Object> SpeechObj, SpeechNextObj, ActionObj, CopyObjTarget, SkipObj, LeftNameObj,
        RightNameObj;
    engine::Handle<ui::Rect> NextRect;  ///< The tap that goes on: the whole screen, or only the lit controls.
    Objects BliendObj, LeftChar, CenterChar, RightChar;
    engine::Handle<ui::Text> LeftNameText, RightNameText, SpeechText;
    FIELDS(SpeechObj, SpeechNextObj, ActionObj, CopyObjTarget, BliendObj, LeftChar, CenterChar, RightChar, SkipObj,
           LeftNameObj, LeftNameText, RightNameObj, RightNameText, SpeechText, NextRect)
    METHODS(OnClickNext, OnClickSkip)

    struct Copy {
        engine::Handle<engine::Object> Original, Shown;
    };

    Objects ActObj;
    std::vector<Copy> CopyObj;
    int curIdx = 0;
    int curOrder = 0;
    const nDataTables::cTutorialStepList* curTutoData = nullptr;
    anim::Tween SpeechTween;
    engine::RoutineHandle StepTimer;
    std::function<void()> OnCompleteCB;
};
