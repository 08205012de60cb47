/*
 * Presents gained and upgraded survivors and weapons. GainPopup blocks the back key from SetUI
 * until CloseUI, so a subclass that overrides either must call it. The upgrade popups fill in
 * their figures from a record that already has the new grade, then hand their grade bar to
 * FlyStar, which plays the last step.
 */
#include "growth/reward_popups.h"

#include "foundation/sound.h"
#include "game/save/records.h"
#include "growth/grade_up_ui.h"
#include "lobby/main_ui_manager.h"

REGISTER_COMPONENT(CharGetPopup, UIBase)
REGISTER_COMPONENT(WeaponGetPopup, UIBase)
REGISTER_COMPONENT(CharGradeUpSuccessPopup, GradeUpSuccessPopup, UIBase)
REGISTER_COMPONENT(WeaponGradeUpSuccessPopup, GradeUpSuccessPopup, UIBase)

namespace {

// The grade bar, in the space that the stars fly in.
constexpr int StarPlaces = 5;
constexpr float StarPitch = 48.4f;
// With the pitch above, the five places lie at x = -96.8, -48.4, 0, 48.4 and 96.8, centred on 0.
constexpr engine::Vec2 FirstStarPlace{-96.8f, 208};

}  // namespace

void GainPopup::SetUI() {
    UIManager().SetDisableBackBtn(true);
}

void GainPopup::CloseUI() {
    UIBase::CloseUI();
    UIManager().SetDisableBackBtn(false);
}

void CharGetPopup::SetData(const cCharData& charData) {
    Sound::instance().PlaySE("Get");
    Character->Show(*charData.Attribute, charData.Grade);
    Skills->SetData(charData.CharType, charData.Grade);
    PowerText->SetLocalizeParam(charData.Power);
}

void WeaponGetPopup::SetData(const cWeaponData& weaponData, bool ShowGrade) {
    Sound::instance().PlaySE("Get");
    Weapon->Show(*weaponData.Attribute, weaponData.Grade);
    // A defense weapon's power is kept in a field apart from the scenario power.
    CurPowerText->SetText(std::to_string(ShowGrade ? weaponData.PVEPower : weaponData.DEFPower));
}

void GradeUpSuccessPopup::FlyStar(engine::Handle<GradeDisplay> bar, int grade, int maxGrade) {
    const bool high = grade > StarPlaces;
    // The bar starts one grade lower, so the new star stays unlit until the flying one lands.
    bar->SetData(grade - 1, maxGrade);
    LowEffObj->SetActive(!high);
    HighEffObj->SetActive(high);
    const auto star = high ? HighStarTween : LowStarTween;
    if (!high) LowStarTween->StartPos = {0, 0};
    const auto sparks = high ? HighStarEff : LowStarEff;
    // Places repeat after five grades: grade 5 ends at x = 96.8, grade 6 is back at -96.8 and
    // grade 7 lands at -48.4.
    star->EndPos = FirstStarPlace + engine::Vec2((grade - 1) % StarPlaces * StarPitch, 0);
    // Captured by value, because this runs when the flight ends, long after the locals are gone.
    // Set before Play, so that the landing cannot be missed.
    star->SetOnComplete([=] {
        Sound::instance().PlaySE("GradeUpStar");
        sparks->Owner().SetLocalPosition({star->EndPos, 0});
        sparks->Play();
        bar->SetData(grade, maxGrade);
    });
    star->Play();
}

void CharGradeUpSuccessPopup::SetData(const cCharData& charData) {
    Character->Show(*charData.Attribute, charData.Grade);
    Skills->SetData(charData.CharType, charData.Grade);
    CurMaxLevelText->SetLocalizeParam(charData.MaxLevel);
    CurPowerText->SetLocalizeParam(charData.Power);
    IncreasHPText->SetLocalizeParam(charData.MaxHP);
    FlyStar(Character->GradeSlider, charData.Grade, charData.MaxGrade);
}

void WeaponGradeUpSuccessPopup::SetData(const cWeaponData& weaponData) {
    Weapon->Show(*weaponData.Attribute, weaponData.Grade);
    ShowWeaponAtGrade(weaponData, weaponData.Grade, *CurAtkText, *CurCritText, *CurPowerText);
    IncreasMaxLevelText->SetLocalizeParam(weaponData.MaxLevel);
    FlyStar(Weapon->GradeSlider, weaponData.Grade, weaponData.MaxGrade);
}
