#include "minigames/set_j/CrystalLattice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kLatticeLeftButton = 1;
constexpr float kLatticeQuarter = 1.5707964f;
constexpr float kLatticeFullTurn = 6.2831855f;
constexpr float kLatticeStickSpeed = 10.0f;
constexpr float kLatticeNear = 30.0f;

Sprite* LatticeImage(const TSpriteStates* sprite, size_t index) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    return index < images.size() ? images[index] : nullptr;
}

size_t LatticeImages(const TSpriteStates* sprite) {
    return sprite ? sprite->m_vImages[TSpriteStates::kStatesList].size() : 0;
}

bool LatticeSoundPlaying(const std::string& name) {
    ISoundService* sound = GetMediaServices().sound;
    return sound && sound->IsPlayingName(name);
}
}  // namespace

CRainbow::~CRainbow() { DestroyGameMovie(m_pStartMovie); }

bool CRainbow::Init() { return TemplateGameInit(*this); }

bool CRainbow::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CRainbow::InitFromDescription(const std::string& fileName) {
    // The list is read anew: what pointed into it goes.
    m_Balls.clear();
    m_Points.clear();
    m_pApex = nullptr;
    m_pStartSpt = m_pIntersectedSpt = nullptr;
    m_pHoverStick = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ReadParams();
    if (!m_pStartSpt) m_pStartSpt = FindSpriteByMutex(kStart);
    if (!m_pStartMovie) {
        m_pStartMovie = MakeGameMovie(words.fire_anim);
        if (m_pStartMovie) m_pStartMovie->SetFinished(true);
    }
    FindDialogOnce(m_pLoseDialog, words.steam_def_anim, nullptr);
    Restart();
    return read;
}

void CRainbow::ReadParams() {
    m_RowLayouts.clear();
    for (const std::string& entry : words.random_objects) {
        std::vector<std::string> parts;
        SplitString(parts, entry, "|");
        // The empty pieces go first; a piece of blanks alone is kept, empty, and reads as 0.
        parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
        for (std::string& part : parts)
            part.erase(std::remove_if(part.begin(), part.end(), [](unsigned char c) { return std::isspace(c); }),
                       part.end());
        if (parts.size() < 2) continue;
        const std::string& key = parts[0];
        const auto number = [&](size_t i) { return Finite(static_cast<float>(std::atoi(parts[i].c_str()))); };
        if (key == "start_point") {
            if (parts.size() >= 3) m_vStartPoint = {number(1), number(2)};
        } else if (key == "width") {
            m_fWidth = number(1);
        } else if (key == "height") {
            m_fHeight = number(1);
        } else if (key == "max_count") {
            m_nRowCount = std::atoi(parts[1].c_str());
        } else if (key == "ball_start_speed") {
            m_fBallStartSpeed = number(1);
        } else if (key == "ball_max_speed") {
            m_fBallMaxSpeed = number(1);
        } else if (key == "ball_acceleration") {
            m_fBallAcceleration = number(1);
        } else if (key == "ball_reset_speed_on_point") {
            m_bResetSpeedOnPoint = std::atoi(parts[1].c_str());
        } else if (key == "sound_win") {
            m_srSoundWin = parts[1];
        } else if (key == "sound_lose") {
            m_srSoundLose = parts[1];
        } else if (key.rfind("line_", 0) == 0) {
            std::vector<TRainbowRowCell> cells;
            for (size_t i = 1; i < parts.size() && cells.size() < kMostListItems; ++i) {
                std::vector<std::string> values;
                SplitString(values, parts[i], ",");
                const auto value = [&](size_t k) { return k < values.size() ? std::atoi(values[k].c_str()) : 0; };
                cells.push_back({value(0), value(1), value(2)});
            }
            m_RowLayouts[std::atoi(key.c_str() + 5)] = std::move(cells);
        }
    }
    if (m_nRowCount > kMostRows) {
        NoteBadData("\"max_count\" of the lattice above 128 rows: 128 are built");
        m_nRowCount = kMostRows;
    }
}

// ---- the board ----

void CRainbow::AddColumn(const engVector& start, const engVector& step, int count) {
    // Each call lays one column and hands the next, one shorter, on to the side (a loop here).
    for (engVector at = start; count >= 1; --count, at = at + step) {
        for (int i = 0; i < count; ++i) {
            auto point = std::make_unique<TRainbowPoint>();
            point->x = at.x;
            point->y = at.y + static_cast<float>(i) * 2.0f * step.y;
            m_Points.push_back(std::move(point));
        }
        if (step.x == 0.0f) return;
    }
}

std::unique_ptr<TRainbowStick> CRainbow::MakeStick(const TRainbowPoint& upper, const TRainbowPoint& lower,
                                                   TSpriteStates* sprite) {
    auto stick = std::make_unique<TRainbowStick>();
    stick->m_pStickSpt = sprite;
    stick->x = (upper.x + lower.x) / 2.0f;
    stick->y = (upper.y + lower.y) / 2.0f;
    stick->angle = std::atan2(upper.y - lower.y, upper.x - lower.x);
    if (stick->angle < 0.0f) stick->angle += kLatticeFullTurn;
    if (RandomIntRange(0, 100) <= 50) {
        stick->state = 1;
        stick->turn = kLatticeQuarter;
    }
    return stick;
}

void CRainbow::BuildBoard() {
    m_Points.clear();
    m_pApex = nullptr;
    m_pHoverStick = nullptr;
    const float w = m_fWidth, h = m_fHeight;
    const int n = m_nRowCount;
    const engVector s = m_vStartPoint;
    AddColumn(s, {0.0f, h / 2.0f}, n);
    AddColumn(s + engVector{-w / 2.0f, h / 2.0f}, {-w / 2.0f, h / 2.0f}, n - 1);
    AddColumn(s + engVector{w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, n - 1);
    m_pApex = FindPointAt(s);
    // With no height every neighbour would lie on the point's own level and the ways would run in
    // circles: such a lattice has no neighbours and no sticks.
    if (h == 0.0f) {
        if (n > 1) NoteBadData("lattice \"height\" 0: its points are not joined");
        return;
    }
    // The first point at each place, as FindPointAt finds it, looked up at once for every point.
    std::map<std::pair<float, float>, TRainbowPoint*> places;
    for (auto& point : m_Points) places.emplace(std::make_pair(point->x, point->y), point.get());
    const auto pointAt = [&places](float x, float y) -> TRainbowPoint* {
        const auto found = places.find({x, y});
        return found == places.end() ? nullptr : found->second;
    };
    for (auto& point : m_Points) {
        point->left = pointAt(point->x - w / 2.0f, point->y + h / 2.0f);
        point->right = pointAt(point->x + w / 2.0f, point->y + h / 2.0f);
    }
    TSpriteStates* stick = FindSpriteByMutex(kStick);
    if (!stick) return;
    for (auto& point : m_Points) {
        if (point->left) point->leftStick = MakeStick(*point, *point->left, stick);
        if (point->right) point->rightStick = MakeStick(*point, *point->right, stick);
    }
}

void CRainbow::AssignCrystals() {
    if (!m_pApex || m_Points.empty()) return;
    TRainbowPoint* p = m_pApex;
    for (int i = 1; p && i <= 7; ++i) {
        p->m_pCrystalSpt = FindSpriteByMutex(i);
        p->number = i;
        if (!p->right)
            p = p->left;
        else if (!p->left)
            p = p->right;
        else
            p = RandomIntRange(0, 100) < 50 ? p->left : p->right;
    }
    for (auto& point : m_Points) {
        if (point->m_pCrystalSpt) continue;
        point->number = RandomIntRange(1, 7);
        point->m_pCrystalSpt = FindSpriteByMutex(point->number);
    }
}

namespace {
// The walk of the rows: a point, its left branch, then on to its right neighbour one row lower. A
// point already listed had its whole branch walked then, so the walk stops there (without it the
// walk would go every path of the diamond).
void LatticeVisit(TRainbowPoint* point, size_t row, std::vector<std::vector<TRainbowPoint*>>& rows) {
    for (; point && row < 2 * CRainbow::kMostRows; point = point->right, ++row) {
        if (rows.size() <= row) rows.resize(row + 1);
        std::vector<TRainbowPoint*>& list = rows[row];
        if (std::find(list.begin(), list.end(), point) != list.end()) return;
        list.push_back(point);
        LatticeVisit(point->left, row + 1, rows);
    }
}
}  // namespace

std::vector<std::vector<TRainbowPoint*>> CRainbow::CollectRows() {
    std::vector<std::vector<TRainbowPoint*>> rows;
    LatticeVisit(m_pApex, 0, rows);
    return rows;
}

void CRainbow::ApplyRowLayouts() {
    if (m_RowLayouts.empty()) return;
    const std::vector<std::vector<TRainbowPoint*>> rows = CollectRows();
    const auto setStick = [](TRainbowStick* stick, int value) {
        if (!stick) return;
        if (value == 1 && (stick->state == 1)) {
            stick->state = 0;
            stick->turn = 0.0f;
        } else if (value == 0 && stick->state == 0) {
            stick->state = 1;
            stick->turn = kLatticeQuarter;
        }
    };
    for (const auto& [row, cells] : m_RowLayouts) {
        if (row < 1 || static_cast<size_t>(row) > rows.size()) continue;
        const std::vector<TRainbowPoint*>& points = rows[static_cast<size_t>(row) - 1];
        for (size_t i = 0; i < cells.size() && i < points.size(); ++i) {
            TRainbowPoint& point = *points[i];
            point.number = cells[i].number;
            point.m_pCrystalSpt = FindSpriteByMutex(cells[i].number);
            setStick(point.leftStick.get(), cells[i].left);
            setStick(point.rightStick.get(), cells[i].right);
        }
    }
}

void CRainbow::Restart() {
    BuildBoard();
    CreateBalls();
    AssignCrystals();
    for (TRainbowBall& ball : m_Balls) ball.Launch();
    m_nState = 1;
    ApplyRowLayouts();
    m_pHoverStick = nullptr;
}

TRainbowPoint* CRainbow::FindPointAt(const engVector& at) {
    for (auto& point : m_Points)
        if (point->x == at.x && point->y == at.y) return point.get();
    return nullptr;
}

TRainbowPoint* CRainbow::FindPointNear(const engVector& at) {
    for (auto& point : m_Points) {
        const engVector drawn = m_vFieldOrigin + engVector{point->x, point->y};
        if (std::fabs(drawn.x - at.x) < kLatticeNear && std::fabs(drawn.y - at.y) < kLatticeNear) return point.get();
    }
    return nullptr;
}

// ---- the frame ----

void CRainbow::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    switch (m_nState) {
        case 1: StepSetUp(dt); break;
        case 2:
            if (m_pStartMovie && !m_pStartMovie->IsFinished())
                m_pStartMovie->Update(dt);
            else
                m_nState = 3;
            break;
        case 3: {
            // A run that ends here has built the new board: its sticks take this frame's pointer.
            StepBalls(dt);
            LocationHost& host = GetLocationHost();
            engVector pointer;
            host.PointerPosition(&pointer.x, &pointer.y);
            UpdateSticks(dt, pointer, host.KeyWentUp(kLatticeLeftButton));
            break;
        }
        default: break;
    }
}

void CRainbow::StepSetUp(float dt) {
    m_bFresh = false;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    const bool released = host.KeyWentUp(kLatticeLeftButton);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    if (words.blink_mg_objects_particle) {
        TRainbowPoint* point = FindPointNear(pointer);
        // A point without a crystal has nothing to change.
        if (point && point->m_pCrystalSpt) {
            SetCursorFromSprite(point->m_pCrystalSpt);
            const int m = point->m_pCrystalSpt->mutex;
            if (released && m != kFixedCrystal)
                point->m_pCrystalSpt = FindSpriteByMutex(m + 1 < words.max_count ? m + 1 : 1);
        }
    }
    if (m_pIntersectedSpt != m_pStartSpt) SetSpriteImage(m_pStartSpt, 1);
    m_pIntersectedSpt = hit;
    UpdateSticks(dt, pointer, released);
    if (!hit || hit->mutex != kStart) return;
    SetCursorFromSprite(hit);
    if (host.KeyHeld(kLatticeLeftButton)) {
        SetSpriteImage(hit, 3);
    } else if (hit->m_nImage != 3) {
        SetSpriteImage(hit, 2);
    } else {
        SetSpriteImage(hit, 1);
        if (!m_pApex) {
            // No lattice: nothing to run.
            NoteBadData("no lattice (\"max_count\" below 1): the start button starts no run");
            return;
        }
        m_nState = 2;
        PlayDataSound(hit->user_sound1, "m_pIntersectedSpt->m_srUserSound1.c_str()");
        if (m_pStartMovie) {
            m_pStartMovie->Reset(false);
            m_pStartMovie->Update(0.0f);
        }
    }
}

void CRainbow::UpdateSticks(float dt, const engVector& pointer, bool released) {
    TRainbowStick* s = FindStickAt(pointer);
    if (s) SetCursorFromSprite(s->m_pStickSpt);
    if (m_pHoverStick && m_pHoverStick != s) m_pHoverStick->hover = false;
    if (s) {
        m_pHoverStick = s;
        s->hover = true;
    }
    if (released && s && !s->ballOn) ToggleStick(*s);
    for (auto& point : m_Points)
        for (TRainbowStick* stick : {point->leftStick.get(), point->rightStick.get()}) {
            if (!stick || (stick->state != 2 && stick->state != 3)) continue;
            const float target = stick->state == 2 ? kLatticeQuarter : 0.0f;
            if (!ApproachValue(stick->turn, target, kLatticeStickSpeed, &dt)) stick->state = stick->state == 2 ? 1 : 0;
        }
}

TRainbowStick* CRainbow::FindStickAt(const engVector& pointer) {
    for (auto& point : m_Points)
        for (TRainbowStick* stick : {point->leftStick.get(), point->rightStick.get()})
            if (stick && HitStick(*stick, pointer)) return stick;
    return nullptr;
}

bool CRainbow::HitStick(TRainbowStick& stick, const engVector& pointer) {
    if (!stick.m_pStickSpt) return false;
    stick.m_pStickSpt->position = {stick.x, stick.y};
    const engVector c = m_vFieldOrigin + engVector{stick.x, stick.y};
    const float theta = stick.angle + stick.turn;
    const float dx = pointer.x - c.x, dy = pointer.y - c.y;
    const engVector turned{c.x + dx * std::cos(theta) + dy * std::sin(theta),
                           c.y + dy * std::cos(theta) - dx * std::sin(theta)};
    return HitTestSprite(turned, stick.m_pStickSpt, nullptr) != nullptr;
}

void CRainbow::ToggleStick(TRainbowStick& stick) {
    if (stick.state != 0 && stick.state != 1) return;
    if (stick.m_pStickSpt) PlayDataSound(stick.m_pStickSpt->user_sound1, "m_pStickSpt->m_srUserSound1.c_str()");
    stick.state = stick.state == 0 ? 2 : 3;
}

bool CRainbow::IsSolved() {
    if (m_nState == 4) completeFlag = true;
    return completeFlag;
}

// ---- the balls ----

void CRainbow::CreateBalls() {
    m_Balls.clear();
    // A "step" below 0 starts every ball at once (their waits are below 0).
    const float step = Finite(words.step);
    const float interval = step == 0.0f ? 0.5f : step;
    std::vector<TSpriteStates*> sprites;
    std::vector<int> numbers;
    if (!words.bonus_matrix.empty()) SplitToInts(numbers, words.bonus_matrix, "|");
    if (numbers.size() > kMostListItems) numbers.resize(kMostListItems);
    for (int k : numbers) sprites.push_back(FindSpriteByMutex(k));
    if (words.bonus_matrix.empty()) sprites.push_back(FindSpriteByMutex(kBall));
    for (size_t i = 0; i < sprites.size(); ++i) {
        TRainbowBall ball;
        ball.game = this;
        ball.m_pBallSpt = sprites[i];
        ball.delay = static_cast<float>(i) * interval;
        ball.index = static_cast<int>(i) + 1;
        m_Balls.push_back(ball);
    }
}

void TRainbowBall::Launch() {
    if (!m_pBallSpt || !game->m_pApex) return;
    if (Sprite* image = LatticeImage(m_pBallSpt, 0)) position = {game->m_pApex->x, -image->GetHeight()};
    point = nullptr;
    speed = game->m_fBallStartSpeed;
    failed = false;
    nextNumber = 1;
    SetTarget({game->m_pApex->x, game->m_pApex->y});
}

void TRainbowBall::SetTarget(const engVector& at) {
    target = at;
    const engVector d = target - position;
    const float length = d.Length();
    direction = length > 0.0f ? d * (1.0f / length) : engVector{};
}

bool TRainbowBall::Move(float dt) {
    speed += game->m_fBallAcceleration * dt;
    if (speed >= game->m_fBallMaxSpeed) speed = game->m_fBallMaxSpeed;
    position.x += speed * direction.x * dt;
    if ((direction.x > 0.0f && position.x >= target.x) || (direction.x < 0.0f && position.x <= target.x))
        position.x = target.x;
    position.y += speed * direction.y * dt;
    if ((direction.y > 0.0f && position.y >= target.y) || (direction.y < 0.0f && position.y <= target.y))
        position.y = target.y;
    return position == target ? OnPoint() : false;
}

bool TRainbowBall::OnPoint() {
    if (game->m_bResetSpeedOnPoint) speed = 0.0f;
    TRainbowPoint* p = game->FindPointAt(position);
    const int ballPaint = m_pBallSpt ? m_pBallSpt->paint : 0;
    // A point without a crystal is colourless and plays nothing.
    TSpriteStates* crystal = p ? p->m_pCrystalSpt : nullptr;
    if (crystal && crystal->paint != 0 && crystal->paint != ballPaint) stopped = failed = true;
    if (game->ColourMode() && p) nextNumber = p->number;
    if (stopped || !p) return true;
    if (point)
        for (TRainbowStick* stick : {point->leftStick.get(), point->rightStick.get()})
            if (stick) stick->ballOn = false;
    point = p;
    if (crystal) game->PlayDataSound(crystal->user_sound1, "pPoint->m_pCrystalSpt->m_srUserSound1.c_str()");
    if (!game->ColourMode() && nextNumber != 8) {
        if (nextNumber == p->number) {
            p->lit = true;
            ++nextNumber;
        } else {
            failed = true;
        }
    }
    TRainbowStick* l = p->leftStick.get();
    TRainbowStick* r = p->rightStick.get();
    const bool lOpen = l && l->state == 0, rOpen = r && r->state == 0;
    int way = 0;  // -1 left, 1 right, 0 stuck
    if (lOpen && rOpen) {
        const auto paintOf = [](const TRainbowPoint* q) { return q && q->m_pCrystalSpt ? q->m_pCrystalSpt->paint : 0; };
        if (!game->ColourMode()) {
            if (p->left && nextNumber == p->left->number)
                way = -1;
            else if (p->right && nextNumber == p->right->number)
                way = 1;
        } else {
            if (paintOf(p->left) == 0 || paintOf(p->left) == ballPaint)
                way = -1;
            else if (paintOf(p->right) == ballPaint)
                way = 1;
        }
        if (way == 0) way = RandomIntRange(0, 100) < 50 ? -1 : 1;
    } else if (lOpen) {
        way = -1;
    } else if (rOpen) {
        way = 1;
    }
    if (way != 0) {
        TRainbowPoint* q = way < 0 ? p->left : p->right;
        TRainbowStick* s = way < 0 ? l : r;
        if (m_pBallSpt && !m_pBallSpt->move_sound.empty() && !LatticeSoundPlaying(m_pBallSpt->move_sound))
            game->PlayDataSound(m_pBallSpt->move_sound, "this->m_pBallSpt->m_srMoveSound.c_str()");
        SetTarget({q->x, q->y});
        s->ballOn = true;
        return false;
    }
    if (crystal && !crystal->user_sound2.empty() && !LatticeSoundPlaying(crystal->user_sound2))
        game->PlayDataSound(crystal->user_sound2, "pPoint->m_pCrystalSpt->m_srUserSound2.c_str()");
    if (nextNumber != 8) failed = true;
    const int windowHeight = GameParams().default_window_height;
    float fall = windowHeight > 0 ? static_cast<float>(windowHeight) : CRainbow::kFallLine;
    if (Sprite* image = LatticeImage(m_pBallSpt, 0)) fall += image->GetHeight() / 2.0f;
    SetTarget({position.x, fall});
    return false;
}

void CRainbow::StepBalls(float dt) {
    for (size_t i = 0; i < m_Balls.size(); ++i) {
        TRainbowBall& ball = m_Balls[i];
        if (ball.delay > 0.0f) {
            ball.delay -= dt;
            continue;
        }
        if (!ball.Move(dt)) continue;
        if (ball.index == static_cast<int>(m_Balls.size())) {
            bool won = true;
            for (const TRainbowBall& each : m_Balls) won = won && !each.failed && each.nextNumber == 8;
            EndRun(won);
            return;
        }
        if (words.hide_hint && ball.failed && i + 1 < m_Balls.size()) m_Balls[i + 1].delay = 0.0f;
    }
}

void CRainbow::EndRun(bool won) {
    if (won) {
        PlayDataSound(m_srSoundWin, "m_srSoundWin.c_str()");
        m_nState = 4;
        return;
    }
    PlayDataSound(m_srSoundLose, "m_srSoundLose.c_str()");
    Restart();
    if (auto* dialog = dynamic_cast<CXDialog*>(m_pLoseDialog))
        dialog->Show();
    else if (m_pLoseDialog)
        m_pLoseDialog->SetVisible(true);
}

// ---- drawing and state ----

void CRainbow::RenderStick(const TRainbowStick& stick, uint32_t colour) const {
    const size_t count = LatticeImages(stick.m_pStickSpt);
    if (count == 0) return;
    Sprite* image = LatticeImage(stick.m_pStickSpt, count >= 2 ? 1 : 0);
    if (stick.hover && count >= 3) image = LatticeImage(stick.m_pStickSpt, 2);
    const engVector at = m_vFieldOrigin + engVector{stick.x, stick.y};
    RenderSprite(image, at.x, at.y, stick.angle + stick.turn, 1.0f, 1.0f, &colour);
}

void CRainbow::Render() {
    const uint32_t colour = DrawColour();
    for (const auto& point : m_Points)
        for (const TRainbowStick* stick : {point->leftStick.get(), point->rightStick.get()})
            if (stick) RenderStick(*stick, colour);
    for (const auto& point : m_Points) {
        const TSpriteStates* crystal = point->m_pCrystalSpt;
        if (!crystal) continue;
        const size_t slot = point->lit ? 2 : 1;
        Sprite* image = LatticeImages(crystal) > slot ? LatticeImage(crystal, slot) : nullptr;
        if (!image) continue;
        const engVector at = m_vFieldOrigin + engVector{point->x + image->hotX - image->GetWidth() / 2.0f,
                                                        point->y + image->hotY - image->GetHeight() / 2.0f};
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    if (Sprite* button = LatticeImage(m_pStartSpt, 0)) {
        const engVector at = m_vFieldOrigin + m_pStartSpt->position;
        RenderSprite(button, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    if (m_nState == 2 && m_pStartMovie && !m_pStartMovie->IsFinished()) {
        m_pStartMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
        m_pStartMovie->RenderAt(m_vFieldOrigin + words.fire_position, nullptr);
    } else if (m_nState == 3) {
        for (const TRainbowBall& ball : m_Balls)
            if (Sprite* image = LatticeImage(ball.m_pBallSpt, 0)) {
                const engVector at = m_vFieldOrigin + ball.position;
                RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDecoration)
            if (Sprite* image = LatticeImage(&sprite, 0)) {
                const engVector at = m_vFieldOrigin + sprite.position;
                RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
            }
}

std::optional<std::string> CRainbow::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({m_bFresh ? 1.0f : 0.0f, 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRainbow::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // A parsed text without a vector leaves the game as it is.
    if (state.eng_vec_array.empty()) return true;
    m_bFresh = state.eng_vec_array.front().x == 1.0f;
    if (m_bFresh) ApplyRowLayouts();
    return true;
}
