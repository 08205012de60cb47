#pragma once

#include "data/table.h"
#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eCharacterImgPositionType)
ENUM_DECLARATION(eTutorialActionType)

/// A step of a tutorial in battle.
struct cInGameTutorialStepList {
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
    static auto References() {
        return std::tuple{
            NamesText("name", &cInGameTutorialStepList::CharacterName).When([](const cInGameTutorialStepList& row) {
                return row.UseRunSpeech;
            }),
            NamesText("tutorial", &cInGameTutorialStepList::SpeechCsv).When([](const cInGameTutorialStepList& row) {
                return row.UseRunSpeech;
            })};
    }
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
    int CharacterImage = 0;
    eCharacterImgPositionType CharacterImgPositionType{};
    bool UseSkipButton = false;
    FIELDS(TutoStepIdx, TutoOrder, IsSavePoint, UseRunSpeech, SpecialAtionIDX, ObjCopy, BlindScreen, DirectingTime,
           CharacterName, SpeechCsv, CharacterImage, CharacterImgPositionType, UseSkipButton)

    auto Key() const { return std::tie(TutoStepIdx, TutoOrder); }
    static auto References() {
        return std::tuple{NamesText("name", &cTutorialStepList::CharacterName).When([](const cTutorialStepList& row) {
                              return row.UseRunSpeech;
                          }),
                          NamesText("tutorial", &cTutorialStepList::SpeechCsv).When([](const cTutorialStepList& row) {
                              return row.UseRunSpeech;
                          })};
    }
};

struct cTutorialTable {
    Table<cInGameTutorialStepList> InGameTutorialStepList;
    Table<cTutorialStepList> TutorialStepList;
    FIELDS(InGameTutorialStepList, TutorialStepList)
};

/// The Tutorial group of the game's tables, read from its sheets with the others on first use.
const cTutorialTable& TutorialTable();

/// The one change to the tables while the game runs, kept for the rest of the run: the first step of the first
/// stage's in-battle tutorial becomes the drag guide, over the HUD and without speech.
void SetFirstStageTutorialToDragGuide();

}  // namespace nDataTables
