/*
 * Fills a player's card from a profile: name, flag, power, tier icon and character picture.
 */
#include "online/panels/fighter_card.h"

#include "data/tables/character.h"
#include "data/tables/pvp.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/flag.h"

REGISTER_COMPONENT(FighterCard)

void FighterCard::Show(const ENEMY_INIT_DATA& profile) {
    NickName_Text->SetText(profile.Char_NickName);
    Country_RawImg->SetSprite(FlagOf(profile.Char_Country));
    Power_Localizer->SetLocalizeParam(profile.Char_Power);
    Tier_Img->SetSprite(PVPTable().TierDatas.Get(profile.Char_Tier).IconName);
    // The name keys count from 1 and the pictures from 0, so key 3 shows picture 2.
    ShowOnly(Char_Img_OJ, CharacterTable().Character_Attribute.Get(profile.CharType).CharacterNameStringKey - 1);
}
