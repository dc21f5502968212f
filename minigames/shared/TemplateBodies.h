// The bodies many template games of the sets share as their slots, each once: the sprite draws,
// the darkness rectangle, the set-ups from the description, the restore that refreshes the
// completion flag, the skips that let a game play out its solution, the dialog listener that
// resets, and the small tests of the pointer's place and a group's progress.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/util/engVector.h"

class CFindObject;
class IMoviePlayer;
class CTemplateMiniGame;
class SetTemplateGame;
class Sprite;
struct GameStateRecord;
struct TSpriteStates;

// ---- drawing, white at the game's alpha, each record's shown image (place 0 of "States") ----
// Every visible record with images at the field origin plus its "position", turned by its angle,
// scale 1.
void RenderSpriteImages(CTemplateMiniGame& game);
// The same whatever "visible" says.
void RenderAllSpriteImages(CTemplateMiniGame& game);
// The draw of RenderSpriteImages, `after` called at each record's turn (visible or not) once it is
// drawn.
void RenderSpriteImagesThen(CTemplateMiniGame& game, const std::function<void(const TSpriteStates&)>& after);
// The same with the first record of the "mutex" (a board) drawn first and no other record of it.
void RenderSpriteImagesBoardFirst(CTemplateMiniGame& game, int boardMutex);
// Every record with images at its own scale, whatever "visible" says; then `top`, when given and
// with images, once more the same way.
void RenderSpriteImagesScaled(CTemplateMiniGame& game, const TSpriteStates* top);
// Every visible record with images at the field origin plus its absolute position (its parents'
// positions added), turned by its angle, at its scale.
void RenderVisibleSprites(CTemplateMiniGame& game);
// The same draw, each record in list order followed by the movie `movieOf` gives for it (none:
// nothing), whatever "visible" says, at the record's place, unscaled (the player keeps its alpha).
void RenderSpritesAndMovies(CTemplateMiniGame& game,
                            const std::function<IMoviePlayer*(const TSpriteStates&)>& movieOf);
// Every visible record with images at the field origin plus its absolute position, turned by its
// angle, scale 1; after each record (visible or not) its "particle_fx" emitter, when it has one,
// moved there plus "particle_fx_delta" (its particles along) and drawn, then its movie, when it has
// one, drawn there.
void RenderSpritesEmittersAndMovies(CTemplateMiniGame& game);
// Every record with images at the field origin plus its "position", turned by its angle and at its
// scale, whatever "visible" says; after each record its particle emitter ("particle_fx"), when it
// has one, capped at the game's alpha.
void RenderSpritesTurnedWithEmitters(CTemplateMiniGame& game);
// The same with the scale across only (1 down).
void RenderSpritesStretchedWithEmitters(CTemplateMiniGame& game);
// Destroys every record's "particle_fx" emitter and forgets it.
void DestroyRecordParticleEmitters(CTemplateMiniGame& game);
// Advances every record's "particle_fx" emitter, when it has one, by dt.
void AdvanceRecordParticleEmitters(CTemplateMiniGame& game, float dt);
// One black untextured quad (left, top) to (left + width, top + height) with the alpha (0 to 255,
// a fraction cut) in the top byte, alpha-blended.
void DrawDarkRect(float left, float top, float width, float height, float alpha);

// ---- set-up and restore ----
// The template base's InitFromDescription, then the game's own Reset; the first result.
bool InitFromDescriptionAndReset(CTemplateMiniGame& game, const std::string& description);
// The template base's InitFromDescription, then the input gate's start; its result.
bool InitFromDescriptionAndStamp(SetTemplateGame& game, const std::string& description);
// The template base's InitFromDescription alone (the sprites indexed, the field object resolved).
bool ForwardInitFromDescription(CTemplateMiniGame& game, const std::string& description);
// False for no record; the game's own InitFromDescription with the record's description (false
// when it fails); then the game's own LoadState with the record's state text, whose answer is
// returned; the completion flag becomes the game's own solved test.
bool ApplyDescriptionFieldsAndComplete(CTemplateMiniGame& game, GameStateRecord* record);

// ---- skips (the game's m_nState is its state value) ----
// With the description's "show_skip": state 11 and false (the game plays its solution); else true.
bool SkipWithSolution(CTemplateMiniGame& game);
// With "show_skip": the game's Reset, state 9 and false; else true.
bool ResetAndStartSkip(CTemplateMiniGame& game);

// ---- listeners and forwarding ----
// A dialog listener (data: the game) that runs the game's Reset.
void CallListenerReset(uintptr_t sender, uintptr_t game);
// The hidden-object base's Render.
void ForwardRenderToFindObject(CFindObject& game);

// ---- the pointer's looks ----
// A record under the pointer with a "mutex" that shows an image below 2 gets image 2; `last` (the
// record of the frame before), when it has a "mutex", is not `hit` and shows an image below 3, gets
// image 1, and the answer is true; then `last` becomes `hit`.
bool StepHoverImages(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& last);
// The same, with `last` given image 1 whatever its "mutex": the games whose finder also answers
// records of "mutex" 0 and whose pointer's looks ask no "mutex" of the record left behind.
bool StepHoverImagesAnyLeft(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& last);

// Every record of "mutex" 200 (a line indicator, or a direction button) with at least two images
// shows image 1 and gets image index 1, through the row selector (SetRowImage). The buttons' reset of
// the grid walk is this body.
void ClearLineIndicators(CTemplateMiniGame& game);
// Every record of "mutex" 1 (a level's piece) is hidden and every record of "mutex" 300 (an energy
// cell) is armed again ("accept_good_state" set).
void ResetSpriteFlags(CTemplateMiniGame& game);

// ---- tests ----
// True when a record whose "mutex" is the given non-zero number has a "paint" other than its
// "need_state".
bool HasUnsolvedSpriteOfMutex(CTemplateMiniGame& game, int mutex);
// True only while the game's progress state is 1, "fire_position" x is above 0 and the pointer lies
// strictly between "fire_position" and "back_fx_up_pos" on both axes.
bool IsPointerInBlockRect(CTemplateMiniGame& game);
// The point strictly inside the rectangle at the field origin plus "gun_delta_pos" of the size
// "arroy_pos".
bool IsInPlayArea(const CTemplateMiniGame& game, const engVector& point);
// Whether `offset` (a point less the place the picture is drawn at), turned back by the picture's
// `angle`, falls on an opaque pixel of the picture, its hot spot at the place (tolerance 0.1);
// false for no picture.
bool TurnedPictureHit(Sprite* picture, const engVector& offset, float angle);
