#pragma once

#include "data/enums/languages.h"

/// The player's options. Whoever changes one asks GameManager to apply and save them.
struct cGameSetting {
    int GraphicQuility = 2;  ///< 0 low, 1 middle, anything else high.
    bool FPS60 = true;
    bool Noti = true;  ///< Notifications and push messages are wanted.
    float BGM = 0.7f;
    float SE = 0.7f;
    float Sensivity = 0.5f;
    bool MuteBG = false;
    bool MuteSE = false;
    eLanguageType Language = eLanguageType::Unknown;  ///< Until the first start chooses one.
    FIELDS(GraphicQuility, FPS60, Noti, BGM, SE, Sensivity, MuteBG, MuteSE, Language)
};
