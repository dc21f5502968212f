// The laboratory ("CLaboratoryDialog"): a shop of objects paid with the saved game's money. An
// object is offered once every object it depends on is bought; a plain object is bought once and
// then stays drawn in the laboratory picture, an artefact may be bought again and again and each
// purchase puts one more into the current location's inventory.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "data/InterfaceRecords.h"
#include "gui/XDialog.h"

class CMultiElement;
class CScaleFadeEffect;
class CSpriteSwarm;
class ResourceManager;
class Sprite;

class CLaboratoryDialog : public CXDialog, public CBlackBlender {
public:
    // The run-time state of one object of the file.
    struct LabObject {
        LabObject();
        ~LabObject();
        LabObject(LabObject&&) noexcept;
        LabObject& operator=(LabObject&&) noexcept;

        TLabDesc desc;
        Sprite* icon = nullptr;
        Sprite* element = nullptr;
        bool bought = false;
        bool animating = false;
        std::unique_ptr<CScaleFadeEffect> effect;
        engVector effectPosition;
        // One per entry of desc.const_particles; null where the particle does not resolve.
        std::vector<std::unique_ptr<CSpriteSwarm>> swarms;
    };

    static constexpr const char* kDataFile = "Data/Scripts/Game/Laboratory/Laboratory.xml";
    // Where an artefact's purchase effect flies (the inventory's corner).
    static constexpr float kArtefactTargetX = 1124, kArtefactTargetY = 868;

    CLaboratoryDialog();
    ~CLaboratoryDialog() override;
    CBaseGui* Clone() override;

    // --- overrides, in slot order ---
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Show() override;

    // Reads the objects from the file (a name leaving the game folder is refused); the laboratory
    // stays empty when the file cannot be read.
    void LoadDescription(const std::string& path);
    // The first object of that name; null when none.
    const LabObject* FindObject(const std::string& name) const;
    bool DependenciesMet(const LabObject& object) const;
    void RefreshOffer();
    void OnBuy();
    static void OnBuyNote(uintptr_t sender, uintptr_t dialog);

    // The object an offer-list element stands for; null for an element the laboratory did not add.
    LabObject* OfferedObject(int element);

    TLaboratoryDesc description;
    std::vector<LabObject> objects;  // in file order
    std::unique_ptr<ResourceManager> resources;
    Sprite* background = nullptr;  // "spt_back_lab"

private:
    CMultiElement* OfferList();
    void SelectPressedElement(CMultiElement& list);
    int SelectedIndex();
    void MakeObjects();
    void StartPurchaseEffect(LabObject& object);
    void GiveArtefact(const LabObject& object);
    static void PlayLabSound(const std::string& sound);

    LabObject* pending = nullptr;
    // Offer-list element name → index in `objects`: the list's elements carry no data of their own,
    // and two objects may share one name.
    std::map<std::string, size_t> offered;
};
