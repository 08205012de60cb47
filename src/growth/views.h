#pragma once

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/reflect.h"
#include "engine/render/particles.h"
#include "engine/ui/scroll_view.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"
#include "lobby/widgets/skill_display.h"

namespace nDataTables {

ENUM_DECLARATION(eWeaponGroupType)

struct cCharacter_Attribute;
struct cWeapon_Attribute;
}  // namespace nDataTables

// The pieces that the survivor and weapon screens are put together from.

/// A weapon's model, name, rarity and stars.
class WeaponView : public engine::Component {
public:
    void Show(const cWeapon_Attribute& attr, int grade);

    engine::Handle<GradeDisplay> GradeSlider;

private:
    engine::Handle<ui::Image> RarityImg, GlowImg;
    engine::Handle<Localizer> WeaponNameText;
    engine::Handle<engine::Object> WeaponObjTarget;
    FIELDS(GradeSlider, RarityImg, GlowImg, WeaponNameText, WeaponObjTarget)

    const cWeapon_Attribute* Shown = nullptr;
};

/// A survivor's portrait, name and stars.
class CharacterView : public engine::Component {
public:
    void Show(const cCharacter_Attribute& attr, int grade);

    engine::Handle<GradeDisplay> GradeSlider;

private:
    std::vector<engine::Handle<engine::Object>> CharImg;
    engine::Handle<Localizer> NameText;
    FIELDS(GradeSlider, CharImg, NameText)
};

/// A number that counts from what it showed last to each new value.
class CountingFigure : public engine::Component {
protected:
    /// `write` is called at every step. True when the value has risen.
    bool CountTo(float value, std::function<void(float)> write);
    void FinishCounting() { Counting.Complete(); }
    /// The next count starts there.
    void StartFrom(float value) { Last = value; }

private:
    float Last = 0;
    anim::Tween Counting;
};

/// The parameter of the label on its object.
class PowerFigure : public CountingFigure {
public:
    void Show(int power);
};

/// The text on its object.
class StatFigure : public CountingFigure {
public:
    void Show(float value);
    /// Counts from `from`, whatever this figure showed last.
    void Show(float value, float from) {
        StartFrom(from);
        Show(value);
    }

private:
    std::string Symbol;
    FIELDS(Symbol)
};

/// One stat as a bar and a figure, in green with the gain when the next level raises it.
class StatBar : public CountingFigure {
public:
    /// With `isLvUp`, it sparkles if it has risen.
    void Show(float value, float nextGain, float max, bool isLvUp);

private:
    engine::Handle<SliderValue> Slider;
    engine::Handle<render::Particles> StatusUpEff;
    std::string Symbol;
    FIELDS(Slider, StatusUpEff, Symbol)

    anim::Tween Growing;
};

/// A weapon group's collection bonus, which explains itself when tapped, and the group's level-up item.
class WeaponBuffView : public CountingFigure {
public:
    void Show(eWeaponGroupType group, bool counts = false);
    void HideTooltip() { TooltipObj->SetActive(false); }

private:
    void OnClickBuffInfo();
    engine::Routine TooltipTimer();

    engine::Handle<ui::Image> WeaponBuffImg;
    engine::Handle<ui::Text> WeaponBuffText;
    engine::Handle<InvenItemDisplay> LevelUpItem;
    engine::Handle<engine::Object> TooltipObj;
    engine::Handle<Localizer> TooltipTitle, TooltipExplain;
    FIELDS(WeaponBuffImg, WeaponBuffText, LevelUpItem, TooltipObj, TooltipTitle, TooltipExplain)
    METHODS(OnClickBuffInfo)

    eWeaponGroupType Group{};
    engine::RoutineHandle Tooltip;
};

/// Slides a strip of `count` cells to the one at `index`.
void ScrollToCell(ui::ScrollView& strip, ptrdiff_t index, size_t count);
