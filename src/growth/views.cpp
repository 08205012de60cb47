/*
 * Puts table rows and plain numbers on screen as cards, counting figures and bars. The counting
 * pieces go through CountTo, which remembers its last target, so a repeated Show counts on from
 * there instead of from zero. Callers pass the state in with each Show; what stays here is the
 * last target, the running tweens, the weapon model shown and the group whose tooltip may open.
 */
#include "growth/views.h"
#include "game/growth.h"

#include "data/tables/character.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "engine/core/text_format.h"
#include "foundation/game_tools.h"
#include "game/holdings.h"
#include "lobby/ui_base.h"

REGISTER_COMPONENT(WeaponView)
REGISTER_COMPONENT(CharacterView)
REGISTER_COMPONENT(PowerFigure)
REGISTER_COMPONENT(StatFigure)
REGISTER_COMPONENT(StatBar)
REGISTER_COMPONENT(WeaponBuffView)

namespace {

constexpr float CountTime = 0.3f;
constexpr float ScrollTime = 0.1f;
constexpr float TooltipTime = 5;
/// Anything less would read "(+0)".
constexpr float LeastShownGain = 0.5f;
// The same green as #5cdd8a in StatBar::Show's text (5c is 92, dd is 221, 8a is 138), so change
// both together.
constexpr engine::Color GainColor = engine::Color::FromBytes(92, 221, 138);
/// Each main group has a title and then a text.
TEXT_KEY(FirstBuffTooltipKey, "UI", 492);

}  // namespace

void WeaponView::Show(const cWeapon_Attribute& attr, int grade) {
    // The model is rebuilt only for another table row; a new grade of the same weapon leaves it
    // standing.
    if (std::exchange(Shown, &attr) != &attr) {
        GameTools::DestroyChildren(*WeaponObjTarget);
        GameTools::AddChild(*WeaponObjTarget, "8_Weapon_Prefab/" + attr.WeaponUIPrefab, true);
    }
    RarityImg->SetSprite(GameTools::GetRarityImg(attr.WeaponRarityType));
    GlowImg->Color = GameTools::GetRarityGaugeColor(attr.WeaponRarityType).WithAlpha(GlowImg->Color.A);
    WeaponNameText->SetLocalizeKey(attr.WeaponName);
    GradeSlider->Owner().SetActive(IsMainGroup(attr.WeaponGroupType));
    GradeSlider->SetData(grade, WeaponTable().GetMaxGrade(attr.WeaponRarityType));
}

void CharacterView::Show(const cCharacter_Attribute& attr, int grade) {
    engine::ShowOnly(CharImg, engine::ToInt(attr.CharacterType) - 1);
    NameText->SetLocalizeKey(attr.CharacterNameStringKey);
    GradeSlider->SetData(grade, CharacterTable().GetMaxGrade(attr.CharacterRarityType));
}

bool CountingFigure::CountTo(float value, std::function<void(float)> write) {
    Counting.Kill();
    // Puts the label on the old target before the first step. If a count from 0 to 100 is cut off
    // at 60, the next one starts from 100. It must also come before `write` is moved away.
    write(Last);
    Counting = anim::Value(this, Last, value, CountTime, std::move(write));
    // Last takes the target at once, not when the count ends. An equal value gives false.
    return std::exchange(Last, value) < value;
}

void PowerFigure::Show(int power) {
    CountTo(power, [this](float step) { Owner().Get<Localizer>()->SetLocalizeParam(static_cast<int>(step)); });
}

void StatFigure::Show(float value) {
    CountTo(value,
            [this](float step) { Owner().Get<ui::Text>()->SetText(engine::Format("{0: 0.#}{1}", step, Symbol)); });
}

void StatBar::Show(float value, float nextGain, float max, bool isLvUp) {
    const bool gains = nextGain >= LeastShownGain;
    const bool risen = CountTo(value, [this, gains, nextGain](float step) {
        Slider->ProgText->SetText(
            gains ? engine::Format("{0: #}{1}<color=#5cdd8a>(+{2:0}{3})</color>", step, Symbol, nextGain, Symbol)
                  : engine::Format("{0: #.#}{1}", step, Symbol));
    });
    Slider->ProgBarImg().Color = gains ? GainColor : engine::Color();
    Growing.Kill();
    // The bar moves from where it stands now, not from Last. A value of 30 with a max of 120 ends
    // at 0.25, so max must not be zero.
    Growing = anim::Value(this, Slider->ProgBar->Value(), value / max, CountTime, [this](float share) {
                  Slider->ProgBar->SetValue(share);
              }).Eased(anim::Ease::Linear);
    // The first Show also rises, from 0, so the rise alone is not enough to sparkle.
    if (isLvUp && risen) StatusUpEff->Play();
}

void WeaponBuffView::Show(eWeaponGroupType group, bool counts) {
    Group = group;
    HideTooltip();
    LevelUpItem->SetData(WeaponTable().Weapon_Group.Get(group).LvupItemType);
    WeaponBuffImg->SetSprite(fmt::format("skillicon_{}", MainGroupIndex(group) + 1));
    CountTo(Growth().GetWeaponCollectionBuff(group),
            [this](float step) { WeaponBuffText->SetText(engine::FormatNumber(step, "P2")); });
    // The count is still started, so that Last is right for a later Show that does count.
    if (!counts) FinishCounting();
}

void WeaponBuffView::OnClickBuffInfo() {
    // Keys go in pairs: group index 1 gives title 494 and text 495.
    const int titleKey = FirstBuffTooltipKey + 2 * MainGroupIndex(Group);
    TooltipTitle->SetLocalizeKey(titleKey);
    TooltipExplain->SetLocalizeKey(titleKey + 1);
    Restart(Tooltip, TooltipTimer());
}

engine::Routine WeaponBuffView::TooltipTimer() {
    TooltipObj->SetActive(true);
    co_await engine::Seconds(TooltipTime);
    HideTooltip();
}

void ScrollToCell(ui::ScrollView& strip, ptrdiff_t index, size_t count) {
    // Of five cells, index 2 gives 0.5 and index 4 gives 1. A single cell would divide by zero, so
    // it gets 0.
    const float goal = count > 1 ? static_cast<float>(index) / (count - 1) : 0;
    anim::KillTweens(strip);
    anim::Value(strip, strip.Progress(), goal, ScrollTime, [&strip](float progress) { strip.SetProgress(progress); });
}
