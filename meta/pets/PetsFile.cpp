// The pets file: the dialog's settings and one pet per "Object" with its states, element names
// exact, texts localised as they are read.
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/text/Localization.h"
#include "meta/pets/PetsDialog.h"

namespace {

// A missing child gives pugixml's null node, whose text is empty, so an absent element and an
// empty one read alike here.
std::string PetsText(pugi::xml_node node, const char* child) { return node.child(child).text().get(); }

// atof stops at the first character it can't use: "12.5px" gives 12.5, while empty or non-numeric
// text gives 0.
float PetsFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

float PetsAttrFloat(pugi::xml_node node, const char* attribute) { return node.attribute(attribute).as_float(0); }

// An empty token skips the lookup and stays an empty text. Any other token is translated once, at
// load, so the pet keeps the wording of the language active at that moment.
std::wstring PetsLocalised(pugi::xml_node node, const char* child) {
    const std::string token = PetsText(node, child);
    return token.empty() ? std::wstring() : GetLocalization().GetText(token.c_str());
}

// A float setting read only when its element is there.
void PetsSetting(pugi::xml_node root, const char* child, float& value) {
    // Presence decides, not content: an empty element sets the value to 0, while an absent one
    // leaves it alone. That keeps a default such as soundWaitMax = 8.
    if (pugi::xml_node node = root.child(child)) value = PetsFloat(node.text().get());
}

void PetsSetting(pugi::xml_node root, const char* child, std::string& value) {
    // The same rule for a string: an empty element clears the value, an absent one keeps it.
    if (pugi::xml_node node = root.child(child)) value = node.text().get();
}

void ReadPetsSettings(pugi::xml_node root, PetsFileSettings& s) {
    PetsSetting(root, "resources", s.resources);
    // The four numbers are replaced together. Once the element is there, an attribute it lacks
    // becomes 0 instead of keeping the former value.
    if (pugi::xml_node rect = root.child("inventory_rect")) {
        s.stripX = PetsAttrFloat(rect, "x");
        s.stripY = PetsAttrFloat(rect, "y");
        s.stripW = PetsAttrFloat(rect, "w");
        s.stripH = PetsAttrFloat(rect, "h");
    }
    PetsSetting(root, "offset_pictures", s.offsetPictures);
    PetsSetting(root, "dialog_info", s.dialogInfo);
    PetsSetting(root, "random_object_active_state_sound_wait_min_limit", s.soundWaitMin);
    PetsSetting(root, "random_object_active_state_sound_wait_max_limit", s.soundWaitMax);
    // Read as a number, unlike the flags that go through PetBooleanWord: "1" is true and "0" is
    // false, but a word such as "true" has no digits and also gives false.
    if (pugi::xml_node top = root.child("inventory_states_render_top")) s.statesRenderTop = std::atoi(top.text().get()) != 0;
    PetsSetting(root, "sound_buy_pet", s.m_srSoundBuy);
    PetsSetting(root, "sound_no_money", s.m_srSoundNoMoney);
}

void ReadPetState(pugi::xml_node node, CPetState& st) {
    // The match is exact and case-sensitive; another type, or none, gives a state that is not an
    // inventory one.
    st.inventory = PetsText(node, "type") == "INVENTORY";
    if (pugi::xml_node pos = node.child("position")) {
        st.x = PetsAttrFloat(pos, "x");
        st.y = PetsAttrFloat(pos, "y");
        // Only a non-zero coordinate turns strip placement off: (0, 40) does, while (0, 0) leaves
        // the flag as the state was constructed, just as a missing element would.
        if (st.x != 0 || st.y != 0) st.stripPlacement = false;
    }
    st.sprite = PetsText(node, "sprite");
    st.spriteIntersect = PetsText(node, "sprite_intersect");
    st.mask = PetsText(node, "mask");
    st.spriteTop = PetsText(node, "sprite_top");
    // No check for presence is needed here or for the light and particle nodes below: a null node
    // yields empty text and zero coordinates.
    pugi::xml_node background = node.child("sprite_background");
    st.spriteBackground = background.text().get();
    st.backgroundPos = {PetsAttrFloat(background, "x"), PetsAttrFloat(background, "y")};
    pugi::xml_node light = node.child("sprite_light_point");
    st.spriteLightPoint = light.text().get();
    st.lightPos = {PetsAttrFloat(light, "x"), PetsAttrFloat(light, "y")};
    st.animation = PetsText(node, "animation");
    st.movie = PetsText(node, "movie");
    st.clickMovie = PetsText(node, "click_movie");
    st.randomMovie = PetsText(node, "random_movie");
    // The defaults must be set before the two optional reads, which leave a value untouched when
    // its element is absent. A state without limits thus waits between 0 and 8.
    st.randomMovieWaitMin = 0;
    st.randomMovieWaitMax = 8;
    PetsSetting(node, "random_movie_wait_min_limit", st.randomMovieWaitMin);
    PetsSetting(node, "random_movie_wait_max_limit", st.randomMovieWaitMax);
    pugi::xml_node particle = node.child("particle");
    st.particle = particle.text().get();
    st.particlePos = {PetsAttrFloat(particle, "x"), PetsAttrFloat(particle, "y")};
    // Only the number 1 makes the position local; 2, like a missing attribute, does not.
    st.particleLocal = particle.attribute("local_pos").as_int(0) == 1;
    pugi::xml_node buy = node.child("buy_particle");
    st.buyParticle = buy.text().get();
    st.buyParticlePos = {PetsAttrFloat(buy, "x"), PetsAttrFloat(buy, "y")};
    st.buyParticleType = buy.attribute("type").as_int(0);
    st.backgroundDialog = PetsText(node, "background_dialog");
    st.textPopup = PetsLocalised(node, "text_popup_dialog");
    st.textInfoDialog = PetsLocalised(node, "text_info_dialog");
    st.textInfoDialogDesc = PetsLocalised(node, "text_info_dialog_desc");
    st.cursor = PetsText(node, "cursor");
    st.m_srSoundClick = PetsText(node, "sound_click");
    st.m_srSoundOver = PetsText(node, "sound_over");
    st.m_srRandomSound = PetsText(node, "random_sound");
    pugi::xml_node iterate = node.child("iterate_object");
    st.iterateName = iterate.attribute("name").as_string();
    st.iterateState = iterate.attribute("state").as_int(0);
    // The presence test matters because PetBooleanWord takes empty text as true. Without it, a
    // state lacking the element would block alpha changes; with it, absent means false and an
    // empty element means true.
    st.blockChangeAlpha = node.child("block_change_alpha") && PetBooleanWord(PetsText(node, "block_change_alpha"));
}

// Expects `settings` to be filled already, since the pet takes its own copy of one flag from it.
void ReadPet(pugi::xml_node node, CPet& pet, const PetsFileSettings& settings) {
    pet.name = PetsText(node, "name");
    pugi::xml_node resource = node.child("buy_resource");
    pet.buyResource = resource.text().get();
    pet.price = resource.attribute("count").as_int(0);
    pet.popupDialog = PetsText(node, "popup_dialog");
    pugi::xml_node particle = node.child("buy_particle");
    pet.buyParticle = particle.text().get();
    pet.buyParticlePos = {PetsAttrFloat(particle, "x"), PetsAttrFloat(particle, "y")};
    pet.m_srSoundBuy = PetsText(node, "sound_buy");
    // The opposite default to block_change_alpha: with the element absent this is true, and only
    // "false", "False" or "0" turns it off.
    pet.renderTopRevive = !node.child("render_top_revive") || PetBooleanWord(PetsText(node, "render_top_revive"));
    pet.buyPreviewObject = node.child("buy_preview_object").text().as_int(0) == 1;
    pet.buyPreviewObjectLayer = node.child("buy_preview_object_layer").text().as_int(0);
    // Stored inverted: when the file does not want strip states on top, they belong to the normal
    // pass.
    pet.stripStatesInNormalPass = !settings.statesRenderTop;
    // States are appended in file order, so a state's place in the file is its index in
    // pet.states. A missing "States" simply gives no iterations.
    for (pugi::xml_node stateNode : node.child("States").children("State")) {
        auto state = std::make_unique<CPetState>(&pet);
        ReadPetState(stateNode, *state);
        pet.states.push_back(std::move(state));
    }
}

}  // namespace

// Case matters beyond the two listed spellings: "FALSE", "no" and empty text count as true.
bool PetBooleanWord(const std::string& text) { return text != "false" && text != "False" && text != "0"; }

bool ReadPetsDocument(const pugi::xml_document& doc, PetsFileSettings& settings, std::vector<std::unique_ptr<CPet>>& pets,
                      CPetsDialog* owner) {
    pugi::xml_node root = doc.child("Objects");
    if (!root) return false;
    // Settings come before the pets wherever they stand in the file, because ReadPet uses
    // statesRenderTop.
    ReadPetsSettings(root, settings);
    for (pugi::xml_node node : root.children("Object")) {
        // Each pet lives on the heap from the start, as its states are built with its address.
        // Moving the unique_ptr, or growing the vector, leaves that address unchanged.
        auto pet = std::make_unique<CPet>(owner);
        ReadPet(node, *pet, settings);
        pets.push_back(std::move(pet));
    }
    return true;
}
