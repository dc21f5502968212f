// Reads arbitrary text as a conversation file and plays it through a conversation dialog without
// a layout or media: its scenes and lines run for a bounded number of frames, with a click now and
// then, and the dialog is closed and finished. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/DialogsDialog.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kConversationFuzzFrames = 64;
}  // namespace

CORVANE_FUZZ_TARGET(conversation_file) {
    TPersDialogs record;
    if (!LoadObjectFromXmlString(record, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    record.Resources.clear();  // no file is read here
    auto* talk = new CDialogsDialog();
    talk->conversation = record;
    talk->lastSkipsBlender = LastDialogSkipsBlender(record.Dialogs);
    talk->BeginDialogs();
    for (int frame = 0; frame < kConversationFuzzFrames && talk->dialogIndex != -1; ++frame) {
        if (frame % 7 == 3) talk->OnSkipClicked();
        talk->Update(0.75f);
    }
    talk->Close(1);
    talk->OnBlenderDark();
    talk->FinishConversation(true);
    CBaseGui::DeleteControl(talk);
    return 0;
}
