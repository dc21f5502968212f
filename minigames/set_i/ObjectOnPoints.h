// An object put on points that switch pictures (type 135). A click (release) takes the object
// ("mutex" 1, the last such record): the free target points ("mutex" 100) light up and the one under
// the pointer shows its hover look; a click on a target puts the object on its "need_position" and
// runs the target's action (its last "Animations" entry "a|b|c": object a shows group c on the
// picture of "mutex" b); a click on the object puts it down. Won when every picture ("mutex" 150)
// shows its "need_state" group. No input gate. The state text is every record's position, then
// ("paint", 0) per picture.
// Data keys of CPutSpriteInPoint:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   the object ("mutex" 1, the last such record):
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 taken.
//     "user_sound1": sound name; default none. The object taken.
//     "user_sound2": sound name; default none. The object put down.
//   each target point ("mutex" 100):
//     "need_position": x,y point, where the object is put; required.
//     "Animations": list of texts "a|b|c"; default empty (no action). Its action by the last entry: object a shows
//     image group c on the picture of "mutex" b.
//     "speed": number; default 1. 0: the object put here is drawn after all other records.
//     "cursor": cursor name, shown only while the object is taken; default none.
//     "press_sound": sound name; default none. The object put on the point.
//     "States": sprite names; required: looks 1 normal, 3 free, 4 hovered.
//   each picture ("mutex" 150):
//     "need_state": whole number, its wanted image group; required.
//   every record:
//     "visible": flag 0/1; default 1 (not visible: never picked).
//   Worked example: demo/generator/kitchen_hooks.cpp; tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CPutSpriteInPoint : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTaken = 7, kPlaced = 9, kSolved = 10;
    static constexpr int kObjectMutex = 1, kTargetMutex = 100, kPictureMutex = 150;
    static constexpr int kImageNormal = 1, kImageTaken = 3, kImageFree = 3, kImageLit = 4;

    ~CPutSpriteInPoint() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // Nothing for no record, an empty "cursor" or a target while the object is not taken.
    void SetCursorFromSprite(TSpriteStates* sprite) override;

    // State 0: the last visible object hit; state 7: the last visible target hit; else (or when that
    // finds none) the last visible record of a non-zero "mutex" hit.
    TSpriteStates* PickAt(const engVector& point);
    // On: the targets where the taken object is not get image 3; off: every target image 1.
    void LightTargets(bool on);
    // Every picture's "paint" is its "need_state".
    bool PicturesShowWanted() const;

    int m_nGameState = kWaiting;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pTakenSpt = nullptr;
    std::map<TSpriteStates*, std::tuple<int, int, int>> m_TargetActions;
    TSpriteStates* m_pObjectSpt = nullptr;
    bool m_bObjectOnTop = false;
    TSpriteStates* m_pLitTarget = nullptr;

private:
    void StepTaken(TSpriteStates* hit, bool click);
    void PutOn(TSpriteStates& target);
    void ObjectOnTopFromTargets();
};
