// A card that presents one task: opened by command with a task name, it reads that task's picture
// and texts from its data file and draws the picture with the title and description placed
// relative to it. Clicks are taken on the release of the button.
#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

class CTaskInfoDialog : public CXDialog {
public:
    struct TaskRecord {
        std::string name;
        Sprite* sprite = nullptr;
        float x = 0, y = 0;
        std::wstring description;
        std::wstring title;
        std::string font;
        std::string colour;
    };

    ~CTaskInfoDialog() override;
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    bool ShowByCommand(const std::string& taskName) override;
    // Reads every "task" of the "Tasks" element; the one named `taskName` fills the record (whose
    // name ends as the last name read).
    static void FillTaskRecord(const pugi::xml_node& tasks, const std::string& taskName, ResourceManager* sprites,
                               TaskRecord& record);

    std::unique_ptr<TaskRecord> task;
    std::unique_ptr<ResourceManager> taskResources;  // made anew at each opening by command

private:
    void RenderTaskText(const char* control, const std::wstring& text);
};
