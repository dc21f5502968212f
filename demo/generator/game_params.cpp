// The demo's game parameters: window size and the defaults new profiles start with.
#include "DemoStep.h"

DEMO_STEP(game_params) {
    return demo::WriteText(root / "Data" / "Game_Param.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Game_Params>
  <default_window_width>1024</default_window_width>
  <default_window_height>768</default_window_height>
  <default_settings>
    <custom_cursor>1</custom_cursor>
  </default_settings>
</Game_Params>
)");
}
