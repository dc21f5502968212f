/*
 * Runs a game in which a movie plays in stretches and a click on the right copy of an object
 * starts the next one. InitGame places the copies and creates the movies; UpdateGame then picks
 * its step by the phase field, which the indicator's tween listeners also change when a run ends.
 * The halt counter ties the parts together: it selects the right copy's point, the next halt time
 * and the indicator's base. Movie pointers may go stale, so they are used through lookups that ask
 * the manager first.
 */
#include "minigames/set_b/PauseMovie.h"

#include "engine/media/SoundManager.h"
#include "flow/HintButton.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

constexpr int kCopyPlaced = 1;
constexpr int kIndicatorRunning = 1;
constexpr int kIndicatorAtRest = 2;

CMoviePlayer* LiveOrNull(CMoviePlayer* player) { return GetMovieManager().IsLive(player) ? player : nullptr; }

CMoviePlayer* CreateMovieOrNull(const std::string& name) {
    CMoviePlayer* player = GetMovieManager().Create(name);
    if (!player) return nullptr;
    player->Reset(false);
    player->drivenByGame = true;
    return player;
}

// Every layer sound of the movie, by name: paused while it plays, resumed while it is paused.
void PauseMovieSounds(CMoviePlayer& movie) {
    SoundManager& sounds = GetSoundManager();
    for (size_t i = 0; i < static_cast<size_t>(movie.LayerCount()); ++i) {
        const std::string& name = movie.LayerRoles(i).sound.soundName;
        // The halted phase calls this on each frame, so a sound that starts during the halt is
        // paused on the next one.
        if (!name.empty() && sounds.IsPlaying(name)) sounds.PauseByName(name);
    }
}

void ResumeMovieSounds(CMoviePlayer& movie) {
    SoundManager& sounds = GetSoundManager();
    for (size_t i = 0; i < static_cast<size_t>(movie.LayerCount()); ++i) {
        const std::string& name = movie.LayerRoles(i).sound.soundName;
        if (!name.empty() && sounds.IsPausedByName(name)) sounds.ResumeByName(name);
    }
}

bool MovieEnded(const CMoviePlayer& movie) { return movie.finished || movie.ElapsedTime() >= movie.roles.endTime; }

}  // namespace

CPauseMovieMG::~CPauseMovieMG() { Clear(); }

CMoviePlayer* CPauseMovieMG::MainMovie() const { return LiveOrNull(mainMovie); }
CMoviePlayer* CPauseMovieMG::SecondMovie() const { return LiveOrNull(secondMovie); }

std::vector<CMoviePlayer*> CPauseMovieMG::Movies() const {
    std::vector<CMoviePlayer*> out;
    if (CMoviePlayer* movie = MainMovie()) out.push_back(movie);
    if (CMoviePlayer* movie = SecondMovie()) out.push_back(movie);
    return out;
}

void CPauseMovieMG::Clear() {
    copies.clear();
    clock = 0.0f;
    halt = 0;
    indicator = nullptr;
    // The live check keeps a movie the manager has already dropped from being destroyed a second
    // time.
    if (CMoviePlayer* movie = MainMovie()) GetMovieManager().Destroy(movie);
    if (CMoviePlayer* movie = SecondMovie()) GetMovieManager().Destroy(movie);
    mainMovie = secondMovie = nullptr;
}

void CPauseMovieMG::InitGame() {
    BeginSetUp();
    phase = kHalted;
    Clear();
    addParams = TParam{};
    mainParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Main", mainParams);
    CollectObjectsNamed(mainParams.value, copies, true);
    // Copies and points pair by index, which needs equal counts. A skip after this return solves
    // on its first step, as there is no main movie.
    if (copies.size() != mainParams.points.size()) return;
    for (size_t i = 0; i < copies.size(); ++i) {
        // TakeClick later tests the copy's position against this same point for equality, so a
        // copy shifted afterwards would no longer count as right.
        copies[i]->SetPosition(mainParams.points[i].x, mainParams.points[i].y);
        copies[i]->SetState(kCopyPlaced, false);
    }
    mainMovie = CreateMovieOrNull(mainParams.value2);
    secondMovie = CreateMovieOrNull(mainParams.value3);
    indicator = FindObject(addParams.value);
    if (indicator) indicator->SetState(kIndicatorAtRest, false);
}

int CPauseMovieMG::LegMs() const {
    if (addParams.value2.empty()) return kDefaultLegMs;
    // Truncated toward zero; a text beyond an hour (or no number at all) is held to the range.
    const float ms = NumberOf(addParams.value2);
    // The upper bound is tested before the cast, so a huge number does not reach the conversion to
    // int. A text of 250.9 gives 250, -5 gives 0 and 5000000 gives 3600000.
    return ms >= kLongestLegMs ? kLongestLegMs : ms > 0.0f ? static_cast<int>(ms) : 0;
}

void CPauseMovieMG::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kHalted:
            for (CMoviePlayer* movie : Movies()) {
                movie->Update(0.0f);
                PauseMovieSounds(*movie);
            }
            TakeClick(pointer);
            break;
        case kIndicatorArrived: ReturnIndicator(); break;
        case kPlaying: PlayToHalt(dt); break;
        case kSkipping: SkipStep(dt); break;
        default: break;
    }
}

void CPauseMovieMG::TakeClick(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
    if (halt >= static_cast<int>(mainParams.points.size())) return;
    if (pointer.under->GetName() != mainParams.value) return;
    if (*pointer.under->GetPosition() == mainParams.points[static_cast<size_t>(halt)]) {
        for (CMoviePlayer* movie : Movies()) ResumeMovieSounds(*movie);
        // The count goes up before the movie plays, so PlayToHalt reads the following entry: the
        // first right click, at point 0, plays to halt time 1.
        ++halt;
        phase = kPlaying;
        return;
    }
    if (indicator) SendIndicator(pointer.under);
}

void CPauseMovieMG::SendIndicator(CWorldObject* clicked) {
    OpenHintDialogByName(addParams.value4);
    indicator->SetState(kIndicatorRunning, false);
    const engVector base = halt >= 1 ? mainParams.points[static_cast<size_t>(halt - 1)] : mainParams.vec_val1;
    indicator->SetPosition(base.x, base.y);
    *indicator->GetBasePosition() = base;
    // The offset is start minus end, with the data's shift added. From a base of 100,100 to a copy
    // at 300,100 with a shift of 0,20 it is -200,20, which stands for an end at 300,80.
    const engVector offset = *indicator->GetPosition() - *clicked->GetPosition() + mainParams.vec_val2;
    StartMoveTween(indicator, offset.x, offset.y, LegMs(), 1, false, 0, kIndicatorEasing,
                   MakePhaseListener(*this, kIndicatorArrived));
    phase = kIndicatorMoving;
}

void CPauseMovieMG::ReturnIndicator() {
    if (!indicator) {
        phase = kHalted;
        return;
    }
    // Measured from where the first leg ended to the base SendIndicator stored. Clicks are ignored
    // until the listener sets the halted phase again.
    const engVector offset = *indicator->GetPosition() - *indicator->GetBasePosition() + mainParams.vec_val2;
    StartMoveTween(indicator, offset.x, offset.y, LegMs(), 1, false, 0, kIndicatorEasing,
                   MakePhaseListener(*this, kHalted, [](SetMiniGame& game) {
                       auto& self = static_cast<CPauseMovieMG&>(game);
                       if (self.indicator) self.indicator->SetState(kIndicatorAtRest, false);
                   }));
    phase = kIndicatorMoving;
}

void CPauseMovieMG::PlayToHalt(float dt) {
    const std::vector<std::string>& halts = mainParams.actions;
    if (halt >= static_cast<int>(halts.size())) return;
    clock += dt;
    const float haltTime = NumberOf(halts[static_cast<size_t>(halt)]);
    // Clamping makes the equality test below exact. At clock 4.9 with a step of 0.2 and a halt at
    // 5.0, the clock reaches 5.1, is set back to 5.0 and the halt is taken.
    if (haltTime < clock) clock = haltTime;
    if (clock != haltTime) {
        for (CMoviePlayer* movie : Movies()) movie->Update(dt);
        return;
    }
    for (CMoviePlayer* movie : Movies()) {
        // The movies get no update on this frame, so their time is set to the halt time directly,
        // which also removes drift from the clock.
        movie->roles.playTime = clock;
        PauseMovieSounds(*movie);
    }
    if (halt == static_cast<int>(halts.size()) - 1)
        SolveHere();
    else
        phase = kHalted;
}

void CPauseMovieMG::SkipStep(float dt) {
    // mend: a speed of 0 or below would never end the replay, and the flow waits for a skipped game of
    // this family to end itself: it counts as 1.
    float speed = addParams.value7.empty() ? 1.0f : NumberOf(addParams.value7);
    if (speed <= 0.0f) speed = 1.0f;
    for (CMoviePlayer* movie : Movies()) movie->Update(dt * speed);
    CMoviePlayer* movie = MainMovie();
    // The main movie alone decides the end; a longer second movie does not hold it up.
    if (!movie || MovieEnded(*movie)) SolveHere();
}

void CPauseMovieMG::SolveHere() {
    phase = kSolved;
    Solve();
}

bool CPauseMovieMG::Skip() {
    // InitGame sets the halted phase, so the skipping phase has to be set after it. It also
    // creates the movies anew, so the replay runs from the beginning.
    InitGame();
    phase = kSkipping;
    return true;
}

void CPauseMovieMG::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    if (CMoviePlayer* movie = MainMovie()) movie->Render(nullptr, nullptr);
    if (phase != kIndicatorArrived && phase != kIndicatorMoving)
        if (CMoviePlayer* movie = SecondMovie()) movie->Render(nullptr, nullptr);
    if (indicator) indicator->Render();
}
