// The resource-script grammar: statements, blocks and each kind's parameters.
#include <cstring>
#include <memory>
#include <string>

#include "engine/files/DataPath.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceReport.h"
#include "engine/resources/ScriptCache.h"
#include "engine/resources/ScriptLexer.h"
#include "engine/system/Engine.h"

namespace {

// The outermost script has depth 0 and depth 32 is still parsed, so at most 33 scripts are open at
// once.
constexpr int kMaxScriptIncludeDepth = 32;  // scripts included one inside the other

// Skips to the next command keyword or the end and leaves it to be read again.
void SkipToCommand(ScriptLexer& lx) {
    // Braces are not tracked: the rest of a rejected block, its "}" included, is passed over until
    // a command keyword turns up. Putting that keyword back lets the statement loop in ParseScript
    // read it as the start of the next statement.
    for (;;) {
        int t = lx.Next();
        if (t == TTEND || IsCommandToken(t)) break;
    }
    lx.PutBack();
}

// Reads one separator token ("=" or ",", kind ignored) and the value after it.
ScriptLexer& Value(ScriptLexer& lx) {
    // The separator is not checked, so one must stand before every value: without it the value
    // itself would be taken as the separator. The lexer comes back standing on the value, ready
    // for Int(), Float() or text. Lists are read by repeated calls, as "= 1, 2" by two.
    lx.Next();
    lx.Next();
    return lx;
}

}  // namespace

// Works in two modes. Without skip it steps to the next token and tells whether the block goes on.
// With skip it is called after a reader refused the current token, passes over that parameter and
// its values, and answers true, leaving the next plain call to decide whether the block has ended.
bool NextParameter(ScriptLexer& lx, bool skip) {
    if (!skip) {
        int t = lx.Next();
        if (t == TTCLOSEBLOCK) return false;
        if (t == TTEND || IsCommandToken(t)) {
            // The command is put back so that the statement after an unclosed block is still
            // parsed; the caller keeps what the block gave so far.
            lx.PutBack();
            lx.Error("'}' missed, ", " encountered.");
            return false;
        }
        return true;
    }
    // Reads the refused token again, so the test below and the error speak of that token.
    lx.PutBack();
    int t = lx.Next();
    if (t == TTCLOSEBLOCK || t == TTEND || IsCommandToken(t)) {
        lx.PutBack();
        return true;
    }
    lx.Error("Unsupported resource parameter ", ".");
    // The refused word is already consumed, so a parameter keyword of another kind, such as
    // TTPAR_FPS in a texture, cannot stop the loop on itself. For an unknown word followed by "=
    // 12, 3" and TTPAR_FILENAME, the three values and separators are dropped and TTPAR_FILENAME is
    // put back.
    for (;;) {
        t = lx.Next();
        if (t == TTEND || t == TTCLOSEBLOCK || IsCommandToken(t) || IsParameterToken(t)) break;
    }
    lx.PutBack();
    return true;
}

// Applies a list of flag values ("=" or "," before each) to flags; `bits` maps a value token to
// (set, bit): set true sets the bit, false clears it.
template <class Bits>
void ParseFlagList(ScriptLexer& lx, int& flags, Bits bits) {
    // Flags start from the default or the base's value and only the bits named in the list change.
    // The first token that is not a separator ends the list and is put back for NextParameter.
    for (;;) {
        int t = lx.Next();
        if (t != TTEQUALS && t != TTCOMMA) {
            lx.PutBack();
            return;
        }
        lx.Next();
        bool set = false;
        int bit = 0;
        if (!bits(lx.type, set, bit)) {
            lx.Error("Unsupported value ", ".");
            // An unknown value changes no bit, and the rest of the list is still applied.
            continue;
        }
        flags = set ? (flags | bit) : (flags & ~bit);
    }
}

void ParseBlendMode(ScriptLexer& lx, int& flags) {
    // Values come in pairs that set and clear one bit, so of two opposite values in a list the
    // later one wins.
    ParseFlagList(lx, flags, [](int t, bool& set, int& bit) {
        switch (t) {
            case TTCON_COLORMUL: set = false, bit = BLEND_COLORADD; return true;
            case TTCON_COLORADD: set = true, bit = BLEND_COLORADD; return true;
            case TTCON_ALPHABLND: set = true, bit = BLEND_ALPHABLEND; return true;
            case TTCON_ALPHAADD: set = false, bit = BLEND_ALPHABLEND; return true;
            case TTCON_ZWRITE: set = true, bit = BLEND_ZWRITE; return true;
            case TTCON_NOZWRITE: set = false, bit = BLEND_ZWRITE; return true;
            default: return false;
        }
    });
}

void ParseAnimationMode(ScriptLexer& lx, int& flags) {
    // Starting from the default 4, the list reverse, ping-pong, no loop goes 4 | 1 = 5, 5 | 2 = 7,
    // 7 & ~4 = 3.
    ParseFlagList(lx, flags, [](int t, bool& set, int& bit) {
        switch (t) {
            case TTCON_FORWARD: set = false, bit = 1; return true;
            case TTCON_REVERSE: set = true, bit = 1; return true;
            case TTCON_PINGPONG: set = true, bit = 2; return true;
            case TTCON_NOPINGPONG: set = false, bit = 2; return true;
            case TTCON_LOOP: set = true, bit = 4; return true;
            case TTCON_NOLOOP: set = false, bit = 4; return true;
            default: return false;
        }
    });
}

// The parameters a sprite and an animation share; false for a token that is not one of them.
bool ParseSpriteParameters(ScriptLexer& lx, RSpriteParams& s, int& resgroup) {
    // Looks only at the current token's type and reads nothing when it does not match, so the
    // caller can test the same token against its own parameters.
    switch (lx.type) {
        case TTPAR_RESGROUP: resgroup = Value(lx).Int(); return true;
        // Only the name is stored and no lookup is made, so the texture may be declared further
        // down the script.
        case TTPAR_TEXTURE: s.textureName = Value(lx).text; return true;
        case TTPAR_TEXTUREREGION:
            // Four values in the order x, y, w, h, each with a separator before it; all four must
            // be given.
            for (float& v : s.rect) v = Value(lx).Float();
            return true;
        case TTPAR_HOTSPOT:
            for (float& v : s.hotspot) v = Value(lx).Float();
            return true;
        case TTPAR_BLENDMODE: ParseBlendMode(lx, s.blendMode); return true;
        case TTPAR_COLOR: s.color = Value(lx).Hex(); return true;
        case TTPAR_ZORDER: s.z = Value(lx).Float(); return true;
        case TTPAR_FLIP:
            // Two statements fix the reading order, horizontal first; both values must be present.
            s.flipX = Value(lx).Bool();
            s.flipY = Value(lx).Bool();
            return true;
        default: return false;
    }
}

namespace {

// Per-kind parameter readers: true when the current token was one of the kind's parameters.
bool ParseParam(ScriptLexer& lx, RResource& d) {
    // The comma operator does the assignment first and then returns true. The text is copied,
    // because the lexer's own text changes with the next token. A parameter given twice keeps its
    // last value.
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    return false;
}
bool ParseParam(ScriptLexer& lx, RTexture& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    if (lx.type == TTPAR_MIPMAP) return d.mipmap = Value(lx).Bool(), true;
    return false;
}
bool ParseParam(ScriptLexer& lx, REffect& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    return false;
}
bool ParseParam(ScriptLexer& lx, RMusic& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    // Left out, it stays at 50 or at the base's value; a music file no script declares is made
    // with -1 instead.
    if (lx.type == TTPAR_AMPLIFY) return d.amplify = Value(lx).Int(), true;
    return false;
}
bool ParseParam(ScriptLexer& lx, RStream& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    return false;
}
bool ParseParam(ScriptLexer& lx, RTarget& d) {
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    if (lx.type == TTPAR_SIZE) {
        // Width comes first; both numbers belong to the one parameter.
        d.width = Value(lx).Int();
        d.height = Value(lx).Int();
        return true;
    }
    if (lx.type == TTPAR_ZBUFFER) return d.zbuffer = Value(lx).Bool(), true;
    return false;
}
// The descriptor is passed twice because resgroup lives in ResDesc, outside the shared
// RSpriteParams.
bool ParseParam(ScriptLexer& lx, RSprite& d) { return ParseSpriteParameters(lx, d, d.resgroup); }
bool ParseParam(ScriptLexer& lx, RAnimation& d) {
    // The shared parameters go first; a refusal there has read nothing, so the switch below still
    // sees the same token.
    if (ParseSpriteParameters(lx, d, d.resgroup)) return true;
    switch (lx.type) {
        case TTPAR_FRAMES: d.frames = Value(lx).Int(); return true;
        case TTPAR_FPS: d.fps = Value(lx).Float(); return true;
        case TTPAR_MODE: ParseAnimationMode(lx, d.mode); return true;
        case TTPAR_MINLIMIT: d.minLimit = Value(lx).Float(); return true;
        case TTPAR_MAXLIMIT: d.maxLimit = Value(lx).Float(); return true;
        default: return false;
    }
}
bool ParseParam(ScriptLexer& lx, RFont& d) {
    switch (lx.type) {
        case TTPAR_FILENAME: d.filename = Value(lx).text; return true;
        case TTPAR_RESGROUP: d.resgroup = Value(lx).Int(); return true;
        case TTPAR_MIPMAP: d.mipmap = Value(lx).Bool(); return true;
        case TTPAR_BLENDMODE: ParseBlendMode(lx, d.blendMode); return true;
        case TTPAR_COLOR: d.color = Value(lx).Hex(); return true;
        case TTPAR_ZORDER: d.z = Value(lx).Float(); return true;
        case TTPAR_SCALE: d.scale = Value(lx).Float(); return true;
        case TTPAR_PROPORTION: d.proportion = Value(lx).Float(); return true;
        case TTPAR_ROTATION: d.rotation = Value(lx).Float(); return true;
        case TTPAR_TRACKING: d.tracking = Value(lx).Float(); return true;
        case TTPAR_SPACING: d.spacing = Value(lx).Float(); return true;
        default: return false;
    }
}
bool ParseParam(ScriptLexer& lx, RParticle& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    // Kept as a name only; whether such a sprite is declared is not checked while parsing.
    if (lx.type == TTPAR_SPRITE) return d.spriteName = Value(lx).text, true;
    return false;
}
bool ParseParam(ScriptLexer& lx, RDistort& d) {
    switch (lx.type) {
        case TTPAR_RESGROUP: d.resgroup = Value(lx).Int(); return true;
        case TTPAR_TEXTURE: d.textureName = Value(lx).text; return true;
        case TTPAR_TEXTUREREGION:
            for (float& v : d.rect) v = Value(lx).Float();
            return true;
        case TTPAR_BLENDMODE: ParseBlendMode(lx, d.blendMode); return true;
        case TTPAR_COLOR: d.color = Value(lx).Hex(); return true;
        case TTPAR_ZORDER: d.z = Value(lx).Float(); return true;
        case TTPAR_MESH:
            // Columns before rows, each with its own separator.
            d.cols = Value(lx).Int();
            d.rows = Value(lx).Int();
            return true;
        default: return false;
    }
}
bool ParseParam(ScriptLexer& lx, RStringTable& d) {
    if (lx.type == TTPAR_FILENAME) return d.filename = Value(lx).text, true;
    if (lx.type == TTPAR_RESGROUP) return d.resgroup = Value(lx).Int(), true;
    return false;
}

// The common block steps: the descriptor from the base or the defaults, the parameters up to
// "}", and the descriptor filed (also when "}" was missing).
template <class T>
void ParseBlock(ResourceManager& rm, ScriptLexer& lx, int kind, std::string& name, ResDesc* base) {
    // With a base, the new descriptor begins as a copy of the base's parameters and the block
    // overrides only what it names; otherwise the defaults of T apply.
    std::unique_ptr<T> d;
    if (base) {
        std::unique_ptr<ResDesc> copy = base->Clone();
        // The cast holds because the base was looked up under the same kind, and the map of a kind
        // is filled with that kind's descriptor type.
        d.reset(static_cast<T*>(copy.release()));
    } else {
        d = std::make_unique<T>();
    }
    // Nothing created for the base may be carried over: two descriptors with one handle would both
    // free it.
    d->handle = nullptr;
    d->name = std::move(name);
    // A token the kind does not know is reported and skipped with its values, and the block goes
    // on with the next parameter.
    while (NextParameter(lx, false))
        if (!ParseParam(lx, *d)) NextParameter(lx, true);
    rm.Add(kind, std::move(d));
}

// `name` is moved into the descriptor.
void ParseKindBlock(ResourceManager& rm, ScriptLexer& lx, int kind, std::string& name, ResDesc* base) {
    // The type chosen for a kind must match the one the manager's getters cast to, as RES_TEXTURE
    // to RTexture. A new kind needs a case here, or its block is left unread and nothing is filed.
    switch (kind) {
        case RES_RESOURCE: return ParseBlock<RResource>(rm, lx, kind, name, base);
        case RES_TEXTURE: return ParseBlock<RTexture>(rm, lx, kind, name, base);
        case RES_EFFECT: return ParseBlock<REffect>(rm, lx, kind, name, base);
        case RES_MUSIC: return ParseBlock<RMusic>(rm, lx, kind, name, base);
        case RES_STREAM: return ParseBlock<RStream>(rm, lx, kind, name, base);
        case RES_TARGET: return ParseBlock<RTarget>(rm, lx, kind, name, base);
        case RES_SPRITE: return ParseBlock<RSprite>(rm, lx, kind, name, base);
        case RES_ANIMATION: return ParseBlock<RAnimation>(rm, lx, kind, name, base);
        case RES_FONT: return ParseBlock<RFont>(rm, lx, kind, name, base);
        case RES_PARTICLE: return ParseBlock<RParticle>(rm, lx, kind, name, base);
        case RES_DISTORT: return ParseBlock<RDistort>(rm, lx, kind, name, base);
        case RES_STRINGTABLE: return ParseBlock<RStringTable>(rm, lx, kind, name, base);
        default: return;
    }
}

// An empty script (nothing in it but white space) declares nothing: it is named with that reason.
// A script of comments only is empty on purpose and says nothing.
void ReportEmptyScript(const char* name, bool blank) {
    if (blank)
        ReportResourceProblem("Resource script " + std::string(name) + " is empty: it declares nothing.");
}

// A file of another kind (an XML file, a picture) named as a script starts with no command and
// declares nothing: after the parse's own line for its first word, it is named with that reason.
void ReportForeignScript(const char* name, const std::string& firstWord) {
    // Caps what is quoted from a file that may hold one huge word: 40 characters are shown whole,
    // 41 become the first 40 and "...".
    const std::string start = firstWord.size() > 40 ? firstWord.substr(0, 40) + "..." : firstWord;
    ReportResourceProblem("Resource script " + std::string(name) +
                          " declares nothing: it is not a resource script, it starts with '" + start +
                          "' where a command (Texture, Sprite, Include...) belongs.");
}

// Reads the name, an optional ":" with a base, then the block. The keyword itself has already been
// read by the caller.
void ParseDeclaration(ResourceManager& rm, ScriptLexer& lx, int kind) {
    lx.Next();
    std::string name = lx.text;
    // Taken now, since the lexer's line moves on while the block is read.
    const int line = lx.line;
    // The first declaration wins and the repeated block is skipped. Only the same kind clashes: a
    // texture and a sprite may share a name.
    if (rm.FindResource(kind, name.c_str())) {
        lx.Error("Resource ", " of the same type already has been defined.");
        SkipToCommand(lx);
        return;
    }
    ResDesc* base = nullptr;
    if (lx.Next() == TTCOLON) {
        lx.Next();
        // The base must be of the same kind and already declared at this point. When it is not
        // found, the error is reported and the block is still parsed, starting from the defaults.
        base = rm.FindResource(kind, lx.text.c_str());
        if (!base) lx.Error("Base resource ", " is not defined.");
        // Moves to the token after the base name, so that with or without a base the check below
        // looks at the token where "{" belongs.
        lx.Next();
    }
    if (lx.type != TTOPENBLOCK) {
        lx.Error("Illegal resource syntax, ", " found; '{' expected.");
        SkipToCommand(lx);
        return;
    }
    // Kept for the lookup below, because ParseBlock moves `name` away.
    const std::string declared = name;
    ParseKindBlock(rm, lx, kind, name, base);
    // Where it was declared, for the reports that name it later.
    if (ResDesc* made = rm.FindResource(kind, declared.c_str())) {
        // Overwrites whatever place a copied base brought along, so reports point at this
        // declaration.
        made->script = lx.scriptName ? lx.scriptName : "";
        made->line = line;
    }
}

}  // namespace

void ParseScript(ResourceManager* manager, ScriptLexer* including, const char* name) {
    // Calls itself for each include, with the including lexer giving the depth and the place for
    // messages; `including` is null for the outermost script.
    if (!manager || !name) return;
    const int depth = including ? including->depth + 1 : 0;
    if (depth > kMaxScriptIncludeDepth) {
        // A chain of includes this deep is a mistake (or a trap): it ends here instead of the stack.
        std::string why = " not parsed: includes nest deeper than " + std::to_string(kMaxScriptIncludeDepth) + ".";
        // `including` cannot be null here, as a script without one has depth 0.
        including->Error("Script ", why.c_str());
        return;
    }
    // Scripts are known by one spelling, so a cycle through "Data/./a.res" or "data//A.res" stops at once.
    const std::string key = DataPathKey(name);
    // The entries stay until the outermost parse ends, not just while a script is open, so a file
    // that two scripts include is parsed once and the second include is reported.
    if (manager->FindResource(RES_SCRIPT, key.c_str())) {
        // Also what stops a script that includes itself, directly or through others.
        if (including) including->Error("Script ", " already has been parsed.");
        return;
    }
    // Each level of includes takes its own engine reference; every return below has to release it.
    Engine* engine = CreateEngine(ENGINE_VERSION);
    if (!engine) return;
    auto reportRefusal = [&](const std::string& line) {
        if (including)
            ReportResourceProblem(std::string(including->scriptName) + ", line " + std::to_string(including->line) +
                                  ": " + line);
        else
            ReportResourceProblem(line);
    };
    // Comes before the file is read: a refused path is neither opened nor registered.
    if (!AdmitDataPath(name, "Script", reportRefusal)) {
        engine->Release();
        return;
    }
    std::shared_ptr<const ScannedScript> scanned = ReadScannedScript(*engine, name);
    if (!scanned) {
        if (including)
            including->Error("Script ", " not found.");
        else
            ReportResourceProblem("Script '" + std::string(name) + "' not found.");
        engine->Release();
        return;
    }
    // The local shared pointer keeps the tokens alive for this parse; the manager's copy keeps
    // them after it.
    manager->HoldScript(scanned);
    auto script = std::make_unique<RScript>();
    script->name = key;
    // Has to be filed before any token is handled, or an include leading back here would not find
    // it. A script that was not found never gets this far, so each include of it is reported as
    // missing.
    manager->Add(RES_SCRIPT, std::move(script));

    // The lexer gets a pointer to this copy, which is declared first and so outlives it.
    const std::string scriptName = name;  // messages name the script as it was written
    ScriptLexer lx(scriptName.c_str(), scanned->tokens);
    lx.depth = depth;
    bool commanded = false;  // a command (a declaration or an include) was met
    std::string firstWord;
    // Each pass starts on the first token of a statement. The handlers keep to that by consuming
    // the closing "}" or putting back the command they stopped at.
    for (int t = lx.Next(); t != TTEND; t = lx.Next()) {
        if (!commanded && firstWord.empty()) firstWord = lx.text;
        if (t == TTRES_INCLUDE) {
            commanded = true;
            lx.Next();
            std::string included = lx.text;
            // Included declarations go into the same manager right away, so statements after the
            // include can use them as bases.
            ParseScript(manager, &lx, included.c_str());
        } else if (t > TTRES_INCLUDE && t <= TTRES__LAST) {
            commanded = true;
            // The distance from the include keyword is the kind number: a texture keyword, token
            // 13, gives 13 - 11 = 2, RES_TEXTURE.
            ParseDeclaration(*manager, lx, t - TTRES_INCLUDE);
        } else {
            lx.Error("Unrecognized resource specificator ", ".");
            SkipToCommand(lx);
        }
    }
    // No word at all leads to the empty-script check, and words without a single command mean a
    // foreign file. One command is enough to suppress both, even if its declaration failed.
    if (firstWord.empty())
        ReportEmptyScript(scriptName.c_str(), scanned->blank);
    else if (!commanded)
        ReportForeignScript(scriptName.c_str(), firstWord);
    engine->Release();
}
