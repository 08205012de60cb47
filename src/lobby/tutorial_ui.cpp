/*
 * Runs a tutorial as a chain of table rows. SetData starts it, and SetNext clears the last step,
 * fetches the next row and shows it as speech or as an action, until no row is left and End closes
 * the overlay. Steps move on by a tap, by a timer or by a skip, all of which lead back to SetNext.
 * For action steps, marked lobby objects are cloned into the overlay, and LateUpdate keeps the
 * clones and the next button aligned with the originals.
 */
#include "lobby/tutorial_ui.h"
#include "game/tutorials.h"

#include "data/enums/stages.h"
#include "data/tables/tutorial.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/queries.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "game/save/game_data.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_ui_manager.h"
#include "lobby/tutorial_ids.h"
#include "services/sdk_manager.h"

using enum eCharacterImgPositionType;

REGISTER_COMPONENT(TutoCopy)
REGISTER_COMPONENT(TutorialUI)

namespace {

constexpr float TypingSeconds = 1;
// The steps from which each mode counts as unlocked.
constexpr int OnlineUnlockStep = 2, DefenseUnlockStep = 6;

/// Rows count portraits and action objects from 1.
void ShowNumber(const std::vector<engine::Handle<engine::Object>>& objects, int number) {
    if (number < 1 || number > std::ssize(objects)) engine::LogError("The tutorial overlay has no object {}", number);
    engine::ShowOnly(objects, number - 1);
}

/// A copy that keeps the texts shown now, and a size of its own.
engine::Handle<engine::Object> Snapshot(engine::Object& original, engine::Object& parent) {
    const auto labels = original.GetAllInChildren<Localizer>(engine::Search::IncludeInactive);
    // The clone inherits the disabled state, so its labels do not replace the texts copied from
    // the screen. The originals are switched on again right after.
    for (const auto& label : labels) label->SetEnabled(false);
    const engine::Handle<engine::Object> copy = engine::Clone(original, original.Parent());
    for (const auto& label : labels) label->SetEnabled(true);
    ui::Rect& frame = ui::Rect::Of(*copy);
    // The extent has to be read while the old anchors and parent still apply. A rect stretched to
    // 300 by 80 then keeps that size once its anchors meet in one point under the new parent.
    frame.Size = frame.Extent();
    frame.AnchorMin = frame.AnchorMax = engine::Vec2(0.5f);
    copy->SetParent(parent);
    copy->SetActive(true);
    return copy;
}

}  // namespace

void TutorialUI::OnCreate() {
    for (engine::Object* child : ActionObj->Children()) {
        // The holder of the copies is left out, so it takes no number: with children A, holder, B,
        // action 2 is B.
        if (CopyObjTarget != child) ActObj.emplace_back(child);
    }
}

void TutorialUI::SetData(int idx, std::function<void()> onComplete) {
    OnCompleteCB = std::move(onComplete);
    curIdx = idx;
    // SetNext counts up before it looks up the row, so the first step is 1.
    curOrder = 0;
    SetNext();
    SDKManager::instance().SendAnalytics(engine::Format("KD_Tutorial_System_Start_{0:00}", idx));
}

void TutorialUI::SetNext() {
    // A timer or typing left over from the last step would otherwise act on the new one.
    StepTimer.Stop();
    SpeechTween.Kill();
    engine::ShowOnly(ActObj, -1);
    // The list is emptied first and each copy hidden before it is destroyed, so nothing of the old
    // step stays in view or counts as lit.
    for (const Copy& copy : std::exchange(CopyObj, {})) {
        copy.Shown->SetActive(false);
        engine::Destroy(copy.Shown);
    }
    curTutoData = TutorialTable().TutorialStepList.Find(curIdx, ++curOrder);
    if (!curTutoData) return End();
    // Comes before SetUI, so that copies of the lobby's buttons are taken after their unlocked
    // state is set.
    UnlockMode();
    SetUI();
}

void TutorialUI::End() {
    SDKManager::instance().SendAnalytics(engine::Format("KD_Tutorial_System_End_{0:00}", curIdx));
    UIManager().CloseTutoUI(false);
    Tutorials().isTutorial = false;
    // Called last and moved out first, so that a callback may start another tutorial without its
    // own callback being wiped.
    if (const auto callback = std::exchange(OnCompleteCB, {})) callback();
}

void TutorialUI::UnlockMode() const {
    // Compared with >= so that later steps, and the very high order set by a skip, unlock the mode
    // too.
    if (curIdx == Tutorial::Online && curOrder >= OnlineUnlockStep) {
        GameData().isPVPUnlock = true;
        UIManager().Lobby->SetPvpButton();
    } else if (curIdx == Tutorial::Defense && curOrder >= DefenseUnlockStep) {
        GameData().isDEFUnlock = true;
        UIManager().Lobby->SetDEFButton();
    }
}

void TutorialUI::SetUI() {
    const cTutorialStepList& step = *curTutoData;
    SpeechObj->SetActive(step.UseRunSpeech);
    ActionObj->SetActive(!step.UseRunSpeech);
    step.UseRunSpeech ? ShowSpeech() : ShowAction();
    for (const auto& blind : BliendObj) blind->SetActive(step.BlindScreen);
    // A timed step moves on by itself; OnClickNext ignores taps for it.
    if (step.DirectingTime > 0) StepTimer = After(step.DirectingTime, [this] { SetNext(); });
    if (step.IsSavePoint) Tutorials().SetTutoState(curIdx);
    SkipObj->SetActive(step.UseSkipButton);
}

void TutorialUI::ShowSpeech() {
    const cTutorialStepList& step = *curTutoData;
    for (const Objects* portraits : {&LeftChar, &CenterChar, &RightChar}) engine::ShowOnly(*portraits, -1);
    if (const eCharacterImgPositionType side = step.CharacterImgPositionType; side != CIPT_None) {
        const bool isRight = side == CIPT_Right;
        // A centred portrait shares the left name plate.
        ShowNumber(isRight ? RightChar : side == CIPT_Left ? LeftChar : CenterChar, step.CharacterImage);
        LeftNameObj->SetActive(!isRight);
        RightNameObj->SetActive(isRight);
        (isRight ? RightNameText : LeftNameText)->SetText(Localize::Format("Name", step.CharacterName));
    }
    SpeechText->SetText("");
    // The next mark stays hidden until the line is typed out.
    SpeechNextObj->SetActive(false);
    SpeechTween = anim::TypeText(this, Localize::Format("Tutorial", step.SpeechCsv), TypingSeconds,
                                 [this](const std::string& typed) { SpeechText->SetText(typed); })
                      .OnComplete([this] { SpeechNextObj->SetActive(true); });
}

void TutorialUI::ShowAction() {
    // Without an action number the step copies nothing either, even when ObjCopy is set.
    if (curTutoData->SpecialAtionIDX <= 0) return;
    ShowNumber(ActObj, curTutoData->SpecialAtionIDX);
    if (curTutoData->ObjCopy) CopyMarkedObjects();
}

void TutorialUI::CopyMarkedObjects() {
    engine::Object& lobby = UIManager().Owner();
    // Snapshot freezes the sizes it reads, so the layout must be up to date before the first copy.
    ui::UpdateLayout(lobby);
    for (const auto& mark : lobby.GetAllInChildren<TutoCopy>()) {
        // One object can be marked for several steps; both the tutorial and the order have to
        // match.
        if (std::ranges::count(mark->TutoData, TutoCopy::cTutoData{curIdx, curOrder}) == 0) continue;
        CopyObj.push_back({mark->Owner(), Snapshot(mark->Owner(), *CopyObjTarget)});
    }
}

void TutorialUI::LateUpdate() {
    for (const auto& [original, shown] : CopyObj) {
        // When the original is gone, its copy stays as it was last placed.
        if (!original) continue;
        ui::Rect::Of(*shown).SetExtent(ui::Rect::Of(*original).Extent());
        // Divides out the holder's scale: an original at 1.5 under a holder at 0.5 needs a local
        // scale of 3.
        shown->SetLocalScale(original->Scale() / CopyObjTarget->Scale());
        shown->SetPosition(original->Position());
    }
    // Last, since the lit area is measured from the copies placed above.
    FitNextButton();
}

// The box round all visible copies, in the overlay's own coordinates; empty when none is visible.
std::optional<ui::Box> TutorialUI::LitArea() const {
    std::optional<ui::Box> area;
    for (const auto& [original, shown] : CopyObj) {
        if (!shown || !shown->IsActive()) continue;
        const ui::Box pixels = ui::ScreenBounds(*shown);
        const ui::Box box{Owner().ToLocal({pixels.Min, 0}), Owner().ToLocal({pixels.Max, 0})};
        area = area ? ui::Box{glm::min(area->Min, box.Min), glm::max(area->Max, box.Max)} : box;
    }
    return area;
}

/// A step that lights controls goes on only by a tap on them, as the real ones would take it; the guard under the
/// button takes the taps elsewhere. Other steps go on by a tap anywhere.
void TutorialUI::FitNextButton() {
    ui::Rect& next = *NextRect;
    if (const std::optional<ui::Box> lit = LitArea()) {
        next.AnchorMin = next.AnchorMax = engine::Vec2(0.5f);
        next.Size = lit->Size();
        next.Pos = {};
        next.Place();
        next.SetPosition(lit->Centre());
    } else {
        // Anchors at opposite corners with no extra size stretch the button over its whole parent.
        next.AnchorMin = engine::Vec2(0);
        next.AnchorMax = engine::Vec2(1);
        next.Size = next.Pos = engine::Vec2(0);
        next.Place();
    }
}

void TutorialUI::OnClickNext() {
    if (curTutoData->DirectingTime > 0) return;
    // The first tap during typing only completes the line; the next one moves on.
    if (SpeechTween.IsRunning()) return SpeechTween.Complete();
    // Whatever the action throws, the tutorial moves on: the overlay takes every touch for as long as it is shown.
    engine::Guarded(this, [this] { PerformAction(); });
    SetNext();
}

void TutorialUI::OnClickSkip() {
    Tutorials().SetTutoState(curIdx);
    // One below the maximum, because SetNext adds 1 and the maximum itself would overflow. No row
    // has that order, so SetNext goes to End.
    curOrder = std::numeric_limits<int>::max() - 1;
    // Needed here because SetNext returns through End before it reaches its own call, and a
    // skipped tutorial must still open its mode.
    UnlockMode();
    SetNext();
}
