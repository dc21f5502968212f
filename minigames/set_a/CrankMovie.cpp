/*
 * Treats a list of forward movies and an optional list of reverse ones as a single position in
 * time: the list in use runs, while the other is disabled and only tells where to take over.
 * UpdateGame reads the pointer and passes the step to WorkControl or LetGo, which both move the
 * movies through AdvanceMovies with a signed time; a skip feeds the same method plain frame time.
 * TakeSpeedSample and DrainGauges keep the two failure gauges, and the render methods turn gauges
 * and progress into clip rectangles. InitGame must come first, since it fills the lists and
 * parameter groups the rest reads.
 */
#include "minigames/set_a/CrankMovie.h"

#include <algorithm>

#include "core/DebugDraw.h"
#include "engine/resources/ResourceManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The control's highlight: a sprite object keeps its hover look fully shown while it is set.
void SetHighlight(CWorldObject* object, bool on) {
    // The cast gives null for a missing object as well as for one that is not a sprite, so callers
    // may pass a failed lookup straight in.
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}

// The index is the one in the name list, not in the list of players made, so a name that yields no
// player does not shift the points of those after it. A movie without a point keeps the position
// it was created with.
CMoviePlayer* MadeMovie(const std::string& name, const std::vector<engVector>& points, size_t i) {
    CMoviePlayer* player = GetMovieManager().Create(name);
    if (!player) return nullptr;
    player->Reset(false);
    player->Update(0.0f);
    if (i < points.size()) player->SetPosition(points[i]);
    return player;
}

// A player that was inactive starts again where the other list's movie left off (its length less
// that movie's elapsed time); without the other list nothing is sought.
void StartFrom(CMoviePlayer& player, bool haveOther, float otherElapsed) {
    if (haveOther) player.Reset(false);
    player.SetEnabled(true);
    // Mirrors the time: with a length of 8 s and 3 s elapsed in the other movie, this one starts
    // at 5 s, which shows the same moment when both movies are equally long.
    if (haveOther) player.SeekTo(player.Length() - otherElapsed);
    player.Update(0.0f);
}

// A length of zero gives a share of 0 instead of a division by zero.
float Share(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

}  // namespace

CPauseMovieMG_2::CPauseMovieMG_2() = default;

CPauseMovieMG_2::~CPauseMovieMG_2() { Clear(); }

// The lists hold plain pointers to players that belong to the movie manager, so they are filtered
// through it before each use rather than being trusted to outlive a frame.
std::vector<CMoviePlayer*> CPauseMovieMG_2::Live(const std::vector<CMoviePlayer*>& list) const {
    std::vector<CMoviePlayer*> out;
    for (CMoviePlayer* player : list)
        if (GetMovieManager().IsLive(player)) out.push_back(player);
    return out;
}

// Serves both the destructor and a new set-up, so it has to work on empty lists too. The sample
// queue goes with the movies: samples left behind would make LetGo rewind the fresh ones.
void CPauseMovieMG_2::Clear() {
    for (CMoviePlayer* player : Live(forward)) GetMovieManager().Destroy(player);
    for (CMoviePlayer* player : Live(reverse)) GetMovieManager().Destroy(player);
    forward.clear();
    reverse.clear();
    progress = 0.0f;
    knob = nullptr;
    tooFast = tooSlow = 1.0f;
    samples.clear();
}

void CPauseMovieMG_2::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    Clear();
    // The groups are blanked before the lookup so that nothing of an earlier set-up stays in a
    // group the data no longer has.
    addParams = movieParams = gaugeParams = progressParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Movies", movieParams);
    FindParamGroup(behavior.params, "Indicator", gaugeParams);
    FindParamGroup(behavior.params, "Indicator2", progressParams);
    buttons.clear();
    for (const TParam& group : behavior.params)
        if (group.name == "Button") buttons.push_back(group);
    for (const TParam& button : buttons) SetHighlight(FindObjectByName(button.value), false);
    for (size_t i = 0; i < movieParams.actions.size(); ++i)
        if (CMoviePlayer* player = MadeMovie(movieParams.actions[i], movieParams.points, i)) forward.push_back(player);
    for (size_t i = 0; i < movieParams.actions2.size(); ++i)
        if (CMoviePlayer* player = MadeMovie(movieParams.actions2[i], movieParams.points2, i)) {
            // Reverse movies start disabled, which makes the first step back go through StartFrom
            // and pick up the forward movie's place.
            player->SetEnabled(false);
            reverse.push_back(player);
        }
    KeepLoseDialog(failDialog, addParams.value3, RestartAfterLoseDialog);
    // A lookup that finds nothing leaves the sprite from an earlier set-up in place instead of
    // replacing it with null.
    auto keep = [](Sprite*& kept, Sprite* found) {
        if (found) kept = found;
    };
    keep(gaugeFrame, SetMiniGame::LocationSprite(gaugeParams.value));
    keep(gaugeFill, SetMiniGame::LocationSprite(gaugeParams.value2));
    keep(gaugeOverlay, SetMiniGame::LocationSprite(gaugeParams.value4));
    keep(progressFill, SetMiniGame::LocationSprite(progressParams.value));
    keep(progressBack, SetMiniGame::LocationSprite(progressParams.value2));
    if (CWorldObject* found = FindObjectByName(progressParams.value3)) barEnd = found;
}

// The sign of s picks the list to run, and a step of exactly 0 counts as going back. If a list has
// several movies, the last live one decides the progress and the takeover time.
bool CPauseMovieMG_2::AdvanceMovies(float s) {
    const std::vector<CMoviePlayer*> ahead = Live(forward), back = Live(reverse);
    if (s > 0.0f) {
        float m = 0.0f, length = 0.0f;
        for (CMoviePlayer* player : back) {
            player->SetEnabled(false);
            m = player->ElapsedTime();
            length = player->Length();
        }
        // Starts true, so an empty forward list also reports an end; both callers therefore test
        // forward.empty() before they finish the game.
        bool done = true;
        CMoviePlayer* last = nullptr;
        for (CMoviePlayer* player : ahead) {
            if (!player->IsEnabled())
                StartFrom(*player, !back.empty(), m);
            else
                player->Update(s);
            done = done && player->HasEnded();
            last = player;
        }
        // Without a reverse movie the forward movie's own length measures the share.
        if (back.empty() && last) length = last->Length();
        // With a reverse movie of 8 s and the forward one at 5 s, progress is 5 / 8 = 0.625.
        progress = last ? Share(last->ElapsedTime(), length) : 0.0f;
        return done;
    }
    float m = 0.0f, length = 0.0f;
    CMoviePlayer* lastAhead = nullptr;
    for (CMoviePlayer* player : ahead) {
        player->SetEnabled(false);
        m = player->ElapsedTime();
        length = player->Length();
        lastAhead = player;
    }
    bool atStart = false;
    CMoviePlayer* last = nullptr;
    for (CMoviePlayer* player : back) {
        // Only the first step back seeks; later ones find the movie enabled and just run on. An
        // ended reverse movie is not updated further. As s is not positive here, -s gives the
        // player a forward step.
        if (!player->IsEnabled())
            StartFrom(*player, !ahead.empty(), m);
        else if (!player->HasEnded())
            player->Update(-s);
        atStart = atStart || player->HasEnded();
        last = player;
    }
    // The reverse movie counts down: 8 s long with 3 s elapsed against a forward length of 8 s
    // gives (8 - 3) / 8 = 0.625, the same value the forward direction shows at that moment.
    if (last) progress = Share(last->Length() - last->ElapsedTime(), length);
    else progress = lastAhead ? Share(lastAhead->ElapsedTime(), lastAhead->Length()) : 0.0f;
    // Once a reverse movie has run out, the forward ones are enabled at their beginning, so the
    // next step forward updates them directly instead of seeking.
    if (atStart)
        for (CMoviePlayer* player : ahead) {
            player->SetEnabled(true);
            if (player->ElapsedTime() > 0.0f) player->Reset(false);
            player->Update(0.0f);
        }
    return false;
}

void CPauseMovieMG_2::TakeSpeedSample(float dt, float angle) {
    const long window = static_cast<long>(std::atoi(gaugeParams.value6.c_str()));
    // A frame without time counts as speed 0, which avoids the division. With a window of 0 the
    // loop below empties the queue again, so the gauges stay still and LetGo has nothing to run
    // back.
    samples.push_back(dt > 0.0f ? angle / dt : 0.0f);
    while (static_cast<long>(samples.size()) > std::max(window, 0L)) samples.pop_front();
    // Nothing is judged until the window is full, so the first moments of a turn cannot fill a
    // gauge. With a window of 3 and speeds 2, 4 and 6 the average is 4, and a band from 3 to 5
    // drains both gauges.
    if (window <= 0 || static_cast<long>(samples.size()) != window) return;
    float sum = 0.0f;
    for (float sample : samples) sum += sample;
    const float average = sum / static_cast<float>(window);
    const float rate = NumberOf(gaugeParams.value5);
    if (average > gaugeParams.vec_val5.y)
        tooFast += rate * dt;
    else if (average < gaugeParams.vec_val5.x)
        tooSlow += rate * dt;
    else
        DrainGauges(dt);
}

void CPauseMovieMG_2::DrainGauges(float dt) {
    const float rate = NumberOf(gaugeParams.value5);
    tooFast = std::max(tooFast - rate * dt, 0.0f);
    tooSlow = std::max(tooSlow - rate * dt, 0.0f);
}

// With several buttons the last one in the list sets the rewind speed, whichever was worked.
float CPauseMovieMG_2::RewindFactor() const { return buttons.empty() ? 1.0f : NumberOf(buttons.back().value2); }

void CPauseMovieMG_2::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // The zero point marks an unset pointer; without this the first turn would be measured from
    // the screen's origin.
    if (lastPointer == engVector{}) lastPointer = pointer.at;
    if (phase == kSkipping) {
        if (AdvanceMovies(dt) && !forward.empty()) Finish();
        return;
    }
    if (phase != kPlaying) return;
    // When the pointer slips off onto empty space, the held knob stays the control, so a drag need
    // not stay exactly on it.
    CWorldObject* control = pointer.under ? pointer.under : knob;
    if (pointer.held && control)
        WorkControl(pointer, control, dt);
    else
        LetGo(dt);
}

void CPauseMovieMG_2::WorkControl(const PointerFrame& pointer, CWorldObject* control, float dt) {
    SetHighlight(control, true);
    const std::string name = control->GetName();
    for (const TParam& button : buttons) {
        if (button.value != name) continue;
        const float s = NumberOf(button.value2) * dt;
        if (!button.value4.empty()) {
            // The first frame on a knob only takes hold and notes the pointer, because a turn
            // needs two positions.
            if (!knob) {
                knob = control;
                lastPointer = pointer.at;
                return;
            }
            // Turning the wrong way counts as no turn: it neither rotates the knob nor adds speed,
            // but its sample of 0 pulls the average down.
            const float turned = std::max(PointerTurnAngle(*control->GetPosition(), pointer.at, lastPointer), 0.0f);
            TakeSpeedSample(dt, turned);
            if (tooFast >= kGaugeFull || tooSlow >= kGaugeFull) {
                Fail();
                return;
            }
            // This comes after the sample on purpose: a pointer held still adds a speed of 0 and
            // can fill the too-slow gauge, while knob and movie stand still.
            if (pointer.at == lastPointer) return;
            control->SetRotationWrapped(control->GetRotation() + turned);
        }
        lastPointer = pointer.at;
        // The step depends on time and the button's factor, not on the angle: a factor of 2 and a
        // frame of 0.05 s advance the movie by 0.1 s.
        if (AdvanceMovies(s) && !forward.empty()) {
            Finish();
            return;
        }
    }
}

void CPauseMovieMG_2::LetGo(float dt) {
    if (knob) {
        SetHighlight(knob, false);
        knob = nullptr;
    }
    // Only a knob's speed samples run the process back and drain the gauges.
    if (samples.empty()) return;
    AdvanceMovies(-RewindFactor() * dt);
    DrainGauges(dt);
}

void CPauseMovieMG_2::Fail() { ShowResultDialogOrReinit(*this); }

void CPauseMovieMG_2::Finish() {
    // The flag keeps the final object from being stepped on a second time if the game ends again.
    if (finalObject && !finalMoved) {
        finalMoved = true;
        finalObject->IterateState(-1, false);
    }
    phase = kDone;
    SetFinished(true);
}

bool CPauseMovieMG_2::Skip() {
    // Starts over first, so the skip shows the movie from its beginning; UpdateGame then plays it
    // at normal speed and finishes at its end.
    InitGame();
    phase = kSkipping;
    // mend: without a forward movie nothing could end the game, not even its skip: the skip
    // finishes it at once.
    if (forward.empty()) {
        NoteMissingData("no forward movie");
        Finish();
    }
    return false;
}

void CPauseMovieMG_2::Render() {
    PuzzleBase::Render();
    // Both lists are drawn whether enabled or not, the reverse movies after the forward ones.
    for (CMoviePlayer* player : Live(forward)) player->Render(nullptr, nullptr);
    for (CMoviePlayer* player : Live(reverse)) player->Render(nullptr, nullptr);
}

void CPauseMovieMG_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // White with the game's alpha in the top byte, so gauge and bar fade with the game and keep
    // their own colours.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    RenderGauge(colour);
    RenderProgress(colour);
}

void CPauseMovieMG_2::RenderGauge(uint32_t colour) {
    if (!gaugeFrame || !gaugeFill) return;
    const engVector p1 = gaugeParams.vec_val1, p2 = gaugeParams.vec_val2, p3 = gaugeParams.vec_val3,
                    p4 = gaugeParams.vec_val4;
    // Each gauge moves one edge of the visible strip outward from the neutral band. With p1.y 200,
    // p3.y 100 and tooFast 25 the top is 200 - 100 * 0.25 = 175; the bottom goes from p2.y toward
    // p4.y in the same way.
    const float top = p1.y - (p1.y - p3.y) * tooFast / kGaugeFull;
    const float bottom = p2.y + (p4.y - p2.y) * tooSlow / kGaugeFull;
    SetClipRect({p1.x, top}, {p2.x - p1.x, bottom - top});
    RenderSprite(gaugeFill, p3.x, p3.y, 0.0f, 1.0f, 1.0f, &colour);
    // Clipping ends before the frame and overlay are drawn, or they would be cut to the strip as
    // well.
    ResetClipping();
    RenderSprite(gaugeFrame, p3.x, p3.y, 0.0f, 1.0f, 1.0f, &colour);
    if (gaugeOverlay) RenderSprite(gaugeOverlay, p3.x, p3.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CPauseMovieMG_2::RenderProgress(uint32_t colour) {
    if (!progressFill || !progressBack) return;
    RenderSprite(progressBack, progressParams.vec_val1.x, progressParams.vec_val1.y, 0.0f, 1.0f, 1.0f, &colour);
    const engVector at = progressParams.vec_val2;
    // At least one pixel wide, so the clip rectangle is never empty. A full width of 200 at
    // progress 0.625 gives 125, and the end piece is placed at that edge.
    const float width = std::max(progress * progressParams.vec_val3.x, 1.0f);
    SetClipRect(at, {width, progressParams.vec_val3.y});
    RenderSprite(progressFill, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    ResetClipping();
    if (!barEnd) return;
    barEnd->SetPosition(at.x + width, at.y);
    // The end piece is visible for this one draw only and is left hidden afterwards.
    barEnd->SetVisible(true);
    barEnd->Render();
    barEnd->SetVisible(false);
}
