// XML members of the records declared in data/InterfaceRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/InterfaceRecords.h"

void pugi::XmlRecord<CPopupDialog>::Declare(pugi::MemberPuXmlBinding<CPopupDialog>& b) {
    b.AddElementMember("name", &CPopupDialog::name);
    b.AddElementMember("sprite", &CPopupDialog::sprite);
    b.AddElementMember("font", &CPopupDialog::font);
    b.AddElementMember("rect_top_left", &CPopupDialog::rect_top_left);
    b.AddElementMember("rect_bottom_right", &CPopupDialog::rect_bottom_right);
    b.AddElementMember("delta_text", &CPopupDialog::delta_text);
    b.AddElementMember("offset", &CPopupDialog::offset);
    b.AddElementMember("additional_sprites", &CPopupDialog::additional_sprites);
}
CORVANE_XML_RECORD_BINDING(CPopupDialog);

void pugi::XmlRecord<CAdditionalSprite>::Declare(pugi::MemberPuXmlBinding<CAdditionalSprite>& b) {
    b.AddElementMember("sprite", &CAdditionalSprite::sprite);
    b.AddElementMember("x_flag", &CAdditionalSprite::x_flag);
    b.AddElementMember("x", &CAdditionalSprite::x);
    b.AddElementMember("y_flag", &CAdditionalSprite::y_flag);
    b.AddElementMember("y", &CAdditionalSprite::y);
}
CORVANE_XML_RECORD_BINDING(CAdditionalSprite);

void pugi::XmlRecord<TweensPool>::Declare(pugi::MemberPuXmlBinding<TweensPool>& b) {
    b.AddElementMember("type", &TweensPool::type);
    b.AddElementMember("name", &TweensPool::name);
    b.AddElementMember("anchor", &TweensPool::anchor);
    b.AddElementMember("queue_array", &TweensPool::queue_array);
}
CORVANE_XML_RECORD_BINDING(TweensPool);

void pugi::XmlRecord<CVisibleGameGui>::Declare(pugi::MemberPuXmlBinding<CVisibleGameGui>& b) {
    b.AddElementMember("Location", &CVisibleGameGui::Location);
    b.AddElementMember("free_play", &CVisibleGameGui::free_play);
    b.AddElementMember("n", &CVisibleGameGui::n);
    b.AddElementMember("ctrls", &CVisibleGameGui::ctrls);
}
CORVANE_XML_RECORD_BINDING(CVisibleGameGui);

void pugi::XmlRecord<CPropertyGuiControl>::Declare(pugi::MemberPuXmlBinding<CPropertyGuiControl>& b) {
    b.AddElementMember("name", &CPropertyGuiControl::name);
    b.AddElementMember("visible", &CPropertyGuiControl::visible);
    b.AddElementMember("enable", &CPropertyGuiControl::enable);
    b.AddElementMember("pos", &CPropertyGuiControl::pos);
    b.AddElementMember("hack", &CPropertyGuiControl::hack);
}
CORVANE_XML_RECORD_BINDING(CPropertyGuiControl);

void pugi::XmlRecord<SceneGraphNode>::Declare(pugi::MemberPuXmlBinding<SceneGraphNode>& b) {
    b.AddElementMember("name", &SceneGraphNode::name);
    b.AddElementMember("nodes", &SceneGraphNode::nodes);
}
CORVANE_XML_RECORD_BINDING(SceneGraphNode);

void pugi::XmlRecord<TTextBoxParams>::Declare(pugi::MemberPuXmlBinding<TTextBoxParams>& b) {
    b.AddElementMember("ctrl_name", &TTextBoxParams::ctrl_name);
    b.AddElementMember("text_token", &TTextBoxParams::text_token);
    b.AddElementMember("text_scale", &TTextBoxParams::text_scale);
    b.AddElementMember("text_strikeout", &TTextBoxParams::text_strikeout);
    b.AddElementMember("text_particle", &TTextBoxParams::text_particle);
    b.AddElementMember("text_typo_particle", &TTextBoxParams::text_typo_particle);
    b.AddElementMember("text_particle_timer", &TTextBoxParams::text_particle_timer);
    b.AddElementMember("text_particle_shift", &TTextBoxParams::text_particle_shift);
    b.AddElementMember("text_strike_out_delta", &TTextBoxParams::text_strike_out_delta);
    b.AddElementMember("text_strike_out_color", &TTextBoxParams::text_strike_out_color);
    b.AddElementMember("text_disappear_time_start", &TTextBoxParams::text_disappear_time_start);
    b.AddElementMember("text_disappear_speed", &TTextBoxParams::text_disappear_speed);
}
CORVANE_XML_RECORD_BINDING(TTextBoxParams);

void pugi::XmlRecord<TVideoParams>::Declare(pugi::MemberPuXmlBinding<TVideoParams>& b) {
    b.AddElementMember("ctrl_name", &TVideoParams::ctrl_name);
    b.AddElementMember("delta", &TVideoParams::delta);
    b.AddElementMember("video", &TVideoParams::video);
}
CORVANE_XML_RECORD_BINDING(TVideoParams);

void pugi::XmlRecord<TBackgroundCtrlParams>::Declare(pugi::MemberPuXmlBinding<TBackgroundCtrlParams>& b) {
    b.AddElementMember("ctrl_name", &TBackgroundCtrlParams::ctrl_name);
    b.AddElementMember("image_spt", &TBackgroundCtrlParams::image_spt);
}
CORVANE_XML_RECORD_BINDING(TBackgroundCtrlParams);

void pugi::XmlRecord<TLaboratoryDesc>::Declare(pugi::MemberPuXmlBinding<TLaboratoryDesc>& b) {
    b.AddElementMember("Resources", &TLaboratoryDesc::Resources);
    b.AddElementMember("Objects_Descs", &TLaboratoryDesc::Objects_Descs);
}
CORVANE_XML_RECORD_BINDING(TLaboratoryDesc);

void pugi::XmlRecord<TLabDesc>::Declare(pugi::MemberPuXmlBinding<TLabDesc>& b) {
    b.AddElementMember("name", &TLabDesc::name);
    b.AddElementMember("icon_spt", &TLabDesc::icon_spt);
    b.AddElementMember("element_spt", &TLabDesc::element_spt);
    b.AddElementMember("position", &TLabDesc::position);
    b.AddElementMember("particle", &TLabDesc::particle);
    b.AddElementMember("particle_delta", &TLabDesc::particle_delta);
    b.AddElementMember("money", &TLabDesc::money);
    b.AddElementMember("dependes_objects", &TLabDesc::dependes_objects);
    b.AddElementMember("artefact", &TLabDesc::artefact);
    b.AddElementMember("const_particles", &TLabDesc::const_particles);
}
CORVANE_XML_RECORD_BINDING(TLabDesc);

void pugi::XmlRecord<TParticleConst>::Declare(pugi::MemberPuXmlBinding<TParticleConst>& b) {
    b.AddElementMember("particle_constantly", &TParticleConst::particle_constantly);
    b.AddElementMember("particle_constantly_pos", &TParticleConst::particle_constantly_pos);
}
CORVANE_XML_RECORD_BINDING(TParticleConst);
