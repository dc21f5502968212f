// Three small searches of the location's scene: the difference search (type 4), whose click finds
// the object at the same point of every registered picture and marks each find with a fading sign;
// the riddle scene (type 3), whose description panel shows the game's riddle; the silhouette
// search (type 2), whose find list shows one picture line per description, four at a time.
// Data keys of CFindDistinction:
//   the keys of CFindObject (game/FindObject.h), and in the location's resources:
//     "spt_sign_found": sprite name; default none (no sign). The sign that fades in on every found difference.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
//
// Data keys of CCoincidenceObjects:
//   the keys of CFindObject (game/FindObject.h), and in the location's game record:
//     "game_desc_local": localisation key; default none. The riddle, shown in the panel's "place_desc".
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
//
// Data keys of CFindSilhouette:
//   the keys of CFindObject (game/FindObject.h), and in each object description to find:
//     "sprite_silhouette": sprite name; required: the picture its find-list line shows (a description
//     without one is not listed); one line stands for every object of the description, four lines at a time.
//     The lines stand 75 pixels apart whatever "list_game_height_step" says, so the location's find
//     list box wants about 4 x 75 = 300 pixels of height to show all four.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
#pragma once
#include <vector>

#include "game/FindObject.h"

class Sprite;

class CFindDistinction : public CFindObject {
public:
    struct Sign {
        float x = 0.0f, y = 0.0f, alpha = 0.0f;
    };

    static constexpr int kDisplayKind = 4;
    static constexpr int kFindListLimit = 10000;

    CFindDistinction() { findListKind = kDisplayKind; }
    ~CFindDistinction() override { m_vSigns.clear(); }
    bool Init() override;
    void Update(float dt) override;
    void RenderAfterGui(int unused) override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool WriteStateText(GameStateRecord& record) override { return false; }
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool IsSceneLifeDrawnByStage() override { return false; }
    CWorldObject* GetObjectAtPoint(float x, float y, CBaseGame* game, int flag) override;
    int GetListRows() override { return kFindListLimit; }
    void RefreshToolbar(CWorldObject* object) override;

    int m_nCursorSide = 0;  // 0 on the game's picture, 1 over the menu button
    std::vector<Sign> m_vSigns;
    int m_nReserved = 0;
    Sprite* m_pSignSprite = nullptr;
    float m_fSignFadeSpeed = 100.0f;
};

class CCoincidenceObjects : public CFindObject {
public:
    CCoincidenceObjects() { findListKind = 3; }
    bool Init() override;

    CBaseGui* m_pPlaceDesc = nullptr;
};

class CFindSilhouette : public CFindObject {
public:
    static constexpr int kLineStep = 75;
    static constexpr int kFindListLimit = 4;

    CFindSilhouette() { findListKind = 2; }
    ~CFindSilhouette() override;
    bool Init() override;
    void Update(float dt) override;
    bool HasResults() override { return false; }
    bool HasObjectsNamed(const std::string& name) override;
    bool AddFindListItem(const THidingObjectDesc* description, CBaseListBox* box, int count) override;
    int GetFoundCount(const THidingObjectDesc* description) override;
    void RecordFoundObject(CWorldObject* object) override;
    // The objects of the description in the games; false (and 0) when none could be collected.
    using CBaseGame::CountObjectsOfDescription;
    virtual bool CountObjectsOfDescription(const THidingObjectDesc* description, int& count);

    float m_fSavedLineStep = 0.0f;
    bool m_bLineStepSaved = false;

private:
    // Names the box once in the game log, with its layout file, when the lines of its first column
    // reach below its height.
    static void ReportShortFindListBox(CBaseListBox& box);
};
