// What the saved game state asks of the profiles: the current profile and its difficulty, the
// profile whose record in use a record is, the paired profile's record in use, replay mode and the
// save trace. The profile manager installs its answers at start-up; until then there is no
// profile, no partner and no replay.
#pragma once
#include <string>

class SaveLocationOwner;
class TSaveLocation;

class ProfileQueries {
public:
    virtual ~ProfileQueries() = default;

    // The current profile; null when there is none.
    virtual SaveLocationOwner* CurrentProfile() { return nullptr; }
    // A profile's difficulty: 0 easy, 1 normal, 2 hard, 3 custom.
    virtual int Difficulty(const SaveLocationOwner& profile) { return 0; }
    // The record in use of the owner's paired profile (its bonus-chapter twin, or the profile a
    // twin belongs to); null when the record has no owner or the owner no partner.
    virtual TSaveLocation* PairedRecordOf(const TSaveLocation& record) { return nullptr; }
    virtual bool ReplayMode() { return false; }
    // Whether the current profile is a bonus-chapter twin (its name ends in ".extra").
    virtual bool CurrentIsBonusChapterTwin() { return false; }
    // Appends one entry to the current profile's save trace.
    virtual void WriteSaveTrace(const std::string& text) {}
};

// The installed answers (the do-nothing ones until something is installed).
ProfileQueries& GetProfileQueries();
// Installs answers that outlive their use; null brings back the do-nothing ones.
void SetProfileQueries(ProfileQueries* queries);
