#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "net/enemy_init_data.h"

class Localizer;
namespace ui {
class Image;
class Text;
}  // namespace ui

/// One of the two players, on the versus banner or the result panel.
class FighterCard : public engine::Component {
public:
    void Show(const ENEMY_INIT_DATA& profile);

private:
    engine::Handle<ui::Text> NickName_Text;
    engine::Handle<ui::Image> Country_RawImg, Tier_Img;
    engine::Handle<Localizer> Power_Localizer;
    std::vector<engine::Handle<engine::Object>> Char_Img_OJ;  ///< In the order of the characters' name keys.
    FIELDS(NickName_Text, Country_RawImg, Tier_Img, Power_Localizer, Char_Img_OJ)
};
