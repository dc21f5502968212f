// The common ground of the template games of set F: the phase, the hover rule most of them keep,
// the pointer and click of the frame, one sprite's draw, and the glide at a "MoveTowards" speed.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
class IMoviePlayer;

class SetFGame : public SetTemplateGame {
public:
    // The phases the set's games share: 10 solved (the update sets the completion flag while it
    // holds), 11 the play of the solution after a skip.
    static constexpr int kPhasePlay = 0, kPhaseSolved = 10, kPhaseShowSolution = 11;
    // The looks by image index.
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3, kImageDone = 4;

    // Every game of the set leaves the hint button at 0 when it goes, whether or not its update
    // ever set the button.
    ~SetFGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    // The pointer in game coordinates, and whether the left button went down this frame.
    static engVector PointerNow();
    static bool ClickedNow();
    // The hover rule: the sprite under the pointer shows image 2 when its "mutex" is not 0 and its
    // image index is below 2; the one of the last frame, when it is another with an index below 3,
    // shows image 1 again; the sprite under the pointer is remembered.
    void StepHover(TSpriteStates* hovered);
    // The same rule with the game's own say whether the sprite under the pointer may light.
    void StepHover(TSpriteStates* hovered, bool mayLight);
    // The pieces of a data text cut at "|" once every blank is removed, empty pieces left out (at
    // most 4096).
    static std::vector<std::string> PiecesOf(const std::string& text);
    // The sprite's shown image at the field origin plus its "position", turned by its angle, scale
    // 1, in the game's colour; nothing without an image.
    void DrawSprite(const TSpriteStates& sprite) const;
    // One step of a glide at a speed of 333 units per second per unit, snapping within a unit; true
    // while it still moves. No speed lands the point at once (rule D, one log line naming `what`).
    bool MoveStep(engVector& point, const engVector& target, float speed, float dt, const char* what);
    // One MoveTowards step at the data's speed as it stands, for a motion nothing waits on: a speed of
    // 0 stays where it is, one below 0 moves away from the target, no number reads as 0. True while
    // it still moves.
    static bool MoveAsGiven(engVector& point, const engVector& target, float speed, float dt);
    // The sprites the "vector_int" of sprite `listId` names, in its order (ids naming no sprite passed
    // over; none without that sprite).
    std::vector<TSpriteStates*> SpritesListedBy(int listId);
    std::vector<TSpriteStates*> SpritesListedBy(const TSpriteStates& list);
    // Every sprite of the "mutex" shows image 1; true when each stands exactly on one of its "Points"
    // (one without points never does; true when there are none).
    bool AllOnTheirPoints(int mutex);
    // The image when the sprite has that many images or more (`least`), else nothing.
    void ShowImageIfHas(TSpriteStates* sprite, int image, size_t least);

    // A sound of the data (nothing for no name) unless a channel of it is playing already.
    static void PlaySoundOnce(const std::string& name, const char* label);
    // For the games that close their window themselves, in every frame of their completed phase:
    // "time_win" of the game's record becomes 0 (no win shown) and the control centre's finish
    // request is raised for the game.
    void CloseAtOnce();
    // The sprite's "particle_fx" emitter made when it has none (nothing for no name or one the
    // particles do not know), started and placed with its particles at `at`.
    static void StartSpriteEmitter(TSpriteStates& sprite, const engVector& at);
    // Every sprite's emitter destroyed (its handle -1).
    void DestroySpriteEmitters();
    // The message box of the data, made when `box` is empty and "gun_anim" (its font) is given: its
    // alignment style "iterations_matrix", its size "fire_position" (cut to integers), at "arroy_pos".
    void MakeMessageBox(std::unique_ptr<CTextBox>& box) const;
    // A text box of the font, with the alignment style, the size (cut to integers) and the place.
    static void MakeTextBox(std::unique_ptr<CTextBox>& box, const std::string& font, const std::string& style,
                            const engVector& size, const engVector& at);
    // The data's sound looped in the game's loop channel, played again whenever it is not playing
    // (nothing for no name); and that channel stopped.
    void KeepLoopPlaying(const std::string& name, const char* label);
    void StopLoop();
    // The movie drawn at the point with the game's alpha (nothing without a player).
    void DrawMovieAt(IMoviePlayer* player, const engVector& at) const;
    // The box shows the text of the token and is drawn (nothing without a box or a token).
    static void DrawMessageBox(CTextBox* box, const std::string& token);

    // The phase is the template base's state value, which the shared skip bodies set.
    int& m_nPhase = m_nState;
    TSpriteStates* m_pHoverSprite = nullptr;
};
