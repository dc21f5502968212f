// A pet of the pets screen and its states. A pet's whole progress is the index of its current
// state: 0 not found, 1 found and for sale, 2 reviving after a purchase, 3 owned and at rest, 4 a
// click reaction that ends with the information dialog, 5 a reaction started by another pet. A
// state owns its pictures, animation, movies and emitters between the dialog's show and close.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"

class CBaseGui;
class CPet;
class CPetsDialog;
class IMoviePlayer;
class ResourceManager;
class Sprite;
class TSaveLocation;

// The one click gate of every pet: a resting pet starts its reaction only while it is open.
bool& PetClickGate();

// The speed (alpha units per second) of a state's fades.
constexpr float kPetFadeSpeed = 400;

// What the pets, their screen and its shop page share: a sound played once (no channel for an
// empty name or without sound), the engine's random numbers (the low end without an engine), and
// a data file's text read inside the game folder (refused, missing: logged, false).
SoundChannelHandle PlayPetSound(const std::string& sound);
float PetRandomFloat(float low, float high);
int PetRandomInt(int low, int high);
bool ReadPetsDataText(const std::string& path, const char* what, std::string* bytes);

class CPetState {
public:
    explicit CPetState(CPet* pet) : owner(pet) {}
    ~CPetState();
    CPetState(const CPetState&) = delete;
    CPetState& operator=(const CPetState&) = delete;

    void LoadResources(ResourceManager* resources);
    void ReleaseResources();
    void Start();
    void RearmRandomMovie();
    void Update(float dt);
    // Drawn at the dialog position plus (x, y); the alpha is the smaller of `alphaByte` and the
    // state's own.
    void Render(const engVector& dialogPos, std::optional<uint8_t> alphaByte);
    void RenderInStrip(const engVector& dialogPos, uint8_t alphaByte);
    bool HitTest(const engVector& point, const engVector& dialogPos);
    bool IsFinished();
    void PlayClickMovie();
    void SetHovered(bool flag) { hovered = flag; }
    uint8_t DrawAlpha(std::optional<uint8_t> alphaByte) const;
    // The strip pass draws this state rather than the normal one.
    bool DrawnInStripPass() const;

    CPet* owner = nullptr;
    CBaseGui* infoDialog = nullptr;

    // --- from the pets file ---
    float x = 0, y = 0;
    bool stripPlacement = true;
    bool inventory = false;
    std::string sprite, spriteIntersect, mask, spriteTop;
    std::string spriteBackground;
    engVector backgroundPos;
    std::string spriteLightPoint;
    engVector lightPos;
    std::string animation, movie, clickMovie, randomMovie;
    float randomMovieWaitMin = 0, randomMovieWaitMax = 8;
    std::string particle;
    engVector particlePos;
    bool particleLocal = false;
    std::string buyParticle;
    engVector buyParticlePos;
    int buyParticleType = 0;
    std::string backgroundDialog;
    std::wstring textPopup, textInfoDialog, textInfoDialogDesc;
    std::string cursor;
    std::string m_srSoundClick, m_srSoundOver, m_srRandomSound;
    std::string iterateName;
    int iterateState = 0;
    bool blockChangeAlpha = false;

    // --- media, between LoadResources and ReleaseResources ---
    Sprite* backgroundDialogSprite = nullptr;
    Sprite* spritePicture = nullptr;
    Sprite* intersectSprite = nullptr;
    Sprite* maskSprite = nullptr;
    Sprite* topSprite = nullptr;
    Sprite* backgroundSprite = nullptr;
    Sprite* lightPointSprite = nullptr;
    int animationId = -1;
    IMoviePlayer* moviePlayer = nullptr;
    IMoviePlayer* clickMoviePlayer = nullptr;
    IMoviePlayer* randomMoviePlayer = nullptr;
    int emitter = -1;
    int buyEmitter = -1;

    float randomWait = 0;
    bool hovered = false;
    float alpha = 255;

private:
    void RenderPicture(Sprite* picture, float px, float py, uint8_t drawAlpha);
};

class CPet {
public:
    explicit CPet(CPetsDialog* dialog) : owner(dialog) {}
    ~CPet();
    CPet(const CPet&) = delete;
    CPet& operator=(const CPet&) = delete;

    void LoadResources(ResourceManager* resources);
    void ReleaseStates(bool deleteStates);
    CPetState* GetCurrentState();
    std::wstring GetPopupText();
    std::string GetCursorName();

    void SetState(int newIndex);
    void Advance();
    void Update(float dt);
    void OnClick(CPetsDialog* dialog);
    void Render(const engVector& dialogPos, std::optional<uint8_t> alphaByte);

    uint32_t index = 0;
    std::vector<std::unique_ptr<CPetState>> states;
    int buyEmitter = -1;
    CPetsDialog* owner = nullptr;

    std::string name;
    std::string buyResource;
    int price = 0;
    std::string popupDialog;
    std::string buyParticle;
    engVector buyParticlePos;
    std::string m_srSoundBuy;
    bool renderTopRevive = true;
    bool buyPreviewObject = false;
    int buyPreviewObjectLayer = 0;
    bool stripStatesInNormalPass = false;
    std::string infoDialogName;

private:
    void FinishClickReaction();
    void OpenBuyDialog(CPetsDialog* dialog);
};

// The pet's progress read from the saved game: the counter of its name with the paired profile's,
// 4 and 5 read as 3; a value inside the state list becomes current (started and updated by 0), one
// past it leaves the index.
void ReadPetProgress(CPet& pet, const TSaveLocation& save);
// The own counter set so that with the paired profile's it sums to the index.
void WritePetProgress(const CPet& pet, TSaveLocation& save);
