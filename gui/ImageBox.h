// The image box: a row of pictures of world objects, each item made from one object's inventory
// look (sprite or movie, a caption, a removal particle and a popup text). At most "max_image" items
// show at a time; items glide to their slots when the row is arranged and leave with their particle.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "gui/BaseGui.h"

class CImageBox;
class CTextBox;
class CWorldObject;
class IMoviePlayer;
class Sprite;
struct TStateHidingObjDesc;

// One picture of the row; the box owns it.
class ImageBoxItem {
public:
    enum Motion { Resting = 0, Gliding = 1, Removing = 2 };

    explicit ImageBoxItem(CImageBox* box) : owner(box) {}
    ~ImageBoxItem() { Release(); }
    ImageBoxItem(const ImageBoxItem&) = delete;
    ImageBoxItem& operator=(const ImageBoxItem&) = delete;

    // Takes the object's name, state index, inventory look and description settings.
    void InitFromObject(CWorldObject* object);
    // Takes the look again when the object (found in any game) changed its state; the object's
    // state index, or -1 when no object has the name.
    int Refresh();
    void Update(float dt);
    void Render(const engVector& at);
    // The caption text read as an integer; 1 when there is no caption, its text is empty or 0.
    int GetCount() const;
    // Gives back the sprite and movie, destroys the particle and deletes the caption.
    void Release();

    float movieWidth = 0;               // "movie_inventory_width"
    std::string name;
    engVector position;                 // relative to the box
    Sprite* sprite = nullptr;           // "sprite_inventory", not owned
    IMoviePlayer* movie = nullptr;      // "movie_inventory", owned through the movie service
    int stateIndex = 0;
    CImageBox* owner = nullptr;
    CTextBox* caption = nullptr;        // owned
    engVector captionOffset;            // "sprite_inventory_text_offset"
    int motion = Resting;
    int fixed = 0;                      // 1: "sprite_inventory_pos" given, the item keeps it
    engVector target;
    bool removalDone = false;
    int particle = -1;                  // "particle_to_inventory"
    engVector particleOffset;           // "particle_to_inventory_delta"
    float speed = 1.0f;
    std::string popupName;              // "sprite_inventory_popup_text" before the bar
    std::string popupToken;             // and after it

private:
    void TakeLook(const TStateHidingObjDesc& state);
};

class CImageBox : public CBaseGui {
public:
    CImageBox();
    ~CImageBox() override;

    bool ContainsPoint(const engVector& p) override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void UpdateInput(float dt) override;
    void LoadChildElement(const pugi::xml_node& element) override {}
    bool IsMouseOver() override;
    // The base exchange, then the state word and the mask sprite.
    bool SwapStateWith(CBaseGui* other, int state) override;

    void AddObject(CWorldObject* object);
    void ArrangeItems();
    void RemoveObject(const std::string& objectName, bool immediately);
    void DeleteItem(ImageBoxItem* item);
    void Clear();
    ImageBoxItem* FindItem(const std::string& objectName);
    bool GetItemPosition(const std::string& objectName, engVector* out);
    // False only when an item of that name exists and is not among the shown part of the row.
    bool IsObjectShown(const std::string& objectName);
    bool IsEmpty() const { return shownItems.empty(); }
    int CountObjects() const;
    void SetItemSpeed(float s) { itemSpeed = s; }
    void SetMaxImages(int n) { maxImages = n; }
    void RefreshItem(const std::string& objectName);
    void QueueRemoval(ImageBoxItem* item) { removalQueue.push_back(item); }
    void SetItemHovered() { itemHovered = true; }

    bool hovered = false;
    int stateWord = 0;
    Sprite* boxMask = nullptr;          // "mask_sprite", not owned
    bool mouseTested = false;
    engVector lastMouse;
    std::vector<ImageBoxItem*> shownItems;  // the row, not owned
    std::vector<ImageBoxItem*> items;       // owned, in insertion order
    std::list<ImageBoxItem*> removalQueue;
    float spacing = 0;
    int maxImages = 1;                  // "max_image"
    float itemSpeed = 1.0f;
    bool itemHovered = false;

private:
    static void OnObjectStateChanged(EventSender sender, uintptr_t self);
    void CopyImageBoxSettings(const CImageBox& source);
};

// The point test the image box and the box share: the point brought into the control's frame,
// then the pixel test of the current state's mask, else the given mask, else the current frame;
// without any sprite the second bounds rectangle.
bool ImageBoxContainsPoint(CBaseGui& control, Sprite* mask, const engVector& point);
