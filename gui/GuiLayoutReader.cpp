// The layout reader of the GUI manager: layout files into interfaces, "ctrl" elements into
// controls with their common properties, string parameters, skins, layout states and child
// layouts (ext_path).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/XmlChild.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/util/Format.h"
#include "gui/BaseGui.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "xml/XmlFiles.h"

namespace {

// An element's text: its first text or CDATA child, empty without one.
const char* LayoutText(pugi::xml_node element) { return element.text().get(); }

// Only a leading number counts: "1" and "-3" are true, while "0", an empty element and a word such
// as "true" are all false.
bool LayoutTextFlag(pugi::xml_node element) { return std::atoi(LayoutText(element)) != 0; }

// Positions, sizes and scales stay within plus or minus this (2^20); beyond it a value is a slip
// of the pen that would throw the control or the whole layer off the screen.
constexpr double kLayoutNumberLimit = 1048576;

// Why a number is refused: not finite as the float it becomes, or beyond the limit when it is
// limited; null when it is taken.
const char* LayoutNumberFault(double value, bool limited) {
    // The double is judged before it is narrowed: 1e39 is finite here but above the float maximum
    // of about 3.4e38, so it is refused instead of being stored as infinity.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return "is not a finite number";
    if (limited && std::fabs(value) > kLayoutNumberLimit) return "is outside -1048576 to 1048576";
    return nullptr;
}

// The name of the "ctrl" holding an element, from its "name" element wherever that stands; empty
// outside a "ctrl".
std::string LayoutCtrlName(pugi::xml_node element) {
    // The climb starts at the parent and stops at the nearest "ctrl", so a "sound" nested in
    // "sounds" still finds its control. For a "ctrl" element itself the answer would be the
    // control around it, not its own name.
    for (pugi::xml_node up = element.parent(); up; up = up.parent())
        if (std::strcmp(up.name(), "ctrl") == 0) return LayoutText(up.child("name"));
    return {};
}

// A number read for `member` of the control (empty for the file itself): true when it is taken,
// else one log line and false, and the member keeps its default.
bool LayoutNumberTaken(CGuiManager& m, const std::string& controlName, const std::string& member, const char* text,
                       double value, bool limited) {
    const char* fault = LayoutNumberFault(value, limited);
    if (!fault) return true;
    m.ReportLayoutProblem(controlName, member + " \"" + text + "\" " + fault + "; the default is kept");
    return false;
}

// Two float attributes of an element as a point, when both are taken.
bool LayoutPairTaken(CGuiManager& m, const std::string& controlName, pugi::xml_node element, const char* xName,
                     const char* yName, bool limited, engVector* out) {
    // Both coordinates are checked before the point is written, so a refused y cannot leave a new
    // x beside an old y. An absent attribute reads as 0 and is taken: x="5" alone gives (5, 0).
    const std::string member = element.name();
    pugi::xml_attribute x = element.attribute(xName), y = element.attribute(yName);
    if (!LayoutNumberTaken(m, controlName, member + " " + xName, x.value(), x.as_double(), limited)) return false;
    if (!LayoutNumberTaken(m, controlName, member + " " + yName, y.value(), y.as_double(), limited)) return false;
    *out = {x.as_float(), y.as_float()};
    return true;
}

// The x and y attributes of a property as a point, when both are taken.
bool LayoutPointTaken(CGuiManager& m, const std::string& controlName, pugi::xml_node element, bool limited, engVector* out) {
    return LayoutPairTaken(m, controlName, element, "x", "y", limited, out);
}

// A float text of a property (as atof reads it), when it is taken.
bool LayoutTextFloatTaken(CGuiManager& m, pugi::xml_node element, bool limited, float* out) {
    const char* text = LayoutText(element);
    // Text without a leading number reads as 0 and is taken; "1.5px" reads as 1.5. Only the size
    // of the number is judged, not what follows it.
    const double value = std::strtod(text, nullptr);
    if (!LayoutNumberTaken(m, LayoutCtrlName(element), element.name(), text, value, limited)) return false;
    *out = static_cast<float>(value);
    return true;
}

// A size (a width or a height): neither negative nor beyond the limit.
bool LayoutSizeTaken(CGuiManager& m, pugi::xml_node property, const std::string& member, const char* text, long long value) {
    // The value arrives as a long long so that it is judged before any caller narrows it to int. 0
    // and 1048576 pass, -1 and 1048577 do not.
    const char* fault = value < 0 ? "is negative" : value > kLayoutNumberLimit ? "is outside -1048576 to 1048576" : nullptr;
    if (!fault) return true;
    m.ReportLayoutProblem(LayoutCtrlName(property), member + " \"" + text + "\" " + fault + "; the default is kept");
    return false;
}

// A decimal int text as atoi reads it (a leading number, 0 without one), clamped to the long long
// range instead of overflowing.
long long LayoutTextInt(const char* text) { return std::strtoll(text, nullptr, 10); }

// A sprite name the layout's resource script does not declare draws nothing: the author hears of it.
void CheckLayoutSprite(CGuiManager& m, CInterface* iface, const std::string& controlName, const std::string& spriteName) {
    // An empty name means that no sprite was asked for, and without an interface or its resources
    // there is no declaration to compare with; in these cases nothing is reported. The check only
    // reports, and the name is used either way.
    if (spriteName.empty() || !iface || !iface->resources || iface->resources->DeclaresSprite(spriteName)) return;
    m.ReportLayoutProblem(controlName, "sprite \"" + spriteName + "\" is not declared in the layout's resources");
}

// Particle booleans: "0" is false, any other non-empty text true, empty or missing the default.
bool LayoutParticleFlag(pugi::xml_node element, const char* attribute, bool def) {
    // For an absent attribute pugixml returns an empty string, not null, so the first character
    // can be read without a test. A text such as "false" counts as true.
    const char* text = element.attribute(attribute).value();
    if (!*text) return def;
    return std::strcmp(text, "0") != 0;
}

// A float attribute of a particle instance, when it is taken.
void ReadLayoutParticleFloat(CGuiManager& m, pugi::xml_node instance, const char* attribute, float* out) {
    // An absent attribute reads as 0 and is written as 0; only a refused number leaves the member
    // as it was. The values here are not held to the layout limit, only to being finite.
    pugi::xml_attribute a = instance.attribute(attribute);
    if (LayoutNumberTaken(m, LayoutCtrlName(instance), std::string("particle ") + attribute, a.value(), a.as_double(), false))
        *out = a.as_float();
}

// Fills in a particle instance without starting it. The property functions that call this decide
// whether to start it, once it stands in its list.
CParticleRef ReadLayoutParticle(CGuiManager& m, pugi::xml_node instance) {
    CParticleRef p;
    p.emitterName = instance.attribute("name").value();
    const engVector at = ReadXmlVector(instance, "position", {0, 0});
    const std::string controlName = LayoutCtrlName(instance);
    // The vector comes back already parsed, so the text quoted in the log is rebuilt from the
    // floats: 5 appears as "5.000000", not as the file spells it.
    const std::string x = std::to_string(at.x), y = std::to_string(at.y);
    if (LayoutNumberTaken(m, controlName, "particle position x", x.c_str(), at.x, true) &&
        LayoutNumberTaken(m, controlName, "particle position y", y.c_str(), at.y, true))
        p.position = at;
    // An instance loops unless its "loop" is exactly "0"; the sound below has the opposite default
    // and loops only when asked to.
    p.loopMode = LayoutParticleFlag(instance, "loop", true) ? 1 : 0;
    ReadLayoutParticleFloat(m, instance, "period_time_min_limit", &p.periodMin);
    ReadLayoutParticleFloat(m, instance, "period_time_max_limit", &p.periodMax);
    p.skipRenderInMini = LayoutParticleFlag(instance, "skip_render_in_xo_and_mini", true);
    p.autoPlayOnParentVisible = LayoutParticleFlag(instance, "auto_play_on_parent_ctrl_visible", false);
    if (pugi::xml_node sound = instance.child("sound")) {
        p.sound.soundName = sound.attribute("name").value();
        GetSoundManager().CheckNamedSound(p.sound.soundName);
        p.sound.loop = LayoutParticleFlag(sound, "loop", false);
    }
    return p;
}

// Each particle is released by an explicit call before the list drops it; clearing the list alone
// would skip Release.
void DestroyLayoutParticles(std::vector<CParticleRef>& list) {
    for (CParticleRef& p : list) p.Release();
    list.clear();
}

// Empty children are skipped, so an empty element keeps the default where a plain atoi would have
// given 0. Unknown names are ignored, and of two children with the same name the later one wins.
TSoundDesc ReadLayoutSound(CGuiManager& m, pugi::xml_node sound) {
    TSoundDesc d;
    for (pugi::xml_node child : sound.children()) {
        const char* text = LayoutText(child);
        if (!*text) continue;
        const std::string n = child.name();
        if (n == "name") {
            d.name = text;
            GetSoundManager().CheckNamedSound(d.name);
        } else if (n == "loop") d.loop = std::atoi(text) != 0;
        else if (n == "period_min") LayoutTextFloatTaken(m, child, false, &d.period_min);
        else if (n == "period_max") LayoutTextFloatTaken(m, child, false, &d.period_max);
        else if (n == "catch_sound") d.catch_sound = std::atoi(text) != 0;
    }
    return d;
}

// Adds one movie to the control. When there is no movie service or no player can be made, the
// instance is logged and dropped, and the caller goes on with the next one.
void ReadLayoutMovie(pugi::xml_node instance, CBaseGui* control) {
    pugi::xml_node movie = instance.child("movie");
    if (!movie) return;
    const char* movieName = LayoutText(movie);
    IMovieService* movies = GetMediaServices().movies;
    IMoviePlayer* player = movies ? movies->CreateMovie(movieName) : nullptr;
    if (!player) {
        if (Engine* engine = GetCoreEngine()) engine->System_Log("Can't load movie: %s", movieName);
        return;
    }
    const char* enabled = LayoutText(instance.child("enabled"));
    const bool beforeDraw = ParseBool(LayoutText(instance.child("before_draw")));
    const char* playType = LayoutText(instance.child("type_play"));
    // The play type is set before the control receives the player, the enabled flag after it. An
    // element left out or empty makes no call, so the player keeps its own setting.
    if (*playType) player->SetPlayType(std::atoi(playType));
    control->AddMovie(player, beforeDraw);
    // Only the first character is looked at: "0" disables, any other text, "false" included,
    // enables.
    if (*enabled) player->SetEnabled(enabled[0] != '0');
}

// Replaces the control's states and names instead of adding to them, so a clone that brings its
// source's sprites ends up with only the ones listed here. Each "spt" becomes one state with a
// single sprite.
void ReadLayoutSprites(CGuiManager& m, pugi::xml_node sprites, CBaseGui* control, CInterface* iface) {
    control->ClearStates();
    control->stateIndex = control->frameIndex = -1;  // so that state 0 is selected afresh
    control->spriteNames.clear();
    for (pugi::xml_node spt : sprites.children("spt")) {
        const std::string spriteName = LayoutText(spt);
        CheckLayoutSprite(m, iface, LayoutCtrlName(sprites), spriteName);
        // The sprite keeps its declared blend mode: forcing mode 1 (additive colour and blending)
        // would turn every layout picture into a white quad.
        control->AddStateFromSprites({spriteName}, -1, 0.5f);
        // The names are kept in the order of the states because ReadSkins and CreateControl copy
        // this list into skin 0.
        control->spriteNames.push_back(spriteName);
        // Selected as soon as a state exists. A list without any "spt" never gets here and leaves
        // both indices at -1.
        control->SetState(0);
    }
}

// Serves both spellings in the property table, "sprite_maska" and "mask_sprite". An empty element
// keeps the mask the control already has, and the stored name later goes into skin 0.
void ReadLayoutMaskSprite(CGuiManager& m, pugi::xml_node e, CBaseGui* control, CInterface* iface) {
    if (!*LayoutText(e)) return;
    control->maskSpriteName = LayoutText(e);
    CheckLayoutSprite(m, iface, LayoutCtrlName(e), control->maskSpriteName);
    control->BindResources(control->maskSpriteName);
}

// The right and bottom members are given the plain width and height, not a coordinate offset by
// the position. The current and the layout bounds are set together so that they agree after
// loading.
void SetLayoutWidth(CBaseGui* control, int w) { control->bounds.right = control->layoutBounds.right = w; }
void SetLayoutHeight(CBaseGui* control, int h) { control->bounds.bottom = control->layoutBounds.bottom = h; }

// "size": both attributes or neither.
void ReadLayoutSize(CGuiManager& m, pugi::xml_node e, CBaseGui* c) {
    // The test stops at the first refused value, so a bad x is reported alone and y is not
    // examined. An attribute left out reads as 0, which is a valid size: x="40" alone makes the
    // control 40 wide and 0 high.
    pugi::xml_attribute x = e.attribute("x"), y = e.attribute("y");
    if (!LayoutSizeTaken(m, e, "size x", x.value(), x.as_int()) || !LayoutSizeTaken(m, e, "size y", y.value(), y.as_int()))
        return;
    SetLayoutWidth(c, x.as_int());
    SetLayoutHeight(c, y.as_int());
}

// "width" or "height" as a decimal text.
void ReadLayoutExtent(CGuiManager& m, pugi::xml_node e, CBaseGui* c, void (*set)(CBaseGui*, int)) {
    const char* text = LayoutText(e);
    // Parsed wider than int so that 5000000000 is seen as too large instead of wrapping. The cast
    // below comes after the limit check, which keeps the value well within int.
    const long long value = LayoutTextInt(text);
    if (LayoutSizeTaken(m, e, e.name(), text, value)) set(c, static_cast<int>(value));
}

// An attribute point of a property into the member, when both coordinates are taken.
void ReadLayoutPoint(CGuiManager& m, pugi::xml_node e, engVector* member) {
    engVector at;
    if (LayoutPointTaken(m, LayoutCtrlName(e), e, true, &at)) *member = at;
}

// The looping tween queues: the two values of a scale, position, alpha or rotation step are limited
// like positions; a list holding a refused value is not taken.
void ReadLayoutLoopTweens(CGuiManager& m, pugi::xml_node e, std::vector<TweenTransformList>* member) {
    // Everything is read into a local list first. The return inside the loops then leaves the
    // member untouched, and one refused number discards all the queues of this element, not just
    // its own step.
    std::vector<TweenTransformList> lists;
    ReadXmlValue(e, lists);
    for (const TweenTransformList& steps : lists)
        for (const TweenTransform& step : steps) {
            // Steps of other types are not examined, and their parameters are taken as they are.
            if (step.type != "scale" && step.type != "position" && step.type != "alpha" && step.type != "rotation") continue;
            for (const std::string* value : {&step.param1, &step.param2}) {
                // Comparing addresses tells which parameter is at hand, so the log can say, for
                // example, "tweens_loop_over scale param2".
                const std::string what = std::string(e.name()) + " " + step.type + (value == &step.param1 ? " param1" : " param2");
                if (!LayoutNumberTaken(m, LayoutCtrlName(e), what, value->c_str(), std::strtod(value->c_str(), nullptr), true))
                    return;
            }
        }
    *member = std::move(lists);
}

// The common properties, by element name.
using LayoutPropertyFn = void (*)(CGuiManager&, pugi::xml_node, CBaseGui*, CInterface*);

// One row of the property table. The function is a plain pointer, so the lambdas in the table
// cannot capture anything; the manager, element, control and interface all come in as arguments.
struct LayoutProperty {
    const char* name;
    LayoutPropertyFn apply;
};

// Properties are applied in the order the elements have in the file, not in the order of this
// table. A name listed here is handled here alone: CreateControl no longer turns it into a string
// parameter or passes it to LoadChildElement. Adding a row therefore takes that name away from
// every control class that reads it in one of those ways.
const LayoutProperty kLayoutProperties[] = {
    {"name", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->name = LayoutText(e); }},
    {"id", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->id = std::atoi(LayoutText(e)); }},
    {"ext_path", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface* i) {
         // Kept, so that a dialog whose layout could not be read knows it and stays closed.
         c->SetParamValue("ext_path", LayoutText(e));
         // Reads a whole other file while this one is still open, by way of LoadChildInterface and
         // ReadLayoutFile. The result is not looked at: if the child is refused, the control
         // stays, with its "ext_path" parameter set and no child interface from this call.
         m.LoadChildInterface(c, LayoutText(e), i);
     }},
    {"type", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         // Only the stored type index is set here; the object itself was already chosen by
         // MakeControl or cloned. An unknown type is reported and its negative index stays in the
         // control.
         c->guiType = GetGuiTypeIndex(LayoutText(e));
         if (c->guiType < 0) m.ReportLayoutProblem(LayoutCtrlName(e), std::string("unknown type \"") + LayoutText(e) + "\"");
     }},
    {"pos", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         engVector at;
         if (LayoutPointTaken(m, LayoutCtrlName(e), e, true, &at)) c->SetPositionV(at);
     }},
    {"size", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutSize(m, e, c); }},
    {"delta_second", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutPoint(m, e, &c->secondOffset); }},
    {"lock_delta", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutPoint(m, e, &c->lockOffset); }},
    {"render_clip_pos", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutPoint(m, e, &c->clipPosition); }},
    {"render_clip_size", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutPoint(m, e, &c->clipSize); }},
    {"coeff_int_second", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         // Speeds, times and angles are passed as not limited: they must be finite but may exceed
         // the bounds meant for positions and scales.
         LayoutTextFloatTaken(m, e, false, &c->switchSpeed);
     }},
    {"mouse_move_parallax_factor", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         LayoutTextFloatTaken(m, e, true, &c->parallaxFactor);
     }},
    {"width", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutExtent(m, e, c, SetLayoutWidth); }},
    {"height", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutExtent(m, e, c, SetLayoutHeight); }},
    {"enable", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->enabled = LayoutTextFlag(e); }},
    {"visible", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->BaseObject::SetVisible(LayoutTextFlag(e)); }},
    {"manual_render", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->manualRender = LayoutTextFlag(e); }},
    {"unique_name", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->uniqueName = LayoutText(e); }},
    {"manual_update", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->manualUpdate = LayoutTextFlag(e); }},
    {"tutorial_ignore", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->tutorialIgnore = LayoutTextFlag(e); }},
    {"timer_update_id", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->timerId = std::atoi(LayoutText(e)); }},
    {"rotation", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) { LayoutTextFloatTaken(m, e, false, &c->guiRotation); }},
    {"font", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const char* text = LayoutText(e);
         if (!*text) return;
         c->SetFont(text);
         c->SetParamValue("default_font", text);
     }},
    {"style", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->SetStyleFlags(LayoutText(e)); }},
    {"text", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const char* token = LayoutText(e);
         // The element holds a localization token, not the text to show. An empty element clears
         // the text without a lookup.
         c->SetText(*token ? GetLocalization().GetText(token) : std::wstring());
     }},
    {"sprites", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface* i) { ReadLayoutSprites(m, e, c, i); }},
    {"sprite_maska", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface* i) { ReadLayoutMaskSprite(m, e, c, i); }},
    {"mask_sprite", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface* i) { ReadLayoutMaskSprite(m, e, c, i); }},
    {"tooltip", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->tooltip = LayoutText(e); }},
    {"sounds", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         // Channels are stopped before they are dropped, and the old sound set goes with them, so
         // a clone does not mix its source's sounds with the ones read here.
         for (CSoundRef& channel : c->soundChannels) channel.Stop(0);
         c->soundChannels.clear();
         c->soundSet.sounds.clear();
         for (pugi::xml_node sound : e.children("sound")) c->soundSet.sounds.push_back(ReadLayoutSound(m, sound));
     }},
    {"particles", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         // One "particles" element fills both lists, so both are emptied first, even if the
         // element holds only one kind of instance. The particles drawn under the control have an
         // element of their own and are left alone.
         DestroyLayoutParticles(c->particles);
         DestroyLayoutParticles(c->particlesManual);
         for (pugi::xml_node child : e.children()) {
             const std::string n = child.name();
             if (n == "instance") {
                 c->particles.push_back(ReadLayoutParticle(m, child));
                 // Start is called on the copy in the list, not on the value that was read, so the
                 // stored particle is the one that runs. Manual instances are stored without being
                 // started.
                 c->particles.back().Start();
             } else if (n == "instance_manual") {
                 c->particlesManual.push_back(ReadLayoutParticle(m, child));
             }
         }
     }},
    {"particles_under", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         DestroyLayoutParticles(c->particlesUnder);
         for (pugi::xml_node child : e.children("instance")) {
             c->particlesUnder.push_back(ReadLayoutParticle(m, child));
             c->particlesUnder.back().Start();
         }
     }},
    {"game_type", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->gameType = std::atoi(LayoutText(e)); }},
    {"cursor", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->cursor = LayoutText(e); }},
    {"cursor_angle", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const int degrees = std::atoi(LayoutText(e));
         // Whole degrees become radians: "90" gives about 1.5708, and "22.5" is read as 22. The
         // product is formed in double and narrowed once at the end.
         c->cursorAngle = static_cast<float>(static_cast<double>(degrees) * 3.1415927410125732 / 180.0);
     }},
    {"movies", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         c->ClearMovies();
         for (pugi::xml_node instance : e.children("instance")) ReadLayoutMovie(instance, c);
     }},
    {"actions", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadXmlValue(e, c->actions); }},
    {"messages", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadXmlValue(e, c->messages); }},
    {"additional_params", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         ReadXmlValue(e, c->additionalParams);
     }},
    {"tweens_loop_norm", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         ReadLayoutLoopTweens(m, e, &c->loopTweensNormal);
     }},
    {"tweens_loop_over", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface*) {
         ReadLayoutLoopTweens(m, e, &c->loopTweensOver);
     }},
};

// The path as compared for ext_path cycles: '/' separators, no empty or "." components, ASCII lower
// case (game paths fold case).
std::string LayoutPathKey(const char* path) {
    // Built component by component: "Data\\GUI//./Main.xml" gives "data/gui/main.xml". A ".." is
    // kept as it stands, so "a/../b" and "b" have different keys.
    std::string key;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && part != ".") key += (key.empty() ? "" : "/") + part;
        part.clear();
    };
    for (const char* p = path ? path : ""; *p; ++p) {
        char ch = *p;
        if (ch == '\\' || ch == '/') {
            flush();
            continue;
        }
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        part += ch;
    }
    // The last component has no separator after it and would be lost without this call.
    flush();
    return key;
}

// The interface's position and parallax limits; a parallax limit clamps the offset from both
// sides, so it is never negative.
void ReadLayoutRootNumbers(CGuiManager& m, pugi::xml_node root, CInterface* iface) {
    // A refused position is logged and the interface keeps its default; the file is still read.
    // Whether "pos" must be there at all was settled by ReadLayoutFile before this call.
    if (pugi::xml_node pos = root.child("pos")) LayoutPointTaken(m, "", pos, true, &iface->position);
    pugi::xml_node parallax = root.child("mouse_move_parallax");
    engVector limits;
    if (!parallax || !LayoutPairTaken(m, "", parallax, "limit_x", "limit_y", true, &limits)) return;
    // One negative limit refuses both, so the interface never holds half of a new pair. If both
    // are negative, only limit_x is reported. 0 is accepted.
    if (limits.x < 0 || limits.y < 0) {
        const char* axis = limits.x < 0 ? "limit_x" : "limit_y";
        m.ReportLayoutProblem("", std::string("mouse_move_parallax ") + axis + " \"" + parallax.attribute(axis).value() +
                                      "\" is negative; the default is kept");
        return;
    }
    iface->parallaxLimit = limits;
}

}  // namespace

// The answer says whether the element was recognised, not whether its value was taken. A "size"
// with a refused number still returns true, which keeps CreateControl from handing it on as a
// string parameter.
bool CGuiManager::ReadCommonProperty(pugi::xml_node element, CBaseGui* control, CInterface* iface) {
    const char* elementName = element.name();
    // Text, comments and other nodes that are not elements are turned away here.
    if (!*elementName || element.type() != pugi::node_element) return false;
    for (const LayoutProperty& property : kLayoutProperties) {
        if (std::strcmp(property.name, elementName) != 0) continue;
        property.apply(*this, element, control, iface);
        return true;
    }
    return false;
}

// A "class_name" element decides alone: if its class is unknown, "type" is not tried. A maker
// function that has not been set counts as unknown too, and the caller reports the null result.
CBaseGui* CGuiManager::MakeControl(pugi::xml_node ctrl) {
    if (pugi::xml_node className = ctrl.child("class_name"))
        return maker_.byClassName ? maker_.byClassName(LayoutText(className)) : nullptr;
    if (pugi::xml_node type = ctrl.child("type")) return maker_.byType ? maker_.byType(LayoutText(type)) : nullptr;
    return nullptr;
}

// Makes one control from its "ctrl" element: a copy of the template's control with the same name
// if there is one, otherwise a new object. Its child elements are then applied on top, and skins
// come last. The control is in no list yet; the caller must place it, using *cloneSource to tell a
// copy (the control it was copied from) from a new object (null).
CBaseGui* CGuiManager::CreateControl(pugi::xml_node ctrl, CInterface* iface, GuiResources* resources,
                                     const std::vector<CBaseGui*>* templateList, CBaseGui** cloneSource) {
    CBaseGui* control = nullptr;
    CBaseGui* source = nullptr;
    if (templateList) {
        if (pugi::xml_node nameElement = ctrl.child("name")) {
            const char* wanted = LayoutText(nameElement);
            auto it = std::find_if(templateList->begin(), templateList->end(),
                                   [&](CBaseGui* c) { return c->name == wanted; });
            if (it != templateList->end()) {
                source = *it;
                source->CloneWithName(wanted, &control);
                // A control that could not be copied is treated as if the template had no such
                // name, so a new one is made below and reported as new.
                if (!control) source = nullptr;
            }
        }
    }
    // Written before the early return below, so the caller's pointer is set on every path.
    if (cloneSource) *cloneSource = source;
    if (!control) control = MakeControl(ctrl);
    if (!control) {
        ReportUnknownClass(ctrl);
        return nullptr;
    }

    RegisterControl(control);
    // The resources and the file name are set before the loop over the elements, because the
    // property functions in it already load sprites and masks into the control.
    control->resources = resources;
    control->layoutFile = CurrentNamingFile();
    // Only controls of a child layout have an owner to point to: the control whose "ext_path"
    // named the file.
    if (iface && iface->owner) control->parentControl = iface->owner;
    for (pugi::xml_node child : ctrl.children()) {
        if (child.type() != pugi::node_element) continue;
        // Three ways for an element: a common property is applied at once; any other element with
        // text becomes a string parameter, so "speed" holding 3 is stored as "3"; one without
        // text, such as a group of child elements, goes to the control's own LoadChildElement.
        if (ReadCommonProperty(child, control, iface)) continue;
        const char* text = LayoutText(child);
        if (*text)
            control->SetParamValue(child.name(), text);
        else
            control->LoadChildElement(child);
    }
    // A clone can arrive with a skin 0 that lists its source's sprites. It is brought in line with
    // the names just read, otherwise returning to skin 0 would show the template's pictures.
    if (source)
        if (auto skin0 = control->skins.find(0); skin0 != control->skins.end()) skin0->second.spriteNames = control->spriteNames;
    // Read after the loop, because ReadSkins copies the control's own sprites and mask into skin
    // 0, and "skins" may stand before "sprites" in the file.
    if (pugi::xml_node skins = ctrl.child("skins")) {
        for (pugi::xml_node skin : skins.children("skin")) {
            // The names are checked here because ReadSkins is not given the interface whose
            // resources declare them.
            for (pugi::xml_node spt : skin.child("sprites").children("spt"))
                CheckLayoutSprite(*this, iface, control->name, LayoutText(spt));
            CheckLayoutSprite(*this, iface, control->name, LayoutText(skin.child("mask_sprite")));
        }
        ReadSkins(skins, control);
    }
    return control;
}

void CGuiManager::ReportUnknownClass(pugi::xml_node ctrl) {
    // Looks for the two elements in the same order as MakeControl, so the line names the one that
    // decided. A "ctrl" with neither is skipped without a report.
    const char* member = ctrl.child("class_name") ? "class_name" : ctrl.child("type") ? "type" : nullptr;
    if (!member) return;
    ReportLayoutProblem(LayoutText(ctrl.child("name")),
                        std::string("unknown ") + member + " \"" + LayoutText(ctrl.child(member)) + "\"; no control is made");
}

void CGuiManager::ReportLayoutProblem(const std::string& controlName, const std::string& what) {
    // The last entry is the innermost open file, so a problem in a child layout is reported under
    // the child's path, not its parent's.
    std::string line = "Layout file " + (openLayoutFiles_.empty() ? std::string("?") : openLayoutFiles_.back().path);
    if (!controlName.empty()) line += ", control \"" + controlName + "\"";
    line += ": " + what;
    // A line already in the set is not logged again, so a layout that is read repeatedly does not
    // fill the log. The control's name and the value are part of the line, so different slips are
    // still told apart.
    if (!reportedLayoutLines.insert(line).second) return;
    // The line contains text from the file, so it is passed as an argument; a percent sign in it
    // would otherwise be taken as a format.
    LogGame("%s", line.c_str());
}

// Rebuilds the control's skins from scratch. Without any "skin" child it returns false and leaves
// the existing ones alone.
bool CGuiManager::ReadSkins(pugi::xml_node skinsElement, CBaseGui* control) {
    if (!skinsElement.child("skin")) return false;
    control->skins.clear();
    // Skin 0 is the look the control has from its own properties, and it exists even if the file
    // does not list it. A "skin" with id 0 below replaces it.
    control->skins[0] = GuiSkin{control->spriteNames, control->maskSpriteName};
    for (pugi::xml_node skin : skinsElement.children("skin")) {
        pugi::xml_attribute skinId = skin.attribute("id");
        // A skin without an id ends the reading: the ones before it are kept, and the ones after
        // it are not read.
        if (!skinId) break;
        GuiSkin entry;
        for (pugi::xml_node spt : skin.child("sprites").children("spt")) entry.spriteNames.push_back(LayoutText(spt));
        entry.maskSprite = LayoutText(skin.child("mask_sprite"));
        control->skins[skinId.as_int()] = std::move(entry);
    }
    return true;
}

// Reads the "ctrl" children into the list. Each control made here ends up either in the list or in
// the interface's "unlisted", so none is left without a holder. A child that yields no control is
// passed over and the result is still true; false means that the element has no children at all.
bool CGuiManager::ReadControlList(pugi::xml_node ctrls, CInterface* iface, std::vector<CBaseGui*>& list,
                                  GuiResources* resources, const std::vector<CBaseGui*>* templateList) {
    if (!ctrls.first_child()) return false;
    // Starts with the template's own pointers, so a control this state does not mention is the
    // same object in both states. With a template of "ok" and "cancel" and a "ctrl" named "ok",
    // the list becomes the copy of "ok" and the original "cancel".
    if (templateList) list = *templateList;
    for (pugi::xml_node ctrl : ctrls.children("ctrl")) {
        CBaseGui* source = nullptr;
        CBaseGui* control = CreateControl(ctrl, iface, resources, templateList, &source);
        if (!control) continue;
        // No source means a new object: it goes to the end of the list, behind the inherited ones.
        if (!source) {
            list.push_back(control);
            continue;
        }
        // The copy takes over its source's place, which keeps the order of the list. The search
        // goes by name because an earlier "ctrl" with the same name may already have put its own
        // copy in that place.
        auto slot = std::find_if(list.begin(), list.end(), [&](CBaseGui* c) { return c->name == source->name; });
        if (slot != list.end()) {
            // The replaced entry may be an earlier copy that now sits in no list.
            if (*slot != source) iface->unlisted.push_back(*slot);
            *slot = control;
        } else {
            iface->unlisted.push_back(control);
        }
    }
    return true;
}

// Reads the states in file order, so a state can inherit only from one that stands before it. It
// then selects state 0, whichever ids were read.
bool CGuiManager::ReadStates(pugi::xml_node statesElement, CInterface* iface, GuiResources* resources) {
    for (pugi::xml_node state : statesElement.children("state")) {
        bool hasId = false, inherits = false;
        int stateId = 0;
        const std::vector<CBaseGui*>* inherited = nullptr;
        // The attributes may come in either order, so both are collected before the state is
        // judged.
        for (pugi::xml_attribute attribute : state.attributes()) {
            const std::string n = attribute.name();
            if (n == "id") {
                hasId = true;
                stateId = attribute.as_int();
            } else if (n == "inherit_from_id") {
                inherits = true;
                auto it = iface->states.find(attribute.as_int());
                inherited = it == iface->states.end() ? nullptr : &it->second;
            }
        }
        // Skipped without a report: a state with no id, one whose id was already read (the first
        // one stays), and one that inherits from an unknown id.
        if (!hasId || iface->states.count(stateId) || (inherits && !inherited)) continue;
        pugi::xml_node ctrls = state.child("ctrls");
        if (!ctrls) continue;
        // A copy of the template: the map may grow while this state is read.
        const std::vector<CBaseGui*> templateCopy = inherited ? *inherited : std::vector<CBaseGui*>();
        std::vector<CBaseGui*> list;
        ReadControlList(ctrls, iface, list, resources, inherited ? &templateCopy : nullptr);
        // Stored only when the list is complete, so until then a state's own id is not found as
        // something to inherit from.
        iface->states[stateId] = std::move(list);
    }
    iface->SetState(0);
    return true;
}

// Turns one file into an interface that the caller then owns, or returns null with the reason in
// layoutProblem_. It is re-entered through "ext_path" while the outer file is still being read;
// the stack of open files, the file count and the parsed documents are shared by all these nested
// reads and start anew with each top-level file.
CInterface* CGuiManager::ReadLayoutFile(const char* path, int layer, bool requirePos, CInterface* parent, CBaseGui* owner) {
    const std::string key = LayoutPathKey(path);
    // Compared by key, so another case or slash style does not hide a file that includes itself.
    // Only files open right now count: two controls side by side may name the same child layout.
    if (std::any_of(openLayoutFiles_.begin(), openLayoutFiles_.end(), [&](const OpenLayoutFile& f) { return f.key == key; })) {
        layoutProblem_ = Format("Layout file %s is already being read (ext_path names it again); not read", path);
        LogGame("%s", layoutProblem_.c_str());
        return nullptr;
    }
    // An empty stack marks a top-level read. Nested reads must not reset the count, or the limit
    // below would never be reached.
    if (openLayoutFiles_.empty()) layoutFilesRead_ = 0;
    // The top-level file's read ends here, whichever way it ends: its parsed files go with it.
    struct ForgetDocuments {
        // Null for a nested read, whose destructor then does nothing; clearing the map there would
        // destroy the documents the outer reads are still walking through.
        std::map<std::string, std::unique_ptr<pugi::xml_document>>* documents;
        ~ForgetDocuments() {
            if (documents) documents->clear();
        }
    } forget{openLayoutFiles_.empty() ? &layoutDocuments_ : nullptr};
    // Counts this file too, the top-level one included, and also files that are refused later. It
    // bounds layouts that branch widely without ever forming a cycle.
    if (++layoutFilesRead_ > kMaxLayoutFilesPerRead) {
        layoutProblem_ = Format("Layout file %s is one child layout too many (more than %d in one file); not read",
                                path, kMaxLayoutFilesPerRead);
        // Only the first file over the limit is logged; each later one just sets layoutProblem_,
        // so a large layout does not add a line per control.
        if (layoutFilesRead_ == kMaxLayoutFilesPerRead + 1) LogGame("%s", layoutProblem_.c_str());
        return nullptr;
    }
    if (openLayoutFiles_.size() >= static_cast<size_t>(kMaxLayoutNesting)) {
        layoutProblem_ = Format("Layout file %s nests ext_path files deeper than %d; not read", path, kMaxLayoutNesting);
        LogGame("%s", layoutProblem_.c_str());
        return nullptr;
    }
    pugi::xml_document* doc = nullptr;
    // A child layout named by many controls is parsed once per top-level read and its controls are
    // built from the same document each time. A file that fails to load is not stored, so it is
    // tried again if named again.
    if (auto parsed = layoutDocuments_.find(key); parsed != layoutDocuments_.end()) doc = parsed->second.get();
    if (!doc) {
        auto fresh = std::make_unique<pugi::xml_document>();
        if (!LoadXmlDocument(*fresh, path, &layoutProblem_)) return nullptr;
        doc = (layoutDocuments_[key] = std::move(fresh)).get();
    }
    pugi::xml_node root = doc->child("gui");
    if (!root) {
        layoutProblem_ = "Layout file " + std::string(path) + " has no root element gui";
        LogGameOnce(layoutProblem_);
        return nullptr;
    }
    pugi::xml_node resourcesElement = root.child("Resources");
    pugi::xml_node pos = root.child("pos");
    pugi::xml_node statesElement = root.child("states");
    pugi::xml_node ctrls = root.child("ctrls");
    // Names the first element that is lacking. A "pos" is demanded only if the caller asks for it,
    // and either "states" or "ctrls" is enough; when both are absent the report says "ctrls".
    const char* missing = !resourcesElement ? "Resources" : (requirePos && !pos) ? "pos" : (!statesElement && !ctrls) ? "ctrls" : nullptr;
    if (missing) {
        layoutProblem_ = "Layout file " + std::string(path) + " has no element " + missing;
        LogGameOnce(layoutProblem_);
        return nullptr;
    }

    // Pushed only after the checks, so the returns above need no matching pop. From here on,
    // reports from the controls carry this path, until the pop once they have been read.
    openLayoutFiles_.push_back({key, path});
    // The texts, fonts and sounds the controls look up while they are read are named in this file.
    const NamingFile namedIn(path);
    // Remembered before any control is read: child layouts registered from here on are expected to
    // have this id or a higher one, which is how the refusal at the end finds them.
    const int firstChildId = childInterfaceCounter;
    auto iface = std::make_unique<CInterface>(layer);
    iface->name = root.attribute("name").value();
    ReadLayoutRootNumbers(*this, root, iface.get());
    iface->parent = parent;
    iface->owner = owner;
    // Must exist before the controls are read: each control gets this pointer, and sprite names
    // are checked against it.
    iface->resources = new GuiResources(LayoutText(resourcesElement));
    bool ok = true;
    // When a file has both, "states" is read and the top-level "ctrls" is ignored. Only a "ctrls"
    // without children makes the read fail.
    if (statesElement)
        ReadStates(statesElement, iface.get(), iface->resources);
    else
        ok = ReadControlList(ctrls, iface.get(), iface->controls, iface->resources, nullptr);
    openLayoutFiles_.pop_back();
    if (ok) return iface.release();

    layoutProblem_ = "Layout file " + std::string(path) + " has an empty ctrls element";
    LogGameOnce(layoutProblem_);
    // Nothing of a refused file stays: its controls and the child layouts read for them.
    std::map<int, CInterface*> made;
    // Goes through every layer and moves the child layouts made during this read into one map. Ids
    // below firstChildId belong to earlier reads and stay where they are.
    for (CInterface* l : layers)
        for (auto it = l->childInterfaces.lower_bound(firstChildId); it != l->childInterfaces.end();)
            made.insert(*it), it = l->childInterfaces.erase(it);
    // Given to the refused interface, so that the release that follows covers them together with
    // its controls.
    iface->childInterfaces = std::move(made);
    iface->ReleaseControls();
    return nullptr;
}

// Replaces the layer's interface. The new file is read completely before the layer is touched, so
// if it is refused the old interface stays in use.
bool CGuiManager::LoadInterfaceFile(int layer, const char* path) {
    if (!LayerValid(layer) || !path) return false;
    CInterface* fresh = ReadLayoutFile(path, layer, true, nullptr, nullptr);
    if (!fresh) return false;
    CInterface* old = layers[layer];
    // The map of child layouts moves on to the new interface. The old map is then cleared
    // explicitly, since a moved-from map need not be empty and the old interface is about to be
    // released and deleted.
    fresh->childInterfaces = std::move(old->childInterfaces);
    old->childInterfaces.clear();
    layers[layer] = fresh;
    ++layoutGenerations[layer];
    // A layer read again without a reset: its old controls go now rather than dangle.
    old->ReleaseControls();
    delete old;
    // Initialisation runs only after the new interface stands in its layer and the old one is
    // gone, between the two loading marks.
    SetLayoutLoading(true);
    {
        const NamingFile namedIn(path);
        fresh->InitAfterLoad();
    }
    SetLayoutLoading(false);
    return true;
}

// Adds the controls of another file to an interface that is already in its layer. The new controls
// use the layer's existing resources, as the file's own "Resources" element is not read here.
bool CGuiManager::AddInterfaceControls(int layer, const char* path) {
    if (!LayerValid(layer) || !path || !*path) return false;
    CInterface* iface = layers[layer];
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path, &layoutProblem_)) return false;
    pugi::xml_node root = doc.child("gui");
    if (!root) {
        layoutProblem_ = "Layout file " + std::string(path) + " has no root element gui";
        LogGameOnce(layoutProblem_);
        return false;
    }
    // Collected apart from the layer's own controls, so that only the new ones are initialised
    // below.
    std::vector<CBaseGui*> added;
    {
        const NamingFile namedIn(path);
        // The root itself is passed as the list, so the "ctrl" elements must stand directly under
        // "gui", not inside a "ctrls" element.
        ReadControlList(root, iface, added, iface->resources, nullptr);
    }
    if (added.empty()) return false;
    // The controls join the interface before they load their parameters, so code run from there
    // already finds them in the layer.
    iface->controls.insert(iface->controls.end(), added.begin(), added.end());
    SetLayoutLoading(true);
    {
        const NamingFile namedIn(path);
        for (CBaseGui* control : added) {
            control->LoadParams();
            control->Update(0);
        }
    }
    SetLayoutLoading(false);
    return true;
}

// Reads the file named by a control's "ext_path" and ties the result to that control. An empty
// path returns false without a report, since it names no child layout.
bool CGuiManager::LoadChildInterface(CBaseGui* control, const char* path, CInterface* iface) {
    if (!control || !path || !*path) return false;
    // A child layout is read for layer 7 and needs no "pos". The interface becomes its parent and
    // the control its owner, which CreateControl stores as parentControl in each of the child's
    // controls.
    CInterface* child = ReadLayoutFile(path, 7, false, iface, control);
    if (!child) return false;
    // The control keeps both the registered id and the pointer; a change that replaces or drops
    // the child must update the two together.
    control->childInterfaceId = RegisterChildInterface(child);
    control->childInterface = child;
    return true;
}
