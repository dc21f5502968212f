/*
 * Loads bitmap fonts from XML descriptions, measures and draws text with them, and keeps them in
 * one global list. BitmapFont::Load fills the texture pages, glyphs and kerning pairs that
 * GetTextWidth and RenderText read. FontList::Create must run before GetFont or FindListedFont can
 * find anything; it reads only names and paths, and Get loads a font when it is first asked for.
 * The list owns its fonts, so the pointers it hands out end with FontList::Destroy.
 */
#include "engine/resources/BitmapFont.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/DebugDraw.h"
#include "engine/files/DataPath.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/FontChecks.h"
#include "engine/system/Engine.h"
#include "engine/util/SmallUtils.h"
#include "xml/XmlFiles.h"

namespace {

FontList*& GlobalList() {
    static FontList* list = nullptr;
    return list;
}

// Reads a whole file through the engine (and so the virtual file system); empty when missing.
bool LoadText(Engine* engine, const char* path, std::string& out) {
    if (!engine || !path || !*path) return false;
    uint32_t size = 0;
    void* data = engine->Resource_Load(path, &size);
    if (!data) return false;
    // Copied by size before the engine's buffer is given back; the data needs no closing zero.
    out.assign(static_cast<const char*>(data), size);
    engine->Resource_Free(data);
    return true;
}

// A missing attribute reads as an empty text and so gives 0.
float AttrFloat(const pugi::xml_node& n, const char* name) { return float(std::atof(n.attribute(name).value())); }

// Parses a font description or the font list; a text that is not XML is logged with its line and column.
// With `problem`, the line's text after "<what> <file> " is put there.
bool ParseFontXml(pugi::xml_document& doc, const std::string& text, const char* file, const char* what,
                  std::string* problem = nullptr) {
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (parsed) return true;
    // The parser reports a byte offset, which is turned into a line and column for the data
    // author.
    XmlTextPosition at = XmlOffsetToPosition(text, parsed.offset);
    const std::string reason = std::string("is not valid XML: ") + parsed.description() + " at line " +
                               std::to_string(at.line) + ", column " + std::to_string(at.column) + ".";
    if (Engine* engine = CreateEngine(ENGINE_VERSION)) {
        engine->System_Log("%s %s %s", what, file, reason.c_str());
        engine->Release();
    }
    if (problem) *problem = reason;
    return false;
}

}  // namespace

// The glyph owns its sprite but not the texture, which belongs to the font's pages.
BitmapGlyph::~BitmapGlyph() { delete sprite; }

// Load's result is not passed on: after a failure the object exists without glyphs, and measures 0
// and draws nothing.
BitmapFont::BitmapFont(const char* path) : engine_(CreateEngine(ENGINE_VERSION)) { Load(path); }

BitmapFont::~BitmapFont() {
    // A user detaches itself while being told, so walk a copy.
    std::set<BitmapFontUser*> told = users;
    // Users are told while the glyphs and textures still exist. The engine is released last
    // because Clear needs it to free the pages.
    for (BitmapFontUser* user : told) user->OnFontReleased(this);
    users.clear();
    Clear();
    if (engine_) engine_->Release();
}

void BitmapFont::Clear() {
    // The glyphs go first, since their sprites were made on the page textures freed next.
    glyphs.clear();
    for (HTEXTURE page : pages)
        if (page && engine_) engine_->Texture_Free(page);
    pages.clear();
    kernings.clear();
}

bool BitmapFont::Load(const char* file) {
    loadProblem_.clear();
    std::string text;
    // A missing or refused path returns with loadProblem_ empty; the later failures fill it in.
    if (!file || !*file || !AdmitDataPath(file, "Font")) return false;
    if (!LoadText(engine_, file, text)) return LogFontProblem(file, "can't be read: file not found.");
    pugi::xml_document doc;
    if (!ParseFontXml(doc, text, file, "Font", &loadProblem_)) return false;
    pugi::xml_node root = doc.child("font");
    if (!root) return LogFontProblem(file, "has no 'font' element.");
    // The old content is dropped only now, so a reload that fails above leaves the font as it was.
    Clear();
    pugi::xml_node common = root.child("common");
    lineHeight = AttrFloat(common, "lineHeight");
    base = AttrFloat(common, "base");
    std::vector<std::string> pageFiles;
    for (pugi::xml_node page : root.child("pages").children("page")) {
        const char* pageFile = page.attribute("file").value();
        bool admitted = AdmitDataPath(pageFile, "Font atlas");
        // A page that can't be loaded still takes its place as null. Glyphs refer to pages by
        // their order in the file, and a gap would shift the later ones.
        pages.push_back(engine_ && admitted ? engine_->Texture_Load(pageFile, 0, false) : nullptr);
        pageFiles.push_back(pageFile);
    }
    GlyphAtlasCheck atlasCheck;
    for (pugi::xml_node c : root.child("chars").children("char")) {
        if (!c.attribute("id")) continue;
        auto g = std::make_unique<BitmapGlyph>();
        // Ids are cut to 16 bits: 65601 becomes 65. RenderText and GetTextWidth look up the full
        // character value, so a character above 0xFFFF finds no glyph.
        g->id = uint32_t(std::atoi(c.attribute("id").value())) & 0xFFFF;
        g->x = AttrFloat(c, "x");
        g->y = AttrFloat(c, "y");
        g->width = AttrFloat(c, "width");
        g->height = AttrFloat(c, "height");
        // The offsets change sign to become the sprite's hot spot: an xoffset of 3 is stored as
        // -3.
        g->hotX = -AttrFloat(c, "xoffset");
        g->hotY = -AttrFloat(c, "yoffset");
        g->xadvance = AttrFloat(c, "xadvance");
        // A glyph without a page, or with a page number out of range, gets no sprite. It is still
        // kept, because its advance counts in measuring and drawing.
        if (c.attribute("page")) {
            int page = std::atoi(c.attribute("page").value());
            if (page >= 0 && size_t(page) < pages.size()) {
                g->texture = pages[size_t(page)];
                if (g->texture && engine_)
                    atlasCheck.Check(pageFiles[size_t(page)], engine_->Texture_GetWidth(g->texture, true),
                                     engine_->Texture_GetHeight(g->texture, true), g->id, g->x, g->y, g->width,
                                     g->height);
                g->sprite = new Sprite(g->texture, g->x, g->y, g->width, g->height);
                g->sprite->SetHotSpot(g->hotX, g->hotY);
            }
        }
        uint32_t id = g->id;
        // When an id occurs twice, the later glyph replaces the earlier one, which is deleted with
        // its sprite.
        glyphs[id] = std::move(g);
    }
    for (pugi::xml_node k : root.child("kernings").children("kerning")) {
        auto first = uint32_t(k.attribute("first").as_int()) & 0xFFFF;
        auto second = uint32_t(k.attribute("second").as_int()) & 0xFFFF;
        // Keyed by the left character, then the right one; a repeated pair takes the last amount.
        kernings[first][second] = k.attribute("amount").as_int();
    }
    path = file;
    std::string outside = atlasCheck.Report(file);
    // Passed through "%s" so that a percent sign in the text is not read as a format.
    if (!outside.empty() && engine_) engine_->System_Log("%s", outside.c_str());
    return true;
}

// Answers false every time, so that Load can record the reason, log it and fail in one statement.
bool BitmapFont::LogFontProblem(const char* file, const char* problem) {
    loadProblem_ = problem;
    if (engine_) engine_->System_Log("Font %s %s", file, problem);
    return false;
}

const BitmapGlyph* BitmapFont::GetGlyph(uint32_t code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : it->second.get();
}

float BitmapFont::Kerning(std::wstring_view text, size_t i) const {
    // The last character has no pair, and a next character without a glyph adds no kerning, as it
    // is skipped in the text.
    if (i + 1 >= text.size() || !GetGlyph(uint32_t(text[i + 1]))) return 0;
    auto first = kernings.find(uint32_t(text[i]));
    if (first == kernings.end()) return 0;
    auto second = first->second.find(uint32_t(text[i + 1]));
    return second == first->second.end() ? 0 : float(second->second);
}

float BitmapFont::GetTextWidth(std::wstring_view text, float factor) const {
    float sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const BitmapGlyph* g = GetGlyph(uint32_t(text[i]));
        // With advances 10 and 8, a kerning of -1 between them and a factor of 2, the width is (10
        // - 1 + 8) * 2 = 34.
        if (g) sum += g->xadvance + Kerning(text, i);
    }
    return sum * factor;
}

void BitmapFont::RenderText(std::wstring_view text, float x, float y, float angle, const int* alpha,
                            const float* rotation) {
    if (text.empty()) return;
    float c = std::cos(angle), s = std::sin(angle);
    for (size_t i = 0; i < text.size(); ++i) {
        const BitmapGlyph* g = GetGlyph(uint32_t(text[i]));
        // A character without a glyph does not move the pen, whereas a glyph without a sprite
        // does.
        if (!g) continue;
        if (g->sprite) {
            int a = alpha ? *alpha : 255;
            // A glyph's own alpha, when it is not 255, wins over the one the caller gave.
            if (g->alpha != 255) a = g->alpha;
            // Only the lower 24 bits of drawColor are used: alpha 128 with drawColor 0xFF00FF00
            // gives 0x8000FF00.
            uint32_t colour = (uint32_t(a & 0xFF) << 24) + (drawColor & 0xFFFFFF);
            // The rotation turns each glyph by itself; the line of text still runs along angle.
            RenderSpriteScreen(g->sprite, x, y, rotation ? *rotation : angle, scaleX, scaleY, &colour);
        }
        // Drawing moves by the advance alone: kerning pairs count only in measuring.
        x += g->xadvance * c * scaleX;
        y += g->xadvance * s * scaleY;
    }
}

// The list stays in place even when its file can't be read, and later calls return it without
// trying again.
FontList* FontList::Create() {
    FontList*& list = GlobalList();
    if (!list) {
        list = new FontList();
        list->Load();
    }
    return list;
}

FontList* FontList::Instance() { return GlobalList(); }

void FontList::Destroy() {
    delete GlobalList();
    // Reset so that GetFont answers null afterwards and Create can build a new list.
    GlobalList() = nullptr;
}

bool FontList::Load() {
    const char* file = FileExistsOnDisk("data/scripts/system/fonts.xml") ? "data/scripts/system/fonts.xml"
                                                                         : "Data/Scripts/fonts/fonts.xml";
    return Load(file);
}

bool FontList::Load(const char* file) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    std::string text;
    bool loaded = LoadText(engine, file, text);
    if (!loaded && engine) engine->System_Log("Font list %s can't be read: file not found.", file);
    pugi::xml_document doc;
    bool parsed = loaded && ParseFontXml(doc, text, file, "Font list");
    pugi::xml_node root = doc.child("fonts");
    if (parsed && !root && engine) engine->System_Log("Font list %s has no 'fonts' element.", file);
    if (engine) engine->Release();
    // The document is empty when reading or parsing failed, so this one test covers those cases as
    // well as a missing element.
    if (!root) return false;
    file_ = file;
    for (pugi::xml_node f : root.children("font")) {
        if (!f.attribute("name") || !f.attribute("path")) continue;
        auto e = std::make_unique<Entry>();
        e->name = f.attribute("name").value();
        e->path = f.attribute("path").value();
        entries_.push_back(std::move(e));
    }
    return true;
}

BitmapFont* FontList::Get(const char* name, bool reportMiss) {
    if (!name || !*name) return nullptr;
    for (auto& e : entries_) {
        // An entry answers to its list name and to its file path; the first match wins.
        if (e->name != name && e->path != name) continue;
        // The font object is kept even if its load failed, so the file is read and the problem
        // reported only once. The caller then gets an empty font, not null.
        if (!e->font) {
            e->font = std::make_unique<BitmapFont>(e->path.c_str());
            // The list's name resolves to a file that gives no font: the data author reads the game log.
            if (!e->font->LoadProblem().empty())
                ReportUnresolvedName("font", e->name, "has the file " + e->path + ", which " + e->font->LoadProblem() +
                                                          " Its texts are not drawn.",
                                     file_);
        }
        return e->font.get();
    }
    // A name that failed before fails again without reading: it may be asked for on every frame.
    // Each miss is reported once; both sets are bounded (past 4096 names, names may be read or
    // reported again).
    constexpr size_t kMaxRemembered = 4096;
    const bool failedBefore = failed_.count(name) > 0;
    // A name that first failed quietly goes on when a report is now wanted, but only to be logged:
    // failedBefore keeps readable false, so no file is read.
    if (failedBefore && (!reportMiss || reported_.count(name))) return nullptr;
    Engine* engine = CreateEngine(ENGINE_VERSION);
    std::string text;
    // This read only tests that the file is there; the BitmapFont made below reads it again for
    // itself.
    const bool readable = !failedBefore && AdmitDataPath(name, "Font") && LoadText(engine, name, text);
    if (!readable && reportMiss && engine && IsInsideGameFolder(name)) {
        if (reported_.size() >= kMaxRemembered) reported_.clear();
        if (reported_.insert(name).second)
            engine->System_Log("Font %s is neither in the font list nor a readable file.", name);
    }
    if (engine) engine->Release();
    if (!readable) {
        if (failed_.size() >= kMaxRemembered) failed_.clear();
        failed_.insert(name);
        return nullptr;
    }
    auto e = std::make_unique<Entry>();
    // Stored under its path as name, so the loop above finds it next time.
    e->name = e->path = name;
    e->font = std::make_unique<BitmapFont>(name);
    entries_.push_back(std::move(e));
    return entries_.back()->font.get();
}

BitmapFont* GetFont(const char* name) {
    FontList* list = FontList::Instance();
    return list ? list->Get(name) : nullptr;
}

BitmapFont* FindListedFont(const char* name) {
    FontList* list = FontList::Instance();
    // False silences only the report of an unknown name. A name that is not in the list is still
    // tried as a file path.
    return list ? list->Get(name, false) : nullptr;
}
