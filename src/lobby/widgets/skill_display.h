#pragma once

#include "engine/core/reflect.h"
#include "engine/scene/component.h"

namespace nDataTables {
ENUM_DECLARATION(eCharacterType)
}  // namespace nDataTables
using namespace nDataTables;

namespace ui {
class Image;
class Text;
}  // namespace ui
class Localizer;

/// A survivor's passive and active skill, as they are at one grade.
class SkillDisplay : public engine::Component {
public:
    void SetData(eCharacterType character, int grade);

private:
    engine::Handle<ui::Image> PassiveImg, ActiveImg;
    engine::Handle<Localizer> PassiveText, ActiveText;
    engine::Handle<ui::Text> PassiveValueText;
    FIELDS(PassiveImg, PassiveText, PassiveValueText, ActiveImg, ActiveText)
};
