#include "data/MiniGameDescription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "xml/XmlFiles.h"

namespace {

bool IsSpriteIndex(const std::vector<TSpriteStates>& sprites, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < sprites.size();
}

// The position of `sprite` in `sprites`, or -1 when it is not an element of the list.
int IndexInList(const std::vector<TSpriteStates>& sprites, const TSpriteStates& sprite) {
    if (sprites.empty()) return -1;
    const std::less<const TSpriteStates*> less;
    if (less(&sprite, sprites.data()) || !less(&sprite, sprites.data() + sprites.size())) return -1;
    return static_cast<int>(&sprite - sprites.data());
}

// Cuts every loop of parentIndex links: each chain is walked once, and a walk that comes back to a
// sprite of its own chain takes that sprite's parent away.
int CutParentLoops(std::vector<TSpriteStates>& sprites) {
    enum : std::uint8_t { Unseen, OnChain, Done };
    std::vector<std::uint8_t> state(sprites.size(), Unseen);
    std::vector<int> chain;
    int cut = 0;
    for (std::size_t start = 0; start < sprites.size(); ++start) {
        chain.clear();
        int at = static_cast<int>(start);
        while (IsSpriteIndex(sprites, at) && state[at] == Unseen) {
            state[at] = OnChain;
            chain.push_back(at);
            at = sprites[at].parentIndex;
        }
        if (IsSpriteIndex(sprites, at) && state[at] == OnChain) {
            sprites[at].parentIndex = -1;
            ++cut;
        }
        for (int index : chain) state[index] = Done;
    }
    return cut;
}

// AbsolutePosition over a chain that loops: every sprite of it is added once.
engVector DistinctChainSum(const std::vector<TSpriteStates>& sprites, const TSpriteStates& sprite) {
    std::vector<bool> added(sprites.size(), false);
    if (int self = IndexInList(sprites, sprite); self >= 0) added[self] = true;
    engVector sum = sprite.position;
    for (int at = sprite.parentIndex; IsSpriteIndex(sprites, at) && !added[at]; at = sprites[at].parentIndex) {
        added[at] = true;
        sum += sprites[at].position;
    }
    return sum;
}

}  // namespace

bool ReadWordsDesc(TWordsDesc& desc, const char* path) {
    if (!path || !*path || !AdmitDataPath(path, "Game description")) return false;
    TWordsDesc read;
    if (!LoadXmlRecord(read, path, "TWordsDesc")) return false;
    if (int cut = ResolveSpriteParents(read.Sprites_Desc_States); cut > 0)
        LogGame("Game description %s: %d sprite(s) on a loop of parents placed without a parent", path, cut);
    desc = std::move(read);
    return true;
}

int ResolveSpriteParents(std::vector<TSpriteStates>& sprites) {
    std::unordered_map<int, int> firstWithId;
    firstWithId.reserve(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) firstWithId.emplace(sprites[i].id, static_cast<int>(i));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        sprite.m_nRunningNumber = static_cast<int>(i);
        auto parent = sprite.parent == kNoSpriteParent ? firstWithId.end() : firstWithId.find(sprite.parent);
        sprite.parentIndex = parent == firstWithId.end() ? -1 : parent->second;
    }
    return CutParentLoops(sprites);
}

engVector AbsolutePosition(const std::vector<TSpriteStates>& sprites, const TSpriteStates& sprite) {
    // A chain with more links than the list has sprites has come back to one of them.
    engVector sum = sprite.position;
    int at = sprite.parentIndex;
    for (std::size_t links = 0; IsSpriteIndex(sprites, at); ++links) {
        if (links == sprites.size()) return DistinctChainSum(sprites, sprite);
        sum += sprites[at].position;
        at = sprites[at].parentIndex;
    }
    return sum;
}
