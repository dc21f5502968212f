// The object game (game type 3000): a template game played like a small location of world objects,
// won when every object that is not decoration stands in its last state. It has a time limit with
// a lose dialog, clicks that reset it, and a skip that is played out one step per frame from a
// skip file, so that the objects are seen moving into place.
// Data keys of CObjectGame:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's scene file (root "Scene"); required: the world objects, played as a
//     small location while the game runs. A file of root "TWordsDesc" is read as a template description
//     instead (see CTemplateMiniGame, game/minigames/TemplateMiniGame.h).
//     "level_time": whole number, seconds; default 0 (no time limit). When it runs out the game is lost.
//   the game's world objects (their descriptions in the location's objects):
//     "decorate": flag 0/1; default 0. Every object that is not decoration must reach its last state to win.
//     "reset_game_objects": list of object names in a state; default none. A click on an object whose
//     state lists its own name, or "on_click", loses the game; dropping a held object on an object
//     either of whose states lists the other does too.
//   the game record's "game_params" (entries "key:value"):
//     "lose_dialog": dialog name of the game screen's layout; default none (a loss resets the game at
//     once). Shown on a loss; its close resets the game.
//     "inventory_visible": text; default shown. "FALSE" (exactly) hides the toolbar while the game runs.
//     "reset_sound": sound name; default none. A losing click.
//     "reset_bbt": hint dialog name (a text or an ".xml" file); default none. Opened by a losing drop.
//     "skip_config": file name of the skip file (below); default none (a skip wins at once).
//   the skip file, its first element: a list of "step" items, played one after another:
//     "type": "iterate_obj" or "disable_obj"; required (a step of another type is left out).
//     "object_name": object name; required for "iterate_obj": the object is moved on by one state.
//     "objects": list "a|b|c" of object names; required for "disable_obj": the objects are disabled.
//     "complited_conditions": list of "condition" items; default none (the step ends at once). Each has
//     the attributes "name" (object name) and "state" (whole number): the step ends when every named
//     object stands in its state (or after 10 s, with one log line).
//   the template description, when "path" holds one:
//     "sound_win": sound name; default none. Played when the game is won.
//   Worked example: demo/generator/object_game_flower_bed.cpp; tests/minigames/harness/fixtures/TemplateGameFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/TemplateMiniGame.h"

class CBaseGui;
class CWorldObject;

class CObjectGame : public CTemplateMiniGame {
public:
    static constexpr int kPlaying = 0;
    static constexpr int kWon = 10;
    static constexpr int kSkipping = 12;
    // Seconds of frames a skip step may wait for its conditions before it ends anyway.
    static constexpr float kStepPatience = 10.0f;

    // A skip file's condition: the step is over once the object stands in that state.
    struct TSkipStepComplitedCondition {
        std::string name;
        int state = 0;
    };
    // A step of a skip file: its type, its conditions and its other elements by name.
    struct TSkipStepDesc {
        std::string type;
        std::vector<TSkipStepComplitedCondition> conditions;
        std::map<std::string, std::string> params;
    };

    // One step of a skip sequence; Step answers true once it is done.
    class TSkipStep {
    public:
        explicit TSkipStep(CObjectGame* game) : game_(game) {}
        virtual ~TSkipStep() = default;
        virtual void Init(const TSkipStepDesc& desc);
        virtual bool Step(float dt);
        virtual void Begin() {}
        virtual bool IsDone();

    protected:
        CObjectGame* game_;
        bool firstCall_ = true;
        float waited_ = 0.0f;
        std::vector<TSkipStepComplitedCondition> conditions_;
    };
    // Moves one object to its next state.
    class TSkipStep_IterateObj : public TSkipStep {
    public:
        using TSkipStep::TSkipStep;
        void Init(const TSkipStepDesc& desc) override;
        void Begin() override;
        std::string objectName;
    };
    // Disables the named objects.
    class TSkipStep_DisableObj : public TSkipStep {
    public:
        using TSkipStep::TSkipStep;
        void Init(const TSkipStepDesc& desc) override;
        void Begin() override;
        std::vector<std::string> objectNames;
    };

    CObjectGame();
    ~CObjectGame() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void RenderBackground() override;
    bool Skip() override;
    void UpdateSkipButton() override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // The template's completion flag.
    bool IsSolved() override { return GetIsComplete(); }

    void BuildSkipSteps();
    void FinishGame();
    bool AreAllObjectsAtLastState();
    bool CheckResetClick();
    void ClearSkipSteps();
    // The steps of a skip file (a path of the game folder); empty when it cannot be read.
    static std::vector<TSkipStepDesc> ReadSkipConfig(const std::string& path);
    // The steps of a skip file's text.
    static std::vector<TSkipStepDesc> ParseSkipConfig(const std::string& text, const char* what);

    int gameState = kPlaying;
    bool sceneLoaded = false;
    engVector mousePosition{9999.0f, 9999.0f};
    CBaseGui* loseDialog = nullptr;
    std::vector<std::unique_ptr<TSkipStep>> skipSteps;

private:
    void StopObjectSounds();
    void LoseOrReset();
    void HideToolbar(bool hide);
    // Whether the state of the object lists `name` in its "reset_game_objects".
    static bool ListsResetObject(CWorldObject* object, const std::string& name);
    static void OnLoseDialogClosed(uintptr_t sender, uintptr_t game);
    bool toolbarHidden_ = false;
};
