// What the task journal tests share: a location layout with "TaskBtn" and the journal, whose
// children (the main picture, tabs, arrows, close button and slot controls 0-10) sit in their own
// layout, a task panel dialog, a current profile whose counters set the task states, and frames
// that run the journal's input pass and update as the GUI manager does.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TaskDialog.h"
#include "player/Profile.h"
#include "player/SaveLocation.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

struct TaskJournalFixture : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        WritePng("tj/pic.png", 64, 64);
        Write("gui.res", "Texture tex_tj { filename = \"tj/pic.png\" }\n"
                         "Sprite spt_main { texture = tex_tj rect = 0, 0, 64, 64 }\n"
                         "Sprite spt_check { texture = tex_tj rect = 0, 0, 8, 8 }\n"
                         "Sprite spt_check_on { texture = tex_tj rect = 0, 0, 9, 9 }\n"
                         "Sprite spt_task { texture = tex_tj rect = 0, 0, 10, 10 }\n"
                         "Sprite spt_group { texture = tex_tj rect = 0, 0, 11, 11 }\n");
        Write("tj/tasks.res", "; nothing declared\n");
        ASSERT_NE(GetProfileManager().AddProfile(L"Tester", ""), nullptr);
        GetProfileManager().SelectProfile(L"Tester");
    }

    // The journal's children: slots 0-10 (10 lies beyond what the journal clears).
    static std::string JournalChildren(const std::string& extra = "") {
        std::string kids = Ctrl("MainTaskBackGround",
                                "<type>BackGround</type><pos x=\"0\" y=\"0\"/><sprites><spt>spt_main</spt></sprites>",
                                "CBackGround");
        for (const char* tab : {"TaskBtnSwitch", "NotesBtnSwitch", "StatusBtnSwitch", "LeftTaskBtn", "RightTaskBtn", "CloseBtn"})
            kids += Ctrl(tab, "<type>Button</type><size x=\"20\" y=\"20\"/>", "CButton");
        for (int slot = 0; slot <= 10; ++slot) {
            const std::string n = std::to_string(slot);
            kids += Ctrl("task_name_" + n, "<type>TextBox</type><size x=\"200\" y=\"20\"/>", "CTextBox") +
                    Ctrl("task_description_" + n, "<type>TextBox</type><size x=\"200\" y=\"20\"/>", "CTextBox") +
                    Ctrl("task_image_" + n, "<type>BackGround</type>", "CBackGround") +
                    Ctrl("task_state_image_" + n, "<type>BackGround</type>", "CBackGround");
        }
        return kids + Ctrl("task_group_image", "<type>BackGround</type>", "CBackGround") + extra;
    }

    // The tasks file: the header elements, then one task per entry of `tasks` (each the body of a
    // "task" element).
    void WriteTasks(const std::string& header, const std::vector<std::string>& taskBodies) {
        std::string text = "<Tasks><Resources>tj/tasks.res</Resources>" + header;
        for (const std::string& body : taskBodies) text += "<task>" + body + "</task>";
        Write("tj/tasks.xml", text + "</Tasks>");
    }
    static std::string Task(const std::string& name, const std::string& more = "", int player = 0, int location = 0) {
        return "<resource_name>" + name + "</resource_name><name_token>" + name + "_name</name_token><description_token>" +
               name + "_text</description_token><player>" + std::to_string(player) + "</player><location>" +
               std::to_string(location) + "</location>" + more;
    }

    // Every control of a child layout gets its own id (children are found by id).
    static std::string Numbered(std::string ctrls) {
        int id = 1;
        for (size_t at = ctrls.find("<name>"); at != std::string::npos; at = ctrls.find("<name>", at + 20)) {
            const std::string tag = "<id>" + std::to_string(id++) + "</id>";
            ctrls.insert(at, tag);
            at += tag.size();
        }
        return ctrls;
    }

    // The location layout with "TaskBtn", the journal (its keys given) and the task panel.
    CTaskDialog* LoadJournal(const std::string& keys = "", const std::string& extraKids = "",
                             const std::string& panelKeys = "") {
        WriteLayout("journal_kids.xml", Numbered(JournalChildren(extraKids)));
        WriteLayout("panel_kids.xml", Numbered(Ctrl("panel_text", "<type>TextBox</type><size x=\"200\" y=\"20\"/>", "CTextBox") +
                                          Ctrl("panel_picture", "<type>BackGround</type><size x=\"30\" y=\"30\"/>", "CBackGround")));
        LoadScreen(Ctrl("TaskBtn", "<type>Button</type><size x=\"40\" y=\"20\"/>", "CButton") +
                   Ctrl("task_panel", "<type>Dialog</type><visible>0</visible><enable>0</enable>" + panelKeys +
                                          "<ext_path>panel_kids.xml</ext_path>",
                        "CXDialog") +
                   Ctrl("task_dialog",
                        "<type>BackGround</type><visible>0</visible><enable>0</enable><pos x=\"100\" y=\"100\"/>"
                        "<delta_second x=\"0\" y=\"50\"/><data_file>tj/tasks.xml</data_file>"
                        "<task_state_panel_name>task_panel</task_state_panel_name>" +
                            keys + "<ext_path>journal_kids.xml</ext_path>",
                        "CTaskDialog"));
        return Dialog<CTaskDialog>("task_dialog");
    }

    TSaveLocation& Save() { return GetProfileManager().GetCurrentProfile()->GetActiveSaveLocation(); }
    void SetCounter(const std::string& name, int count) { Save().EnsureCounter(name, count, false); }
    void SetOrder(const std::string& name, int order) {
        Save().EnsureCounter(name, Save().GetCounter(name, false), false).order = order;
    }

    // One frame of the location: the journal's input pass, then its update while it is open.
    void Step(CTaskDialog* journal, float seconds) {
        Timer1(seconds);
        engine->Timer_SetDelta(seconds, 0);
        journal->UpdateInput(seconds);
        if (IsVisibleAndEnabled(journal)) journal->Update(seconds);
        engine->Timer_SetDelta(0, 0);
        Timer1(0);
    }

    CBaseGui* Kid(CTaskDialog* journal, const std::string& name) { return journal->GetControl(name.c_str()); }
    std::wstring SlotText(CTaskDialog* journal, int slot) {
        CBaseGui* name = Kid(journal, "task_name_" + std::to_string(slot));
        return name->IsVisible() ? name->GetText() : L"";
    }
    // The names shown in slots 0-10, empty for a hidden slot.
    std::vector<std::wstring> Slots(CTaskDialog* journal) {
        std::vector<std::wstring> out;
        for (int slot = 0; slot <= 10; ++slot) out.push_back(SlotText(journal, slot));
        return out;
    }
};
