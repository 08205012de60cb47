// The HUD of an online battle: both fighters, the opponent's action lines and the upgrade roulette.

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle_ui/hud/hud.h"
#include "battle_ui/hud/roulette_cell.h"
#include "data/tables/pvp.h"
#include "data/text_key.h"
#include "engine/anim/tween.h"
#include "engine/ui/text/utf8.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "lobby/widgets/flag.h"
#include "net/match_link.h"

namespace {

using engine::Time::Delta;

constexpr float KillPointRate = 2;
constexpr engine::Color ReadyColor = engine::Color::FromBytes(0xf9, 0xc8, 0x53);

TEXT_KEY(FirstActionText, "UI", 376);  ///< The texts follow the order of PVP_ACTION_TEXT.
constexpr float ActionLineSeconds = 5;
constexpr float ActionLineRate = 4;
constexpr size_t NameLetters = 4;

// Local x positions of the strip of cells, which runs from the larger to the smaller.
constexpr float StripStart = 2160, StripEnd = 180;
// Counted from the start of the spin, the strip stops at 1.3 s, the badge effect runs from 1.6 to
// 2.6 s and the button returns at 2.8 s. The badge thus has its new level before the next upgrade
// can be pressed; keep that order when changing a value.
constexpr float SpinSeconds = 1.3f, BeforeEffect = 0.3f, EffectSeconds = 1, ButtonBackSeconds = 2.5f + 0.3f;

// The argument is the number of upgrades already done, which is also the row of the next one. The
// index is not checked, so callers must know that a row is left.
float UpgradeCost(size_t upgradesDone) {
    return static_cast<float>(PVPTable().WeaponUpgradeValue[upgradesDone].KillPointValue);
}

/// Without what a label would take for a tag.
std::string ShortName(const std::string& name) {
    // Works on whole code points, so the cut cannot split a letter of several bytes. "Al<ice"
    // loses its bracket and, having five letters, becomes "Alic.."; a name of four stays whole.
    std::u32string letters = ui::DecodeUtf8(name);
    std::erase(letters, U'<');
    return letters.size() > NameLetters ? ui::EncodeUtf8(letters.substr(0, NameLetters)) + ".."
                                        : ui::EncodeUtf8(letters);
}

}  // namespace

void GAMEPLAY_UI_Script::Fighter::Introduce(const std::string& name, const PLAYER_Script& player) const {
    NickName_Text->SetText(name);
    Country_RawImg->SetSprite(FlagOf(player.CHAR_COUNTRY));
    // Show writes no gauge beyond the one that is filling, so the later ones keep this zero until
    // their turn.
    for (const Image& gauge : KillPoint_Gauge_Img) gauge->Fill = 0;
}

float GAMEPLAY_UI_Script::Fighter::Show(const PLAYER_Script& player) const {
    KillCount_Text->SetText(std::to_string(player.PVP_Total_Kill_Count));
    const size_t filling = player.PVP_Kill_Point_Gauge_Index;
    // With index 1, 30 points and a cost of 60, gauge 0 is full, gauge 1 is half full and the rest
    // are untouched. Once the index has passed the last gauge, the second bound ends the loop with
    // all of them full. There must be no more gauges than rows of upgrade costs.
    for (size_t i = 0; i <= filling && i < KillPoint_Gauge_Img.size(); ++i) {
        KillPoint_Gauge_Img[i]->Fill = i < filling ? 1 : player.PVP_Kill_Point_Gauge_Value / UpgradeCost(i);
    }
    return HP.Show(player);
}

void GAMEPLAY_UI_Script::SetUpOnline() {
    // Must come before the levels are set up, since that step hides the button again when no
    // upgrade is left.
    PVP_Weapon_LevelUp_Button_OJ->SetActive(true);
    Weapon_Slot_Effect_OJ->SetActive(false);
    PVP_Weapon_Upgrade_Level_UI_Init();
    for (const Object& line : PVP_Action_Text_OJ) line->SetActive(false);
    PVP_Player.Introduce(Saving().GameData.PlayerData.Name, *Player_Script);
    PVP_Enemy.Introduce(MATCHLINK_Script::i().Enemy_Nick_Name(), *GamePlay_UI_Init.PVP_Enemy_Script);
}

void GAMEPLAY_UI_Script::PVP_Operation() {
    // While the opponent is absent, his half keeps the figures last shown.
    if (const auto& enemy = GamePlay_Script->PVP_Enemy_Script) {
        PVP_Enemy_HP_Warning_Effect_OJ->SetActive(PVP_Enemy.Show(*enemy) <= GameConst::ENERMY_LOWHPEFFECT_RATE);
    }
    // The button is hidden while the roulette spins, so its gauge rests then. The second test
    // keeps UpgradeCost within its table.
    if (PVP_Weapon_LevelUp_Button_OJ->IsActiveSelf() && HasUpgradesLeft()) ShowUpgradeButton();
    for (const auto& [line, place] : PVP_Action_Text_Pos_Index) {
        engine::Object& text = *PVP_Action_Text_OJ[line];
        text.SetPosition(
            engine::Lerp(text.Position(), PVP_Text_Base_Pos_OJ[place]->Position(), ActionLineRate * Delta()));
    }
}

// ---- Action lines

void GAMEPLAY_UI_Script::PVP_Action_Text_Init(PVP_ACTION_TEXT kind, int value) {
    // Moves each visible line one place on to make room. A line at place 3 would reach 4, the
    // number of places, so it is hidden and becomes free for the new text. A hidden line stops at
    // the first test and its place is not raised.
    for (auto& [line, place] : PVP_Action_Text_Pos_Index) {
        if (!PVP_Action_Text_OJ[line]->IsActiveSelf() || ++place < PVP_Text_Base_Pos_OJ.size()) continue;
        place = 0;
        PVP_Action_Text_OJ[line]->SetActive(false);
    }
    const size_t line =
        std::ranges::find_if(PVP_Action_Text_OJ, [](const Object& text) { return !text->IsActiveSelf(); }) -
        PVP_Action_Text_OJ.begin();
    // With every line still on show, the new action is dropped.
    if (line == PVP_Action_Text_OJ.size()) return;

    PVP_Action_Text_OJ[line]->SetPosition(PVP_Text_Base_Pos_OJ[0]->Position());
    // The line starts at the entry point, place 0, and PVP_Operation slides it to place 1 over the
    // next frames.
    PVP_Action_Text_Pos_Index[line] = 1;
    Flash(*PVP_Action_Text_OJ[line], ActionLineSeconds);

    std::string detail = std::to_string(value);
    if (kind == PVP_ACTION_TEXT::UPGRADE) {
        // For an upgrade the value is a weapon group, shown by its name; for the other kinds it is
        // shown as a number.
        const std::optional<int> slot = SlotOf(static_cast<eWeaponGroupType>(value));
        detail = slot ? Localize::Format("UI", WeaponSlots[*slot].NameKey) : "";
    }
    // The kind is added to the first key: a kind with the value 2 uses text 378.
    PVP_Action_Text_Localizer[line]->SetLocalize("UI", FirstActionText + engine::ToInt(kind),
                                                 ShortName(MATCHLINK_Script::i().Enemy_Nick_Name()), detail);
}

// ---- Upgrades

int GAMEPLAY_UI_Script::WeaponLevel(int group) const {
    const PLAYER_Script& player = *Player_Script;
    // The index is unchecked and has to be 0, 1 or 2, in the order of the slots.
    return std::array{player.PVP_Weapon_Level_AR, player.PVP_Weapon_Level_SG, player.PVP_Weapon_Level_MG}[group];
}

bool GAMEPLAY_UI_Script::HasUpgradesLeft() const {
    return Player_Script->PVP_Weapon_Upgrade_Total_Level < std::ssize(PVPTable().WeaponUpgradeValue);
}

void GAMEPLAY_UI_Script::PVP_Weapon_Upgrade_Level_UI_Init() const {
    for (int group = 0; group < std::ssize(WeaponSlots); ++group) {
        // A group without a level is skipped, not hidden, and relies on UI_Init having switched
        // its badge off. RaiseBadge calls this again to bring back the badge that it hid.
        if (WeaponLevel(group) <= 0) continue;
        PVP_Weapon_Slot_Level_UI_OJ[group]->SetActive(true);
        PVP_Weapon_Slot_Level_Text[group]->SetEnabled(true);
        PVP_Weapon_Slot_Level_Text[group]->SetText(fmt::format("LV.{}", WeaponLevel(group)));
    }
    if (!HasUpgradesLeft()) PVP_Weapon_LevelUp_Button_OJ->SetActive(false);
}

void GAMEPLAY_UI_Script::ShowUpgradeButton() {
    const float points = Player_Script->PVP_Kill_Point_Use,
                need = UpgradeCost(Player_Script->PVP_Weapon_Upgrade_Total_Level);
    PVP_KillPoint_Text->SetText(fmt::format("{}/{}", static_cast<int>(points), need));
    // The gauge follows the points instead of jumping: a frame of 0.05 s closes a tenth of the
    // gap. With 50 points and a need of 50, the button lights up once the gauge has reached 49.
    PVP_Ani_Kill_Point = engine::Lerp(PVP_Ani_Kill_Point, points, KillPointRate * Delta());
    PVP_Weapon_LevelUp_Gauge_Img->Fill = PVP_Ani_Kill_Point / need;

    // The gauge only ever nears the points, so with just enough it would never count as full.
    const bool isFull = points >= need && PVP_Ani_Kill_Point >= need - 1;
    PVP_Weapon_LevelUp_Button_Img->Color = isFull ? ReadyColor : engine::Color();
    PVP_Gauge_Icon_Full_OJ->SetActive(isFull);
}

void GAMEPLAY_UI_Script::PVP_Slot_Effect_Start(eWeaponGroupType won) {
    PVP_Weapon_LevelUp_Button_OJ->SetActive(false);
    Weapon_Slot_Effect_OJ->SetActive(true);

    // The strip stops on its second-last cell, which shows the group won between the groups either side of it.
    const int groups = std::ssize(WeaponSlots), cells = std::ssize(PVP_Slot_List_Script);
    const std::optional<int> slot = SlotOf(won);
    for (int i = 0; i < cells; ++i) {
        // The last cells are laid out around the group won, the others simply cycle. With 10 cells
        // and slot 0 won, cells 7, 8 and 9 get groups 2, 0 and 1, so the win sits on cell 8.
        // Adding groups keeps the sum from going negative before the remainder is taken. Without a
        // slot for the win, the whole strip cycles.
        const int group = (slot && i >= cells - groups ? *slot + groups + i - (cells - 2) : i) % groups;
        PVP_Slot_List_Script[i]->Init(WeaponSlots[group].Group, WeaponLevel(group));
    }
    if (slot) Run(RaiseBadge(*slot));
    Player_Script->Player_Action_Text_Send(PVP_ACTION_TEXT::UPGRADE, engine::ToInt(won));
    Run(SpinRoulette());
}

engine::Routine GAMEPLAY_UI_Script::SpinRoulette() {
    // The strip still lies where the last spin left it, so it is put back before it moves.
    Slot_Move_OJ->SetLocalPosition({StripStart, 0, 0});
    anim::MoveX(*Slot_Move_OJ, StripEnd, SpinSeconds).Eased(anim::Ease::InOutCubic);
    co_await engine::Seconds(SpinSeconds);
    PVP_Slot_List_Script[PVP_Slot_List_Script.size() - 2]->LevelUp_Particle_OJ->SetActive(true);

    co_await engine::Seconds(ButtonBackSeconds - SpinSeconds);
    Weapon_Slot_Effect_OJ->SetActive(false);
    // If the player is absent at this moment, the upgrade count cannot be read and the button is
    // simply shown.
    PVP_Weapon_LevelUp_Button_OJ->SetActive(!Player_Script || HasUpgradesLeft());
}

engine::Routine GAMEPLAY_UI_Script::RaiseBadge(int slot) {
    // Runs beside SpinRoulette and keeps in step with it only through the shared durations.
    co_await engine::Seconds(SpinSeconds + BeforeEffect);
    PVP_Weapon_Slot_Level_UI_OJ[slot]->SetActive(false);
    PVP_Weapon_Slot_Level_Text[slot]->SetEnabled(false);
    PVP_Level_Effect_OJ[slot]->SetActive(true);
    SoundManager::i().Sound_Play_UI_SE("PVP_WeaponLvup");

    co_await engine::Seconds(EffectSeconds);
    PVP_Level_Effect_OJ[slot]->SetActive(false);
    // The levels are read from the player, who may have gone during the waits.
    if (Player_Script) PVP_Weapon_Upgrade_Level_UI_Init();
}
