// The template base's sprites, their lookups and particles, the geometry helpers the games share,
// and the saved record.
#include "game/minigames/TemplateMiniGame.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "player/SaveRecords.h"

namespace {
// The timer delta a save sees while the game timer stands still.
constexpr float kTemplateSaveDelta = 0.01f;
// Saved as the state text when the game uses the hint dialog and SaveState gives nothing. Since it
// is not empty, ApplyDescriptionFields answers true for such a record once its description is
// read.
const char* const kTemplatePuzzlePhaseText = "fake";

// An unresolved name leaves no gap, so the later images move up: of "a", "missing", "b" the
// picture of "b" lands at place 1, not 2. Image indices count resolved pictures.
void TemplateResolveList(CFindWords& game, const std::vector<std::string>& names, std::vector<Sprite*>& out) {
    out.clear();
    for (const std::string& name : names)
        if (Sprite* sprite = game.GetResourceSprite(name)) out.push_back(sprite);
}
}  // namespace

CTemplateMiniGame::CTemplateMiniGame() = default;

CTemplateMiniGame::~CTemplateMiniGame() {
    DestroyDescriptionEmitters();
    m_vTimedEmitters.clear();
    m_mSprites.clear();
}

IParticleService* CTemplateMiniGame::SpriteParticles() const { return GetMediaServices().particles; }

void CTemplateMiniGame::DestroyDescriptionEmitters() {
    IParticleService* particles = SpriteParticles();
    // Each handle goes back to -1 even without a particle service, so a second call, such as the
    // destructor's after ReleaseEffects, destroys nothing twice.
    for (int* handle : {&m_nEffectEmitter, &m_nUserEmitter1, &m_nUserEmitter2}) {
        if (particles && *handle >= 0) particles->DestroyEmitter(*handle);
        *handle = -1;
    }
}

void CTemplateMiniGame::ReleaseEffects() { DestroyDescriptionEmitters(); }

bool CTemplateMiniGame::GetFieldObject(Sprite*& sprite, engVector& position) {
    sprite = GetResourceSprite(words.Puzzle.back_image);
    // The position is filled in even when the picture is not found; the result speaks for the
    // picture only.
    position = words.Puzzle.field_data.position + words.Puzzle.back_position;
    return sprite != nullptr;
}

// ---- the description ----

bool CTemplateMiniGame::InitFromDescription(const std::string& fileName) {
    // The base class fills `words`, which every later step reads, so it must run first. The
    // sprites are built even when the reading fails; only the returned flag tells the caller.
    const bool read = CFindWords::InitFromDescription(fileName);
    BuildSprites(words.Sprites_Desc_States);
    fieldObject = GetResourceSprite(words.Puzzle.over_back_image);
    // The grid's point, which the word game's reading has put at the game's own place when the
    // description gives (0, 0).
    m_vFieldOrigin = words.Puzzle.field_data.position;
    return read;
}

void CTemplateMiniGame::BuildSprites(std::vector<TSpriteStates>& sprites) {
    // The index holds pointers into the sprite list itself. Adding, removing or reallocating
    // records leaves them dangling, so the list must be built again after such a change.
    m_mSprites.clear();
    for (TSpriteStates& sprite : sprites) {
        // Building puts the run-time angle, start and target back to the description's values, so
        // saved movement has to be applied afterwards, as ApplyDescriptionFields does.
        sprite.m_fAngle = sprite.rotate;
        sprite.m_vStartPosition = sprite.m_vTargetPosition = sprite.position;
        // The order must match the k...List constants, since LookImage picks a look's pictures
        // from m_vImages by those constants.
        const std::vector<std::string>* lists[TSpriteStates::kLookLists] = {
            &sprite.States, &sprite.States_Over, &sprite.States_Press, &sprite.States_Finished, &sprite.States_Error};
        for (int list = 0; list < TSpriteStates::kLookLists; ++list)
            TemplateResolveList(*this, *lists[list], sprite.m_vImages[list]);
        sprite.m_pIconSprite = GetResourceSprite(sprite.icon_spt);
        sprite.m_pDropSprite = GetResourceSprite(sprite.drop_spt);
        sprite.m_pMaskSprite = GetResourceSprite(sprite.mask_spt);
        sprite.m_pMask2Sprite = GetResourceSprite(sprite.mask2_spt);
        m_pMaskBoiler = GetResourceSprite(words.mask_boiler);
        m_mSprites[sprite.id] = &sprite;
    }
    if (sprites.empty()) return;
    // Each restore and reset builds the sprites again: the pair made before goes first.
    IParticleService* particles = SpriteParticles();
    if (!particles) return;
    for (int* handle : {&m_nUserEmitter1, &m_nUserEmitter2})
        if (*handle >= 0) particles->DestroyEmitter(*handle);
    // -1 stands for no emitter; the freeing loop above and DestroyDescriptionEmitters both skip
    // negative handles.
    m_nUserEmitter1 = words.user_particle1.empty() ? -1 : particles->CreateEmitter(words.user_particle1);
    m_nUserEmitter2 = words.user_particle2.empty() ? -1 : particles->CreateEmitter(words.user_particle2);
}

TSpriteStates* CTemplateMiniGame::GetSpriteById(int id) {
    // Filled by BuildSprites, so before the first build nothing is found. Using find rather than
    // [] keeps an unknown id from adding a null entry.
    auto found = m_mSprites.find(id);
    return found == m_mSprites.end() ? nullptr : found->second;
}

std::vector<TSpriteStates*> CTemplateMiniGame::CollectSpritesByMutex(int mutex) {
    // The pointers come in list order and hold only while the sprite list is not resized or
    // replaced.
    std::vector<TSpriteStates*> out;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == mutex) out.push_back(&sprite);
    return out;
}

TSpriteStates* CTemplateMiniGame::FindSpriteByMutex(int mutex) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == mutex) return &sprite;
    return nullptr;
}

TSpriteStates* CTemplateMiniGame::FindSpriteByIdLinear(int id) {
    // Answers the first record of an id, while GetSpriteById answers the last: with id 7 at places
    // 2 and 5, this gives place 2 and the index gives place 5. It does not depend on BuildSprites.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == id) return &sprite;
    return nullptr;
}

Sprite* CTemplateMiniGame::GetSpriteImage(TSpriteStates* sprite) const {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    // Reads the place named by m_nImage, not the drawn place 0. After a selector with a row shift
    // the two can be different pictures.
    return sprite->m_nImage >= 0 && static_cast<size_t>(sprite->m_nImage) < states.size() ? states[sprite->m_nImage]
                                                                                           : nullptr;
}

TSpriteStates* CTemplateMiniGame::SetSpriteImage(TSpriteStates* sprite, int index) {
    if (!sprite) return sprite;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    // An index outside the list leaves both picture and index as they were, and the same test
    // keeps an empty list from being written at place 0. The returned record does not show whether
    // the image changed.
    if (index >= 0 && static_cast<size_t>(index) < states.size()) {
        states[0] = states[static_cast<size_t>(index)];
        sprite->m_nImage = index;
    }
    return sprite;
}

void CTemplateMiniGame::SetSpriteImageGroup(int group, TSpriteStates* sprite) {
    if (!sprite) return;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    const long long size = sprite->sequence;
    if (size < 0) return;
    if (size > 0) {
        // With n = 3, group 1 covers places 6 to 8, so the list needs at least 9 images. The
        // arithmetic is done in long long so that large data values do not overflow an int.
        const long long first = size * (static_cast<long long>(group) + 1), end = first + size;
        // A negative group must be refused on its own: group -1 would start at place 0, among the
        // working images.
        if (group < 0 || end > static_cast<long long>(states.size())) return;
        // The first group starts at place n, so source and target never overlap. The groups
        // themselves stay intact and can be copied in again later.
        std::copy(states.begin() + first, states.begin() + end, states.begin());
        sprite->paint = group;
    }
    // This puts working image 1 over place 0 as well: after group 1 of n = 3, places 0 and 1 both
    // show the picture from place 7. The next group copy refills place 0 before this runs again.
    SetSpriteImage(sprite, 1);
}

Sprite* CTemplateMiniGame::StateImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    // Goes by m_nStateIndex, the index the looks use, whereas GetSpriteImage goes by m_nImage.
    return sprite.m_nStateIndex >= 0 && static_cast<size_t>(sprite.m_nStateIndex) < states.size()
               ? states[static_cast<size_t>(sprite.m_nStateIndex)]
               : nullptr;
}

Sprite* CTemplateMiniGame::LookImage(TSpriteStates& sprite, int look) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    // The reset is written into the record, so the sprite is changed even though the caller only
    // asks for a picture. With an empty "States" the index ends at 0.
    if (sprite.m_nStateIndex < 0 || static_cast<size_t>(sprite.m_nStateIndex) >= states.size()) sprite.m_nStateIndex = 0;
    int list = -1;
    switch (look) {
        case kLookNormal: list = TSpriteStates::kStatesList; break;
        case kLookOver: list = TSpriteStates::kOverList; break;
        // Waiting has no list of its own and shares the pressed pictures.
        case kLookPressed:
        case kLookWaiting: list = TSpriteStates::kPressList; break;
        case kLookFinished: list = TSpriteStates::kFinishedList; break;
        case kLookError: list = TSpriteStates::kErrorList; break;
        // A number that is not one of the looks, such as 4, has no picture.
        default: return nullptr;
    }
    const std::vector<Sprite*>& own = sprite.m_vImages[list];
    const size_t k = static_cast<size_t>(sprite.m_nStateIndex);
    // With four "States" and two "States_Over", index 1 shows the second over picture, while index
    // 3 falls back to "States" image 3. A short list therefore never leaves a sprite without a
    // picture that "States" can supply.
    if (k < own.size()) return own[k];
    return k < states.size() ? states[k] : nullptr;
}

void CTemplateMiniGame::RefreshComplete() {
    if (GetGameFlag()) completeFlag = IsSolved();
}

// ---- the hooks with a body ----

void CTemplateMiniGame::SetCursorFromSprite(TSpriteStates* sprite) {
    // A sprite that names no cursor leaves the one already showing in place.
    if (!sprite || sprite->cursor.empty()) return;
    ShowCursorKind(FindGameCursorIndex(sprite->cursor));
}

void CTemplateMiniGame::ShowCursorKind(int kind) {
    // The location's running game keeps the same cursor kind.
    if (auto* main = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) main->cursor = kind;
    // Set even when there is no running game or it is not a CFindObject: the cast then gives null
    // and only the step above is left out.
    m_nCursorKind = kind;
    SetGameCursor(kind);
}

void CTemplateMiniGame::OpenSpriteDialog(TSpriteStates* sprite) {
    if (sprite) OpenHintDialogByName(sprite->dialog);
}

bool CTemplateMiniGame::StartSpriteParticle(int& handle, const std::string& name, const engVector& at) {
    IParticleService* particles = SpriteParticles();
    if (!particles) return false;
    // The caller's handle is a field of the sprite record, so the emitter is created on the first
    // start and used again on later ones.
    if (handle < 0 && !name.empty()) handle = particles->CreateEmitter(name);
    // Catches both a missing name and a creation that gave a negative handle, before anything is
    // started or put on the timed list.
    if (handle < 0) return false;
    particles->StartEmitter(handle);
    m_fParticleTime = words.particle_effect_time;
    particles->SetEmitterPosition(handle, at.x, at.y, true);
    m_vTimedEmitters.emplace_back(handle, m_fParticleTime);
    return true;
}

bool CTemplateMiniGame::PlaceSpriteParticle(const engVector& point, TSpriteStates* sprite) {
    // The null test comes first because the arguments already read the record's fields.
    return sprite && StartSpriteParticle(sprite->particleFxEmitter, sprite->particle_fx, point + sprite->particle_fx_delta);
}

bool CTemplateMiniGame::PlaceSpriteHighlightParticle(const engVector& point, TSpriteStates* sprite) {
    return sprite && StartSpriteParticle(sprite->particleFxHighlightEmitter, sprite->particle_fx_highlight,
                                         point + sprite->particle_fx_highlight_delta);
}

// ---- geometry ----

engVector CTemplateMiniGame::RotatePoint(const engVector& centre, const engVector& point, float angle) {
    // Positive angles turn by minus the angle: about (0, 0) a quarter turn takes (10, 0) to (0,
    // -10). That undoes a sprite's own rotation, which is why the hit tests pass m_fAngle
    // unchanged.
    if (angle == 0.0f) return point;
    const float c = std::cos(angle), s = std::sin(angle);
    const engVector d = point - centre;
    return {centre.x + c * d.x + s * d.y, centre.y + c * d.y - s * d.x};
}

float CTemplateMiniGame::AngleOfVector(const engVector& v) {
    // atan2 gives negative angles for negative y: (0, -1) yields -pi/2, which wraps to 3 pi/2. A
    // zero vector gives 0.
    float angle = std::atan2(v.y, v.x);
    WrapAngle(angle);
    return angle;
}

void CTemplateMiniGame::DrawSpriteLine(Sprite* sprite, const engVector& from, const engVector& to, uint32_t colour,
                                       const engVector& offset) {
    if (!sprite) return;
    // The offset alters the length and direction, while the start stays at `from`. From (0, 0) to
    // (30, 40) without an offset the strip is 50 long.
    const engVector along = to - from - offset;
    const float texX = sprite->texX, texY = sprite->texY, width = sprite->width, height = sprite->height;
    sprite->SetTextureRect(texX, texY, along.Length(), height);
    const engVector at = from + m_vFieldOrigin;
    RenderSprite(sprite, at.x, at.y, AngleOfVector(along), 1.0f, 1.0f, &colour);
    // The Sprite object belongs to the resources and may be drawn elsewhere, so its own rectangle,
    // read before the change, has to be put back.
    sprite->SetTextureRect(texX, texY, width, height);
}

void CTemplateMiniGame::SplitIds(const std::string& text, std::vector<int>& ids) {
    // Emptied first so that no ids of an earlier call remain; a text such as "3|5|8" is then cut
    // at the bars.
    ids.clear();
    SplitToInts(ids, text, "|");
}

// ---- the saved record ----

bool CTemplateMiniGame::SetDescriptionFields(GameStateRecord& record) {
    record.m_srText3 = UsesHintDialog(this) ? kTemplatePuzzlePhaseText : "";
    Engine* engine = GetCoreEngine();
    const bool paused = engine && engine->Timer_GetDelta(0) == 0.0f;
    // SaveState must not see a delta of 0, so a standing timer gets a small one for the length of
    // the call. It goes back to 0 right after, otherwise the pause would be lost.
    if (paused) engine->Timer_SetDelta(kTemplateSaveDelta, 0);
    std::optional<std::string> state = SaveState();
    if (paused) engine->Timer_SetDelta(0.0f, 0);
    // Any text SaveState returns, even an empty one, replaces the marker set at the top; only no
    // value at all keeps it.
    if (state) record.m_srText3 = std::move(*state);
    return false;
}

bool CTemplateMiniGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    // The description must come before the state, because it rebuilds the sprites the saved state
    // belongs to. If it cannot be read, neither the state nor the complete flag is touched.
    if (!InitFromDescription(record.m_srNameDescGlobal)) return false;
    LoadState(record.m_srText3.c_str());
    // Worked out from the restored state, and here without asking for "CheckButtonNeed" as
    // RefreshComplete does.
    completeFlag = IsSolved();
    return !record.m_srText3.empty();
}
