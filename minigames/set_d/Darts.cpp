#include "minigames/set_d/Darts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDartsLeftButton = 1;
// Scores and counts stay within this either way, so sums of many hits never overflow.
constexpr int kDartsLargest = 1000000000;

float DartsRandom(float a, float b) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(a, b) : a;
}

int DartsIntOf(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

int DartsAdd(int a, int b) {
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, -static_cast<long long>(kDartsLargest),
                                       static_cast<long long>(kDartsLargest)));
}

void DartsDestroy(CMoviePlayer*& player) {
    CMovieManager& movies = GetMovieManager();
    if (player && movies.IsLive(player)) movies.Destroy(player);
    player = nullptr;
}

// The lose dialog closed: a fresh start, whose first press is swallowed.
void DartsAfterLoseDialog(uintptr_t, uintptr_t game) {
    auto* darts = static_cast<CDarts*>(reinterpret_cast<SetMiniGame*>(game));
    darts->InitGameAgain();
    darts->phase = CDarts::kRestarted;
}

}  // namespace

CDarts::~CDarts() { DestroyMovies(); }

void CDarts::DestroyMovies() {
    for (DartTarget& target : targets) {
        DartsDestroy(target.living);
        DartsDestroy(target.hit);
    }
}

int CDarts::ArrowCount() const { return DartsIntOf(aimMask.value2); }

void CDarts::DrawAmplitudes() {
    amplitudeX = CoordinateOf(DartsRandom(CoordinateOf(aim.vec_val2.x), CoordinateOf(aim.vec_val2.y)));
    amplitudeY = CoordinateOf(DartsRandom(CoordinateOf(aim.vec_val3.x), CoordinateOf(aim.vec_val3.y)));
}

void CDarts::InitGameAgain() {
    restored = false;
    InitGame();
}

void CDarts::InitGame() {
    BeginSetUp();
    lastCursor = {};
    wobble = amplitudeX = amplitudeY = 0;
    sightActive = false;
    sight = nullptr;
    DestroyMovies();
    targets.clear();
    if (!restored) {
        stuck.clear();
        score = thrown = 0;
    }
    TParam lose;
    FindParamGroup(behavior.params2, "LoseDialog", lose);
    KeepLoseDialog(loseDialogControl, lose.value, DartsAfterLoseDialog);
    soundsParam = aim = aimMask = arrows = display = killPets = TParam{};
    FindParamGroup(behavior.params2, "Sounds", soundsParam);
    waiting = 0;
    lastHit = nullptr;
    phase = kAiming;
    FindParamGroup(behavior.params2, "aim", aim);
    FindParamGroup(behavior.params2, "aim_mask", aimMask);
    FindParamGroup(behavior.params2, "arrows", arrows);
    FindParamGroup(behavior.params2, "display", display);
    font = LocationFont(display.value2);
    if (!aim.value.empty()) {
        sight = FindObject(aim.value);
        DrawAmplitudes();
    }
    definitions = behavior.params;
    if (definitions.empty()) return;
    for (const TParam& definition : definitions) {
        DartTarget target;
        target.sprite = LocationSpriteLogged(definition.name);
        if (!target.sprite) continue;
        target.x = CoordinateOf(definition.vec_val1.x);
        target.y = CoordinateOf(definition.vec_val1.y);
        target.points = DartsIntOf(definition.value);
        if (!definition.value2.empty() && (target.living = GetMovieManager().Create(definition.value2))) {
            target.living->Reset(false);
            target.living->Update(0.0f);
        }
        if (!definition.value3.empty()) target.hit = GetMovieManager().Create(definition.value3);
        if (!definition.points.empty()) {
            target.bandLeft = CoordinateOf(PointAt(definition.points, 0).x);
            target.bandRight = CoordinateOf(PointAt(definition.points, 1).x);
            target.onePointBand = definition.points.size() == 1;
        }
        target.direction = definition.value4;
        target.speed = definition.value5.empty() ? kDefaultSpeed : NumberOf(definition.value5);
        targets.push_back(std::move(target));
    }
    FindParamGroup(behavior.params2, "KillPets", killPets);
    // Restored arrows: each takes the sprite of its own throw; a "KillPets" text held alive flags.
    if (thrown == 0 || KillPets()) stuck.clear();
    if (thrown == 0) {
        score = 0;
    } else {
        for (size_t i = 0; i < stuck.size(); ++i)
            stuck[i].sprite = LocationSpriteLogged(TextAt(arrows.actions, static_cast<long>(i)));
        if (thrown == ArrowCount()) phase = kAllThrown;
    }
    for (const std::string& name : arrows.actions2)
        if (CWorldObject* counter = FindObject(name)) counter->SetVisible(true);
    for (int k = 0; k < thrown && static_cast<size_t>(k) < arrows.actions2.size(); ++k)
        if (CWorldObject* counter = FindObject(arrows.actions2[static_cast<size_t>(k)])) counter->SetVisible(false);
    if (KillPets() && !targets.empty() && restoredAlive.size() == targets.size())
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i].alive = restoredAlive[i] != 0;
            if (!targets[i].alive) {
                DartsDestroy(targets[i].living);
                DartsDestroy(targets[i].hit);
            }
        }
}

bool CDarts::OverBoard(const engVector& cursor) const {
    Sprite* mask = LocationSprite(aimMask.value);
    if (!mask) return false;
    const engVector at{CoordinateOf(aimMask.vec_val1.x), CoordinateOf(aimMask.vec_val1.y)};
    return TestSpritePixelHit(mask, cursor - at, 0.0f, 0.0f, false, 0, 0);
}

CDarts::DartTarget* CDarts::TargetAt(const engVector& p) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        DartTarget& target = *it;
        if (!(p.x > target.x && p.x < target.x + target.sprite->width && p.y > target.y &&
              p.y < target.y + target.sprite->height))
            continue;
        if (TestSpritePixelHit(target.sprite, {p.x - target.x, p.y - target.y}, 0.0f, 0.0f, false, 0, 0))
            return &target;
    }
    return nullptr;
}

void CDarts::Wobble(const engVector& cursor) {
    if (lastCursor.x == 0 && lastCursor.y == 0) lastCursor = cursor;
    const float d = (cursor - lastCursor).Length();
    wobble += CoordinateOf(aim.vec_val1.x);
    // The phase grows without bound: kept within whole turns, so its sine stays exact enough.
    if (!std::isfinite(wobble) || std::fabs(wobble) > 1.0e6f) wobble = std::fmod(std::isfinite(wobble) ? wobble : 0, 6.2831855f);
    engVector offset{std::cos(wobble) * amplitudeX, std::sin(2 * wobble) * amplitudeY};
    if (d < 1 && offset.Length() < kRedrawBelow) {
        DrawAmplitudes();
        offset = {std::cos(wobble) * amplitudeX, std::sin(2 * wobble) * amplitudeY};
    }
    sight->SetPosition(cursor.x + offset.x, cursor.y + offset.y);
    lastCursor = cursor;
}

void CDarts::MoveTargets(float dt) {
    for (DartTarget& target : targets) {
        if (!target.alive || target.direction.empty()) continue;
        if (target.onePointBand) continue;  // a band of one point keeps the target still
        target.x += (target.direction == "left" ? -1.0f : 1.0f) * target.speed * dt;
        if (target.x < target.bandLeft) target.x = target.bandRight;
        else if (target.x > target.bandRight) target.x = target.bandLeft;
    }
}

void CDarts::Throw() {
    const engVector p = *sight->GetPosition();
    DartTarget* target = TargetAt(p);
    if (!target) return;
    lastHit = target;
    PlayDataSoundOnce(soundsParam.value, "m_Sounds.m_Value.c_str()");
    score = DartsAdd(score, target->points);
    thrown = DartsAdd(thrown, 1);
    const size_t k = static_cast<size_t>(thrown);
    if (Sprite* sprite = LocationSpriteLogged(TextAt(arrows.actions, static_cast<long>(k) - 1)))
        stuck.push_back({sprite, p.x, p.y});
    if (CWorldObject* counter = FindObject(TextAt(arrows.actions2, static_cast<long>(k) - 1))) counter->SetVisible(false);
    if (thrown == ArrowCount()) phase = kAllThrown;
    if (KillPets() && target->alive && target->points != 0) {
        target->alive = false;
        if (target->hit) {
            target->hit->Reset(false);
            target->hit->Update(0.0f);
        }
    }
}

void CDarts::LoseOrRestart() {
    CBaseGame* window = g_pGameControlCenter ? g_pGameControlCenter->m_pMiniWindowGame : nullptr;
    if (loseDialog && (!window || window->EffectiveAlpha() >= 255.0f)) loseDialog->Show();
    else InitGameAgain();
}

void CDarts::Verdict(float dt) {
    waiting += dt;
    if (!(waiting > NumberOf(arrows.value))) return;
    if (score == DartsIntOf(aimMask.value3)) {
        if (sight) sight->SetPosition(kOffScreen, kOffScreen);
        Solve();
        return;
    }
    PlayDataSoundOnce(soundsParam.value2, "m_Sounds.m_Value2.c_str()");
    phase = kLost;
    LoseOrRestart();
}

void CDarts::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    restoredAlive.clear();
    restored = false;
    sightActive = OverBoard(pointer.at);
    if (sight) {
        if (sightActive) {
            Wobble(pointer.at);
            if (!GetGameWorldQueries().ModalDialogOpen()) {
                cursor = -1;
                SetGameCursor(-1);
            }
        } else {
            sight->SetPosition(kOffScreen, kOffScreen);
        }
    }
    if (KillPets()) {
        MoveTargets(dt);
        // Checked every frame; the final object moves on once (Solve).
        if (std::none_of(targets.begin(), targets.end(),
                         [](const DartTarget& target) { return target.alive && !target.direction.empty(); }))
            Solve();
    }
    for (DartTarget& target : targets) {
        if (target.alive) {
            if (target.living) target.living->Update(dt);
        } else if (target.hit) {
            target.hit->Update(dt);
            if (target.hit->IsFinished()) DartsDestroy(target.hit);
        }
    }
    switch (phase) {
        case kAiming:
            if (pointer.pressed && sightActive && sight) Throw();
            break;
        case kAllThrown: Verdict(dt); break;
        case kRestarted:
            if (pointer.pressed) phase = kAiming;
            break;
        default: break;
    }
}

void CDarts::RenderInterface() {
    CFindObject::RenderInterface();
    const int alpha = std::clamp(GetGameAlpha(), 0, 255);
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    if (!AreConditionsMet()) return;
    for (const DartTarget& target : targets) {
        CMoviePlayer* movie = target.alive ? target.living : target.hit;
        if (movie) {
            movie->SetAlpha(static_cast<uint8_t>(alpha));
            movie->RenderAt({target.x, target.y}, nullptr);
        }
        if (target.alive && !target.living) {
            target.sprite->SetColor(colour);
            target.sprite->RenderEx(target.x, target.y, 0.0f, 1.0f);
        }
    }
    for (const StuckArrow& arrow : stuck) {
        if (!arrow.sprite) continue;
        arrow.sprite->SetColor(colour);
        arrow.sprite->RenderEx(arrow.x, arrow.y, 0.0f, 1.0f);
    }
    if (font) {
        const uint32_t before = font->GetColor();
        font->SetColor(colour);
        if (!display.value3.empty()) font->SetScale(NumberOf(display.value3));
        engVector at = score < 10 ? display.vec_val1 : score < 100 ? display.vec_val2 : display.vec_val3;
        // An empty "value4" keeps the font's scale.
        if (score >= 100 && !display.value4.empty()) font->SetScale(NumberOf(display.value4));
        const std::string digits = std::to_string(score);
        font->Render(CoordinateOf(at.x), CoordinateOf(at.y), 0, std::wstring(digits.begin(), digits.end()));
        font->SetColor(before);
    }
    if (sight && sightActive) sight->Render();
}

std::optional<std::string> CDarts::SaveState() {
    std::vector<engVector> points = {{static_cast<float>(score), static_cast<float>(thrown)}};
    TParam kill;
    if (FindParamGroup(behavior.params2, "KillPets", kill)) {
        for (const DartTarget& target : targets) {
            const float a = target.alive ? 1.0f : 0.0f;
            points.push_back({a, a});
        }
    } else {
        for (const StuckArrow& arrow : stuck) points.push_back({arrow.x, arrow.y});
    }
    return SavePoints(points);
}

bool CDarts::LoadState(const std::string& text) {
    std::vector<engVector> points;
    if (!LoadPoints(text, points) || !PointsInRange(points)) return false;
    if (!points.empty()) {
        thrown = static_cast<int>(points[0].y);
        score = static_cast<int>(points[0].x);
        stuck.clear();
        restoredAlive.clear();
        for (size_t i = 1; i < points.size(); ++i) {
            stuck.push_back({nullptr, points[i].x, points[i].y});
            restoredAlive.push_back(static_cast<int>(points[i].x));
        }
    }
    restored = true;
    return true;
}
