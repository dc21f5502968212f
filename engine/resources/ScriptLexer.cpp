/*
 * Splits a resource script into numbered tokens, one for each call of Next(), which leaves the
 * result in type, text and line. A lexer runs either on the script's text or on a token list that
 * ScanScriptTokens took from such a text, and the caller reads both the same way. Int, Float, Bool
 * and Hex convert the current text on demand, so they belong between one Next() and the following
 * one. The script or list is only pointed at and must outlive the lexer.
 */
#include "engine/resources/ScriptLexer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/resources/ResourceReport.h"

namespace {

// The table's order matters where one word begins another: ALPHABLEND and ALPHAADD stand before
// ALPHA, which would otherwise match first and leave BLEND or ADD as a separate token.
struct Keyword {
    const char* word;
    int type;
};

// Tried in this order; the first whose every character matches is taken (a prefix match).
constexpr Keyword kKeywords[] = {
    {"=", TTEQUALS},         {":", TTCOLON},           {",", TTCOMMA},          {"{", TTOPENBLOCK},
    {"}", TTCLOSEBLOCK},     {"true", TTBOOL},         {"false", TTBOOL},       {"Include", 11},
    {"Resource", 12},        {"Texture", 13},          {"Sound", 14},           {"Music", 15},
    {"Stream", 16},          {"Target", 17},           {"Sprite", 18},          {"Animation", 19},
    {"Font", 20},            {"Particle", 21},         {"Distortion", 22},      {"StringTable", 23},
    {"filename", 26},        {"resgroup", 27},         {"mipmap", 28},          {"amplify", 29},
    {"size", 30},            {"zbuffer", 31},          {"texture", 32},         {"rect", 33},
    {"hotspot", 34},         {"blendmode", 35},        {"color", 36},           {"zorder", 37},
    {"flip", 38},            {"scale", 39},            {"proportion", 40},      {"rotation", 41},
    {"frames", 42},          {"fps", 43},              {"mode", 44},            {"tracking", 45},
    {"spacing", 46},         {"sprite", 47},           {"mesh", 48},            {"min_limit", 49},
    {"max_limit", 50},       {"COLORMUL", 53},         {"COLORADD", 54},        {"ALPHABLEND", 55},
    {"ALPHAADD", 56},        {"ZWRITE", 57},           {"NOZWRITE", 58},        {"FORWARD", 59},
    {"REVERSE", 60},         {"PINGPONG", 61},         {"NOPINGPONG", 62},      {"LOOP", 63},
    {"NOLOOP", 64},          {"CIRCLE", 65},           {"RECT", 66},            {"ALPHA", 67},
};
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 60);

bool IsDigitLike(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool IsHexLetter(char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool EndsIdentifier(char c) {
    return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '=' || c == '{' ||
           c == '}' || c == ':';
}

}  // namespace

ScriptLexer::ScriptLexer(const char* name, const char* script) : position(script), scriptName(name) {}

// An empty list leaves tokens_ null: Next() then reads the empty text and returns TTEND instead of
// indexing a list without elements.
ScriptLexer::ScriptLexer(const char* name, const std::vector<ScriptToken>& tokens)
    : position(""), scriptName(name), tokens_(tokens.empty() ? nullptr : &tokens) {}

ScriptLexer::~ScriptLexer() = default;

int ScriptLexer::Next() {
    if (tokens_) {
        // The last token is the end, which stays current however often it is read.
        current_ = next_;
        if (next_ + 1 < tokens_->size()) ++next_;
        const ScriptToken& t = (*tokens_)[current_];
        text = t.text;
        line = t.line;
        return type = t.type;
    }
    // White space and comments; a comment stops before its line end so the line is counted.
    for (;;) {
        char c = *position;
        if (c == '\n') ++line;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++position;
            continue;
        }
        if (c == ';') {
            while (*position && *position != '\n' && *position != '\r') ++position;
            continue;
        }
        break;
    }
    const char* start = position;
    char c = *position;
    if (c == 0) {
        text.clear();
        consumed_ = 0;
        return type = TTEND;
    }
    if (IsDigitLike(c)) {
        // A value such as ./Data/a.res is a number and a name: paths are written in double quotes.
        while (IsDigitLike(*position)) ++position;
        type = TTNUMBER;
        // Hex letters straight after the digits turn the number into a text: 80FF is one TTSTRING,
        // which Hex() reads as 33023.
        if (IsHexLetter(*position)) {
            while (IsHexLetter(*position)) ++position;
            type = TTSTRING;
        }
        text.assign(start, position);
        consumed_ = size_t(position - start);
        return type;
    }
    if (c == '"') {
        ++position;
        const char* body = position;
        while (*position && *position != '"' && *position != '\n' && *position != '\r') ++position;
        text.assign(body, position);
        if (*position) ++position;
        consumed_ = size_t(position - start);  // the quotes too, so PutBack re-reads the whole text
        return type = TTSTRING;
    }
    for (const Keyword& k : kKeywords) {
        size_t n = std::strlen(k.word);
        if (std::strncmp(position, k.word, n) == 0) {
            position += n;
            text = k.word;
            consumed_ = n;
            return type = k.type;
        }
    }
    while (!EndsIdentifier(*position)) ++position;
    // The word has at least one character here, since white space, the zero and the punctuation
    // that end a word were all dealt with above. Without that, Next() could return without moving
    // and ScanScriptTokens would never reach TTEND.
    text.assign(start, position);
    consumed_ = size_t(position - start);
    return type = TTSTRING;
}

// Steps back to the start of the current token. When reading text, call it at most once per
// Next(), as a second call would subtract consumed_ again. The line needs no change: it was
// counted in the white space before the token.
void ScriptLexer::PutBack() {
    if (tokens_)
        next_ = current_;
    else
        position -= consumed_;
}

std::vector<ScriptToken> ScanScriptTokens(const char* name, const char* script) {
    ScriptLexer lx(name, script);
    std::vector<ScriptToken> tokens;
    // TTEND is stored as well, because a lexer on this list stays on its last token.
    do {
        lx.Next();
        tokens.push_back({lx.type, lx.text, lx.line});
    } while (lx.type != TTEND);
    return tokens;
}

int ScriptLexer::Int() const { return std::atoi(text.c_str()); }
float ScriptLexer::Float() const { return float(std::atof(text.c_str())); }
bool ScriptLexer::Bool() const { return !text.empty() && (text[0] == 't' || text[0] == 'T'); }

// Both letter cases land just above the digits: a is 97 - 39 - 48 = 10 and A is 65 - 7 - 48 = 10,
// so 1F gives 1 * 16 + 15 = 31. Past eight digits the earliest ones drop out of the 32 bits.
uint32_t ScriptLexer::Hex() const {
    uint32_t value = 0;
    for (unsigned char ch : text) {
        int c = ch;
        if (c >= 'a') c -= 39;
        if (c >= 'A') c -= 7;
        c -= 48;
        if (c > 15) c = 15;
        value = value * 16 + uint32_t(c);
    }
    return value;
}

void ScriptLexer::Error(const char* prefix, const char* suffix) const {
    ReportResourceProblem(std::string(scriptName ? scriptName : "") + ", line " + std::to_string(line) + ": " +
                          prefix + "'" + (text.empty() ? "<EOF>" : text) + "'" + suffix);
}
