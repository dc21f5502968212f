// TSaveLocation's named counters and notepad id lists.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "core/EventManager.h"
#include "player/PlayerHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kCounterChangedEvent = 22;
constexpr int kCounterSpentEvent = 23;
constexpr int kCounterChangedTrigger = 19;

// The callers add in 64 bits and cut the sum here, so a counter at 2147483647 raised by 1 stays at
// 2147483647 instead of overflowing.
int CounterClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The decimal value at the start of the text; 0 for a text that is no number and for one outside
// the int range.
int CounterAmountFromText(std::string_view text) {
    // std::from_chars takes a leading minus but no plus, so "+5" is cut to "5" first, while "-5"
    // still gives -5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // Trailing characters are ignored: "12abc" gives 12.
    return error == std::errc() ? value : 0;
}

// The text cut at every separator, empty pieces dropped.
std::vector<std::string_view> CounterTextPieces(std::string_view text, char separator) {
    // The pieces are views into the caller's text, which must outlive them.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // With start equal to the size, the pass finds an empty piece, drops it and moves start past
    // the end, which stops the loop. "a||b" gives "a" and "b".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool CounterTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

int TSaveLocation::GetCounter(const std::string& name, bool withPaired) const {
    if (name.empty()) return 0;
    auto it = m_mapCounters.find(name);
    int64_t count = it == m_mapCounters.end() ? 0 : it->second.count;
    // The partner is asked without pairing, so the call goes one step deep and cannot bounce back
    // to this record.
    if (withPaired)
        if (const TSaveLocation* paired = GetProfileQueries().PairedRecordOf(*this))
            count += paired->GetCounter(name, false);
    return CounterClampToInt(count);
}

int TSaveLocation::GetCounterTotal(const std::string& name, bool withPaired) const {
    auto it = m_mapCounters.find(name);
    int64_t total = it == m_mapCounters.end() ? 0 : it->second.total;
    if (withPaired)
        if (const TSaveLocation* paired = GetProfileQueries().PairedRecordOf(*this))
            total += paired->GetCounterTotal(name, false);
    return CounterClampToInt(total);
}

int TSaveLocation::GetCounterExtra(const std::string& name) const {
    auto it = m_mapCounters.find(name);
    return it == m_mapCounters.end() ? 0 : it->second.order;
}

// Spending lowers only the count; the total keeps what was ever added. On a refusal nothing
// changes and no event is sent.
bool TSaveLocation::SpendCounter(const std::string& name, int amount, bool withPaired) {
    // A negative spend would raise the counter and still count as a spend.
    if (name.empty() || amount < 0) return false;
    auto it = m_mapCounters.find(name);
    Counter* own = it == m_mapCounters.end() ? nullptr : &it->second;
    if (!withPaired) {
        if (!own || own->count < amount) return false;
        own->count -= amount;
        SendCounterSpent(name);
        return true;
    }
    TSaveLocation* paired = GetProfileQueries().PairedRecordOf(*this);
    // Both counts are joined before anything is taken. With 3 here, 4 at the partner and an amount
    // of 5, 7 are available, this counter drops to 0 and the partner pays 2.
    int64_t ownCount = own ? own->count : 0;
    int64_t available = ownCount + (paired ? paired->GetCounter(name, false) : 0);
    if (available < amount) return false;
    if (own && own->count >= amount) {
        own->count -= amount;
        SendCounterSpent(name);
        return true;
    }
    // The own counter pays what it holds, the partner the rest (which it holds, as checked above).
    int64_t rest = amount - ownCount;
    if (own) own->count = 0;
    // The partner's own call sends a spent event as well, so a split spend announces the name
    // twice, the partner's first.
    if (paired) paired->SpendCounter(name, CounterClampToInt(rest), false);
    SendCounterSpent(name);
    return true;
}

// Sets the count outright and sends no event. An existing counter keeps its total and order; only
// a new one starts its total at the given count.
Counter& TSaveLocation::EnsureCounter(const std::string& name, int count, bool flag) {
    auto [it, made] = m_mapCounters.try_emplace(name);
    Counter& counter = it->second;
    if (made) counter.total = count;
    counter.count = count;
    counter.flag = flag;
    return counter;
}

// Reads entries such as "coin:5|key", which adds 5 to coin and 1 to key. A negative amount lowers
// both count and total, and an amount that is no number counts as 0 but still makes and announces
// the counter. The flag reaches only counters made here.
void TSaveLocation::AddCounters(const std::string& text, bool flag) {
    if (text.empty()) return;
    std::string compact;
    // Blanks are dropped everywhere, inside names too, so "my coin" and "mycoin" are the same
    // counter.
    for (char c : text)
        if (!CounterTextBlank(c)) compact.push_back(c);
    for (std::string_view piece : CounterTextPieces(compact, '|')) {
        std::vector<std::string_view> parts = CounterTextPieces(piece, ':');
        if (parts.empty()) continue;
        std::string name(parts[0]);
        int amount = parts.size() == 1 ? 1 : CounterAmountFromText(parts[1]);
        auto it = m_mapCounters.find(name);
        int count;
        if (it == m_mapCounters.end()) {
            // Taken before the insertion, so the first entry of an empty map gets 1. Counters made
            // by EnsureCounter add to the size as well.
            int order = static_cast<int>(m_mapCounters.size()) + 1;
            m_mapCounters.emplace(name, Counter{amount, amount, 0, order, flag});
            count = amount;
        } else {
            Counter& counter = it->second;
            counter.count = CounterClampToInt(int64_t{counter.count} + amount);
            counter.total = CounterClampToInt(int64_t{counter.total} + amount);
            count = counter.count;
        }
        // Listeners get the new count, not the amount added.
        GetPlayerHost().fireTriggerInt(kCounterChangedTrigger, name, count);
        SendCounterChanged(name, count);
    }
}

void TSaveLocation::SendCounterChanged(const std::string& name, int count) const {
    CEventManager& events = GetEventManager();
    // The parameters are queued ahead of the message they belong to, the name first and then the
    // count as text.
    events.PushMessageParam(name);
    events.PushMessageParam(std::to_string(count));
    events.SendMessage(1, kCounterChangedEvent, kAnySender);
}

void TSaveLocation::SendCounterSpent(const std::string& name) const {
    CEventManager& events = GetEventManager();
    events.PushMessageParam(name);
    events.SendMessage(1, kCounterSpentEvent, kAnySender);
}

int TSaveLocation::DifficultyStarts(int difficulty) const {
    if (difficulty < 0 || difficulty > 3) return 0;
    // Difficulties 0 to 3 use slots 1 to 4; slot 0 is not a difficulty's.
    return m_anHintStats[static_cast<size_t>(difficulty) + 1];
}

void TSaveLocation::AddDifficultyStart(int difficulty) {
    if (difficulty >= 0 && difficulty <= 3) ++m_anHintStats[static_cast<size_t>(difficulty) + 1];
}

std::vector<int>& TSaveLocation::GetCurrentIdList() {
    // Only the keys 0 and 1 exist; any other active part reads the first character's list.
    return m_mapIdLists[m_nActivePart == 1 ? 1 : 0];
}

void TSaveLocation::AddCurrentId(int id) {
    std::vector<int>& ids = GetCurrentIdList();
    // An id already in the list returns here, so the notepad opens only for a new one.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    GetPlayerHost().openNotepadNotes();
}
