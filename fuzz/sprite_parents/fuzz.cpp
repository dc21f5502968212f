// Reads one mini-game description through the description reader (the input is served as a packed
// game file) and checks its sprites' parent links: each link names the first sprite of that id, no
// chain loops, and only the links that closed a loop were cut. Then every sprite is relinked to the
// index its "sequence" holds (in or out of the list, loops included) and placed again; nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/MiniGameDescription.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace {

constexpr const char* kFuzzDescription = "fuzz.sprite_parents.xml";

std::string& ServedText() {
    static std::string text;
    return text;
}

std::unique_ptr<char[]> ServeDescription(const char* path, std::size_t* size) {
    if (!path || std::strcmp(path, kFuzzDescription) != 0) return nullptr;
    const std::string& text = ServedText();
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    *size = text.size();
    return copy;
}

void Require(bool holds) {
    if (!holds) std::abort();
}

int FirstWithId(const std::vector<TSpriteStates>& sprites, int id) {
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].id == id) return static_cast<int>(i);
    return -1;
}

void CheckLinks(const std::vector<TSpriteStates>& sprites, int cut) {
    const int count = static_cast<int>(sprites.size());
    int unlinked = 0;
    for (int i = 0; i < count; ++i) {
        const TSpriteStates& sprite = sprites[i];
        Require(sprite.m_nRunningNumber == i);
        const int named = sprite.parent == kNoSpriteParent ? -1 : FirstWithId(sprites, sprite.parent);
        Require(sprite.parentIndex == -1 || sprite.parentIndex == named);
        unlinked += named >= 0 && sprite.parentIndex == -1;
        int at = sprite.parentIndex;
        for (int links = 0; at >= 0; ++links) {
            Require(links < count && at < count);
            at = sprites[at].parentIndex;
        }
    }
    Require(unlinked == cut);
}

}  // namespace

CORVANE_FUZZ_TARGET(sprite_parents) {
    static const bool ready = [] {
        SetXmlPackReader(ServeDescription);
        return true;
    }();
    (void)ready;
    ServedText().assign(reinterpret_cast<const char*>(data), size);
    TWordsDesc desc;
    if (!ReadWordsDesc(desc, kFuzzDescription)) return 0;
    std::vector<TSpriteStates>& sprites = desc.Sprites_Desc_States;
    // A copy resolved again links the same way, and places every sprite at the same point.
    std::vector<TSpriteStates> copy = sprites;
    CheckLinks(copy, ResolveSpriteParents(copy));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Require(copy[i].parentIndex == sprites[i].parentIndex);
        const engVector placed = AbsolutePosition(sprites, sprites[i]);
        const engVector again = AbsolutePosition(copy, copy[i]);
        Require(std::memcmp(&placed, &again, sizeof placed) == 0);
    }
    for (TSpriteStates& sprite : sprites) sprite.parentIndex = sprite.sequence;
    for (const TSpriteStates& sprite : sprites) (void)AbsolutePosition(sprites, sprite);
    return 0;
}
