// Arbitrary crucible files: the input's first line is the button's "iterate_objects" text, the rest
// the text of "Data/Scripts/Game/Tiegel.xml". The crucible is made on a location of the mini-game
// harness (its sprites "spt_a" to "spt_c" exist), takes every skin from 0 to 4, runs a few frames,
// is picked up and dropped, and is destroyed. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "flow/GuiLookup.h"
#include "fuzz/FuzzTarget.h"
#include "game/FindObject.h"
#include "game/minigames/Tiegel.h"
#include "gui/BaseGui.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/CruciblePlayHost.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

std::string TiegelFuzzMenu(const std::string& iterate) {
    std::string escaped;
    for (char c : iterate) {
        if (c == '<') escaped += "&lt;";
        else if (c == '&') escaped += "&amp;";
        else escaped += c;
    }
    return "<gui name=\"harness\"><Resources>Data/Gui/Harness/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>"
           "<ctrl><type>Button</type><name>TiegelButton</name><id>5</id><pos x=\"10\" y=\"90\"/>"
           "<size x=\"64\" y=\"40\"/><iterate_objects>" +
           escaped +
           "</iterate_objects><activation_emitter>fx</activation_emitter>"
           "<activation_emitter_1>fx</activation_emitter_1></ctrl></ctrls></gui>";
}

}  // namespace

CORVANE_FUZZ_TARGET(tiegel_file) {
    static const bool registered = (RegisterFindObjectGame(), true);
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string iterate = input.substr(0, newline == std::string::npos ? input.size() : newline);
    const std::string file = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    MiniGameFixture fixture = *FindContractFixture(0);
    fixture.Sprite("spt_a", 40, 40).Sprite("spt_b", 16, 24).Sprite("spt_c", 1, 1);
    fixture.File("Data/Gui/Harness/right_menu.xml", TiegelFuzzMenu(iterate));
    fixture.File(CTiegel::kFile, file);
    CruciblePlayHost host;
    MiniGameHarness harness;
    if (!harness.make(0, fixture)) return 0;
    host.Install();
    if (CreateShownCrucible()) {
        CTiegel* tiegel = CTiegel::Instance();
        for (int skin = 0; skin <= 4; ++skin) tiegel->SetSkin(skin);
        harness.frames(2);
        if (CBaseGui* button = FindGuiObject("TiegelButton"))
            GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button));
        harness.move(500, 400);
        harness.click(500, 400);
        harness.frames(2);
        tiegel->OnHover();
        tiegel->SetSkin(0);
    }
    CTiegel::Destroy();
    return 0;
}
