// The tokeniser of resource scripts: keywords (tried in table order, prefix match), numbers,
// quoted and unquoted texts, ";" comments; reports problems to the engine and game logs with the
// script's name and line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Token numbers.
enum : int {
    TTEND = 1,
    TTNUMBER = 2,
    TTSTRING = 3,
    TTBOOL = 4,
    TTEQUALS = 5,
    TTCOLON = 6,
    TTCOMMA = 7,
    TTOPENBLOCK = 8,
    TTCLOSEBLOCK = 9,
    TTRES__FIRST = 11,
    TTRES_INCLUDE = 11,
    TTRES_RESOURCE = 12,
    TTRES_STRINGTABLE = 23,
    TTRES__LAST = 23,
    TTPAR__FIRST = 26,
    TTPAR_FILENAME = 26,
    TTPAR_RESGROUP = 27,
    TTPAR_MIPMAP = 28,
    TTPAR_AMPLIFY = 29,
    TTPAR_SIZE = 30,
    TTPAR_ZBUFFER = 31,
    TTPAR_TEXTURE = 32,
    TTPAR_TEXTUREREGION = 33,
    TTPAR_HOTSPOT = 34,
    TTPAR_BLENDMODE = 35,
    TTPAR_COLOR = 36,
    TTPAR_ZORDER = 37,
    TTPAR_FLIP = 38,
    TTPAR_SCALE = 39,
    TTPAR_PROPORTION = 40,
    TTPAR_ROTATION = 41,
    TTPAR_FRAMES = 42,
    TTPAR_FPS = 43,
    TTPAR_MODE = 44,
    TTPAR_TRACKING = 45,
    TTPAR_SPACING = 46,
    TTPAR_SPRITE = 47,
    TTPAR_MESH = 48,
    TTPAR_MINLIMIT = 49,
    TTPAR_MAXLIMIT = 50,
    TTPAR__LAST = 50,
    TTCON_COLORMUL = 53,
    TTCON_COLORADD = 54,
    TTCON_ALPHABLND = 55,
    TTCON_ALPHAADD = 56,
    TTCON_ZWRITE = 57,
    TTCON_NOZWRITE = 58,
    TTCON_FORWARD = 59,
    TTCON_REVERSE = 60,
    TTCON_PINGPONG = 61,
    TTCON_NOPINGPONG = 62,
    TTCON_LOOP = 63,
    TTCON_NOLOOP = 64,
    TTCON_CIRCLE = 65,
    TTCON_RECT = 66,
    TTCON_ALPHA = 67,
};

inline bool IsCommandToken(int t) { return t >= TTRES__FIRST && t <= TTRES__LAST; }
inline bool IsParameterToken(int t) { return t >= TTPAR__FIRST && t <= TTPAR__LAST; }

// One token of a script as the lexer read it: its number, its text and the line it stands on.
struct ScriptToken {
    int type = TTEND;
    std::string text;
    int line = 1;
};

class ScriptLexer {
public:
    // script: zero-terminated text owned by the caller; name: used in messages (not owned).
    ScriptLexer(const char* name, const char* script);
    // Reads the tokens of a script read before (ScanScriptTokens; not owned), as the lexer read them
    // from its text: the same tokens, lines and put-backs.
    ScriptLexer(const char* name, const std::vector<ScriptToken>& tokens);
    ~ScriptLexer();
    ScriptLexer(const ScriptLexer&) = delete;
    ScriptLexer& operator=(const ScriptLexer&) = delete;

    int Next();
    // The current token is read again by the next Next().
    void PutBack();

    int Int() const;
    float Float() const;
    bool Bool() const;
    uint32_t Hex() const;
    // "<name>, line <n>: <prefix>'<text>'<suffix>" to the engine and game logs (once a run).
    void Error(const char* prefix, const char* suffix) const;

    int type = 0;
    std::string text;  // no length limit: a long name is kept whole
    const char* position = nullptr;
    const char* scriptName = nullptr;
    int line = 1;
    int depth = 0;  // scripts that include this one, one inside the other

private:
    size_t consumed_ = 0;  // bytes the current token took from the script (PutBack moves back by this)
    const std::vector<ScriptToken>* tokens_ = nullptr;  // set when reading tokens read before
    size_t next_ = 0, current_ = 0;                    // in tokens_: the token Next reads, the current one
};

// Every token of a script's text, up to and including its end (TTEND).
std::vector<ScriptToken> ScanScriptTokens(const char* name, const char* script);
