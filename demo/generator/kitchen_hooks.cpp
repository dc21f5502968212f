// Kitchen token 5: an object put on points that switch a picture (type 135). A golden key lies left
// of two hooks; below them hangs a window picture, grey at the start. A click takes the key (the
// hooks light up), a click on a hook hangs the key there: hook A lights the window (its wanted
// look), the game is won and the window closes; hook B darkens it and the game goes on. The key is
// drawn over the hook it hangs on.
#include <string>
#include <vector>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kHooksOriginX = 360, kHooksOriginY = 300;
constexpr int kHooksHookA = 150, kHooksHookB = 300;

std::string HooksSprite(int mutex, const std::vector<std::string>& images, float x, float y, const std::string& extra) {
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(mutex) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

// A hook: the key hangs at its own place ("need_position"), drawn on top ("speed" 0); its action
// shows group `group` on the window picture (150).
std::string HooksHook(int x, int group) {
    return HooksSprite(100, {"spt_hooks_hook", "spt_hooks_hook", "spt_hooks_hook", "spt_hooks_hook_free", "spt_hooks_hook_lit"},
                       static_cast<float>(x), 0,
                       Point("need_position", static_cast<float>(x), 0) + "<Animations size=\"1\"><action>1|150|" +
                           std::to_string(group) + "</action></Animations><speed>0</speed><press_sound>click</press_sound>");
}

std::string HooksDescription() {
    // The window picture shows groups of two images: its start (group 1, grey), then groups 0 to 3.
    const std::vector<std::string> window = {"spt_hooks_window", "spt_hooks_window", "spt_hooks_window",
                                             "spt_hooks_window", "spt_hooks_window", "spt_hooks_window",
                                             "spt_hooks_window_lit", "spt_hooks_window_lit", "spt_hooks_window_dark",
                                             "spt_hooks_window_dark"};
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kHooksOriginX), static_cast<float>(kHooksOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"4\">\n" +
           HooksSprite(1, {"spt_hooks_key", "spt_hooks_key", "spt_hooks_key", "spt_hooks_key"}, 0, 5,
                       "<user_sound1>click</user_sound1>") +
           HooksHook(kHooksHookA, 2) + HooksHook(kHooksHookB, 3) +
           HooksSprite(150, window, 150, 120, "<sequence>2</sequence><paint>1</paint><need_state>2</need_state>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, hooks) {
    Game game;
    game.token = 5;
    game.type = 135;
    game.pictures.push_back(Flat("hooks_key", 60, 40, 230, 190, 40));
    game.pictures.push_back(Flat("hooks_hook", 50, 50, 120, 120, 130));
    game.pictures.push_back(Flat("hooks_hook_free", 50, 50, 160, 200, 160));
    game.pictures.push_back(Flat("hooks_hook_lit", 50, 50, 120, 240, 120));
    game.pictures.push_back(Flat("hooks_window", 120, 80, 150, 150, 150));
    game.pictures.push_back(Flat("hooks_window_lit", 120, 80, 250, 230, 90));
    game.pictures.push_back(Flat("hooks_window_dark", 120, 80, 20, 20, 70));
    game.scene = HooksDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
