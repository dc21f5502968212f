/*
 * Binds the rename dialog's records to XML names: the root takes its list from "items", and each
 * entry there supplies an object name, an object to iterate and a game number.
 */
#include "data/RenameRecords.h"

void pugi::XmlRecord<TRenameInventoryObject>::Declare(pugi::MemberPuXmlBinding<TRenameInventoryObject>& b) {
    b.AddElementMember("name", &TRenameInventoryObject::name);
    b.AddElementMember("iterate_obj", &TRenameInventoryObject::iterate_obj);
    b.AddElementMember("n_obj", &TRenameInventoryObject::n_obj);
}
CORVANE_XML_RECORD_BINDING(TRenameInventoryObject);

void pugi::XmlRecord<TRenameInventoryObjectDialogParams>::Declare(
    pugi::MemberPuXmlBinding<TRenameInventoryObjectDialogParams>& b) {
    b.AddElementMember("items", &TRenameInventoryObjectDialogParams::items);
}
CORVANE_XML_RECORD_BINDING(TRenameInventoryObjectDialogParams);
