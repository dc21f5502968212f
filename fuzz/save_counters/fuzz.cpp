// Arbitrary text as a counter text of the saved game state ("name:amount|name"), added twice to a
// new record. Every counter gets a distinct order from 1 up, and no name keeps a separator or a
// blank.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "player/SaveLocation.h"

CORVANE_FUZZ_TARGET(save_counters) {
    std::string text(reinterpret_cast<const char*>(data), size);
    TSaveLocation record;
    record.AddCounters(text, size % 2 == 0);
    record.AddCounters(text, false);
    std::set<int> orders;
    for (const auto& [name, counter] : record.m_mapCounters) {
        if (name.empty() || name.find_first_of("|: \t\r\n\v\f") != std::string::npos) __builtin_trap();
        if (counter.order < 1 || counter.order > static_cast<int>(record.m_mapCounters.size())) __builtin_trap();
        if (!orders.insert(counter.order).second) __builtin_trap();
        (void)record.GetCounter(name, true);
        (void)record.SpendCounter(name, counter.count, true);
    }
    return 0;
}
