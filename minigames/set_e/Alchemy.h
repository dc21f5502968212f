// The alchemy workshop (type 282). Every sprite is an element of a kind (the first of its two
// "neighbors" numbers): 10 shift button, 11 page button, 12 close button of the book, 25 cycler,
// 50 book page, 100 container, 500 ingredient. Each level of "matrix_fill" ("x" between levels, "|"
// between ids) is the order in which the player acts on the elements (sequence mode,
// "CheckButtonNeed"): ingredients are carried and dropped, containers clicked, cyclers cycled to
// their "icon_spt" images; a wrong act restarts the level's sequence and shows the
// "spec_obj_matrix" dialog (whose close resets). In free mode an ingredient dropped where the
// element's "drop_spt" accepts it fulfils a recipe of "need_states"; the game is won once every
// recipe is used up. Step movies ("movie"), idle movies per image ("States_Over"), a sliding scene
// and a book of "max_count" pages; "type_no_demo" writes the developer's texts in the "words" font.
// The skip ends at once; no state text.
// Data keys of CAlchemy:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "CheckButtonNeed": flag 0/1; default 0 (the free mode: recipes decide, the game is won when every
//     recipe is used up). 1: the sequence mode, the levels' orders decide.
//     "matrix_fill": text; default empty (sequence mode: won at once). The levels cut by "x", each a list of
//     element "id"s "a|b|c" acted on in order.
//     "spec_obj_matrix": dialog name; default none. A dialog of the game screen shown after a wrong action;
//     its close resets the game.
//     "wall_spt": hint dialog name opened by a click where there is no element; default none.
//     "step": number, the speed of a shift (1 = 333 units a second); default 0 (at once).
//     "pause_time": number, alpha units a second of a page fade; default 0 (at once).
//     "max_count": whole number, the book's pages; default 0 (one).
//     "type_no_demo": flag 0/1; default 0 (1: debug texts in the "words" font).
//     "words": font name of the debug texts; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record, an element (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is no element).
//     "position": x,y pair (elements "x", "y"), the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number; default 0 (never found under the pointer). Give the elements one; the recipes
//     and drop lists name ingredients by it.
//     "id": whole number, the element's name in the levels; default 0.
//     "neighbors": text "kind|n", the element's kind (the first of exactly two numbers); default empty (kind
//     0: plain).
//     "States_Over": list of movie names, the idle movie per image index ("0" or empty: none); default empty.
//     "States_Error": list of picture names drawn while it is carried; default empty.
//     "movie": text "a|b|c", its step movies; default empty.
//     "particle_fx": text "a|b|c"; default none. The effects the cyclers show per position,
//     at "particle_fx_delta" (x,y pair).
//     "min_height": number; default 0 (3: a carried ingredient hides during a step movie).
//     "error_dialog": hint dialog name; default none.
//     "cursor": cursor name shown over it; default none.
//     "visible": flag 0/1; default 1.
//     An element's image starts at 2 and grows with its progress.
//   each shift button (kind 10), never drawn; a click slides every sprite:
//     "need_position2": x,y pair, how far; default 0,0.
//     "movie": movie name played with the shift; default none.
//   each page button (kind 11) and the book's close button (kind 12), shown with the book:
//     "need_angle": whole number, pages a page button turns (below 0 back); default 0. Page 0 is the
//     last page and one past the last the first; a page below 0 stays there.
//     "need_position": x,y pair, how far the old page moves out; default 0,0.
//   each cycler (kind 25), a click showing its next image:
//     "brush": whole number, its highest position; default 0.
//     "icon_spt": text "a|b|c", the images it must show, one per step of the sequence; default empty.
//   each book page (kind 50):
//     "paint": whole number, its page, from 1; default 0.
//     "need_position2": x,y pair, where the open book stands; default 0,0.
//   each container (kind 100), receiving ingredients:
//     "need_states": text of recipes cut by "x"; default empty. Each "ingredient|paint|image|count|e": a
//     carried sprite of that "mutex", "paint" and image, needed "count" times.
//     "drop_spt": text "a|b|c", the "mutex"es that may be dropped on it (free mode); default empty.
//   each ingredient (kind 500), picked up and dropped on a container:
//     "paint": whole number, compared with the recipes; default 0.
//     "sequence": whole number; default 0 (1: it goes home after a drop; 2: the container sends it home when
//     clicked).
//   Worked example: tests/minigames/harness/fixtures/AlchemyFixture.h
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class Font;
class IMoviePlayer;

struct AlchemyRecipe {
    int ingredient = 0, paint = 0, image = 0, count = 0, unused = 0;
};

struct AlchemyElement {
    TSpriteStates* sprite = nullptr;
    std::vector<AlchemyRecipe> recipes;
    std::vector<int> dropIds;
    bool hasDrop = false;
    std::vector<std::string> movies;
    std::vector<int> cycleTargets;
    IMoviePlayer* idleMovie = nullptr;
    int imageIndex = 2;
    int subState = 0;
    int kind = 0;
    size_t recipeIndex = 0;
    bool moviePending = false;
    bool ready = true;
    bool sendHome = false;
    int movieCounter = 0;
};

class CAlchemy : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kFlyingHome = 2, kShifting = 3, kBookOpen = 4, kStepMovie = 5,
                         kPageFade = 7, kWon = 10, kShiftMovie = 11;
    static constexpr int kShiftButton = 10, kPageButton = 11, kCloseButton = 12, kCycler = 25, kPage = 50,
                         kContainer = 100, kIngredient = 500;

    ~CAlchemy() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void LoadLevel();
    AlchemyElement* ElementOf(const TSpriteStates* sprite);
    AlchemyElement* ElementById(int id);
    int ExpectedId() const;

    int m_nGameState = kIdle;
    std::map<int, AlchemyElement> m_Elements;
    std::vector<std::string> m_Levels;
    std::vector<int> m_vSequence;
    size_t m_nLevel = 0;
    size_t m_nStep = 0;
    size_t m_nCycleIndex = 0;
    bool m_bStepTaken = false;
    TSpriteStates* m_pDragged = nullptr;
    engVector m_vDragOffset;
    TSpriteStates* m_pLastHover = nullptr;
    engVector m_vShift;
    AlchemyElement* m_pShiftElement = nullptr;
    IMoviePlayer* m_pShiftMovie = nullptr;
    IMoviePlayer* m_pStepMovie = nullptr;
    AlchemyElement* m_pStepElement = nullptr;
    CBaseGui* m_pWrongDialog = nullptr;
    std::vector<std::string> m_Particles;
    engVector m_vParticleOffset;
    int m_hEmitter = -1;
    int m_nPage = 1;
    TSpriteStates* m_pFadingPage = nullptr;
    bool m_bSwallowClick = false;
    Font* m_pDebugFont = nullptr;  // "words"

private:
    void BuildElements();
    void StartIdleMovie(AlchemyElement& element);
    void GrowImage(AlchemyElement& element, bool withIdleMovie);
    bool StartStepMovie(AlchemyElement& element);
    void WrongMove();
    void StartShift(const AlchemyElement& button);
    TSpriteStates* FindSpriteAt(const engVector& point);
    void SendHome(TSpriteStates& sprite);
    bool RecipesUsedUp() const;
    // The steps of a frame besides the clicks: the hover looks, the effect, a level's end, the
    // scene's shift, a step's movie, a page's fade and the shift button's movie.
    void StepHover(TSpriteStates* hovered, int hoveredKind);
    void StepEffect(float dt);
    void StepLevelEnd();
    void StepShift(float dt);
    void StepStepMovie(float dt);
    void StepPageFade();
    bool StepShiftMovie(float dt, TSpriteStates* shiftButton);
    // The clicks of states 0 and 1; false when the click ends the frame (the hint button's step with it).
    bool ClickInIdle(TSpriteStates* hit, const engVector& pointer);
    bool ClickWhileCarrying(TSpriteStates* hit);
    void ClickInBook(TSpriteStates* hit);
    void DestroyMovies();
    // With "type_no_demo": the expected element and level, the sprite under the pointer and the
    // running step movie, in the debug font.
    void DrawDebugTexts();
};
