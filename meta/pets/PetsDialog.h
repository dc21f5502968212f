// The pets screen ("PetsDialog"): every pet of its pets file, the found ones in a scrolling strip,
// the bought ones in the dialog's scene. A found pet is bought with a game resource through the
// buy dialog; an owned pet reacts to clicks; owned pets play random sounds. Progress is read from
// the saved game on every show and written (and the game saved) on every close.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/MediaServices.h"
#include "gui/XDialog.h"
#include "meta/pets/Pet.h"

namespace pugi {
class xml_document;
}

// The dialog settings of the pets file (each kept as it was when its element is absent).
struct PetsFileSettings {
    std::string resources;
    float stripX = 0, stripY = 0, stripW = 0, stripH = 0;
    float offsetPictures = 0;
    std::string dialogInfo;
    float soundWaitMin = 0, soundWaitMax = 8;
    bool statesRenderTop = true;
    std::string m_srSoundBuy, m_srSoundNoMoney;
};

// A boolean word of the pets file: false for exactly "false", "False" or "0", else true.
bool PetBooleanWord(const std::string& text);
// Reads a parsed pets file: false without "Objects" (no pets then); else the settings present
// and one pet per "Object" appended to `pets`.
bool ReadPetsDocument(const pugi::xml_document& doc, PetsFileSettings& settings, std::vector<std::unique_ptr<CPet>>& pets,
                      CPetsDialog* owner);

class CPetsDialog : public CXDialog, public CBlackBlender {
public:
    static constexpr float kStripScrollSpeed = 500;

    CPetsDialog();
    ~CPetsDialog() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    void Close(int result) override;
    void Show() override;

    bool LoadPetsFile(const std::string& path);
    CPet* FindPet(const std::string& petName);
    bool HasPet(const std::string& petName) { return FindPet(petName) != nullptr; }
    void SetPetState(const std::string& petName, int newIndex);
    CPet* PetAtPoint();
    bool BuyPet(CPet* pet);
    void RenderPets();
    void UpdateArrows();
    void ScrollRight();
    void ShowNoActivePet();
    void OnBuyButton();
    void OnShowAnimation();
    void OnArrowLeft();
    void OnArrowRight() { ScrollRight(); }
    // Some pet is past being for sale.
    bool HasActivePet();
    // The strip's screen rectangle: dialog position plus origin, w x h.
    bool InStrip(const engVector& point);
    // The pointer is over the child (its look, else its rectangle).
    bool PointerOver(CBaseGui* child);
    ResourceManager* Resources() { return resourceManager.get(); }

    static void OnCloseClicked(uintptr_t sender, uintptr_t dialog);
    static void OnArrowLeftClicked(uintptr_t sender, uintptr_t dialog);
    static void OnArrowRightClicked(uintptr_t sender, uintptr_t dialog);
    static void OnShowAnimationClicked(uintptr_t sender, uintptr_t dialog);
    static void OnBuyButtonClicked(uintptr_t sender, uintptr_t dialog);

    struct ResourceDisplay {
        std::string resource;
        CBaseGui* control = nullptr;
    };

    std::vector<std::unique_ptr<CPet>> pets;
    PetsFileSettings settings;
    std::unique_ptr<ResourceManager> resourceManager;
    engVector stripOrigin;
    float scrollTarget = 0, scrollPosition = 0;
    float soundWait = 0;
    SoundChannelHandle randomChannel;
    CBaseGui* petsLayer = nullptr;
    CBaseGui* showAnimationButton = nullptr;
    CPet* pendingPet = nullptr;
    CPet* lastHovered = nullptr;
    CPet* topPet = nullptr;
    std::vector<ResourceDisplay> resourceDisplays;

private:
    void ReleasePets();
    void DrawSoundWait();
    void StepHover(CPet* hovered);
    void StepRandomSound(float dt);
    void StepPets(float dt);
    int StripPetCount();
    CXDialog* LayerDialog(const std::string& dialogName);
};

// "PetsDialog" of interface layout 2 lists the name.
bool LocationPetsDialogHasPet(const std::string& petName);
// Developer help: every pet of the location layer's "PetsDialog" given to the current profile;
// false when there is no profile or no pets screen.
bool GiveDeveloperPets();

// The extras dialog's "Button_Pets" and "Button_Shop": "PetsDialog" and "GameShopDialog" of
// interface layout 1, when there.
void OpenPetsDialog(uintptr_t sender, uintptr_t data);
void OpenGameShopDialog(uintptr_t sender, uintptr_t data);
