#pragma once

#include "data/enums/weapons.h"
#include "growth/views.h"
#include "lobby/ui_base.h"

struct cWeaponData;

/// Compares an owned survivor or weapon with its next grade, and buys that with pieces and money.
class GradeUpScreen : public UIBase {
protected:
    void ShowCost(eItemType piece, int pieces, int money);
    /// Spends the cost shown; or tells what is short, and answers false.
    bool Pay(int piecesShortKey);

private:
    engine::Handle<ui::Text> GradeUpItemText, GradeUpMoneyText;
    FIELDS(GradeUpItemText, GradeUpMoneyText)

    eItemType Piece{};
    int Pieces = 0;
    int Money = 0;
};

class CharGradeUpUI : public GradeUpScreen {
public:
    void SetData(eCharacterType type);
    void UpdateUI() override;

private:
    void OnClickGradeUpBtn();
    void OnClickShopBtn();

    engine::Handle<CharacterView> Character;
    engine::Handle<SkillDisplay> CurSkills, NextSkills;
    engine::Handle<Localizer> CurHPText, NextHPText, CurPowerText, NextPowerText;
    FIELDS(Character, CurSkills, NextSkills, CurHPText, NextHPText, CurPowerText, NextPowerText)
    METHODS(OnClickGradeUpBtn, OnClickShopBtn)

    eCharacterType curCharType{};
};

class WeaponGradeUpUI : public GradeUpScreen {
public:
    void SetData(eWeaponType type);
    void UpdateUI() override;

private:
    void OnClickGradeUpBtn();
    void OnClickShopBtn();

    engine::Handle<Localizer> Title;
    engine::Handle<WeaponView> Weapon;
    engine::Handle<ui::Text> CurAtkText, NextAtkText, CurCritText, NextCritText, CurPowerText, NextPowerText;
    FIELDS(Title, Weapon, CurAtkText, NextAtkText, CurCritText, NextCritText, CurPowerText, NextPowerText)
    METHODS(OnClickGradeUpBtn, OnClickShopBtn)

    eWeaponType curWeaponType{};
};

/// Writes the story figures that a weapon has, at its present level, with that grade.
void ShowWeaponAtGrade(const cWeaponData& weapon, int grade, ui::Text& attack, ui::Text& critical, ui::Text& power);
