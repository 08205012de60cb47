/*
 * Builds named weapon objects under one parent, runs FindWeaponModels for two weapon groups, and
 * compares the returned map and the logged errors with the weapon sheet. The sheet is replaced by
 * a copy with one more row, so a weapon known from its row alone has to be found too.
 */
#include "battle/weapons/weapon_models.h"

#include <set>

#include "data/tables/weapon.h"
#include "engine/core/log.h"
#include "foundation/debug.h"
#include "support/game_test.h"
#include "support/other_rows.h"

namespace {

using WeaponModels = GameTest;
using enum eWeaponGroupType;

TEST_F(WeaponModels, AreTheOnesThatTheWeaponSheetNamesInTheGroupsAskedAndAMissingOneIsLogged) {
    // A thirteenth rifle needs only its row.
    std::vector<cWeapon_Attribute> rows(WeaponTable().Weapon_Attribute.begin(), WeaponTable().Weapon_Attribute.end());
    cWeapon_Attribute rifle = rows.front();
    rifle.WeaponType = eWeaponType::WT_AR13;
    rifle.WeaponPrefab = "1012";
    rows.push_back(rifle);
    const OtherRows sheet(WeaponTable().Weapon_Attribute, rows);

    engine::Object& hands = engine::NewObject("Hands");
    std::set<int> expected;
    // 1005, 4001 and 4002 are left out, and each must give one error below. 2000 exists as an
    // object but is in neither group asked for, so it must not come back. Odd numbers are
    // inactive, which shows that hidden models are found as well.
    for (const int number : {1000, 1001, 1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 2000, 4000, 4003}) {
        engine::NewObject("Weapon_" + std::to_string(number), hands).SetActive(number % 2 == 0);
        if (number != 2000) expected.insert(number);
    }

    // The flag is shared by the whole program, so its old value goes back right after the one call
    // that needs it.
    const bool shown = std::exchange(Debug::AlwaysShowErrors, true);
    engine::LogCapture log;
    const auto models = FindWeaponModels(hands, "Weapon_", {WGT_AR, WGT_MNG});
    Debug::AlwaysShowErrors = shown;

    std::set<int> found;
    for (const auto& [number, model] : models) {
        found.insert(number);
        EXPECT_EQ(model->Name(), "Weapon_" + std::to_string(number));
    }
    EXPECT_EQ(found, expected);
    ASSERT_EQ(log.Errors.size(), 3u);
    EXPECT_NE(log.Errors[0].find("AR 무기 빠졌다 : 1005"), std::string::npos) << log.Errors[0];
    EXPECT_NE(log.Errors[1].find("Defence 무기 빠졌다 : 4001"), std::string::npos) << log.Errors[1];
    EXPECT_NE(log.Errors[2].find("Defence 무기 빠졌다 : 4002"), std::string::npos) << log.Errors[2];
}

}  // namespace
