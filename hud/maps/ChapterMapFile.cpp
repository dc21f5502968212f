/*
 * Reads a chapter map's XML into pages of controls, frame sprite sets, task texts and a few names,
 * and owns what it created. LoadMapFile fetches the text and LoadMapText drops the old content,
 * opens the sprite resources and then runs the section readers, which depend on those resources.
 * ReadControl builds one control from its definition and, for a frame, comes back to itself
 * through ReadChildControls. Controls hold plain sprite pointers into the resources, so they have
 * to be released before the resources are replaced.
 */
#include "hud/maps/ChapterMapFile.h"

#include <cstdlib>
#include <cstring>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "gui/TextBox.h"
#include "world/MovieManager.h"
#include "world/ParticleManager.h"
#include "xml/XmlFiles.h"

namespace {
// The kind of a "type" word; -1 for any other word.
int ChapterMapKind(const std::string& word) {
    // The position in this list is the kind number handed to CControl, so "Sprite" gives 0 and
    // "Frame" gives 6. Changing the order changes the kind of every word that moves.
    static const char* const kWords[] = {"Sprite", "SpriteInfo", "Game", "Arrow", "HideHintCheckBox", "HideExtraCheckBox",
                                         "Frame", "FrameCloseButton"};
    for (int kind = 0; kind < 8; ++kind)
        if (word == kWords[kind]) return kind;
    return -1;
}

// A missing attribute, or a missing node, gives 0 for that coordinate, so callers may pass a child
// that does not exist.
engVector ChapterMapPoint(const pugi::xml_node& node, const char* xName = "x", const char* yName = "y") {
    return {node.attribute(xName).as_float(0.0f), node.attribute(yName).as_float(0.0f)};
}

std::string ChapterMapText(const pugi::xml_node& node) { return node.child_value(); }

// An empty name gives -1, the mark for "no emitter" that ReadControlSprites tests, without asking
// the particle manager.
int ChapterMapEmitter(const std::string& name) {
    return name.empty() ? -1 : GetParticleManager().CreateEmitter(name);
}
}  // namespace

ChapterMapFile::ChapterMapFile() = default;

ChapterMapFile::~ChapterMapFile() { ReleasePages(); }

// Media are released explicitly first, because other holders of a control could keep it alive
// after the lists are emptied. The pages are cleared before frameChildren, since the frames in
// them point to children that only frameChildren keeps.
void ChapterMapFile::ReleasePages() {
    for (auto& [location, byPage] : pages)
        for (auto& [number, controls] : byPage)
            for (intrusive_ptr<CControl>& control : controls) control->ReleaseResources();
    for (intrusive_ptr<CControl>& child : frameChildren) child->ReleaseResources();
    pages.clear();
    frameChildren.clear();
}

MapPages* ChapterMapFile::FindPages(const std::string& location) {
    auto found = pages.find(location);
    return found == pages.end() ? nullptr : &found->second;
}

// Both lookups use find, so asking for an unknown location or task adds no empty entry. That
// matters because LoadMapText takes an empty task map as the sign that the tasks are still to be
// read.
std::string ChapterMapFile::TaskToken(const std::string& location, int game, int number) const {
    auto found = tasks.find(location);
    if (found == tasks.end()) return {};
    auto token = found->second.find({game, number});
    return token == found->second.end() ? std::string() : token->second;
}

Sprite* ChapterMapFile::FindSprite(const std::string& name) const {
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

Sprite* ChapterMapFile::FindDeclaredSprite(const std::string& name) const {
    return resources ? LocationSpriteNamed(name, resources.get()) : nullptr;
}

// A refused path or an unreadable file ends here, before anything is dropped, so the content
// loaded earlier stays in use.
bool ChapterMapFile::LoadMapFile(const std::string& path) {
    if (path.empty() || !AdmitDataPath(path, "chapter map file")) return false;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("chapter map file %s cannot be read", path.c_str());
        return false;
    }
    return LoadMapText(bytes, path);
}

bool ChapterMapFile::LoadMapText(const std::string& bytes, const std::string& path) {
    pugi::xml_document doc;
    const bool parsed = static_cast<bool>(doc.load_buffer(bytes.data(), bytes.size()));
    // From here the old pages are gone even if the new text is refused below. They and the frame
    // sets go before the resources are reset, because both hold plain pointers to sprites from
    // those resources.
    ReleasePages();
    frameSets.clear();
    const pugi::xml_node root = doc.child("MapLevels");
    if (!parsed || !root) {
        LogGame("chapter map file %s is not used: %s", path.c_str(),
                parsed ? "its root is not MapLevels" : "it is not well-formed XML");
        return false;
    }
    // Stays in scope until the function returns, so it covers all the reading below, during which
    // undeclared sprite names are reported.
    const NamingFile namedIn(path);
    resources.reset();
    // The resources have to exist before the locations and frames are read, since sprites are
    // looked up while the controls are built. Without them those lookups give null, but the
    // controls and their sprite names are still kept.
    if (const pugi::xml_node script = root.child("resources")) {
        const std::string name = ChapterMapText(script);
        if (!name.empty() && AdmitDataPath(name, "chapter map resources"))
            resources = std::make_unique<ResourceManager>(name.c_str());
    }
    ReadRootSwitches(root);
    ReadLocations(root);
    ReadFrames(root);
    if (tasks.empty()) ReadTasks(root);
    // A missing Sound node reads as empty text, so sound names from an earlier file do not survive
    // the load.
    const pugi::xml_node sound = root.child("Sound");
    pressArrowSound = sound.child_value("press_arrow");
    showFrameSound = sound.child_value("show_frame");
    GetSoundManager().CheckNamedSound(pressArrowSound);
    GetSoundManager().CheckNamedSound(showFrameSound);
    return true;
}

void ChapterMapFile::ReadRootSwitches(const pugi::xml_node& root) {
    hintParticleName = root.child_value("particle_hint");
    // The names are split at "|" and trimmed, so "a | b" gives "a" and "b". The list is emptied
    // first, and a file without the node leaves it empty.
    extraShowNames.clear();
    if (const pugi::xml_node extras = root.child("extra_show")) {
        std::vector<std::string> parts;
        SplitString(parts, ChapterMapText(extras), "|");
        for (const std::string& part : parts) extraShowNames.push_back(TrimWhiteSpace(part));
    }
    const std::string unbound = root.child_value("not_binding_particle");
    // Only the exact words "1" and "true" switch this on; a missing node or any other spelling
    // gives false.
    particlesUnbound = unbound == "1" || unbound == "true";
}

void ChapterMapFile::ReadLocations(const pugi::xml_node& root) {
    // The counter runs on across locations: if the first has two levels and the second has three,
    // their pages are 0 and 1, then 2, 3 and 4. A location without a name is skipped and uses up
    // no numbers.
    int pageNumber = 0;
    for (const pugi::xml_node location : root.children("Location")) {
        const std::string name = location.attribute("name").value();
        if (name.empty()) continue;
        MapPages byPage;
        for (const pugi::xml_node level : location.children("Level")) {
            // The page is created before its controls are read, so a level without a usable
            // control still takes a number and leaves an empty page.
            MapPage& page = byPage[pageNumber++];
            for (const pugi::xml_node ctrl : level.children("ctrl"))
                if (intrusive_ptr<CControl> control = ReadControl(ctrl)) page.push_back(control);
        }
        // A second location of the same name replaces the first. The earlier controls release
        // their media before the assignment drops them, and their page numbers are not given out
        // again.
        if (MapPages* earlier = FindPages(name)) {
            for (auto& [number, controls] : *earlier)
                for (intrusive_ptr<CControl>& control : controls) control->ReleaseResources();
        }
        pages[name] = std::move(byPage);
    }
}

void ChapterMapFile::ReadFrames(const pugi::xml_node& root) {
    const pugi::xml_node frame = root.child("Frame");
    if (!frame) return;
    frameX = frame.attribute("x").as_float(0.0f);
    frameY = frame.attribute("y").as_float(0.0f);
    if (!resources) return;
    auto appendSet = [this](const pugi::xml_node& from, std::vector<Sprite*>& set) {
        // The order top, center, bottom is the order in the set. A part that is absent shortens
        // the set, while a part whose sprite is not found leaves a null in its place.
        for (const char* part : {"frame_top", "frame_center", "frame_bottom"})
            if (const pugi::xml_node sprite = from.child(part)) set.push_back(FindSprite(ChapterMapText(sprite)));
    };
    appendSet(frame, frameSets[0]);
    int n = 0;
    // The numbering starts at 0 again, so the first "frames" node replaces the set taken from the
    // Frame node itself. With two such nodes the result is sets 0 and 1, both from "frames".
    for (const pugi::xml_node set : frame.children("frames")) {
        std::vector<Sprite*>& sprites = frameSets[n++];
        sprites.clear();
        appendSet(set, sprites);
    }
}

void ChapterMapFile::ReadTasks(const pugi::xml_node& root) {
    for (const pugi::xml_node location : root.child("Tasks").children("Location")) {
        const std::string name = location.attribute("name").value();
        for (const pugi::xml_node task : location.children("task")) {
            const std::string token = ChapterMapText(task);
            if (token.empty()) continue;
            // Missing numbers count as 0, and a later task with the same game and number replaces
            // the earlier text. Empty texts were skipped above, so an empty answer from TaskToken
            // means that there is no entry.
            tasks[name][{task.attribute("game").as_int(0), task.attribute("number").as_int(0)}] = token;
        }
    }
}

// Optional parts are read only when their node is present, so otherwise the control keeps its
// constructed defaults. The returned reference is the owner; the caller has to store it in a page
// or in frameChildren.
intrusive_ptr<CControl> ChapterMapFile::ReadControl(const pugi::xml_node& node) {
    const int kind = ChapterMapKind(node.child_value("type"));
    if (!node.child("type") || kind < 0) return nullptr;
    // Only the frame kind gets the derived class. The cast near the end of this method depends on
    // that to decide whether child controls are read.
    intrusive_ptr<CControl> control(kind == CControl::kFrame ? new CFrameControl() : new CControl(kind));
    if (const pugi::xml_node game = node.child("game")) control->gameNumber = std::atoi(game.child_value());
    if (const pugi::xml_node text = node.child("text")) control->caption = GetLocalization().GetText(text.child_value());
    if (const pugi::xml_node layer = node.child("layer")) control->layer = std::atoi(layer.child_value());
    if (const pugi::xml_node sprite = node.child("sprite")) {
        control->pos = ChapterMapPoint(sprite);
        control->spriteName = ChapterMapText(sprite);
        // The name is kept even when no sprite is found, so the control still tells which picture
        // was asked for.
        control->sprite = FindSprite(control->spriteName);
    }
    ReadControlMedia(*control, node);
    if (const pugi::xml_node show = node.child("show_mini_frame")) control->showMiniFrame = std::atoi(show.child_value()) != 0;
    if (const pugi::xml_node mini = node.child("mini_frame")) {
        control->miniFramePos = ChapterMapPoint(mini);
        control->miniFrameShift = ChapterMapPoint(mini, "shift_x", "shift_y");
        control->miniFrameSpriteName = ChapterMapText(mini);
        control->miniFrameSprite = FindSprite(control->miniFrameSpriteName);
    }
    if (const pugi::xml_node popup = node.child("popup_dlg_name")) {
        control->popupDialogName = ChapterMapText(popup);
        control->popupDialogText = node.child_value("popup_dlg_text");
    }
    ReadControlText(*control, node);
    if (const pugi::xml_node extra = node.child("extra_available")) {
        control->extraPos = ChapterMapPoint(extra);
        control->extraSprite = FindDeclaredSprite(ChapterMapText(extra));
    }
    // Runs after the single "sprite" was read: if a definition has both "sprite" and "sprites",
    // the position of "sprites" is the one that stays.
    ReadControlSprites(*control, node);
    if (const pugi::xml_node tweens = node.child("tweens_loop")) ReadXmlValue(tweens, control->loopTweens);
    // ReadChildControls calls ReadControl for each child, so a frame inside a frame is read the
    // same way, as deep as the file nests them.
    if (auto* frame = dynamic_cast<CFrameControl*>(control.get())) ReadChildControls(frame, node);
    return control;
}

void ChapterMapFile::ReadControlMedia(CControl& control, const pugi::xml_node& node) {
    if (const pugi::xml_node particle = node.child("particle")) {
        control.particlePos = ChapterMapPoint(particle);
        control.particle = ChapterMapEmitter(ChapterMapText(particle));
    }
    if (const pugi::xml_node video = node.child("video")) {
        control.moviePos = ChapterMapPoint(video);
        const std::string name = ChapterMapText(video);
        control.movie = name.empty() ? nullptr : GetMovieManager().CreateMovie(name);
        // The movie is null for an empty name, and the test also covers a failed creation; the
        // position is stored in the control either way.
        if (control.movie) control.movie->SetPosition(control.moviePos);
    }
    if (const pugi::xml_node closed = node.child("particle_closed")) {
        control.closedParticlePos = ChapterMapPoint(closed);
        control.closedParticle = ChapterMapEmitter(ChapterMapText(closed));
    }
}

void ChapterMapFile::ReadControlText(CControl& control, const pugi::xml_node& node) {
    const pugi::xml_node text = node.child("text_ctrl");
    if (!text) return;
    control.textOffset = ChapterMapPoint(text.child("text_offset"));
    control.textSize = ChapterMapPoint(text.child("text_size"));
    control.textFontName = text.child_value("text_font_name");
    control.textFontStyle = text.child_value("text_font_style");
    control.textToken = text.child_value("text");
    // Without a text token no text box is made, though the offset, size and font names stay stored
    // in the control.
    if (control.textToken.empty()) return;
    if (!control.textBox) control.textBox = new CTextBox();
    CTextBox* box = control.textBox;
    box->SetFont(control.textFontName);
    box->SetStyleFlags(control.textFontStyle);
    // The inner cast drops the fraction, so the box gets whole sizes: a width of 120.7 becomes
    // 120. The control's own textSize keeps the value as read.
    box->SetSize(static_cast<float>(static_cast<int>(control.textSize.x)), static_cast<float>(static_cast<int>(control.textSize.y)));
    box->LoadParams();
    box->SetText(GetLocalization().GetText(control.textToken.c_str()));
}

void ChapterMapFile::ReadControlSprites(CControl& control, const pugi::xml_node& node) {
    if (const pugi::xml_node sprites = node.child("sprites")) {
        control.pos = ChapterMapPoint(sprites);
        for (const pugi::xml_node sprite : sprites.children("sprite")) control.spriteNames.push_back(ChapterMapText(sprite));
        // A first name that is no known sprite is taken as the name of an emitter instead, and
        // that emitter becomes the one for the disabled state.
        if (!control.spriteNames.empty() && !FindSprite(control.spriteNames[0]))
            control.disabledParticle = ChapterMapEmitter(control.spriteNames[0]);
    }
    if (const pugi::xml_node mask = node.child("mask_sprite")) {
        control.maskSpriteName = ChapterMapText(mask);
        control.maskSprite = FindSprite(control.maskSpriteName);
    }
    if (const pugi::xml_node disabled = node.child("particle_disabled")) {
        control.disabledParticlePos = ChapterMapPoint(disabled);
        // An emitter already made from the "sprites" list has priority; creating a second one
        // would overwrite its number and lose it. The position from this node applies in both
        // cases.
        if (control.disabledParticle == -1) control.disabledParticle = ChapterMapEmitter(ChapterMapText(disabled));
    }
}

// Links each child both ways: the child knows its frame, and the frame lists the child by plain
// pointer. Children with an unknown type are left out.
void ChapterMapFile::ReadChildControls(CFrameControl* frame, const pugi::xml_node& node) {
    if (!frame) return;
    for (const pugi::xml_node ctrl : node.child("child_ctrls").children("ctrl")) {
        intrusive_ptr<CControl> child = ReadControl(ctrl);
        if (!child) continue;
        child->parent = frame;
        frame->children.push_back(child.get());
        // This reference keeps the child alive once the local pointer goes out of scope; without
        // it the frame's plain pointer would dangle.
        frameChildren.push_back(child);
    }
}
