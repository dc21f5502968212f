// Arbitrary bytes as a resource script (served from memory through the engine's file hook; it may
// include itself as "fuzz.res"); everything it declares is then created and freed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"

CORVANE_FUZZ_TARGET(res_script) {
    fuzzing::MemoryFileEngine();
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    ResourceManager rm("fuzz.res");
    for (int kind = RES_RESOURCE; kind < RES_KIND_COUNT; ++kind)
        for (auto& [name, desc] : *rm.GetKindMap(kind)) desc->Get(&rm);
    rm.Purge(0);
    return 0;
}
