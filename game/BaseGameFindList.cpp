// The find list of a game: the configured items, the entries offered to the player, the list box
// "list_game" that shows them, and the queries the location logic asks while the player finds.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/NameReport.h"
#include "engine/system/Random.h"
#include "engine/text/Localization.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "player/ProfileQueries.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

// Turns a configured text of names and counts into the entries still to be found, shows them as
// list box rows, and answers questions about both. SetFindList fills optionalFindItems and
// findItems, then RefreshFindList rebuilds toFindList from them, foundCounts and findCount, and
// RefreshFindListBox adds the rows through AddFindListItem. A row keeps its object description as
// user data, which is how IsOnFindList and PruneFinishedEntries get from a row back to a type. An
// entry with count 0 stands for something already done. foundTypeText is static, so all games
// share it: it picks the row that gets the accept particle and is cleared once the rows are built.
std::string CBaseGame::foundTypeText;

namespace {

// Returns a reference, so the fallback for a null object or a missing description has to be a
// static string that outlives the call.
const std::string& FindListObjectType(CWorldObject* object) {
    static const std::string none;
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    return desc ? desc->type : none;
}

// Limited to the objects of the given game, unlike the replay tally in SetFindList, which goes
// through the objects of all games.
std::vector<CWorldObject*> FindListObjectsOfType(CBaseGame* game, const std::string& type) {
    std::vector<CWorldObject*> found;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(game))
        if (object && FindListObjectType(object) == type) found.push_back(object);
    return found;
}

// The element must not be null. The cast relies on AddFindListItem having stored a description
// pointer as the row's user data.
const THidingObjectDesc* FindListElementDesc(const CListBoxBaseElement* element) {
    return static_cast<const THidingObjectDesc*>(element->userData);
}

// Removes one item while the list holds more than `limit`: a random one when "random_list" is
// on, else the first.
void TrimFindItems(std::vector<FindListEntry>& items, int limit) {
    const bool random = GameParams().random_list;
    // The empty test ends the loop for a negative limit, which no size can reach. With
    // "random_list" off, five items and a limit of three lose the first two, so the last three
    // stay in order.
    while (!items.empty() && static_cast<int>(items.size()) > limit) {
        const int index = random ? GetRandom().Int(0, static_cast<int>(items.size()) - 1) : 0;
        items.erase(items.begin() + index);
    }
}

}  // namespace

// Replaces both item lists and rebuilds the shown list. Outside replay mode the items come from
// text, with pieces split at "|"; in replay mode they are counted from the objects in the world
// and text is ignored, unless free_play_hiddens_like_normals is on.
void CBaseGame::SetFindList(const std::string& text) {
    optionalFindItems.clear();
    findItems.clear();
    const TGameParams& params = GameParams();
    if (!GetProfileQueries().ReplayMode() || params.free_play_hiddens_like_normals) {
        for (const std::string& piece : SplitText(text, "|")) {
            // A piece without "#" is skipped. In "lamp#2|key#1*" the lamp becomes a normal item
            // with count 2, while the star at the end sends the key to the optional items.
            const size_t hash = piece.find('#');
            if (hash == std::string::npos) continue;
            FindListEntry item{piece.substr(0, hash), ParamNumber(piece.substr(hash + 1))};
            (piece.back() == '*' ? optionalFindItems : findItems).push_back(item);
        }
    } else {
        // One item per type, with its number of objects that are not decor. The map orders the
        // types by name, so with "random_list" off the trim below drops the alphabetically first
        // ones.
        std::map<std::string, int> byType;
        for (CWorldObject* object : GetGameWorldQueries().AllObjects()) {
            const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
            if (desc && !desc->decor) ++byType[desc->type];
        }
        for (const auto& [type, count] : byType) findItems.push_back({type, count});
        TrimFindItems(findItems, params.free_game_max_count_objs);
        // Set after the trim, so that here the item limit decides the length of the list and the
        // find count hardly ever cuts it further.
        findCount = 10000;
    }
    RefreshFindList();
}

// Optional items are searched first, so a type present in both lists answers with its optional
// count. The known flag tells a configured count of 0 from a type that is not configured at all;
// pass null when that makes no difference.
int CBaseGame::ConfiguredFindCount(const std::string& type, bool* known) const {
    for (const std::vector<FindListEntry>* list : {&optionalFindItems, &findItems}) {
        for (const FindListEntry& item : *list) {
            if (item.name == type) {
                if (known) *known = true;
                return item.count;
            }
        }
    }
    if (known) *known = false;
    return 0;
}

// Starts again from the configured items, which it leaves unchanged, so it can be called
// repeatedly as finds are made. Without a list box toFindList ends up empty.
void CBaseGame::RefreshFindList() {
    itemsShown = 0;
    toFindList.clear();
    std::vector<std::string> missingFinds, missingOptional;
    if (findListBox) {
        findListBox->ClearSelection();
        std::vector<FindListEntry> optional;
        for (const FindListEntry& item : optionalFindItems) {
            if (HasObjectsNamed(item.name))
                optional.push_back(item);
            else
                missingOptional.push_back(item.name);
        }
        std::vector<FindListEntry> copy;
        // The game's own parameter works by its presence: any text in it keeps items without
        // objects among the normal entries, whatever the global setting says.
        const bool dropMissing = GetParam("remove_find_object_from_list").empty() && GameParams().remove_findobject_list;
        for (const FindListEntry& item : findItems) {
            if (dropMissing && !HasObjectsNamed(item.name))
                missingFinds.push_back(item.name);
            else
                copy.push_back(item);
        }
        // Works on the copy, so that items cut here are candidates again at the next refresh.
        TrimFindItems(copy, findCount);
        // Random removal keeps the survivors in their configured order, so the first place is
        // drawn separately. Index 0 is a possible draw and changes nothing.
        if (copy.size() >= 2 && GameParams().random_list)
            std::swap(copy[0], copy[GetRandom().Int(0, static_cast<int>(copy.size()) - 1)]);
        // Added after the trim, so optional items are not cut by it. Each goes to the front, which
        // reverses them: A and B come out as B, A and then the normal items.
        for (const FindListEntry& item : optional) copy.insert(copy.begin(), item);

        long long foundTotal = 0;
        for (const auto& [type, count] : foundCounts) foundTotal += count;
        int skipped = 0;
        GameWorldQueries& world = GetGameWorldQueries();
        for (size_t looked = 0; looked < copy.size(); ++looked) {
            // With a find count of 5 and 2 units found, the scan stops after 3 items. An item
            // configured with a count below 1 raises skipped and so extends the scan by one; an
            // item whose type has no description uses up its place without being listed.
            const long long bound = static_cast<long long>(skipped) + findCount - foundTotal;
            if (bound >= 0 && static_cast<long long>(looked) >= bound) break;
            const FindListEntry& item = copy[looked];
            if (ConfiguredFindCount(item.name, nullptr) < 1)
                ++skipped;
            else if (world.DescriptionByType(item.name))
                toFindList.push_back(item);
        }
    }
    // Compares the number of different types found, not their units, with the find count.
    if (static_cast<int>(foundCounts.size()) >= findCount) toFindList.clear();

    GameWorldQueries& world = GetGameWorldQueries();
    // For a global object the configured count gives way to the number of its objects in this
    // game. This has to come before TrimFindCounts, which adds the counts up.
    for (FindListEntry& entry : toFindList) {
        if (!world.IsGlobalObject(entry.name)) continue;
        int n = 0;
        CountObjectsOfDescription(world.DescriptionByType(entry.name), n, this);
        entry.count = n;
    }
    TrimFindCounts();

    std::sort(missingFinds.begin(), missingFinds.end());
    std::sort(missingOptional.begin(), missingOptional.end());
    // Types without objects go to the end with count 0, normal ones before optional ones, each
    // group sorted by name. CountDoneFinds and IsNameDone take such an entry as done. Added after
    // the trimming, they can't be removed by it.
    for (const std::vector<std::string>* group : {&missingFinds, &missingOptional})
        for (const std::string& type : *group) toFindList.push_back({type, 0});
    RefreshFindListBox();
}

// While the counts add up to more than the find count, one unit goes from the back: the last
// entry with two or more loses one, else the last entry with one is removed. An entry gives up
// its surplus units in one step, so a large count costs no more than a small one.
void CBaseGame::TrimFindCounts() {
    long long total = 0;
    for (const FindListEntry& entry : toFindList) total += entry.count;
    // With a find count of 5 and counts 3, 1, 4 the excess is 3. The last entry gives up 3 units
    // and keeps 1, which leaves 3, 1, 1.
    while (total > findCount) {
        const long long excess = total - findCount;
        auto many = std::find_if(toFindList.rbegin(), toFindList.rend(), [](const FindListEntry& e) { return e.count >= 2; });
        if (many != toFindList.rend()) {
            // At most count - 1 units go, so an entry keeps one unit here. Whole entries are
            // removed only when none has two or more left.
            const int units = static_cast<int>(std::min<long long>(many->count - 1, excess));
            many->count -= units;
            total -= units;
            continue;
        }
        auto one = std::find_if(toFindList.rbegin(), toFindList.rend(), [](const FindListEntry& e) { return e.count == 1; });
        // Entries with count 0 are never removed; when nothing else is left the loop has to stop,
        // as the total can't fall any more.
        if (one == toFindList.rend()) break;
        // A reverse iterator's base points one element further on, so it is advanced first to make
        // the base the found entry itself.
        toFindList.erase(std::next(one).base());
        --total;
    }
}

// Rebuilds the rows from toFindList as it stands, without choosing entries anew.
// PruneFinishedEntries relies on this to keep its removals.
void CBaseGame::RefreshFindListBox() {
    if (!findListBox) return;
    itemsShown = 0;
    foundOfListed = 0;
    findListBox->ClearSelection();
    if (findListBox->maxVisible == -1) findListBox->maxVisible = listRows;
    long long listedFound = 0;
    // Found types that are in neither configured list don't use up room. The sum is kept in a
    // wider type and capped before it is narrowed to int.
    for (const auto& [type, count] : foundCounts) {
        bool known = false;
        ConfiguredFindCount(type, &known);
        if (known) listedFound += count;
    }
    foundOfListed = static_cast<int>(std::min<long long>(listedFound, INT_MAX));
    if (foundOfListed >= findCount) return;
    GameWorldQueries& world = GetGameWorldQueries();
    for (const FindListEntry& entry : toFindList) {
        // AddFindListItem raises itemsShown by the units it shows, so this limit is in units, not
        // rows. It also reads foundOfListed, which must therefore be set before this loop.
        if (itemsShown >= findCount - foundOfListed) break;
        AddFindListItem(world.DescriptionByType(entry.name), findListBox, entry.count);
    }
    // Active rows move ahead of the dimmed ones, and the order within both groups is kept.
    if (GameParams().vertical_toolbar) {
        std::stable_partition(findListBox->items.begin(), findListBox->items.end(),
                              [](const std::unique_ptr<CListBoxBaseElement>& e) { return e->active; });
    }
    // The rows above have compared their type with it by now. Cleared here, it doesn't start the
    // accept particle again at the next rebuild.
    foundTypeText.clear();
}

// Decides from the states of this game's objects of the type. The parameter says how many of the
// last states count as late, 2 by default: with 5 states, indexes 3 and 4 are late. Several
// objects give true as soon as one is in an earlier state, and no object gives false.
bool CBaseGame::UsesAlternativeFont(const THidingObjectDesc* desc) {
    if (desc->alternative_font.empty()) return false;
    std::string altParam = GetParam("alternative_font_in_state");
    const int altState = altParam.empty() ? 2 : ParamNumber(altParam);
    const std::vector<CWorldObject*> objects = FindListObjectsOfType(this, desc->type);
    // A lone object has rules of its own: it gives true unless it is late, visible and its
    // visibilityFade differs from 1, or the object named by its current state is in the wanted
    // state.
    if (objects.size() == 1) {
        CWorldObject* object = objects.front();
        if (object->GetStateIndex() >= object->GetStateCount() - altState && object->IsVisible() &&
            object->visibilityFade != 1)
            return false;
        if (const TStateHidingObjDesc* state = object->GetCurrentState()) {
            // The text has the form name:state. The named object is looked for in the additional
            // game if there is one, else in the main game, which need not be this game.
            const std::vector<std::string> check = SplitText(state->xo_alternative_font_check_object, ":");
            if (check.size() >= 2) {
                GameWorldQueries& world = GetGameWorldQueries();
                CBaseGame* current = world.AdditionalGame() ? world.AdditionalGame() : world.MainGame();
                const int wanted = ParamNumber(check[1]);
                for (CWorldObject* other : world.ObjectsOfGame(current))
                    if (other && other->GetName() == check[0] && other->GetStateIndex() == wanted) return false;
            }
        }
        return true;
    }
    for (CWorldObject* object : objects)
        if (object->GetStateIndex() < object->GetStateCount() - altState) return true;
    return false;
}

// Adds one row and returns false if the description or box is null or the box gives no element.
// With objects of the type in this game the row carries a count; with none it is a dimmed row with
// count -1.
bool CBaseGame::AddFindListItem(const THidingObjectDesc* desc, CBaseListBox* box, int count) {
    if (!desc || !box) return false;
    std::wstring text;
    {
        // The list name's token and font are the object's: named in its description file.
        const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(desc));
        text = GetLocalization().GetText(desc->name_desc.c_str());
    }
    Font* altFont = desc->alternative_font.empty() ? nullptr : GetGuiHost().GetResourceFont(desc->alternative_font);
    void* userData = const_cast<THidingObjectDesc*>(desc);
    int n = 0;
    CountObjectsOfDescription(desc, n, this);
    if (n >= 1) {
        // The row can't promise more than this game holds. A count of 0 with objects present gives
        // a dimmed row that takes no room.
        int shown = std::min(count, n);
        const bool active = shown >= 1;
        if (active) {
            // With a find count of 5, 2 units found and 1 already shown, the room is 2. An entry
            // of 3 is then shown as 2, gets the suffix " $2" and raises itemsShown to 3.
            const long long room = static_cast<long long>(findCount) - foundOfListed - itemsShown;
            if (room < shown) shown = static_cast<int>(std::max<long long>(room, INT_MIN));
            itemsShown += shown;
            if (shown >= 2) {
                char number[32];
                std::snprintf(number, sizeof number, " $%d", shown);
                for (const char* c = number; *c; ++c) text += static_cast<wchar_t>(*c);
            }
        }
        CListBoxBaseElement* element = box->AddItem(text, userData, UsesAlternativeFont(desc) ? altFont : nullptr);
        if (!element) return false;
        element->count = shown;
        element->StartAnimation("list_line");
        element->active = active;
        element->alpha = active ? 255.0f : 128.0f;
        return true;
    }
    CListBoxBaseElement* element = box->AddItem(text, userData, altFont);
    if (!element) return false;
    element->count = -1;
    element->StartAnimation("list_line");
    element->alpha = 128.0f;
    element->active = false;
    // The type just found gets the particle, and its row stays until PruneFinishedEntries sees the
    // effect finished. Other rows without objects are marked as over at once, so their animation
    // doesn't hold up their removal.
    if (desc->type == foundTypeText)
        element->StartParticle(GameParams().list_particle_accept);
    else
        element->animationOver = true;
    return true;
}

// Answers from the rows, not from toFindList, so a dimmed row of the type counts too.
bool CBaseGame::IsOnFindList(const THidingObjectDesc* desc) {
    if (!desc || !findListBox) return false;
    const std::vector<std::unique_ptr<CListBoxBaseElement>>& items = findListBox->items;
    // Here one row of the type beyond firstShown is enough for a no. With firstShown at 3, indexes
    // 0 to 2 pass and index 3 fails.
    if (GameParams().vertical_toolbar && findListKind != 4) {
        for (size_t i = 0; i < items.size(); ++i) {
            const THidingObjectDesc* d = FindListElementDesc(items[i].get());
            if (d && d->type == desc->type && static_cast<int>(i) + 1 > findListBox->firstShown) return false;
        }
    }
    // Game types 3 and 4 look at up to 100 rows, the others at maxVisible rows. A negative
    // maxVisible sets no limit.
    const int type = description ? description->game_type : -1;
    size_t rows = items.size();
    if (type == 3 || type == 4)
        rows = std::min<size_t>(rows, 100);
    else if (findListBox->maxVisible >= 0)
        rows = std::min<size_t>(rows, static_cast<size_t>(findListBox->maxVisible));
    const std::vector<std::string> lastState = SplitText(GetParam("finds_last_state"), "|");
    for (size_t i = 0; i < rows; ++i) {
        const THidingObjectDesc* d = FindListElementDesc(items[i].get());
        if (!d || d->type != desc->type) continue;
        // A type named in "finds_last_state" counts only once its first object has reached the
        // last state, index 3 of 4. With no object left in this game the row counts.
        if (std::find(lastState.begin(), lastState.end(), desc->type) != lastState.end()) {
            std::vector<CWorldObject*> objects = FindListObjectsOfType(this, desc->type);
            if (!objects.empty() && objects.front()->GetStateIndex() < objects.front()->GetStateCount() - 1) continue;
        }
        return true;
    }
    return false;
}

// Drops an entry when no object of its type is left in this game and its first row has neither a
// particle emitter nor an animation running. An entry without a row stays.
void CBaseGame::PruneFinishedEntries() {
    if (!findListBox) return;
    bool removed = false;
    for (auto it = toFindList.begin(); it != toFindList.end();) {
        bool drop = false;
        if (FindListObjectsOfType(this, it->name).empty()) {
            for (const auto& element : findListBox->items) {
                const THidingObjectDesc* d = FindListElementDesc(element.get());
                if (!d || d->type != it->name) continue;
                drop = element->emitter == -1 && (element->animationOver || element->animation == -1);
                break;
            }
        }
        if (drop) {
            it = toFindList.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // Done after the loop because the loop reads the rows that this call rebuilds.
    if (removed) RefreshFindListBox();
}

void CBaseGame::CompleteFindList() {
    GameWorldQueries& world = GetGameWorldQueries();
    for (CWorldObject* object : world.ObjectsOfGame(this)) {
        const std::string& type = FindListObjectType(object);
        for (const FindListEntry& entry : toFindList) {
            if (entry.name == type) {
                // Leaving the inner loop here queues an object once, even if its type is listed
                // twice.
                world.QueueObjectDeletion(object);
                break;
            }
        }
    }
    // Emptied before the completion call, which therefore finds no open entries.
    toFindList.clear();
    OnFindListCompleted();
}

// Adds the entries with count 0 to the units found of normal items; finds of optional types are
// left out. One zero entry and two lamps found give 3. The break counts a type once even if it is
// configured twice.
int CBaseGame::CountDoneFinds() {
    int done = 0;
    for (const FindListEntry& entry : toFindList) done += entry.count == 0;
    for (const auto& [type, count] : foundCounts)
        for (const FindListEntry& item : findItems)
            if (item.name == type) {
                done += count;
                break;
            }
    return done;
}

// Done means an entry with count 0, or a found number exactly equal to the configured count of a
// normal item.
bool CBaseGame::IsNameDone(const std::string& type) const {
    for (const FindListEntry& entry : toFindList)
        if (entry.name == type && entry.count == 0) return true;
    auto found = foundCounts.find(type);
    if (found == foundCounts.end()) return false;
    for (const FindListEntry& item : findItems)
        if (item.name == type && item.count == found->second) return true;
    return false;
}

bool CBaseGame::HasObjectsNamed(const std::string& type) { return GetGameWorldQueries().AnyObjectOfType(type); }

// The count and the return value answer different questions: the count covers the given game,
// while the result comes from a world query that isn't given a game. Test the count to learn
// whether this game has objects.
bool CBaseGame::CountObjectsOfDescription(const THidingObjectDesc* desc, int& count, CBaseGame* game) {
    count = 0;
    if (!desc) return false;
    count = static_cast<int>(FindListObjectsOfType(game, desc->type).size());
    return GetGameWorldQueries().AnyObjectOfType(desc->type);
}

int CBaseGame::GetFoundCount(const THidingObjectDesc* desc) {
    if (!desc) return 0;
    // Looked up with find, since operator[] would add the type to foundCounts, whose size
    // RefreshFindList compares with the find count.
    auto found = foundCounts.find(desc->type);
    return found == foundCounts.end() ? 0 : found->second;
}

// Pushes a value for each layout parameter that is set; RestoreListLayout pops by the same test.
// The two must be called in pairs with the same parameters and list box in place, or pushes and
// pops no longer match. Text that isn't a number is pushed as 0 for the values read with atof.
void CBaseGame::ApplyListLayout() {
    if (!description || !findListBox) return;
    const std::string x = GetParam("list_game_pos_x"), y = GetParam("list_game_pos_y");
    const std::string column = GetParam("list_game_max_in_column");
    const std::string width = GetParam("list_game_width_step"), height = GetParam("list_game_height_step");
    if (!x.empty()) findListBox->PushTextX(static_cast<float>(std::atof(x.c_str())));
    if (!y.empty()) findListBox->PushTextY(static_cast<float>(std::atof(y.c_str())));
    if (!column.empty()) findListBox->PushMaxInColumn(ParamNumber(column));
    if (!width.empty()) findListBox->PushWidthStep(static_cast<float>(std::atof(width.c_str())));
    if (!height.empty()) findListBox->PushHeightStep(static_cast<float>(std::atof(height.c_str())));
}

void CBaseGame::RestoreListLayout() {
    if (!description || !findListBox) return;
    if (!GetParam("list_game_pos_x").empty()) findListBox->PopTextX();
    if (!GetParam("list_game_pos_y").empty()) findListBox->PopTextY();
    if (!GetParam("list_game_max_in_column").empty()) findListBox->PopMaxInColumn();
    if (!GetParam("list_game_width_step").empty()) findListBox->PopWidthStep();
    if (!GetParam("list_game_height_step").empty()) findListBox->PopHeightStep();
}

// One flag per row in row order. Without a list box the result is empty.
void CBaseGame::SaveListDoneFlags(std::vector<bool>& out) const {
    out.clear();
    if (!findListBox) return;
    for (const auto& element : findListBox->items) out.push_back(element->animationOver);
}

// Flags belong to positions, not types, so the rows must be in the order they had when saved. A
// different number of rows leaves them all unchanged.
void CBaseGame::RestoreListDoneFlags(const std::vector<bool>& flags) {
    if (!findListBox || flags.size() != findListBox->items.size()) return;
    for (size_t i = 0; i < flags.size(); ++i) findListBox->items[i]->animationOver = flags[i];
}
