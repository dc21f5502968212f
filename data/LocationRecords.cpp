// XML members of the records declared in data/LocationRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/LocationRecords.h"

#include "engine/util/StringSplit.h"

void pugi::XmlRecord<TLocation>::Declare(pugi::MemberPuXmlBinding<TLocation>& b) {
    b.AddElementMember("TechName", &TLocation::TechName);
    b.AddElementMember("Resources", &TLocation::Resources);
    b.AddElementMember("AlternativeGui", &TLocation::AlternativeGui);
    b.AddElementMember("LevelSpritesPath", &TLocation::LevelSpritesPath);
    b.AddElementMember("MusicArray", &TLocation::MusicArray);
    b.AddElementMember("PauseMusicArray", &TLocation::PauseMusicArray);
    b.AddElementMember("Players_Desc_Blocks", &TLocation::Players_Desc_Blocks);
    b.AddElementMember("Subgame_Desc_Blocks", &TLocation::Subgame_Desc_Blocks);
    b.AddElementMember("Location", &TLocation::Location);
}
CORVANE_XML_RECORD_BINDING(TLocation);

void pugi::XmlRecord<TSubLocation>::Declare(pugi::MemberPuXmlBinding<TSubLocation>& b) {
    b.AddElementMember("n", &TSubLocation::n);
    b.AddElementMember("player_index", &TSubLocation::player_index);
    b.AddElementMember("enable_default", &TSubLocation::enable_default);
    b.AddElementMember("enable_dependes", &TSubLocation::enable_dependes);
    b.AddElementMember("enable_work_dependes", &TSubLocation::enable_work_dependes);
    b.AddElementMember("Games", &TSubLocation::Games);
    b.AddElementMember("game_data", &TSubLocation::game_data);
}
CORVANE_XML_RECORD_BINDING(TSubLocation);

void pugi::XmlRecord<TGame>::Declare(pugi::MemberPuXmlBinding<TGame>& b) {
    b.AddElementMember("n", &TGame::n);
    b.AddElementMember("id", &TGame::id);
    b.AddElementMember("starting_default_game_n", &TGame::starting_default_game_n);
    b.AddElementMember("return_to_game_n", &TGame::return_to_game_n);
    b.AddElementMember("easy_game", &TGame::easy_game);
    b.AddElementMember("hard_game", &TGame::hard_game);
    b.AddElementMember("time_wait_end", &TGame::time_wait_end);
    b.AddElementMember("next_game", &TGame::next_game);
    b.AddElementMember("Location", &TGame::Location);
    b.AddElementMember("in_lab", &TGame::in_lab);
    b.AddElementMember("no_active_continue", &TGame::no_active_continue);
    b.AddElementMember("disable_lab", &TGame::disable_lab);
    b.AddElementMember("alone_game", &TGame::alone_game);
    b.AddElementMember("unique_name", &TGame::unique_name);
    b.AddElementMember("sub_game", &TGame::sub_game);
    b.AddElementMember("sub_game_translate", &TGame::sub_game_translate);
    b.AddElementMember("title_game", &TGame::title_game);
    b.AddElementMember("declaration_game", &TGame::declaration_game);
    b.AddElementMember("level_time", &TGame::level_time);
    b.AddElementMember("path", &TGame::path);
    b.AddElementMember("path_inside", &TGame::path_inside);
    b.AddElementMember("path_top", &TGame::path_top);
    b.AddElementMember("path_behavior", &TGame::path_behavior);
    b.AddElementMember("diffuculty_phases", &TGame::diffuculty_phases);
    b.AddElementMember("game_name", &TGame::game_name);
    b.AddElementMember("mini_game_wait_time", &TGame::mini_game_wait_time);
    b.AddElementMember("hint_dialog", &TGame::hint_dialog);
    b.AddElementMember("back_width", &TGame::back_width);
    b.AddElementMember("back_height", &TGame::back_height);
    b.AddElementMember("exit_to", &TGame::exit_to);
    b.AddElementMember("mask_exit", &TGame::mask_exit);
    b.AddElementMember("mask_exit_before", &TGame::mask_exit_before);
    b.AddElementMember("mask_exit_after", &TGame::mask_exit_after);
    b.AddElementMember("mask_exit_pos_before", &TGame::mask_exit_pos_before);
    b.AddElementMember("mask_exit_pos_after", &TGame::mask_exit_pos_after);
    b.AddElementMember("mask_exit_pos", &TGame::mask_exit_pos);
    b.AddElementMember("mask_exit_fx", &TGame::mask_exit_fx);
    b.AddElementMember("mask_exit_fx_pos", &TGame::mask_exit_fx_pos);
    b.AddElementMember("Backgrounds", &TGame::Backgrounds);
    b.AddElementMember("inventory_state", &TGame::inventory_state);
    b.AddElementMember("SoundsBack", &TGame::SoundsBack);
    b.AddElementMember("game_cursor", &TGame::game_cursor);
    b.AddElementMember("minigame_cursor", &TGame::minigame_cursor);
    b.AddElementMember("dialog_before", &TGame::dialog_before);
    b.AddElementMember("dialog_before_end_effect", &TGame::dialog_before_end_effect);
    b.AddElementMember("dialog_after", &TGame::dialog_after);
    b.AddElementMember("comics", &TGame::comics);
    b.AddElementMember("game_type", &TGame::game_type);
    b.AddElementMember("game_time", &TGame::game_time);
    b.AddElementMember("game_params", &TGame::game_params);
    b.AddElementMember("game_behavior", &TGame::game_behavior);
    b.AddElementMember("window_offset", &TGame::window_offset);
    b.AddElementMember("helper_game_number", &TGame::helper_game_number);
    b.AddElementMember("palette_on", &TGame::palette_on);
    b.AddElementMember("inventory_start", &TGame::inventory_start);
    b.AddElementMember("game_capiton", &TGame::game_capiton);
    b.AddElementMember("game_desc", &TGame::game_desc);
    b.AddElementMember("game_desc_local", &TGame::game_desc_local);
    b.AddElementMember("game_desc_local_inside", &TGame::game_desc_local_inside);
    b.AddElementMember("game_desc_local_top", &TGame::game_desc_local_top);
    b.AddElementMember("game_name_desc_global", &TGame::game_name_desc_global);
    b.AddElementMember("subgames", &TGame::subgames);
    b.AddElementMember("find_open_objects", &TGame::find_open_objects);
    b.AddElementMember("hint_path_name", &TGame::hint_path_name);
    b.AddElementMember("hint_path_res", &TGame::hint_path_res);
    b.AddElementMember("inventory_finish", &TGame::inventory_finish);
    b.AddElementMember("add_inventory_after_game", &TGame::add_inventory_after_game);
    b.AddElementMember("kill_inventory", &TGame::kill_inventory);
    b.AddElementMember("final_image", &TGame::final_image);
    b.AddElementMember("pre_activated_objects", &TGame::pre_activated_objects);
    b.AddElementMember("pre_iterated_objects", &TGame::pre_iterated_objects);
    b.AddElementMember("pre_accepted_objects", &TGame::pre_accepted_objects);
    b.AddElementMember("activated_objects", &TGame::activated_objects);
    b.AddElementMember("iterated_objects", &TGame::iterated_objects);
    b.AddElementMember("accepted_objects", &TGame::accepted_objects);
    b.AddElementMember("game_desc_cheat", &TGame::game_desc_cheat);
    b.AddElementMember("exit_pos", &TGame::exit_pos);
    b.AddElementMember("exit_pos_before", &TGame::exit_pos_before);
    b.AddElementMember("exit_pos_after", &TGame::exit_pos_after);
    b.AddElementMember("exit_pos_angle", &TGame::exit_pos_angle);
    b.AddElementMember("sprite_win", &TGame::sprite_win);
    b.AddElementMember("pos_sprite_win", &TGame::pos_sprite_win);
    b.AddElementMember("time_win", &TGame::time_win);
    b.AddElementMember("particle_win", &TGame::particle_win);
    b.AddElementMember("pos_particle_win", &TGame::pos_particle_win);
    b.AddElementMember("sound_win", &TGame::sound_win);
    b.AddElementMember("activation_scale_pos", &TGame::activation_scale_pos);
    b.AddElementMember("disable_hint", &TGame::disable_hint);
    b.AddElementMember("disable_activation_scale_effect", &TGame::disable_activation_scale_effect);
    b.AddElementMember("release_via_blackblender", &TGame::release_via_blackblender);
    b.AddElementMember("do_not_close_by_click", &TGame::do_not_close_by_click);
    b.AddElementMember("disable_alpha_change", &TGame::disable_alpha_change);
    b.AddElementMember("free_play_game", &TGame::free_play_game);
    b.AddElementMember("free_play_game_medal_gold_offset", &TGame::free_play_game_medal_gold_offset);
    b.AddElementMember("free_play_game_medal_silver_offset", &TGame::free_play_game_medal_silver_offset);
    b.AddElementMember("free_play_game_medal_bronze_offset", &TGame::free_play_game_medal_bronze_offset);
    b.AddElementMember("text_mask_exit", &TGame::text_mask_exit);
    b.AddElementMember("swap_player_game", &TGame::swap_player_game);
    b.AddElementMember("interface_state", &TGame::interface_state);
    b.AddElementMember("scene_scale_effect_disabled", &TGame::scene_scale_effect_disabled);
    b.AddElementMember("anim_translate_arrow", &TGame::anim_translate_arrow);
    b.AddElementMember("no_blackout", &TGame::no_blackout);
    b.AddElementMember("blackout", &TGame::blackout);
    b.AddElementMember("show_reset_info", &TGame::show_reset_info);
    b.AddElementMember("scene_common_life", &TGame::scene_common_life);
    b.AddElementMember("frame_render_down", &TGame::frame_render_down);
    b.AddElementMember("special_scale_effect", &TGame::special_scale_effect);
    b.AddElementMember("clip_params", &TGame::clip_params);
}
CORVANE_XML_RECORD_BINDING(TGame);

void pugi::XmlRecord<LevelPhase>::Declare(pugi::MemberPuXmlBinding<LevelPhase>& b) {
    b.AddElementMember("path", &LevelPhase::path);
    b.AddElementMember("path_inside", &LevelPhase::path_inside);
    b.AddElementMember("path_top", &LevelPhase::path_top);
    b.AddElementMember("path_behavior", &LevelPhase::path_behavior);
}
CORVANE_XML_RECORD_BINDING(LevelPhase);

void pugi::XmlRecord<TPlayerBlockDesc>::Declare(pugi::MemberPuXmlBinding<TPlayerBlockDesc>& b) {
    b.AddElementMember("Name", &TPlayerBlockDesc::Name);
    b.AddElementMember("player_index", &TPlayerBlockDesc::player_index);
    b.AddElementMember("global_map", &TPlayerBlockDesc::global_map);
    b.AddElementMember("Promts", &TPlayerBlockDesc::Promts);
    b.AddElementMember("game_time", &TPlayerBlockDesc::game_time);
    b.AddElementMember("comics", &TPlayerBlockDesc::comics);
    b.AddElementMember("comics_end", &TPlayerBlockDesc::comics_end);
    b.AddElementMember("splash_title", &TPlayerBlockDesc::splash_title);
    b.AddElementMember("splash_desc", &TPlayerBlockDesc::splash_desc);
    b.AddElementMember("splash_time", &TPlayerBlockDesc::splash_time);
    b.AddElementMember("Default_SubLocation", &TPlayerBlockDesc::Default_SubLocation);
    b.AddElementMember("Default_Game", &TPlayerBlockDesc::Default_Game);
    b.AddElementMember("start_game", &TPlayerBlockDesc::start_game);
}
CORVANE_XML_RECORD_BINDING(TPlayerBlockDesc);

void pugi::XmlRecord<TSubGameBlock>::Declare(pugi::MemberPuXmlBinding<TSubGameBlock>& b) {
    b.AddElementMember("unique_name", &TSubGameBlock::unique_name);
    b.AddElementMember("back_spt", &TSubGameBlock::back_spt);
    b.AddElementMember("back_spt_before", &TSubGameBlock::back_spt_before);
    b.AddElementMember("back_spt_after", &TSubGameBlock::back_spt_after);
    b.AddElementMember("back_spt_mask", &TSubGameBlock::back_spt_mask);
    b.AddElementMember("back_spt_mask_before", &TSubGameBlock::back_spt_mask_before);
    b.AddElementMember("back_spt_mask_after", &TSubGameBlock::back_spt_mask_after);
    b.AddElementMember("back_over_spt", &TSubGameBlock::back_over_spt);
    b.AddElementMember("back_over_mg_special_spt", &TSubGameBlock::back_over_mg_special_spt);
    b.AddElementMember("spt_back_minigame", &TSubGameBlock::spt_back_minigame);
    b.AddElementMember("blur_back_spt", &TSubGameBlock::blur_back_spt);
    b.AddElementMember("button_spt_active", &TSubGameBlock::button_spt_active);
    b.AddElementMember("button_spt_over", &TSubGameBlock::button_spt_over);
    b.AddElementMember("button_spt_press", &TSubGameBlock::button_spt_press);
    b.AddElementMember("button_spt_disable", &TSubGameBlock::button_spt_disable);
    b.AddElementMember("button_spt_mask", &TSubGameBlock::button_spt_mask);
    b.AddElementMember("button_skip_spt_active", &TSubGameBlock::button_skip_spt_active);
    b.AddElementMember("button_skip_spt_over", &TSubGameBlock::button_skip_spt_over);
    b.AddElementMember("button_skip_spt_press", &TSubGameBlock::button_skip_spt_press);
    b.AddElementMember("button_skip_spt_disable", &TSubGameBlock::button_skip_spt_disable);
    b.AddElementMember("window_pos", &TSubGameBlock::window_pos);
    b.AddElementMember("window_pos_before", &TSubGameBlock::window_pos_before);
    b.AddElementMember("window_pos_after", &TSubGameBlock::window_pos_after);
    b.AddElementMember("window_offset", &TSubGameBlock::window_offset);
    b.AddElementMember("button_delta", &TSubGameBlock::button_delta);
    b.AddElementMember("button_before_delta", &TSubGameBlock::button_before_delta);
    b.AddElementMember("button_after_delta", &TSubGameBlock::button_after_delta);
    b.AddElementMember("button_close_layer", &TSubGameBlock::button_close_layer);
    b.AddElementMember("button_skip_delta", &TSubGameBlock::button_skip_delta);
    b.AddElementMember("expanding_sprite", &TSubGameBlock::expanding_sprite);
    b.AddElementMember("frame_width", &TSubGameBlock::frame_width);
    b.AddElementMember("frame_height", &TSubGameBlock::frame_height);
    b.AddElementMember("frame_before_width", &TSubGameBlock::frame_before_width);
    b.AddElementMember("frame_before_height", &TSubGameBlock::frame_before_height);
    b.AddElementMember("frame_after_width", &TSubGameBlock::frame_after_width);
    b.AddElementMember("frame_after_height", &TSubGameBlock::frame_after_height);
    b.AddElementMember("disable_frame", &TSubGameBlock::disable_frame);
    b.AddElementMember("disable_frame_after", &TSubGameBlock::disable_frame_after);
    b.AddElementMember("disable_frame_before", &TSubGameBlock::disable_frame_before);
    b.AddElementMember("delta_expanding_sprite", &TSubGameBlock::delta_expanding_sprite);
    b.AddElementMember("expanding_sprite_layer", &TSubGameBlock::expanding_sprite_layer);
}
CORVANE_XML_RECORD_BINDING(TSubGameBlock);

void pugi::XmlRecord<TSubGameDesc>::Declare(pugi::MemberPuXmlBinding<TSubGameDesc>& b) {
    b.AddElementMember("clk_object", &TSubGameDesc::clk_object);
    b.AddElementMember("inventory_link", &TSubGameDesc::inventory_link);
    b.AddElementMember("game", &TSubGameDesc::game);
    b.AddElementMember("sublocation", &TSubGameDesc::sublocation);
    b.AddElementMember("state", &TSubGameDesc::state);
    b.AddElementMember("states", &TSubGameDesc::states);
    b.AddElementMember("particle", &TSubGameDesc::particle);
    b.AddElementMember("delta_pos", &TSubGameDesc::delta_pos);
    b.AddElementMember("subgame_template_number", &TSubGameDesc::subgame_template_number);
    b.AddElementMember("mini_window", &TSubGameDesc::mini_window);
    b.AddElementMember("sub_game_block", &TSubGameDesc::sub_game_block);
    b.AddElementMember("activated_objects", &TSubGameDesc::activated_objects);
    b.AddElementMember("iterate_objects", &TSubGameDesc::iterate_objects);
    b.AddElementMember("starting_origin_shift", &TSubGameDesc::starting_origin_shift);
    b.AddElementMember("special_scale_delta", &TSubGameDesc::special_scale_delta);
    b.AddElementMember("only_cursor", &TSubGameDesc::only_cursor);
    b.AddElementMember("scene_scale_effect_disabled", &TSubGameDesc::scene_scale_effect_disabled);
    b.AddElementMember("instant_start", &TSubGameDesc::instant_start);
}
CORVANE_XML_RECORD_BINDING(TSubGameDesc);

void pugi::XmlRecord<TInventoryFinish>::Declare(pugi::MemberPuXmlBinding<TInventoryFinish>& b) {
    b.AddElementMember("image", &TInventoryFinish::image);
    b.AddElementMember("delta_obj", &TInventoryFinish::delta_obj);
    b.AddElementMember("list", &TInventoryFinish::list);
    b.AddElementMember("desc_text", &TInventoryFinish::desc_text);
}
CORVANE_XML_RECORD_BINDING(TInventoryFinish);

void pugi::XmlRecord<TSoundArray>::Declare(pugi::MemberPuXmlBinding<TSoundArray>& b) {
    b.AddElementMember("sounds", &TSoundArray::sounds);
    b.AddElementMember("min_limit_time", &TSoundArray::min_limit_time);
    b.AddElementMember("max_limit_time", &TSoundArray::max_limit_time);
    b.AddElementMember("play_all", &TSoundArray::play_all);
}
CORVANE_XML_RECORD_BINDING(TSoundArray);

void pugi::XmlRecord<SpecialScaleEffect>::Declare(pugi::MemberPuXmlBinding<SpecialScaleEffect>& b) {
    b.AddElementMember("up_max", &SpecialScaleEffect::up_max);
    b.AddElementMember("down_max", &SpecialScaleEffect::down_max);
    b.AddElementMember("up_speed", &SpecialScaleEffect::up_speed);
    b.AddElementMember("down_speed", &SpecialScaleEffect::down_speed);
}
CORVANE_XML_RECORD_BINDING(SpecialScaleEffect);

void pugi::XmlRecord<TBlockFindOpen>::Declare(pugi::MemberPuXmlBinding<TBlockFindOpen>& b) {
    b.AddElementMember("find", &TBlockFindOpen::find);
    b.AddElementMember("open", &TBlockFindOpen::open);
    b.AddElementMember("empty_click_text", &TBlockFindOpen::empty_click_text);
    b.AddElementMember("find_click_text", &TBlockFindOpen::find_click_text);
    b.AddElementMember("open_click_text", &TBlockFindOpen::open_click_text);
    b.AddElementMember("particle", &TBlockFindOpen::particle);
    b.AddElementMember("dlg_pos", &TBlockFindOpen::dlg_pos);
}
CORVANE_XML_RECORD_BINDING(TBlockFindOpen);

void pugi::XmlRecord<CommonSceneLife>::Declare(pugi::MemberPuXmlBinding<CommonSceneLife>& b) {
    b.AddElementMember("name", &CommonSceneLife::name);
    b.AddElementMember("content_type", &CommonSceneLife::content_type);
    b.AddElementMember("layer", &CommonSceneLife::layer);
    b.AddElementMember("delta_position", &CommonSceneLife::delta_position);
}
CORVANE_XML_RECORD_BINDING(CommonSceneLife);

void pugi::XmlRecord<THOScene>::Declare(pugi::MemberPuXmlBinding<THOScene>& b) {
    b.AddElementMember("fields", &THOScene::fields);
}
CORVANE_XML_RECORD_BINDING(THOScene);

void pugi::XmlRecord<TWorldField>::Declare(pugi::MemberPuXmlBinding<TWorldField>& b) {
    b.AddElementMember("index", &TWorldField::index);
    b.AddElementMember("rect", &TWorldField::rect);
    b.AddElementMember("objects", &TWorldField::objects);
}
CORVANE_XML_RECORD_BINDING(TWorldField);

void pugi::XmlRecord<THOObject>::Declare(pugi::MemberPuXmlBinding<THOObject>& b) {
    b.AddElementMember("name", &THOObject::name);
    b.AddElementMember("click_type", &THOObject::click_type);
    b.AddElementMember("layer", &THOObject::layer);
    b.AddElementMember("loop", &THOObject::loop);
    b.AddElementMember("position", &THOObject::position);
    b.AddElementMember("rotation", &THOObject::rotation);
    b.AddElementMember("hide", &THOObject::hide);
    b.AddElementMember("type", &THOObject::type);
    b.AddElementMember("anim_idle", &THOObject::anim_idle);
    b.AddElementMember("anim_begin", &THOObject::anim_begin);
    b.AddElementMember("hide_type", &THOObject::hide_type);
    b.AddElementMember("receiver_mutex", &THOObject::receiver_mutex);
    b.AddElementMember("hide_mutex_secret", &THOObject::hide_mutex_secret);
    b.AddElementMember("hide_object_mutex", &THOObject::hide_object_mutex);
    b.AddElementMember("time_secret_last", &THOObject::time_secret_last);
    b.AddElementMember("bonus_score", &THOObject::bonus_score);
    b.AddElementMember("inventory_obj", &THOObject::inventory_obj);
    b.AddElementMember("manual_render", &THOObject::manual_render);
    b.AddElementMember("under_gui", &THOObject::under_gui);
    b.AddElementMember("current_state", &THOObject::current_state);
    b.AddElementMember("disable", &THOObject::disable);
    b.AddElementMember("visible", &THOObject::visible);
    b.AddElementMember("flip_x", &THOObject::flip_x);
    b.AddElementMember("flip_Y", &THOObject::flip_Y);
    b.AddElementMember("current_event_params", &THOObject::current_event_params);
    b.AddElementMember("first_position", &THOObject::first_position);
    b.AddElementMember("objects", &THOObject::objects);
}
CORVANE_XML_RECORD_BINDING(THOObject);

void pugi::XmlRecord<TSceneAnimations>::Declare(pugi::MemberPuXmlBinding<TSceneAnimations>& b) {
    b.AddElementMember("Objects", &TSceneAnimations::Objects);
}
CORVANE_XML_RECORD_BINDING(TSceneAnimations);

// ---- location data: post-read step and player-block lookup ----

void TLocation::AfterRead() {
    for (TSubLocation& sub : Location) {
        if (sub.enable_dependes.empty()) continue;
        sub.enable_default = false;
        sub.m_bDependent = true;
    }
}

TPlayerBlockDesc* TLocation::FindPlayerBlock(int index) {
    for (TPlayerBlockDesc& block : Players_Desc_Blocks) {
        if (block.player_index == index) return &block;
    }
    return nullptr;
}

const TPlayerBlockDesc* TLocation::FindPlayerBlock(int index) const {
    return const_cast<TLocation*>(this)->FindPlayerBlock(index);
}

// An entry "key:value" cut at ":" as the string splitter cuts (so "key:" has the pieces "key" and
// ""): the first entry of two pieces or more whose first is the name gives its second.
std::string TGame::GetGameParam(const std::string& name) const {
    for (const std::string& entry : game_params) {
        std::vector<std::string> pieces;
        SplitString(pieces, entry, ":");
        if (pieces.size() >= 2 && pieces[0] == name) return pieces[1];
    }
    return {};
}

// Lookups of the location play.
bool TSubGameDesc::IsInStateList(int value) const {
    if (states.empty()) return value == state;
    for (int accepted : states)
        if (accepted == value) return true;
    return false;
}

TGame* TSubLocation::FindGame(int number) {
    for (TGame& game : Games)
        if (game.n == number) return &game;
    return nullptr;
}
const TGame* TSubLocation::FindGame(int number) const { return const_cast<TSubLocation*>(this)->FindGame(number); }

TGame* TSubLocation::FindFirstSceneGame() {
    for (TGame& game : Games)
        if (game.game_type < 3) return &game;
    return nullptr;
}

TSubLocation* TLocation::FindSubLocation(int number) {
    for (TSubLocation& sub : Location)
        if (sub.n == number) return &sub;
    return nullptr;
}
const TSubLocation* TLocation::FindSubLocation(int number) const {
    return const_cast<TLocation*>(this)->FindSubLocation(number);
}

TSubGameBlock* TLocation::GetSubGameBlock(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Subgame_Desc_Blocks.size()) return nullptr;
    return &Subgame_Desc_Blocks[index];
}
