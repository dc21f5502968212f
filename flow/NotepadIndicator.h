// The notepad indicator of the game screen: short animations with a sound drawn over the journal
// button "NotepadBtn" when something is added to the notebook or the dossier, or when the journal
// or the help dialog opens or closes. While one plays the button is hidden and disabled; when it
// ends the button comes back in the state the indicator keeps.
#pragma once
#include <string>

class CBaseGui;
struct CAnimation;
class TSaveLocation;

// A state adds a notebook page (its id) to the saved location. While the notebook held no more
// than its first pages the indicator plays its new-page kind and the tutorial sees a first write;
// while a location is played the indicator plays.
void AddNotebookPage(TSaveLocation& save, int pageId);

class NotepadIndicator {
public:
    static constexpr int kEntries = 7;  // entry 0 stays empty
    // Entry types: 1 and 2 add to the notebook, 3 and 4 open the journal, 5 and 6 add to the dossier.
    struct Entry {
        std::string name;  // the animation's name
        float x = 0, y = 0;
        bool flag = false;
        float numberA = 0, numberB = 0;
        std::string text;
        int animation = -1;  // instance, -1 none
    };

    NotepadIndicator() = default;
    NotepadIndicator(const NotepadIndicator&) = delete;
    NotepadIndicator& operator=(const NotepadIndicator&) = delete;
    ~NotepadIndicator();

    // Copies a list item of "animation_notebook" into the entry (its instance is not made).
    void SetEntry(int index, const CAnimation& item);
    // Set-up: entries 1 to 6 from the first six items of "animation_notebook", each with an
    // animation instance made from its name (-1 when the name is no animation).
    void SetUp();
    // Finds "NotepadBtn", takes its state and draws over it.
    void BindButton();
    void Start(int type);
    void SetFlag(bool flag);
    // The per-frame step: the queued sound, then the running entry's animation and its end.
    void Update(float dt);
    // The button's draw callback: the running entry's animation at its position.
    void Render();
    // The entry's animation no longer runs (nothing when another entry runs).
    void StopEntry(int index);
    // Back to no running entry and no queued sound, the button restored, the entries kept (each
    // main game's start).
    void Reset();
    // Releases every instance at once, empties the entries and lets go of the button.
    void Clear();

    bool HasAnimation(int index) const;
    Entry entries[kEntries];
    int type = 0;
    CBaseGui* button = nullptr;
    bool flag = false;
    std::string m_srPlaySoundName;
    bool soundPending = false;

private:
    void ShowButton(bool tick);
    void HideButton();
    void OnEntryEnded();
};
