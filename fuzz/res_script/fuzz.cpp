// Arbitrary bytes as a resource script (served from memory through the engine's file hook; it may
// include itself as "fuzz.res"); everything it declares is then created and freed. The same bytes
// are read by the lexer over the text and by the lexer over the tokens read from it before, with a
// put-back after every token whose first byte is odd, and both must give the same tokens and lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "engine/resources/ScriptLexer.h"
#include "engine/system/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"

namespace {

void CompareTokenReads(const std::string& text) {
    const std::vector<ScriptToken> tokens = ScanScriptTokens("fuzz.res", text.c_str());
    ScriptLexer fromText("fuzz.res", text.c_str());
    ScriptLexer fromTokens("fuzz.res", tokens);
    // Bounded: a put-back after every other read at most doubles the reads of the tokens.
    for (size_t reads = 0; reads < 2 * tokens.size() + 2; ++reads) {
        const int a = fromText.Next(), b = fromTokens.Next();
        if (a != b || fromText.text != fromTokens.text || fromText.line != fromTokens.line) std::abort();
        if (a == TTEND) return;
        const bool putBack = !fromText.text.empty() && (static_cast<unsigned char>(fromText.text[0]) & 1) && reads % 2 == 0;
        if (putBack) fromText.PutBack(), fromTokens.PutBack();
    }
}

}  // namespace

CORVANE_FUZZ_TARGET(res_script) {
    fuzzing::MemoryFileEngine();
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    ResourceManager rm("fuzz.res");
    for (int kind = RES_RESOURCE; kind < RES_KIND_COUNT; ++kind)
        for (auto& [name, desc] : *rm.GetKindMap(kind)) desc->Get(&rm);
    rm.Purge(0);
    CompareTokenReads(fuzzing::Input());
    return 0;
}
