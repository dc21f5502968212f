/*
 * Turns sprite values into XML text and back, pairing entries with sprites purely by list index,
 * so a text fits only a list in the same order as at the save. The array savers fill a record of
 * ints, floats or points and serialise it under one root name. The loaders parse the whole text
 * into a local record before touching a sprite, so a failed parse leaves the list as it was. For
 * the per-sprite loaders a text of another length is no error: the surplus on either side is
 * skipped.
 */
#include "minigames/shared/TemplateSavers.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "game/minigames/SavedStateText.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kTemplateSaversRoot = "Serialize";
constexpr float kTemplateSaversLargest = 1.0e7f;

// The bound is inclusive and holds for both signs: 1.0e7 and -1.0e7 pass, 1.1e7 does not. Restored
// ints do not go through this test.
bool TemplateSaversUsable(float value) { return std::isfinite(value) && std::fabs(value) <= kTemplateSaversLargest; }

// One bad coordinate rejects the whole point, so a sprite never gets a new x beside its old y.
bool TemplateSaversUsable(const engVector& point) {
    return TemplateSaversUsable(point.x) && TemplateSaversUsable(point.y);
}

template <class Record>
std::string TemplateSaversWrite(const Record& record) {
    return SaveObjectToXmlString(record, kTemplateSaversRoot);
}

// The getter runs once per sprite and must give a number for each, even a meaningless one: leaving
// an entry out would shift the later values onto the wrong sprites at the load.
template <class Value>
std::string TemplateSaversIntsOf(const std::vector<TSpriteStates>& sprites, Value value) {
    TSerializeIntArray state;
    state.int_array.reserve(sprites.size());
    for (const TSpriteStates& sprite : sprites) state.int_array.push_back(value(sprite));
    return TemplateSaversWrite(state);
}

// Reads the text's first element as a point list and hands entry i to sprite i while both last.
template <class Apply>
bool TemplateSaversLoadPoints(const char* text, std::vector<TSpriteStates>& sprites, Apply apply) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    // With 3 points for 5 sprites the count is 3, and sprites 3 and 4 keep their values. An
    // unusable point 1 skips sprite 1 alone, since the index still advances and point 2 goes to
    // sprite 2.
    const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
    for (size_t i = 0; i < count; ++i)
        if (TemplateSaversUsable(state.eng_vec_array[i])) apply(sprites[i], state.eng_vec_array[i]);
    return true;
}
}  // namespace

std::string SaveSpritePositions(const std::vector<TSpriteStates>& sprites) {
    return SaveSpritePositionsCarriedHome(sprites, nullptr);
}

std::string SaveSpritePositionsKeepingHeld(std::vector<TSpriteStates>& sprites, TSpriteStates* held) {
    // This changes the live sprite, not just the text, which is why the list is not const here.
    // The held pointer must point into the list for the stored point to be what is written.
    if (held) held->position = held->m_vStoredPoint;
    return SaveSpritePositionsCarriedHome(sprites, nullptr);
}

// The carried sprite is recognised by address, so the pointer must lead into this very list; null
// or a pointer to a copy matches nothing and every sprite is written at its current position.
std::string SaveSpritePositionsCarriedHome(const std::vector<TSpriteStates>& sprites, const TSpriteStates* carried) {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(sprites.size());
    for (const TSpriteStates& sprite : sprites)
        state.eng_vec_array.push_back(&sprite == carried ? sprite.m_vStartPosition : sprite.position);
    return TemplateSaversWrite(state);
}

std::string SaveSpritePositionsAndAngles(const std::vector<TSpriteStates>& sprites) {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 * sprites.size());
    for (const TSpriteStates& sprite : sprites) {
        state.eng_vec_array.push_back(sprite.position);
        // The angle travels in the x of a second point, so sprite 3 owns entries 6 and 7. The
        // loader relies on this fixed step of two.
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return TemplateSaversWrite(state);
}

std::string SaveSpritePositionsAnglesAndPages(const std::vector<TSpriteStates>& sprites) {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 * sprites.size());
    for (const TSpriteStates& sprite : sprites) {
        state.eng_vec_array.push_back(sprite.position);
        // LoadSpritePositionsAndAngles can read this layout too, but takes only the x of the
        // second entry and so drops the sequence.
        state.eng_vec_array.push_back({sprite.m_fAngle, static_cast<float>(sprite.sequence)});
    }
    return TemplateSaversWrite(state);
}

std::string SaveSpriteAngles(const std::vector<TSpriteStates>& sprites) {
    TSerializeFloatArray state;
    state.float_array.reserve(sprites.size());
    for (const TSpriteStates& sprite : sprites) state.float_array.push_back(sprite.m_fAngle);
    return TemplateSaversWrite(state);
}

std::string SaveSpritePaintState(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.paint; });
}

std::string SaveSpriteBrushes(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.brush; });
}

std::string SaveSpriteImageIndexes(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.m_nImage; });
}

std::string SaveSpriteStateIndexes(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.m_nStateIndex; });
}

std::string SaveSpriteFaces(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.m_nValue; });
}

std::string SaveSpriteFirstStates(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.first_state; });
}

std::string SaveZeroPerSprite(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates&) { return 0; });
}

std::string SaveSpriteVisibility(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.visible ? 1 : 0; });
}

std::string SaveSpriteGoodFlags(const std::vector<TSpriteStates>& sprites) {
    return TemplateSaversIntsOf(sprites, [](const TSpriteStates& sprite) { return sprite.accept_good_state ? 1 : 0; });
}

// The list holds one item whatever the number of sprites; given to LoadSpriteInts it would reach
// sprite 0 only.
std::string SaveSingleIntState(int value) {
    TSerializeIntArray state;
    state.int_array.push_back(value);
    return TemplateSaversWrite(state);
}

std::string SaveEmptyFloatState() { return TemplateSaversWrite(TSerializeFloatArray{}); }

bool LoadSpritePositions(const char* text, std::vector<TSpriteStates>& sprites) {
    return TemplateSaversLoadPoints(text, sprites,
                                    [](TSpriteStates& sprite, const engVector& point) { sprite.position = point; });
}

// The function must not be empty: calling an empty std::function throws at the first usable point.
bool LoadSpritePoints(const char* text, std::vector<TSpriteStates>& sprites,
                      const std::function<void(TSpriteStates&, const engVector&)>& apply) {
    return TemplateSaversLoadPoints(text, sprites, apply);
}

bool LoadSpritePositionsAndAngles(const char* text, std::vector<TSpriteStates>& sprites, bool wholePairs) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& values = state.eng_vec_array;
    // With 5 entries, sprite 2 needs entries 4 and 5. By default 4 < 5 lets it take its position
    // and keep its angle; with whole pairs 5 < 5 fails and the loop ends before it.
    for (size_t i = 0; i < sprites.size() && 2 * i + (wholePairs ? 1 : 0) < values.size(); ++i) {
        if (TemplateSaversUsable(values[2 * i])) sprites[i].position = values[2 * i];
        // Position and angle are judged apart, so a bad position does not cost the sprite its
        // angle. The y of the second entry is not looked at.
        if (2 * i + 1 < values.size() && TemplateSaversUsable(values[2 * i + 1].x))
            sprites[i].m_fAngle = values[2 * i + 1].x;
    }
    return true;
}

bool LoadSpritePositionsAndTargets(const char* text, std::vector<TSpriteStates>& sprites) {
    return TemplateSaversLoadPoints(text, sprites, [](TSpriteStates& sprite, const engVector& point) {
        sprite.position = point;
        // SlideSpriteToTarget moves a sprite towards this target, so restoring the position alone
        // would let a later slide carry it off to an old target.
        sprite.m_vTargetPosition = point;
    });
}

bool LoadSpriteInts(const char* text, std::vector<TSpriteStates>& sprites,
                    const std::function<void(TSpriteStates&, int)>& apply) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    const size_t count = std::min(sprites.size(), state.int_array.size());
    // Values arrive as read, with no range test: an apply step that uses one as an index must
    // check it first.
    for (size_t i = 0; i < count; ++i) apply(sprites[i], state.int_array[i]);
    return true;
}

bool LoadSpriteAngles(const char* text, std::vector<TSpriteStates>& sprites) {
    TSerializeFloatArray state;
    if (!ReadSavedState(state, text)) return false;
    const size_t count = std::min(sprites.size(), state.float_array.size());
    for (size_t i = 0; i < count; ++i)
        if (TemplateSaversUsable(state.float_array[i])) sprites[i].m_fAngle = state.float_array[i];
    return true;
}

bool LoadSpritePaints(const char* text, std::vector<TSpriteStates>& sprites) {
    return LoadSpriteInts(text, sprites, [](TSpriteStates& sprite, int value) { sprite.paint = value; });
}

namespace {
// Flags of an "int_array", one a sprite: any number but 0 sets the flag.
bool TemplateSaversLoadFlags(const char* text, std::vector<TSpriteStates>& sprites, bool TSpriteStates::*flag) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    const size_t count = std::min(sprites.size(), state.int_array.size());
    // The member pointer selects which flag is written, so visibility and good flags share this
    // loop.
    for (size_t i = 0; i < count; ++i) sprites[i].*flag = state.int_array[i] != 0;
    return true;
}
}  // namespace

bool LoadSpriteGoodFlags(const char* text, std::vector<TSpriteStates>& sprites) {
    return TemplateSaversLoadFlags(text, sprites, &TSpriteStates::accept_good_state);
}

bool LoadSpriteVisibility(const char* text, std::vector<TSpriteStates>& sprites) {
    return TemplateSaversLoadFlags(text, sprites, &TSpriteStates::visible);
}

bool DiscardIntState(const char* text) {
    // The parsed record is local and its result unused, so a false here does not tell a good text
    // from a broken one.
    TSerializeIntArray discarded;
    ReadSavedState(discarded, text);
    return false;
}

bool LoadVectorStateIgnored(const char* text) {
    TSerializeEngVectorArray discarded;
    ReadSavedState(discarded, text);
    return false;
}

std::string SaveSpriteFlowerList(const std::vector<TSpriteFlower>& records) { return TemplateSaversWrite(records); }

bool LoadSpriteFlowerList(const char* text, std::vector<TSpriteFlower>& records) {
    std::vector<TSpriteFlower> read;
    if (!ReadSavedState(read, text)) return false;
    // The whole list is replaced, so its length may change, unlike in the per-sprite loaders.
    // Pointers into the old records must not be kept across a successful load.
    records = std::move(read);
    return true;
}
