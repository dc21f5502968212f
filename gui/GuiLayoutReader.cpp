// The layout reader of the GUI manager: layout files into interfaces, "ctrl" elements into
// controls with their common properties, string parameters, skins, layout states and child
// layouts (ext_path).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/XmlChild.h"
#include "engine/files/GameLog.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "gui/BaseGui.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "xml/XmlFiles.h"

namespace {

// An element's text: its first text or CDATA child, empty without one.
const char* LayoutText(pugi::xml_node element) { return element.text().get(); }

bool LayoutTextFlag(pugi::xml_node element) { return std::atoi(LayoutText(element)) != 0; }

engVector LayoutAttrPoint(pugi::xml_node element) {
    return {element.attribute("x").as_float(), element.attribute("y").as_float()};
}

// Particle booleans: "0" is false, any other non-empty text true, empty or missing the default.
bool LayoutParticleFlag(pugi::xml_node element, const char* attribute, bool def) {
    const char* text = element.attribute(attribute).value();
    if (!*text) return def;
    return std::strcmp(text, "0") != 0;
}

CParticleRef ReadLayoutParticle(pugi::xml_node instance) {
    CParticleRef p;
    p.emitterName = instance.attribute("name").value();
    p.position = ReadXmlVector(instance, "position", {0, 0});
    p.loopMode = LayoutParticleFlag(instance, "loop", true) ? 1 : 0;
    p.periodMin = instance.attribute("period_time_min_limit").as_float();
    p.periodMax = instance.attribute("period_time_max_limit").as_float();
    p.skipRenderInMini = LayoutParticleFlag(instance, "skip_render_in_xo_and_mini", true);
    p.autoPlayOnParentVisible = LayoutParticleFlag(instance, "auto_play_on_parent_ctrl_visible", false);
    if (pugi::xml_node sound = instance.child("sound")) {
        p.sound.soundName = sound.attribute("name").value();
        p.sound.loop = LayoutParticleFlag(sound, "loop", false);
    }
    return p;
}

void DestroyLayoutParticles(std::vector<CParticleRef>& list) {
    for (CParticleRef& p : list) p.Release();
    list.clear();
}

TSoundDesc ReadLayoutSound(pugi::xml_node sound) {
    TSoundDesc d;
    for (pugi::xml_node child : sound.children()) {
        const char* text = LayoutText(child);
        if (!*text) continue;
        const std::string n = child.name();
        if (n == "name") d.name = text;
        else if (n == "loop") d.loop = std::atoi(text) != 0;
        else if (n == "period_min") d.period_min = static_cast<float>(std::atof(text));
        else if (n == "period_max") d.period_max = static_cast<float>(std::atof(text));
        else if (n == "catch_sound") d.catch_sound = std::atoi(text) != 0;
    }
    return d;
}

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
    if (*playType) player->SetPlayType(std::atoi(playType));
    control->AddMovie(player, beforeDraw);
    if (*enabled) player->SetEnabled(enabled[0] != '0');
}

void ReadLayoutSprites(pugi::xml_node sprites, CBaseGui* control) {
    control->ClearStates();
    control->stateIndex = control->frameIndex = -1;  // so that state 0 is selected afresh
    control->spriteNames.clear();
    for (pugi::xml_node spt : sprites.children("spt")) {
        const std::string spriteName = LayoutText(spt);
        // The sprite keeps its declared blend mode: forcing mode 1 (additive colour and blending)
        // would turn every layout picture into a white quad.
        control->AddStateFromSprites({spriteName}, -1, 0.5f);
        control->spriteNames.push_back(spriteName);
        control->SetState(0);
    }
}

void SetLayoutWidth(CBaseGui* control, int w) { control->bounds.right = control->layoutBounds.right = w; }
void SetLayoutHeight(CBaseGui* control, int h) { control->bounds.bottom = control->layoutBounds.bottom = h; }

// The common properties, by element name.
using LayoutPropertyFn = void (*)(CGuiManager&, pugi::xml_node, CBaseGui*, CInterface*);

struct LayoutProperty {
    const char* name;
    LayoutPropertyFn apply;
};

const LayoutProperty kLayoutProperties[] = {
    {"name", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->name = LayoutText(e); }},
    {"id", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->id = std::atoi(LayoutText(e)); }},
    {"ext_path", [](CGuiManager& m, pugi::xml_node e, CBaseGui* c, CInterface* i) { m.LoadChildInterface(c, LayoutText(e), i); }},
    {"type", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->guiType = GetGuiTypeIndex(LayoutText(e)); }},
    {"pos", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->SetPositionV(LayoutAttrPoint(e)); }},
    {"size", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         SetLayoutWidth(c, e.attribute("x").as_int());
         SetLayoutHeight(c, e.attribute("y").as_int());
     }},
    {"delta_second", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->secondOffset = LayoutAttrPoint(e); }},
    {"lock_delta", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->lockOffset = LayoutAttrPoint(e); }},
    {"render_clip_pos", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->clipPosition = LayoutAttrPoint(e); }},
    {"render_clip_size", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->clipSize = LayoutAttrPoint(e); }},
    {"coeff_int_second", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         c->switchSpeed = static_cast<float>(std::atof(LayoutText(e)));
     }},
    {"mouse_move_parallax_factor", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         c->parallaxFactor = static_cast<float>(std::atof(LayoutText(e)));
     }},
    {"width", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { SetLayoutWidth(c, std::atoi(LayoutText(e))); }},
    {"height", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { SetLayoutHeight(c, std::atoi(LayoutText(e))); }},
    {"enable", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->enabled = LayoutTextFlag(e); }},
    {"visible", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->BaseObject::SetVisible(LayoutTextFlag(e)); }},
    {"manual_render", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->manualRender = LayoutTextFlag(e); }},
    {"unique_name", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->uniqueName = LayoutText(e); }},
    {"manual_update", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->manualUpdate = LayoutTextFlag(e); }},
    {"tutorial_ignore", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->tutorialIgnore = LayoutTextFlag(e); }},
    {"timer_update_id", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->timerId = std::atoi(LayoutText(e)); }},
    {"rotation", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         c->guiRotation = static_cast<float>(std::atof(LayoutText(e)));
     }},
    {"font", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const char* text = LayoutText(e);
         if (!*text) return;
         c->SetFont(text);
         c->SetParamValue("default_font", text);
     }},
    {"style", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->SetStyleFlags(LayoutText(e)); }},
    {"text", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const char* token = LayoutText(e);
         c->SetText(*token ? GetLocalization().GetText(token) : std::wstring());
     }},
    {"sprites", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadLayoutSprites(e, c); }},
    {"sprite_maska", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         if (!*LayoutText(e)) return;
         c->maskSpriteName = LayoutText(e);
         c->BindResources(c->maskSpriteName);
     }},
    {"mask_sprite", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         if (!*LayoutText(e)) return;
         c->maskSpriteName = LayoutText(e);
         c->BindResources(c->maskSpriteName);
     }},
    {"tooltip", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->tooltip = LayoutText(e); }},
    {"sounds", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         for (CSoundRef& channel : c->soundChannels) channel.Stop(0);
         c->soundChannels.clear();
         c->soundSet.sounds.clear();
         for (pugi::xml_node sound : e.children("sound")) c->soundSet.sounds.push_back(ReadLayoutSound(sound));
     }},
    {"particles", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         DestroyLayoutParticles(c->particles);
         DestroyLayoutParticles(c->particlesManual);
         for (pugi::xml_node child : e.children()) {
             const std::string n = child.name();
             if (n == "instance") {
                 c->particles.push_back(ReadLayoutParticle(child));
                 c->particles.back().Start();
             } else if (n == "instance_manual") {
                 c->particlesManual.push_back(ReadLayoutParticle(child));
             }
         }
     }},
    {"particles_under", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         DestroyLayoutParticles(c->particlesUnder);
         for (pugi::xml_node child : e.children("instance")) {
             c->particlesUnder.push_back(ReadLayoutParticle(child));
             c->particlesUnder.back().Start();
         }
     }},
    {"game_type", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->gameType = std::atoi(LayoutText(e)); }},
    {"cursor", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { c->cursor = LayoutText(e); }},
    {"cursor_angle", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) {
         const int degrees = std::atoi(LayoutText(e));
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
    {"tweens_loop_norm", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadXmlValue(e, c->loopTweensNormal); }},
    {"tweens_loop_over", [](CGuiManager&, pugi::xml_node e, CBaseGui* c, CInterface*) { ReadXmlValue(e, c->loopTweensOver); }},
};

// The path as compared for ext_path cycles: '/' separators, no empty or "." components, ASCII lower
// case (game paths fold case).
std::string LayoutPathKey(const char* path) {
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
    flush();
    return key;
}

}  // namespace

bool CGuiManager::ReadCommonProperty(pugi::xml_node element, CBaseGui* control, CInterface* iface) {
    const char* elementName = element.name();
    if (!*elementName || element.type() != pugi::node_element) return false;
    for (const LayoutProperty& property : kLayoutProperties) {
        if (std::strcmp(property.name, elementName) != 0) continue;
        property.apply(*this, element, control, iface);
        return true;
    }
    return false;
}

CBaseGui* CGuiManager::MakeControl(pugi::xml_node ctrl) {
    if (pugi::xml_node className = ctrl.child("class_name"))
        return maker_.byClassName ? maker_.byClassName(LayoutText(className)) : nullptr;
    if (pugi::xml_node type = ctrl.child("type")) return maker_.byType ? maker_.byType(LayoutText(type)) : nullptr;
    return nullptr;
}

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
                if (!control) source = nullptr;
            }
        }
    }
    if (cloneSource) *cloneSource = source;
    if (!control) control = MakeControl(ctrl);
    if (!control) return nullptr;

    RegisterControl(control);
    control->resources = resources;
    if (iface && iface->owner) control->parentControl = iface->owner;
    for (pugi::xml_node child : ctrl.children()) {
        if (child.type() != pugi::node_element) continue;
        if (ReadCommonProperty(child, control, iface)) continue;
        const char* text = LayoutText(child);
        if (*text)
            control->SetParamValue(child.name(), text);
        else
            control->LoadChildElement(child);
    }
    if (source)
        if (auto skin0 = control->skins.find(0); skin0 != control->skins.end()) skin0->second.spriteNames = control->spriteNames;
    if (pugi::xml_node skins = ctrl.child("skins")) ReadSkins(skins, control);
    return control;
}

bool CGuiManager::ReadSkins(pugi::xml_node skinsElement, CBaseGui* control) {
    if (!skinsElement.child("skin")) return false;
    control->skins.clear();
    control->skins[0] = GuiSkin{control->spriteNames, control->maskSpriteName};
    for (pugi::xml_node skin : skinsElement.children("skin")) {
        pugi::xml_attribute skinId = skin.attribute("id");
        if (!skinId) break;
        GuiSkin entry;
        for (pugi::xml_node spt : skin.child("sprites").children("spt")) entry.spriteNames.push_back(LayoutText(spt));
        entry.maskSprite = LayoutText(skin.child("mask_sprite"));
        control->skins[skinId.as_int()] = std::move(entry);
    }
    return true;
}

bool CGuiManager::ReadControlList(pugi::xml_node ctrls, CInterface* iface, std::vector<CBaseGui*>& list,
                                  GuiResources* resources, const std::vector<CBaseGui*>* templateList) {
    if (!ctrls.first_child()) return false;
    if (templateList) list = *templateList;
    for (pugi::xml_node ctrl : ctrls.children("ctrl")) {
        CBaseGui* source = nullptr;
        CBaseGui* control = CreateControl(ctrl, iface, resources, templateList, &source);
        if (!control) continue;
        if (!source) {
            list.push_back(control);
            continue;
        }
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

bool CGuiManager::ReadStates(pugi::xml_node statesElement, CInterface* iface, GuiResources* resources) {
    for (pugi::xml_node state : statesElement.children("state")) {
        bool hasId = false, inherits = false;
        int stateId = 0;
        const std::vector<CBaseGui*>* inherited = nullptr;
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
        if (!hasId || iface->states.count(stateId) || (inherits && !inherited)) continue;
        pugi::xml_node ctrls = state.child("ctrls");
        if (!ctrls) continue;
        // A copy of the template: the map may grow while this state is read.
        const std::vector<CBaseGui*> templateCopy = inherited ? *inherited : std::vector<CBaseGui*>();
        std::vector<CBaseGui*> list;
        ReadControlList(ctrls, iface, list, resources, inherited ? &templateCopy : nullptr);
        iface->states[stateId] = std::move(list);
    }
    iface->SetState(0);
    return true;
}

CInterface* CGuiManager::ReadLayoutFile(const char* path, int layer, bool requirePos, CInterface* parent, CBaseGui* owner) {
    const std::string key = LayoutPathKey(path);
    if (std::find(openLayoutFiles_.begin(), openLayoutFiles_.end(), key) != openLayoutFiles_.end()) {
        LogGame("Layout file %s is already being read (ext_path names it again); not read", path);
        return nullptr;
    }
    if (openLayoutFiles_.empty()) layoutFilesRead_ = 0;
    if (++layoutFilesRead_ > kMaxLayoutFilesPerRead) {
        if (layoutFilesRead_ == kMaxLayoutFilesPerRead + 1)
            LogGame("Layout file %s is one child layout too many (more than %d in one file); not read", path,
                kMaxLayoutFilesPerRead);
        return nullptr;
    }
    if (openLayoutFiles_.size() >= static_cast<size_t>(kMaxLayoutNesting)) {
        LogGame("Layout file %s nests ext_path files deeper than %d; not read", path, kMaxLayoutNesting);
        return nullptr;
    }
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path)) return nullptr;
    pugi::xml_node root = doc.child("gui");
    if (!root) {
        LogGame("Layout file %s has no root element gui", path);
        return nullptr;
    }
    pugi::xml_node resourcesElement = root.child("Resources");
    pugi::xml_node pos = root.child("pos");
    pugi::xml_node statesElement = root.child("states");
    pugi::xml_node ctrls = root.child("ctrls");
    const char* missing = !resourcesElement ? "Resources" : (requirePos && !pos) ? "pos" : (!statesElement && !ctrls) ? "ctrls" : nullptr;
    if (missing) {
        LogGame("Layout file %s has no element %s", path, missing);
        return nullptr;
    }

    openLayoutFiles_.push_back(key);
    const int firstChildId = childInterfaceCounter;
    auto iface = std::make_unique<CInterface>(layer);
    iface->name = root.attribute("name").value();
    pugi::xml_node parallax = root.child("mouse_move_parallax");
    iface->parallaxLimit = {parallax.attribute("limit_x").as_float(), parallax.attribute("limit_y").as_float()};
    iface->position = LayoutAttrPoint(pos);
    iface->parent = parent;
    iface->owner = owner;
    iface->resources = new GuiResources(LayoutText(resourcesElement));
    bool ok = true;
    if (statesElement)
        ReadStates(statesElement, iface.get(), iface->resources);
    else
        ok = ReadControlList(ctrls, iface.get(), iface->controls, iface->resources, nullptr);
    openLayoutFiles_.pop_back();
    if (ok) return iface.release();

    LogGame("Layout file %s has an empty ctrls element", path);
    // Nothing of a refused file stays: its controls and the child layouts read for them.
    std::map<int, CInterface*> made;
    for (CInterface* l : layers)
        for (auto it = l->childInterfaces.lower_bound(firstChildId); it != l->childInterfaces.end();)
            made.insert(*it), it = l->childInterfaces.erase(it);
    iface->childInterfaces = std::move(made);
    iface->ReleaseControls();
    return nullptr;
}

bool CGuiManager::LoadInterfaceFile(int layer, const char* path) {
    if (!LayerValid(layer) || !path) return false;
    CInterface* fresh = ReadLayoutFile(path, layer, true, nullptr, nullptr);
    if (!fresh) return false;
    CInterface* old = layers[layer];
    fresh->childInterfaces = std::move(old->childInterfaces);
    old->childInterfaces.clear();
    layers[layer] = fresh;
    ++layoutGenerations[layer];
    // A layer read again without a reset: its old controls go now rather than dangle.
    old->ReleaseControls();
    delete old;
    SetLayoutLoading(true);
    fresh->InitAfterLoad();
    SetLayoutLoading(false);
    return true;
}

bool CGuiManager::LoadChildInterface(CBaseGui* control, const char* path, CInterface* iface) {
    if (!control || !path || !*path) return false;
    CInterface* child = ReadLayoutFile(path, 7, false, iface, control);
    if (!child) return false;
    control->childInterfaceId = RegisterChildInterface(child);
    control->childInterface = child;
    return true;
}
