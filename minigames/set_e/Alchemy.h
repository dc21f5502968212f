// The alchemy workshop (type 282). Every sprite is an element of a kind (the first of its two
// "neighbors" numbers): 10 shift button, 11 page button, 12 close button of the book, 25 cycler,
// 50 book page, 100 container, 500 ingredient. Each level of "matrix_fill" ("x" between levels, "|"
// between ids) is the order in which the player acts on the elements (sequence mode,
// "CheckButtonNeed"): ingredients are carried and dropped, containers clicked, cyclers cycled to
// their "icon_spt" images; a wrong act restarts the level's sequence and shows the
// "spec_obj_matrix" dialog (whose close resets). In free mode an ingredient dropped where the
// element's "drop_spt" accepts it fulfils a recipe of "need_states"; the game is won once every
// recipe is used up. Step movies ("movie"), idle movies per image ("States_Over"), a sliding scene
// and a book of "max_count" pages. The skip ends at once; no state text.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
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
    void ClickInIdle(TSpriteStates* hit, const engVector& pointer);
    void ClickWhileCarrying(TSpriteStates* hit);
    void ClickInBook(TSpriteStates* hit);
    void DestroyMovies();
};
