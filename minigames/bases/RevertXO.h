// The give-back location (type 43): the objects of its find list are handed to the player as items,
// and the player gives them back to the scene through the location's inventory use. Every item that
// leaves an item list counts as a find; the game completes a little over a second after the
// inventory panel has become empty. While it runs, the panel carries a title of the game's own.
// Data keys of CRevertXO:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params" (entries "key:value"):
//     "finds": list "type#count|type#count"; required: the objects handed to the player as items, to be
//     given back to the scene; the game completes a little over a second after the inventory is empty.
//     "inventory_title": localisation key; default none (the title stays). The inventory panel's title
//     while the game runs.
//   the main game's "game_params":
//     "no_collect_sound": text; default empty. Not empty: an item given back plays no found sound.
//   Worked example: tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "game/FindObject.h"
#include "player/ItemList.h"

class CRevertXO : public CFindObject {
public:
    static constexpr int kRunning = 0, kEmptied = 10;
    static constexpr int kItemKind = 2;
    static constexpr uint32_t kEndDelayMs = 1000;

    CRevertXO();
    ~CRevertXO() override;

    bool Init() override;
    void Update(float dt) override;
    bool IsOnFindList(const THidingObjectDesc* object) override;
    void RefreshFindList() override;
    void OnSceneFileLoaded() override { useFindList = true; }
    bool UsesFindList() override { return false; }
    bool OnFindListCompleted() override;

    // The inventory panel's "title" gets the text; the text it had (none without panel or control).
    static std::optional<std::wstring> SwapInventoryTitle(const std::wstring& text);
    // The current location's item list of the active saved state; null without a profile.
    static ItemList* LocationItems();

    int m_nFinishState = kRunning;
    uint32_t m_dwEmptySince = 0;
    // The title's own text while the game's stands in its place, taken at the first set-up (an
    // empty one too, which is not put back).
    std::optional<std::wstring> m_sSavedTitle;

private:
    static void OnItemRemoved(EventSender sender, uintptr_t game);
    static bool InReplay();
};
