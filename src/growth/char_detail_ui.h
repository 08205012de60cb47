/*
 * Declares the character screen and the rule for how many manuals a press uses. The screen keeps
 * its selection twice, as the list row and as the table row, and OnClickChar keeps the two in
 * step. The details are drawn from the table row and the player's own record, which is looked up
 * afresh rather than stored.
 */
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/equip_mode.h"
#include "growth/views.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/buttons.h"
#include "lobby/widgets/cards.h"

/// The survivors: train one, grade it up, make it from its pieces or send it out.
class CharDetailUI : public UIBase {
public:
    void SetData(eCharacterType type);
    // Stays in force until set again; it decides whether the equip button acts at once or asks.
    void SetEquipMode(eEquipMode mode) { equipMode = mode; }
    void UpdateUI() override;

private:
    void OnClickChar(CharDetailList& comp);
    void SetCharUI();
    void ShowOwned(const cCharData& owned);
    void ShowLocked();
    void ShowCosts();
    void UpdateStatus(int grade, int level);
    // Null stands for a character the player does not own.
    void UpdateButton(const cCharData* owned);
    void Make();

    // Which item changed does not matter, since both costs are rewritten.
    void OnChangeItem(eItemType) { ShowCosts(); }
    /// `delay` is the button's repeat interval.
    void OnClickUseExpItemBtn(float delay);
    void OnClickGradeUpBtn();
    void OnClickDrawBtn();
    void OnClickEquipBtn();
    void EquipPVE();
    void EquipPVP();
    void EquipDEF();
    void OnEquipChar(int toastKey);

    engine::TemplatePath CharListObj;
    engine::Handle<engine::Object> CharListTarget;
    engine::Handle<ui::ScrollView> CharListScroll;
    engine::Handle<CharacterView> Character;
    engine::Handle<SkillDisplay> Skills;
    engine::Handle<Localizer> LevelText, HPText, LevelUpExpText;
    engine::Handle<PowerFigure> PowerText;
    engine::Handle<SliderValue> ExpSlider;
    engine::Handle<engine::Object> EquipBtnObj, GradeUpBtnObj, ShopBtnObj, MaxObj;
    engine::Handle<RepeatButton> LevelUpBtn;
    engine::Handle<ui::Text> GradeUpItemText, LevelUpItemText, ShopItemText;
    engine::Handle<render::Particles> UseExpItemEff, LevelUpEff;
    FIELDS(CharListObj, CharListTarget, CharListScroll, Character, Skills, LevelText, HPText, LevelUpExpText, PowerText,
           ExpSlider, EquipBtnObj, GradeUpBtnObj, ShopBtnObj, MaxObj, LevelUpBtn, GradeUpItemText, LevelUpItemText,
           ShopItemText, UseExpItemEff, LevelUpEff)
    METHODS(OnChangeItem, OnClickUseExpItemBtn, OnClickGradeUpBtn, OnClickDrawBtn, OnClickEquipBtn)

    std::vector<engine::Handle<CharDetailList>> CharList;
    // The selected row; UpdateUI replaces the rows, then selects again.
    engine::Handle<CharDetailList> curCharList;
    // Points into the character table, and is null until SetData.
    const cCharacter_Attribute* curAttr = nullptr;
    eEquipMode equipMode = eEquipMode::Choose;
};

/// How many training manuals one press uses: one more for every ten levels, but no more than the last level needs.
int ExpItemsPerUse(const cCharData& character);
