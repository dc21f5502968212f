// The global map of locations ("global_map_dialog" of the location layout): the world's places of
// the level list, each in its state, the caption of the place to go to next and an animation at the
// current place. Between levels (the global-map mode, or a replay) it is the travel screen that
// leads to the next level or, after the last, to the main menu; otherwise it shows only at the end
// of a complete location, with the score, rank and the player's comic pages. CGlobalMapLocations
// adds the choice of a place by a click.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "data/GlobalMapRecords.h"
#include "data/LocationRecords.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;
struct GameStateRecord;

// The run-time switches the level list keeps with each place (TGlobalMapSub::runtimeFlags).
enum GlobalMapPlaceFlag { kPlaceAvailable = 0, kPlaceFinished = 1, kPlaceVisible = 2, kPlaceNotCurrent = 3 };

// The places the global-map dialogs draw, hit-test and caption, with the sprites of their looks
// (general, over, inactive) and the map's back picture, kept once for the program.
struct GlobalMapLocationsDesc {
    TGlobalMapDesc desc;
    Sprite* backSprite = nullptr;
    std::vector<std::array<Sprite*, 3>> looks;  // by place, in the order above
};
GlobalMapLocationsDesc& GetGlobalMapLocationsDesc();
// The decoration record of "Data/Scripts/Game/GlobalMap.xml", read once (through the game folder).
TGlobalMapAdvanced& GetGlobalMapAdvanced();
void ReadGlobalMapAdvanced(const std::string& path);
bool ReadGlobalMapAdvancedText(const std::string& bytes, const std::string& path);

class CGlobalMapHidingDialog : public CXDialog, public CBlackBlender {
public:
    enum PlayState { kPlayStateRunning = 0, kPlayStateFaded = 1, kPlayStateMainMenu = 3 };
    static constexpr int kSubLocationKeyLimit = 1000;
    static constexpr int kComicsStep = 2;

    ~CGlobalMapHidingDialog() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;
    virtual bool SuppressCurrentAnimation() { return false; }

    void SetMapMode(bool on);
    void GetLevelText(std::string* out);
    bool IsSubLocationFinished(int id, const GameStateRecord& entry);
    void OnFadeDone();
    void ShowComicsOrFinish();
    void Finish();
    void OnComicsClosed();
    // The look of a place: "state_inactive", "state_general" or "state_over" (0, 1, 2 of looks).
    int ChooseLocationState(const TGlobalMapSub& place, size_t index);
    static const TStateGlobalSub& PlaceStateLook(const TGlobalMapSub& place, int look);
    // The first place whose box holds the point; -1 when none.
    int FindLocationAt(float x, float y);
    static bool GlobalMapMode();
    static bool Replaying();

    TLocation location;
    CBaseGui* rightMenu = nullptr;
    CBaseGui* nameControl = nullptr;
    CBaseGui* endDialog = nullptr;
    Sprite* finishSprite = nullptr;
    int currentAnim = -1;
    int arrowAnim = -1;  // made and played; nothing draws it
    bool complete = false;
    bool nextLevelPending = false;
    bool closeArg = false;
    bool closing = false;
    int step = 0;
    int currentPlace = -1;

private:
    // A silent dark start: the screen brightens from black without the dark-moment event, which
    // only the fade of a close sends.
    void FadeInFromBlack();
    void TestCompleteness();
    engVector PlaceBoxOrigin(const TGlobalMapSub& place) const;
    void RenderScreenDimming();
};

class CGlobalMapLocations : public CGlobalMapHidingDialog {
public:
    void Update(float dt) override;
    // RefreshLocations: the level list's places with their looks and the walked levels open.
    void RefreshLocations(const TGlobalMapDesc& places, ResourceManager* resources);
    // The picked place, or the replay request's while a replay travels (steps 3 and 4).
    std::string PickedName() const;
    int PickedSubLocation() const;
    int PickedStartGame() const;

    std::string pickedName;
    int pickedSubLocation = -1;
    int pickedStartGame = -1;
};

// True when the location has a sub-location with that id; `flag` (when given) stays true.
bool IsMapLevelCompleted(int subLocation, const TLocation* location, bool* flag);
// The developer switch that opens every place of the global map.
bool& DebugOpenAllFlag();
