// Feeds arbitrary bytes to the localisation table's reader, then looks up a few tokens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/system/Random.h"
#include "engine/text/Localization.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(localization)
{
    Localization table;
    RandomGenerator random;
    random.Seed(1);
    table.SetRandom(&random);
    table.SetReport([](const std::string&) {});
    table.LoadFromMemory(reinterpret_cast<const char*>(data), size, "fuzz.xml");
    for (const char* token : {"GameTitle", "A", "", "Token"})
        (void)table.GetText(token);
    return 0;
}
