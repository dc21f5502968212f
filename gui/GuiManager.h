// The single interface registry: six layers (0 world editor, 1 main menu, 2 location; 3 to 5 hold
// no layout), the current layer, every control by serial number, the modal dialog list (its last
// entry is the top), the focused control and the tween pools. It reads layout files into layers
// and runs the interface's share of each frame: input, update, keyboard, drawing and picking.
#pragma once
#include <array>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/InterfaceRecords.h"
#include "data/Vocabulary.h"  // InterfaceFiles

class CBaseGui;
class CInterface;
class GuiResources;

constexpr int kGuiLayerCount = 6;
constexpr int kFirstChildInterfaceId = 7;
// Child layout files nest at most this deep; deeper (or self-naming) ext_path chains are refused.
constexpr int kMaxLayoutNesting = 16;
// One layer file with all its child layouts reads at most this many files.
constexpr int kMaxLayoutFilesPerRead = 1024;

// The tween pool file.
extern const char* const kGuiTweensFile;

// How the reader makes a control from a class name or a type name (the factory by default).
struct GuiControlMaker {
    CBaseGui* (*byClassName)(const char* className) = nullptr;
    CBaseGui* (*byType)(const char* typeName) = nullptr;
};

class CGuiManager {
public:
    CGuiManager();
    virtual ~CGuiManager();
    CGuiManager(const CGuiManager&) = delete;
    CGuiManager& operator=(const CGuiManager&) = delete;

    // Layouts and tween pools.
    // False when the layer's layout file cannot be read (LayoutProblem says why).
    bool LoadInterface(int layer);
    bool LoadInterfaceFile(int layer, const char* path);
    // The "ctrl" children of the root "gui" of the file at path are read into the layer's
    // interface, with its resources, and join its controls; false when nothing was added.
    bool AddInterfaceControls(int layer, const char* path);
    // Why the last layout file that could not be read was refused (as its log line says).
    const std::string& LayoutProblem() const { return layoutProblem_; }
    void ResetLayout();
    bool LoadTweens(const char* path);
    TweensPool* FindTweensPool(const std::string& poolName);

    // Lookups (nothing is logged).
    CBaseGui* GetDialog(int layer, const char* dialogName);
    CBaseGui* GetDialog(int layer, const std::string& dialogName);
    CBaseGui* FindControl(int layer, const char* controlName);
    CInterface* FindInterfaceById(int interfaceId);
    CBaseGui* FindByUniqueName(const std::string& text);
    void SetVisibleByUniqueName(const std::string& text, bool visible);
    void CollectControlsOfType(int layer, int type, std::vector<CBaseGui*>& out);
    int IsModalDialogOpen();
    CInterface* GetLayer(int layer);  // null outside 0-5
    CInterface* GetCurrentInterface() { return GetLayer(currentLayer); }

    // Registry and focus.
    void RegisterControl(CBaseGui* control);
    void UnregisterControl(int serial);
    bool IsRegistered(const CBaseGui* control) const;
    // Two controls exchanged their serial numbers (a layout-state swap): the entries follow.
    void SwapSerials(CBaseGui* a, CBaseGui* b);
    void SetFocusControl(CBaseGui* control) { focused = control; }
    void ClearFocusControl() { focused = nullptr; }
    CBaseGui* GetFocusControl() const { return focused; }
    int RegisterChildInterface(CInterface* child);  // in the current layer's map, next id
    void RemoveChildInterface(CInterface* child);   // from the layer map that holds it

    // Modal list.
    void AddModalDialog(CBaseGui* dialog);
    void RemoveModalDialog(CBaseGui* dialog);
    void CloseModalDialogs(CBaseGui* keep);
    CBaseGui* GetTopmostDialog() const { return modal.empty() ? nullptr : modal.back(); }
    const std::list<CBaseGui*>& ModalList() const { return modal; }
    // Forgets a control that is going away: the focus and every modal entry.
    void ForgetControl(CBaseGui* control);
    // The frame callback's focus rule: no focus gives it to the top dialog.
    void FocusTopmostDialog();

    // Per frame.
    void Update(float dt);
    void Render();
    void RenderDialogs(int pass);
    // A control that is drawn above every other control (a list's tooltip): during one of the two
    // passes above it is kept and drawn when the pass has drawn its controls, and the answer is
    // true; outside them the answer is false and the caller draws it at once.
    bool DrawAboveControls(CBaseGui* control);
    void OnChar(int character);
    void OnKeyDown(int key);
    bool PickControl(float x, float y, int layer, CBaseGui** out, int hitArgument);
    bool GetControlUnderMouse(float x, float y, int layer, int excludedType, CBaseGui** out);
    void StopLayoutSounds();

    // Reading (the layout reader).
    bool ReadControlList(pugi::xml_node ctrls, CInterface* iface, std::vector<CBaseGui*>& list,
                         GuiResources* resources, const std::vector<CBaseGui*>* templateList);
    CBaseGui* CreateControl(pugi::xml_node ctrl, CInterface* iface, GuiResources* resources,
                            const std::vector<CBaseGui*>* templateList, CBaseGui** cloneSource);
    bool ReadCommonProperty(pugi::xml_node element, CBaseGui* control, CInterface* iface);
    bool ReadStates(pugi::xml_node statesElement, CInterface* iface, GuiResources* resources);
    bool LoadChildInterface(CBaseGui* control, const char* path, CInterface* iface);
    bool ReadSkins(pugi::xml_node skinsElement, CBaseGui* control);
    // A fault of the layout file being read (the innermost of an ext_path chain) that a data
    // author needs to hear: one game-log line naming the file, the control (when `controlName` is
    // not empty) and `what`; the same line is written once per run.
    void ReportLayoutProblem(const std::string& controlName, const std::string& what);

    // The control maker the reader uses; tests install one making test controls.
    void SetControlMaker(const GuiControlMaker& maker) { maker_ = maker; }
    void ResetControlMaker();

    int currentLayer = -1;
    std::array<CInterface*, kGuiLayerCount> layers{};
    std::map<int, CBaseGui*> registry;
    CBaseGui* focused = nullptr;
    std::vector<TweensPool> tweenPools;
    bool resetInProgress = false;
    std::list<CBaseGui*> modal;
    int serialCounter = 0;
    int childInterfaceCounter = kFirstChildInterfaceId;
    bool layoutLoading = false;  // a read layer initialises: the sound manager plays nothing
    std::set<std::string> reportedLayoutLines;  // the layout problems already written
    // Counts each load and reset of a layer, so that lookups keeping control pointers of a layer
    // know when to forget them.
    std::array<unsigned, kGuiLayerCount> layoutGenerations{};
    unsigned LayoutGeneration(int layer) const { return LayerValid(layer) ? layoutGenerations[layer] : 0; }
    // Counts every change of which controls exist and what they are called (a control registered or
    // unregistered, two controls' identities swapped, a child layout added or removed), so that a
    // lookup remembering that a name was absent knows when to search again.
    unsigned controlsRevision = 0;

private:
    bool LayerValid(int layer) const { return layer >= 0 && layer < kGuiLayerCount; }
    bool PickInInterface(CInterface* iface, bool allowDialogs, int hitArgument, CBaseGui** out);
    bool PickOne(CBaseGui* control, bool allowDialogs, int hitArgument, CBaseGui** out);
    void SetLayoutLoading(bool on);
    CBaseGui* MakeControl(pugi::xml_node ctrl);
    // The line for a "ctrl" that made no control: its class_name or type is unknown.
    void ReportUnknownClass(pugi::xml_node ctrl);
    // Reads one layout file into a new interface; null (with a log line) when it is refused.
    CInterface* ReadLayoutFile(const char* path, int layer, bool requirePos, CInterface* parent, CBaseGui* owner);

    // A drawing pass; its end draws the controls kept above the others.
    void BeginDrawingPass() { ++drawingPasses_; }
    void EndDrawingPass();

    GuiControlMaker maker_;
    int drawingPasses_ = 0;              // the passes under way (a pass may start inside another)
    std::vector<CBaseGui*> aboveControls_;  // kept by DrawAboveControls for the outermost pass
    struct OpenLayoutFile {
        std::string key;   // as compared for cycles
        std::string path;  // as named, for the log
    };
    std::vector<OpenLayoutFile> openLayoutFiles_;  // the ext_path chain being read
    int layoutFilesRead_ = 0;                    // files read for the present top-level file
    // The files parsed for the present top-level file, by key: an ext_path that names one again
    // (a knob used three times in one dialog) takes it from here. Emptied when that file is read.
    std::map<std::string, std::unique_ptr<pugi::xml_document>> layoutDocuments_;
    std::string layoutProblem_;                  // the last refused file's reason
};

CGuiManager& GetGuiManager();
// The manager while it exists; null once it has been destroyed at exit.
CGuiManager* GuiManagerIfAlive();

// The modal-list rules of a dialog (CXDialog::IsModeless); false for every other control.
bool IsModelessDialog(CBaseGui* control);
