#pragma once

#include "growth/views.h"
#include "lobby/effects/tweens.h"
#include "lobby/ui_base.h"

struct cCharData;
struct cWeaponData;

/// Presents something gained. Only its own button closes it; the back key does not.
class GainPopup : public UIBase {
public:
    void SetUI() override;
    void CloseUI() override;
};

class CharGetPopup : public GainPopup {
public:
    void SetData(const cCharData& charData);

private:
    engine::Handle<CharacterView> Character;
    engine::Handle<SkillDisplay> Skills;
    engine::Handle<Localizer> PowerText;
    FIELDS(Character, Skills, PowerText)
};

class WeaponGetPopup : public GainPopup {
public:
    /// `ShowGrade` is false for a defense weapon, which has its own power.
    void SetData(const cWeaponData& weaponData, bool ShowGrade);

private:
    engine::Handle<WeaponView> Weapon;
    engine::Handle<ui::Text> CurPowerText;
    FIELDS(Weapon, CurPowerText)
};

/// A star flies to its place on the grade bar, which then lights it.
class GradeUpSuccessPopup : public GainPopup {
protected:
    void FlyStar(engine::Handle<GradeDisplay> bar, int grade, int maxGrade);

private:
    // The gold star of grades 1 to 5, and the orange one of those above.
    engine::Handle<engine::Object> LowEffObj, HighEffObj;
    engine::Handle<TweenBezier> LowStarTween, HighStarTween;
    engine::Handle<render::Particles> LowStarEff, HighStarEff;
    FIELDS(LowEffObj, HighEffObj, LowStarTween, HighStarTween, LowStarEff, HighStarEff)
};

class CharGradeUpSuccessPopup : public GradeUpSuccessPopup {
public:
    void SetData(const cCharData& charData);

private:
    engine::Handle<CharacterView> Character;
    engine::Handle<SkillDisplay> Skills;
    engine::Handle<Localizer> CurMaxLevelText, CurPowerText, IncreasHPText;
    FIELDS(Character, Skills, CurMaxLevelText, CurPowerText, IncreasHPText)
};

class WeaponGradeUpSuccessPopup : public GradeUpSuccessPopup {
public:
    void SetData(const cWeaponData& weaponData);

private:
    engine::Handle<WeaponView> Weapon;
    engine::Handle<ui::Text> CurAtkText, CurCritText, CurPowerText;
    engine::Handle<Localizer> IncreasMaxLevelText;
    FIELDS(Weapon, CurAtkText, CurCritText, CurPowerText, IncreasMaxLevelText)
};
