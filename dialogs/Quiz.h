// A quiz: multiple-choice questions from its file, each answer voting for a result dialog; after
// the last answer the result with most votes (then the higher priority, then the earlier name)
// opens. The answered count, the votes and the chosen result are counters of the saved game, so a
// quiz closed halfway goes on where it stopped and a finished one shows its result again.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gui/XDialog.h"

struct QuizQuestion {
    std::string text;      // the question token (the control record: the question control's name)
    std::string imageCtrl;  // the control record only: the picture control's name
    std::string image;      // a sprite name; empty: the picture does not change
    std::vector<std::string> answers;  // answer tokens (the control record: answer control names)
    std::vector<std::string> results;  // per answer, the result dialog it votes for
    std::string correctAnswer;         // kept, never used for the outcome
};

// What a quiz file holds; false without the root "quiz".
struct QuizFile {
    QuizQuestion controls;
    std::vector<QuizQuestion> questions;
    std::map<std::string, int> results;  // result dialog name to priority
};
bool ReadQuizFile(const pugi::xml_document& doc, QuizFile& out);

class Quiz : public CXDialog {
public:
    static constexpr int kQuestionPriority = 81;
    static constexpr int kResultPriority = 82;

    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Moves back to its own place, then the base close.
    void Close(int result) override;
    void Show() override;

    void LoadQuizFile(const std::string& path);
    void ShowQuestion();
    void OnAnswerClicked(CBaseGui* sender);
    void ShowResult();
    // "Reset" of a result dialog: the answered count, the votes and the result spent to 0.
    void Restart(CBaseGui* sender);

    int questionCount() const { return static_cast<int>(questions.size()); }

    int currentIndex = 0;
    std::vector<QuizQuestion> questions;
    QuizQuestion controls;
    std::map<std::string, int> resultTable;
    bool resultShown = false;
    CXDialog* resultDialog = nullptr;  // not owned

private:
    void ShowResultDialog(CXDialog* dialog);
    void SaveGame();
    std::set<CBaseGui*> boundResets;
    std::set<CBaseGui*> boundAnswers;
};
