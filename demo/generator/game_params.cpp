// The demo's game parameters: window size, the per-user folder names, the seconds the mini window's
// skip takes to charge, and the defaults new profiles start with.
#include "DemoStep.h"

DEMO_STEP(game_params) {
    return demo::WriteText(root / "Data" / "Game_Param.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Game_Params>
  <default_window_width>1024</default_window_width>
  <default_window_height>768</default_window_height>
  <publisher>Corvane Demo</publisher>
  <company>Demo Works</company>
  <game_name>Demo Game</game_name>
  <game_tech_name>demo_game</game_tech_name>
  <default_player_name>Player</default_player_name>
  <play_logo>1</play_logo>
  <movie_name>demo_intro</movie_name>
  <tarvex_movie_resource_text_font>main</tarvex_movie_resource_text_font>
  <particle_hint_scene>Get_Hint</particle_hint_scene>
  <particle_hint_inventory>get_object</particle_hint_inventory>
  <procent_line_int>4</procent_line_int>
  <default_resources size="1">
   <action>demo_coins:5</action>
  </default_resources>
  <default_settings>
   <music_volume>80</music_volume>
   <sound_volume>80</sound_volume>
   <sound_effects_volume>80</sound_effects_volume>
   <sound_envirinment_volume>80</sound_envirinment_volume>
   <sound_voice_volume>80</sound_voice_volume>
   <full_screen>0</full_screen>
   <custom_cursor>1</custom_cursor>
   <wide_screen>0</wide_screen>
  </default_settings>
</Game_Params>
)");
}
