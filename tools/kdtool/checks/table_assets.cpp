// Checks that the pictures, templates, scenes and sounds which the tables name exist.

#include <set>

#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "engine/core/content_files.h"
#include "engine/core/recipe.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/sprite.h"
#include "kdtool/check.h"
#include "kdtool/checks/rows.h"

namespace kdtool {
namespace {

// What sets one sort of asset apart for Names: the word used in the message and the test for
// existence. The test is a plain function pointer, so the lambdas below can capture nothing.
struct AssetKind {
    const char* Noun;
    bool (*Exists)(const std::string& name);
};

const AssetKind Picture{"picture", [](const std::string& name) { return ui::Sprite(name).Exists(); }};
const AssetKind Template{"template", [](const std::string& name) { return engine::TemplateExists(name); }};
const AssetKind Scene{"scene", [](const std::string& name) { return engine::Scenes::Exists(name); }};
// Cells hold a bare name: the folder and the extension are added here, so `shot` is looked for as
// sounds/SE/shot.wav.
const AssetKind Sound{"sound",
                      [](const std::string& name) { return engine::content::Exists("sounds/SE/" + name + ".wav"); }};

/// Reports each missing name once, at its first row. An empty cell names nothing.
template <class Row>
void Names(const AssetKind& kind, const Table<Row>& table, std::initializer_list<std::string Row::*> columns,
           const std::string& prefix = {}) {
    // Starting with the empty string makes an empty cell look already seen; otherwise the bare
    // prefix would be tested as a name.
    std::set<std::string> seen{""};
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        for (const auto column : columns) {
            // The set is shared by all columns of one call, so a name that stands in two of them
            // is tested once, at the first row and column that has it. It is new for each call: a
            // name missing from two tables is reported for both.
            if (!seen.insert(row.*column).second) continue;
            check.Require(kind.Exists(prefix + row.*column),
                          fmt::format("there is no {} {}{}", kind.Noun, prefix, row.*column));
        }
    });
}

// Columns of one table go into one call where they can, so that a picture they share is reported
// once. A new picture column belongs in the list of its table.
void CheckPictures() {
    const DataTables& all = DataTables::instance();
    Names(Picture, all.CharacterTable.Character_Attribute,
          {&cCharacter_Attribute::ChracterSmallImg, &cCharacter_Attribute::WeaponSmallImg});
    Names(Picture, all.CharacterTable.Character_Skill, {&cCharacter_Skill::SkillIconImg});
    Names(Picture, all.WeaponTable.Weapon_Attribute, {&cWeapon_Attribute::WeaponSimpleImg});
    Names(Picture, all.WeaponTable.Weapon_Rarity, {&cWeapon_Rarity::WeaponRarityNameImg});
    Names(Picture, all.ItemTable.Item, {&cItem::ItemImg, &cItem::LargeItemImg, &cItem::RarityImg});
    Names(Picture, all.ShopTable.Shop_Goods, {&cShop_Goods::GoodsImg});
    Names(Picture, all.ShopTable.Package_Attribute,
          {&cPackage_Attribute::BackGroundImg, &cPackage_Attribute::PackageImg1, &cPackage_Attribute::PackageImg2});
    Names(Picture, all.DrawTable.Draw_Display_Data, {&cDraw_Display_Data::ItemRarityImage});
    Names(Picture, all.QuestTable.Quest_Attribute, {&cQuest_Attribute::QuestIcon});
    Names(Picture, all.QuestTable.EventQuest_Attribute, {&cEventQuest_Attribute::ImageName});
    Names(Picture, all.ScenarioTable.Scenario_Stage, {&cScenario_Stage::BannerImg});
    Names(Picture, all.ScenarioTable.Stage_EventScene, {&cStage_EventScene::CharacterImg});
    Names(Picture, all.NPCTable.NPC_Attribute, {&cNPC_Attribute::IconImgName});
    Names(Picture, all.PVPTable.TierDatas, {&cTierDatas::IconName});
}

/// The battle's hands hold the models of the lists of hand weapons (`arms.yaml`), the mini-guns apart from the rest:
/// a gun whose model is not in its list is otherwise found missing only when it is carried into a battle.
void CheckGunModels() {
    // Entries are kept as text because WeaponPrefab is text too. The spelling must therefore agree
    // exactly: "07" in one place does not match "7" in the other.
    const auto numbers = [](std::string_view list) {
        std::set<std::string> found;
        for (const engine::Node& number : engine::content::Constant(list).Items()) found.insert(number.Text());
        return found;
    };
    const std::set<std::string> mainGuns = numbers("arms.main_guns"), miniGuns = numbers("arms.mini_guns");
    EachRow(DataTables::instance().WeaponTable.Weapon_Attribute, [&](const cWeapon_Attribute& row, const RowCheck& check) {
        // Mini-guns are asked about first, against their own list; a weapon that is neither a
        // mini-gun nor of a main group is not checked. Unlike in Names, every row with a missing
        // model is reported, even when several share it.
        if (row.WeaponGroupType == eWeaponGroupType::WGT_MNG) {
            check.Require(miniGuns.contains(row.WeaponPrefab),
                          fmt::format("WeaponPrefab: {} is not among the mini-guns of arms", row.WeaponPrefab));
        } else if (IsMainGroup(row.WeaponGroupType)) {
            check.Require(mainGuns.contains(row.WeaponPrefab),
                          fmt::format("WeaponPrefab: {} is not among the main guns of arms", row.WeaponPrefab));
        }
    });
}

// Runs as one check: a missing asset is only logged and the work goes on, but an exception from
// any step leaves out all the steps after it.
void CheckAssets() {
    const DataTables& all = DataTables::instance();
    // Names joins prefix and cell as they are, so the slash has to be part of the prefix.
    const std::string screens = std::string(GameConst::UIPath) + "/";
    CheckPictures();
    CheckGunModels();
    Names(Template, all.WeaponTable.Weapon_Attribute, {&cWeapon_Attribute::WeaponUIPrefab}, "8_Weapon_Prefab/");
    // The prefix may end inside a file name: a cell of `3` asks for the template
    // 4_Zombie_Prefab/Zombie_3.
    Names(Template, all.ZombieTable.Zombie_Attribute, {&cZombie_Attribute::PrefabName}, "4_Zombie_Prefab/Zombie_");
    Names(Template, all.NPCTable.NPC_Attribute, {&cNPC_Attribute::PrefabName}, "5_Npc_Prefab/Npc_");
    Names(Template, all.ShopTable.Package_Attribute, {&cPackage_Attribute::PackagePrefabName}, screens);
    Names(Template, all.QuestTable.EventQuest_Attribute, {&cEventQuest_Attribute::PrefabName}, screens);
    // Scene cells hold the whole name, so no prefix is given.
    Names(Scene, all.ScenarioTable.Scenario_Stage, {&cScenario_Stage::Scene});
    Names(Scene, all.WeaponTable.Weapon_Group, {&cWeapon_Group::ExpModeScene});
    Names(Scene, all.PVPTable.PvpMapList, {&cPvpMapList::Scene});
    Names(Sound, all.WeaponTable.Weapon_Sound,
          {&cWeapon_Sound::Sound_Fire, &cWeapon_Sound::Sound_Pump, &cWeapon_Sound::Sound_Reload,
           &cWeapon_Sound::Sound_Ready});
}

// The name by which `--only` picks this check and under which its result is printed.
const Register<Check> check{{"table-assets", CheckAssets}};

}  // namespace
}  // namespace kdtool
