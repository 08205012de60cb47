/*
 * Defines the rows that script the tutorials, one struct for battle and one for the lobby. In
 * both, the first key field picks a tutorial and TutoOrder places the step within it, so a
 * tutorial is a run of rows sharing the first number. Speaker and speech are held as text keys,
 * not as the words themselves.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eCharacterImgPositionType)
ENUM_DECLARATION(eTutorialActionType)

/// A step of a tutorial in battle.
struct cInGameTutorialStepList {
    // Rows here are not wholly fixed: SetFirstStageTutorialToDragGuide() rewrites the first step
    // of the first stage, so a copy taken before that call goes stale.
    int TutoStageIDX = 0;
    int TutoOrder = 0;
    bool IsSavePoint = false;
    bool UseRunSpeech = false;
    eTutorialActionType TutorialActionType{};
    float DirectingTime = 0;
    int CharacterName = 0;  ///< Key in "name".
    int SpeechCsv = 0;      ///< Key in "tutorial".
    std::string CharacterImage;
    eCharacterImgPositionType CharacterImgPositionType{};
    bool UseInGameUi = false;
    FIELDS(TutoStageIDX, TutoOrder, IsSavePoint, UseRunSpeech, TutorialActionType, DirectingTime, CharacterName,
           SpeechCsv, CharacterImage, CharacterImgPositionType, UseInGameUi)

    auto Key() const { return std::tie(TutoStageIDX, TutoOrder); }
    static auto References();
};

/// A step of a tutorial in the lobby.
struct cTutorialStepList {
    int TutoStepIdx = 0;
    int TutoOrder = 0;
    bool IsSavePoint = false;
    bool UseRunSpeech = false;
    int SpecialAtionIDX = 0;  ///< From 1. 0 shows none.
    bool ObjCopy = false;
    bool BlindScreen = false;
    float DirectingTime = 0;
    int CharacterName = 0;  ///< Key in "name".
    int SpeechCsv = 0;      ///< Key in "tutorial".
    // A number here but a string in the battle steps, so code shared by the two tables cannot
    // treat the field alike.
    int CharacterImage = 0;
    eCharacterImgPositionType CharacterImgPositionType{};
    bool UseSkipButton = false;
    FIELDS(TutoStepIdx, TutoOrder, IsSavePoint, UseRunSpeech, SpecialAtionIDX, ObjCopy, BlindScreen, DirectingTime,
           CharacterName, SpeechCsv, CharacterImage, CharacterImgPositionType, UseSkipButton)

    auto Key() const { return std::tie(TutoStepIdx, TutoOrder); }
    static auto References();
};

}  // namespace nDataTables
