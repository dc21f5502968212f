// The base of the template mini-games: a game described by one sprite list whose sprites are
// resolved by name and indexed by id, each moved by the pointer through a small state machine of
// cross-faded looks (normal, over, pressed, finished), hit-tested, drawn in two passes and saved in
// the game's record. Game classes add their rules through the sprite hooks below.
// Data keys of CTemplateMiniGame:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's description (root element "TWordsDesc"); required.
//     "path_top", "path_inside": scene files; default none. The world objects of the location before
//     the game and of the mini window, as in CFieldMiniGame (game/minigames/FieldMiniGame.h).
//   the description, element "TWordsDesc":
//     "Puzzle": its "field_data" "position" (x,y point); default 0,0. The game's origin, added to every
//     sprite's "position".
//     "Sprites_Desc_States": list of sprite records (items of any name, e.g. "sprite"); required: the
//     game's pieces (below). What each game class reads of them is listed in its own header.
//     "Resource": resource script; default none. Its sprites are looked up before the location's.
//     "states_interpolation_speed": number, alpha a second; default 0 (1000). How fast a sprite's looks
//     cross-fade when its state changes.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the game class decides alone when the game is won
//     (a check button of its own).
//     "particle_effect_time": number, seconds; default 0. How long a sprite's particle plays.
//     "user_particle1", "user_particle2": particle names; default none.
//     "mask_boiler", "mask_spt": sprite names; default none. Masks of the field; "mask_spt" is drawn at
//     the origin plus "mask_position" (x,y, default 0,0).
//   each sprite record of "Sprites_Desc_States":
//     "id": whole number; default 0. The sprite's identity: game classes find sprites by it (the last of
//     an id wins).
//     "States": list of sprite names; required: the sprite's looks, image 0 upward (a name no resource
//     holds is left out; a sprite with none is neither drawn nor hit).
//     "States_Over", "States_Press", "States_Finished", "States_Error": lists of sprite names; default
//     none. The looks while hovered, pressed, finished and in error.
//     "position": x,y point, relative to the origin; default 0,0.
//     "parent": whole number, the "id" of another sprite; default none. The sprite is placed relative to
//     it (a loop of parents is cut, with one log line).
//     "mutex": whole number; default 0. The sprite's kind: what each kind means is the game class's.
//     "rotate": number, radians; default 0. The sprite's angle at the start.
//     "visible": flag 0/1; default 1.
//     "need_position": x,y point; default 0,0. Where the sprite belongs (game classes that place pieces).
//     "min_length": number, pixels; default 0. A sprite nearer its "need_position" is hit-tested after the
//     others.
//     "mask_spt", "mask2_spt": sprite names; default none. Hit masks used in place of the look.
//     "icon_spt", "drop_spt": sprite names; default none.
//     "cursor": cursor name of the game's cursors; default none. Shown over the sprite.
//     "dialog": hint dialog name; default none. Opened by game classes that show a sprite's hint.
//     "particle_fx", "particle_fx_highlight": particle names; default none. Started at the sprite's place
//     plus "particle_fx_delta" or "particle_fx_highlight_delta" (x,y, default 0,0) when it is accepted or lit.
//   the game record's "game_params" (entries "key:value"):
//     "finds", "char_score": as in CFindWords (game/minigames/FindWords.h); default none. With the
//     keys of CPuzzleGame and CFieldMiniGame they are read for every template game; few use them.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "game/minigames/FindWords.h"

class CTemplateMiniGame : public CFindWords {
public:
    // The looks of a sprite (its m_nLook and m_nFromLook).
    static constexpr int kLookNormal = 0;
    static constexpr int kLookOver = 1;
    static constexpr int kLookPressed = 2;
    static constexpr int kLookFinished = 3;
    static constexpr int kLookWaiting = 5;
    static constexpr int kLookError = 6;
    static constexpr float kOpaque = 255.0f;
    // Alpha per second of a fade when the description gives 0.
    static constexpr float kDefaultFadeSpeed = 1000.0f;

    CTemplateMiniGame();
    ~CTemplateMiniGame() override;

    void ReleaseEffects() override;
    void Update(float dt) override;
    void Render() override;
    bool GetFieldObject(Sprite*& sprite, engVector& position) override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The description's "CheckButtonNeed": the game class alone then sets the complete flag.
    bool GetGameFlag() override { return words.CheckButtonNeed; }
    bool InitFromDescription(const std::string& fileName) override;

    // ---- the family's operations ----
    virtual bool IsSolved() = 0;
    // With "CheckButtonNeed" set the complete flag becomes IsSolved; otherwise nothing.
    virtual void RefreshComplete();
    virtual TSpriteStates* HitTestSprite(const engVector& point, TSpriteStates* sprite, TSpriteStates* skip);
    virtual void HandleInput(float dt);
    virtual void SetCursorFromSprite(TSpriteStates* sprite);
    // The kind becomes the cursor kind of the location's running game and of this game, and shows.
    void ShowCursorKind(int kind);
    virtual void OnSpritePressed(int index) {}
    virtual bool IsSpriteUsable(TSpriteStates* sprite) { return true; }
    virtual bool IsInputActive() { return true; }
    virtual bool IsSpriteHittable(TSpriteStates* sprite) { return true; }
    virtual bool CanHighlightSprite(TSpriteStates* sprite) { return true; }
    virtual bool UsesDisplayPosition() { return false; }
    virtual bool IsSpriteAccepted(int index) { return false; }
    virtual bool HasSingleActiveSprite() { return false; }
    virtual bool IsSpriteDrawn(TSpriteStates* sprite) { return true; }
    virtual bool IsSpriteIndexDrawn(int index) { return true; }
    virtual TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index);

    // Resolves every record's pictures, indexes the records by id and makes the description's two
    // user-particle emitters (freeing the pair made before).
    void BuildSprites(std::vector<TSpriteStates>& sprites);
    TSpriteStates* GetSpriteById(int id);
    std::vector<TSpriteStates*> CollectSpritesByMutex(int mutex);
    // The first record of that "mutex" (null when none).
    TSpriteStates* FindSpriteByMutex(int mutex);
    TSpriteStates* FindSpriteByIdLinear(int id);
    Sprite* GetSpriteImage(TSpriteStates* sprite) const;
    void OpenSpriteDialog(TSpriteStates* sprite);
    bool PlaceSpriteParticle(const engVector& point, TSpriteStates* sprite);
    bool PlaceSpriteHighlightParticle(const engVector& point, TSpriteStates* sprite);
    // The timed sprite particles, as the input step moves them on: each advances by dt and a finished
    // one leaves the list; then each counts its seconds down and is stopped (its particles living
    // out) once no more than a frame is left.
    void AdvanceTimedEmitters(float dt);
    void CountDownTimedEmitters(float dt);
    static engVector RotatePoint(const engVector& centre, const engVector& point, float angle);
    // atan2 of the vector in [0, 2 pi).
    static float AngleOfVector(const engVector& v);
    void DrawSpriteLine(Sprite* sprite, const engVector& from, const engVector& to, uint32_t colour,
                        const engVector& offset);
    static void SplitIds(const std::string& text, std::vector<int>& ids);

    // ---- the look-ups the games share ----
    // Each walks the sprite list from its last record to its first (the sprite drawn on top wins)
    // and answers the first record the hit test (HitTestSprite with the record, which places its
    // picture at the field origin plus the record's absolute position) accepts; null when none.
    // The point is in game coordinates and goes to the hit test as it is.
    // "mutex" not 0.
    TSpriteStates* PickSpriteAt(const engVector& point);
    // "mutex" not 0 and "visible" set.
    TSpriteStates* FindVisibleSpriteAt(const engVector& point);
    // Every record.
    TSpriteStates* FindAnySpriteAt(const engVector& point);
    // The point, less the field origin, turned into the record's frame (about its "position" by
    // minus its angle, RotatePoint) and the origin added back: "mutex" not 0; "mutex" 1 to 99;
    // every record.
    TSpriteStates* FindRotatedSpriteAt(const engVector& point);
    TSpriteStates* FindRotatedLowMutexSpriteAt(const engVector& point);
    TSpriteStates* FindRotatedSpriteAtAny(const engVector& point);
    // The same about the record's absolute position (its parents' positions added): "mutex" not 0;
    // "mutex" not 0 and "visible" set.
    TSpriteStates* FindNestedSpriteAt(const engVector& point);
    TSpriteStates* FindRotatedVisibleSpriteAt(const engVector& point);
    // "mutex" not 0 and a picture (the image shown, "visible" not asked): the point less the field
    // origin turned about the record's "position" by minus its angle, tested on the picture's pixels
    // with its hot spot on that position.
    TSpriteStates* FindSpriteAtPixel(const engVector& point);
    // Field origin plus "position"; for a visible record with a picture, plus half the picture's
    // size and its hot spot. (0, 0) for no record.
    engVector GetSpriteCentre(const TSpriteStates* sprite) const;
    // Places every record whose "mutex" is at least 100 on its parent, the first record whose
    // "mutex" equals the child's "sequence" (a child without one stays): angle = the child's angle
    // offset (the member named) + the parent's angle (+ the parent's "rotate" in radians under
    // "CheckButtonNeed"), brought into [-0.01, 2 pi - 0.01); "need_position2" = the parent's
    // position less ("arroy_rotation", "divide_min_lim"), turned about the parent's position by
    // minus the child's angle.
    void UpdateChildSprites(float TSpriteStates::*angleOffset);

    // ---- image selectors: image k of "States" becomes the drawn image (place 0) and k the
    // record's image index; for the records a selector names, image k + ("brush" - 1) x "sequence"
    // is taken. A place outside the list (compared unsigned) or no record changes nothing. ----
    // "mutex" 100.
    TSpriteStates* SetSpriteImageIndex(TSpriteStates* sprite, int index);
    // "mutex" 50.
    TSpriteStates* SetSpriteImageIndexMutex50(TSpriteStates* sprite, int index);
    // "id" 1.
    TSpriteStates* SetSpriteImageIndexId1(TSpriteStates* sprite, int index);
    // "mutex" 10.
    TSpriteStates* SetRowImage(TSpriteStates* sprite, int index);
    // "mutex" 150.
    TSpriteStates* SetSpriteImageIndexMutex150(TSpriteStates* sprite, int index);
    // Image groups: "States" holds n = "sequence" working images, then groups of n images each
    // (group k at places n (k + 1) to n (k + 2) - 1). When the list holds group k whole, its images
    // are copied over the first n places, "paint" becomes k and image 1 is shown; a group the list
    // does not hold whole changes nothing. With n = 0 only image 1 is shown. No record: nothing.
    void SetSpriteImageGroup(int group, TSpriteStates* sprite);

    // Index of the last sprite in list order whose picture is under the pointer (-1 none); it
    // also moves each fade on at the default speed.
    int FindSpriteIndexUnderPointer(float dt);
    bool HitTestRotatedSprite(const engVector& point, TSpriteStates* sprite);

    // The picture of a look at the sprite's image index ("States" when the look's own list is
    // short); null for a look without a list. An index beyond "States" is set back to 0 first.
    static Sprite* LookImage(TSpriteStates& sprite, int look);
    // The "States" picture at the image index; null when the index lies outside the list.
    static Sprite* StateImage(const TSpriteStates& sprite);
    // The picture the hit tests use for a sprite: its hit picture when a game set one, else `own`.
    static Sprite* HitPicture(const TSpriteStates& sprite, Sprite* own) {
        return sprite.m_pHitPicture ? sprite.m_pHitPicture : own;
    }

    std::map<int, TSpriteStates*> m_mSprites;
    // (emitter, seconds left) of the sprite particles started by PlaceSpriteParticle.
    std::vector<std::pair<int, float>> m_vTimedEmitters;
    float m_fParticleTime = 0.0f;
    float m_fMaskAlpha = 0.0f;
    engVector m_vLastHit;
    engVector m_vFieldOrigin;
    // The description's own emitters ("particle_effect", "user_particle1", "user_particle2") and
    // its "mask_boiler" picture.
    int m_nEffectEmitter = -1;
    int m_nUserEmitter1 = -1;
    int m_nUserEmitter2 = -1;
    Sprite* m_pMaskBoiler = nullptr;
    // Members the games of the family keep and the base never reads.
    int m_nState = 0;
    bool m_bGateOpened = false;
    TSpriteStates* m_pNeedSpt = nullptr;
    SoundChannelHandle m_LoopSound;
    bool m_bInputEnabled = true;
    int m_nCursorKind = 0;

protected:
    // The pixel test of a picture placed at `at` (its hot spot there) against the point.
    static bool PictureHit(Sprite* picture, const engVector& at, const engVector& point);
    // The pieces of the input step a game with its own look rules shares: the record's fade moved
    // on at `speed` alpha per second (once opaque, the from-look takes the image index); whether the
    // pointer lies on the record's mask, else its current picture, when IsSpriteHittable lets it;
    // and a change of look that restarts the fade from the look it had.
    static void AdvanceSpriteFade(TSpriteStates& sprite, float speed, float dt);
    bool IsPointerOnSprite(TSpriteStates& sprite, const engVector& pointer);
    static void ChangeSpriteLook(TSpriteStates& sprite, int look);
    // One record's step of HandleInput, from the last record to the first: its fade, its hit and
    // its look by the base's rules. `down`: the left button is held; `click`: it went down this
    // frame (the previous state is still the last frame's while the records are stepped).
    virtual void StepSpriteLook(TSpriteStates& sprite, int index, bool down, bool click,
                                const engVector& pointer, float dt);
    IParticleService* SpriteParticles() const;

private:
    void DestroyDescriptionEmitters();
    bool StartSpriteParticle(int& handle, const std::string& name, const engVector& at);
    void RenderSpriteLook(TSpriteStates& sprite, bool farPass, int gameAlpha);
};

// The template family's test of the flow's queries (the game stage draws such a game's field only
// while it is shown), and the object game of type 3000.
void RegisterTemplateMiniGames();
