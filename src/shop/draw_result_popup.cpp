/*
 * Plays back the results of a draw. SetData blocks input, lays out the cards and starts the
 * entrance, and the buttons appear when that is over. The cards report through two callbacks:
 * OnObtain advances the shown draw count and level, and OnFinishAni updates allOpen, on which the
 * buttons depend. Opening all is a routine that turns the remaining cards in order, and skipping
 * is the same run at a faster time scale.
 */
#include "shop/draw_result_popup.h"
#include "game/covers.h"

#include "engine/anim/animator.h"
#include "engine/render/particles.h"
#include "engine/scene/time.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "shop/draw_level_panel.h"

REGISTER_COMPONENT(DrawResultPopup, UIBase)

namespace {

struct Entrance {
    int OpenText;
    const char* Trigger;
    float Seconds;
};
constexpr Entrance OneCard{450, "One", 1};
constexpr Entrance TenCards{217, "Ten", 2};

constexpr float SecondsPerCard = 0.5f;
constexpr float SecondsPerLongReveal = 1.5f;
constexpr float SkipTimeScale = 10;

}  // namespace

void DrawResultPopup::SetData(eDrawSystemType type, const ItemAmounts& prevInven, int prevLvCondition,
                              const std::vector<cDrawData>& drawData) {
    Covers().SetBlock(true);
    UIManager().SetDisableBackBtn(true);
    curDrawType = type;
    TempInven = prevInven;
    TempLvCondition = prevLvCondition;
    // Cleared before the entrance ends, because ShowButtons reads allOpen and would otherwise
    // offer the close button left over from an earlier draw.
    allOpen = isAllOpenAni = false;
    Deal(drawData);

    // Every size other than one takes the entrance for ten, an empty draw included.
    const Entrance& entrance = drawData.size() == 1 ? OneCard : TenCards;
    OpenAllText->SetLocalizeKey(entrance.OpenText);
    DrawResultAni->SetTrigger(entrance.Trigger);
    for (const auto& button : {CloseBtnObj, OpenAllBtnObj, SkipBtnObj}) button->SetActive(false);
    After(entrance.Seconds, [this] {
        Covers().SetBlock(false);
        ShowButtons();
    });
    SetDrawLvInfo();
}

void DrawResultPopup::Deal(const std::vector<cDrawData>& drawData) {
    ClearCards();
    // Anchor 0 belongs to a single card, so ten results take anchors 1 to 10.
    size_t place = drawData.size() == 1 ? 0 : 1;
    for (const cDrawData& result : drawData) {
        const auto card = GameTools::AddChild<DrawItemDisplay>(*DrawItemTarget.at(place++), DrawItemObj.Path);
        card->SetData(
            curDrawType, TempInven, result, [this] { OnObtain(); }, [this] { OnFinishAni(); });
        DrawCardList.push_back(card);
    }
}

void DrawResultPopup::ClearCards() {
    for (const auto& anchor : DrawItemTarget) GameTools::DestroyChildren(*anchor);
    DrawCardList.clear();
}

void DrawResultPopup::ShowButtons() {
    CloseBtnObj->SetActive(allOpen);
    OpenAllBtnObj->SetActive(!allOpen);
    SkipBtnObj->SetActive(!allOpen);
}

void DrawResultPopup::SetDrawLvInfo() {
    const int level = DrawLvObj->SetDrawLvInfo(curDrawType, TempLvCondition);
    // The new level is stored before the comparison, so a step from 2 to 3 plays the effect once
    // and another call at 3 does not.
    if (std::exchange(TempLv, level) != level && level > 1) DrawLvEff->Play();
}

void DrawResultPopup::OnObtain() {
    ++TempLvCondition;
    SetDrawLvInfo();
    // Cards of one item share its count, so the gauges of those turned earlier move too.
    for (const auto& card : DrawCardList) {
        if (card->isOpened) card->RestartObtain();
    }
}

void DrawResultPopup::OnFinishAni() {
    allOpen = std::ranges::all_of(DrawCardList, [](const auto& card) { return card->isFinished; });
    ShowButtons();
    // During an open-all run the block is left alone; after a card turned by hand it is lifted.
    if (!isAllOpenAni) Covers().SetBlock(false);
    // Undoes the speed set by OnClickSkip, which would otherwise outlast the cards.
    if (allOpen) engine::Time::SetScale(1);
}

void DrawResultPopup::OnClickOpenAllBtn() {
    // A second press during a run does nothing, so two routines never turn the same cards.
    if (std::exchange(isAllOpenAni, true)) return;
    for (const auto& card : DrawCardList) card->SetOpenAll();
    Run(OpenAll());
}

engine::Routine DrawResultPopup::OpenAll() {
    const auto cards = DrawCardList;  // The popup may be closed during the last wait.
    for (const auto& card : cards) {
        // Cards already turned by hand cost no waiting time.
        if (!card || card->isOpened) continue;
        card->CardOpen();
        co_await engine::Seconds(card->HasLongReveal() ? SecondsPerLongReveal : SecondsPerCard);
    }
    isAllOpenAni = false;
}

void DrawResultPopup::OnClickSkip() {
    // If a run is already on, this returns at once and only the speed changes.
    OnClickOpenAllBtn();
    engine::Time::SetScale(SkipTimeScale);
}

void DrawResultPopup::OnClickClose() {
    if (allOpen) UIManager().ClosePopup();
}

void DrawResultPopup::CloseUI() {
    UIBase::CloseUI();
    if (!allOpen) return;
    ClearCards();
    UIManager().SetDisableBackBtn(false);
}
