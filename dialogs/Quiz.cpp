/*
 * Runs a quiz from an XML file: each question goes into named child controls, each answer click
 * votes in the saved game, and the last answer leads to a result dialog. currentIndex steers it:
 * ShowQuestion shows the question at that index, or hands over to ShowResult once the index
 * reaches the question count. The save keeps three kinds of counters: the answered count under the
 * quiz's own name, votes under "selected_" plus a result dialog's name, and the chosen result
 * under that dialog's plain name. LoadParams has to fill the tables and bind the clicks before
 * Show resumes from those counters.
 */
#include "dialogs/Quiz.h"

#include <cstdlib>

#include "core/EventManager.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kQuizClickNote = 1;
constexpr int kQuizPlainType = 0;

std::string QuizChildText(const pugi::xml_node& node, const char* name) { return node.child(name).child_value(); }

Profile* QuizProfile() { return GetProfileManager().GetCurrentProfile(); }

std::wstring QuizText(const std::string& token) { return GetLocalization().GetText(token.c_str()); }

// An empty name gives null without a lookup, so callers test the pointer and pass over controls
// the file does not name.
CBaseGui* QuizControl(CBaseGui* dialog, const std::string& name) {
    return name.empty() ? nullptr : dialog->GetControl(name.c_str());
}

CXDialog* QuizLayoutDialog(const std::string& name) {
    CGuiManager& gui = GetGuiManager();
    return dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, name));
}

// Spends exactly what the counter holds, so a counter at 3 is spent by 3.
void QuizSpendAll(TSaveLocation& save, const std::string& name) {
    save.SpendCounter(name, save.GetCounter(name, true), true);
}

void QuizAnswerClicked(EventSender sender, uintptr_t quiz) {
    ListenerOf<Quiz>(quiz)->OnAnswerClicked(reinterpret_cast<CBaseGui*>(sender));
}

void QuizResetClicked(EventSender sender, uintptr_t quiz) { ListenerOf<Quiz>(quiz)->Restart(reinterpret_cast<CBaseGui*>(sender)); }
}  // namespace

// Appends to the lists in out, so it needs a fresh QuizFile, as LoadQuizFile gives it. Absent
// child elements read as empty strings.
bool ReadQuizFile(const pugi::xml_document& doc, QuizFile& out) {
    const pugi::xml_node quiz = doc.child("quiz");
    if (!quiz) return false;
    if (pugi::xml_node controls = quiz.child("controls")) {
        out.controls.text = QuizChildText(controls, "text");
        out.controls.imageCtrl = QuizChildText(controls, "image_ctrl");
        for (pugi::xml_node answer : controls.child("answers").children("answer")) out.controls.answers.push_back(answer.child_value());
    }
    for (pugi::xml_node node : quiz.children("question")) {
        QuizQuestion question;
        question.text = QuizChildText(node, "text");
        question.image = QuizChildText(node, "image");
        question.correctAnswer = QuizChildText(node, "correct_answer");
        // Answers and results grow together, so index i in one belongs to index i in the other;
        // OnAnswerClicked relies on this.
        for (pugi::xml_node answer : node.child("answers").children("answer")) {
            question.answers.push_back(answer.child_value());
            question.results.push_back(answer.attribute("result").value());
        }
        out.questions.push_back(std::move(question));
    }
    for (pugi::xml_node result : quiz.child("results").children("result"))
        out.results[result.attribute("dialog").value()] = std::atoi(result.attribute("priority").value());
    return true;
}

CBaseGui* Quiz::Clone() { return CloneDialogAs(this); }

void Quiz::LoadQuizFile(const std::string& path) {
    // Emptied before reading, so a file that cannot be read leaves no questions, while the control
    // names and result table keep their former values.
    questions.clear();
    pugi::xml_document doc;
    if (!ReadDialogXml(path, "Quiz file", doc)) return;
    QuizFile file;
    if (!ReadQuizFile(doc, file)) return;
    controls = std::move(file.controls);
    questions = std::move(file.questions);
    resultTable = std::move(file.results);
}

bool Quiz::LoadParams() {
    CXDialog::LoadParams();
    LoadQuizFile(dataFile);
    for (const std::string& name : controls.answers) {
        CBaseGui* answer = QuizControl(this, name);
        // The insert fails for a control already bound, so a name listed twice or a repeated load
        // does not register the same control again.
        if (!answer || !boundAnswers.insert(answer).second) continue;
        GetEventManager().AddListener(0, kQuizClickNote, reinterpret_cast<EventSender>(answer), reinterpret_cast<uintptr_t>(this),
                                      &QuizAnswerClicked, true);
    }
    ShowQuestion();
    return true;
}

void Quiz::ShowQuestion() {
    // With 5 questions the indices 0 to 4 show a question and 5 means all are answered. The test
    // also keeps the index below within the list.
    if (currentIndex >= questionCount()) {
        ShowResult();
        return;
    }
    const QuizQuestion& question = questions[static_cast<size_t>(currentIndex)];
    if (CBaseGui* text = QuizControl(this, controls.text)) text->SetText(QuizText(question.text));
    CBaseGui* picture = QuizControl(this, controls.imageCtrl);
    if (picture && !question.image.empty() && picture->guiType == kQuizPlainType) {
        CInterface* layout = GetChildInterface();
        ResourceManager* sprites = layout && layout->resources ? layout->resources->Manager() : nullptr;
        if (Sprite* sprite = sprites ? sprites->GetSprite(question.image.c_str()) : nullptr) picture->SetSprite(sprite);
    }
    // Bounded by both lists: with 4 answers and 3 answer controls, the fourth answer is not shown.
    for (size_t i = 0; i < question.answers.size() && i < controls.answers.size(); ++i)
        if (CBaseGui* answer = QuizControl(this, controls.answers[i])) answer->SetText(QuizText(question.answers[i]));
}

void Quiz::SaveGame() {
    if (Profile* profile = QuizProfile()) profile->SaveOrLoadGame(false);
}

void Quiz::OnAnswerClicked(CBaseGui* sender) {
    // Once the last question is answered the index equals the count, so further clicks must stop
    // here before the list is read.
    if (!sender || currentIndex >= questionCount()) return;
    bool ours = false;
    for (const std::string& name : controls.answers)
        if (QuizControl(this, name) == sender) ours = true;
    if (!ours) return;
    const QuizQuestion& question = questions[static_cast<size_t>(currentIndex)];
    // The list's size stands for "no match". The answer is found by comparing the control's shown
    // text with the localized answers, so of two answers with equal text the first gets the vote.
    size_t answer = question.answers.size();
    for (size_t i = 0; i < question.answers.size() && answer == question.answers.size(); ++i)
        if (sender->GetText() == QuizText(question.answers[i])) answer = i;
    Profile* profile = QuizProfile();
    if (profile && answer < question.results.size())
        profile->GetActiveSaveLocation().AddCounters("selected_" + question.results[answer], false);
    // The index in memory advances even without a profile. With one, the vote and the answered
    // count are both added before the single save, so that save holds them in step.
    ++currentIndex;
    if (profile) {
        profile->GetActiveSaveLocation().AddCounters(name, false);
        SaveGame();
    }
    ShowQuestion();
}

// The dialog must not be null; both callers check it first. The same result can be shown
// repeatedly, so its "Reset" control is bound only on first sight.
void Quiz::ShowResultDialog(CXDialog* dialog) {
    if (CBaseGui* reset = dialog->GetControl("Reset"))
        if (boundResets.insert(reset).second)
            GetEventManager().AddListener(0, kQuizClickNote, reinterpret_cast<EventSender>(reset), reinterpret_cast<uintptr_t>(this),
                                          &QuizResetClicked, true);
    dialog->SetDialogFlag(true);
    dialog->SetRenderPriority(kResultPriority);
    dialog->Show();
    // Remembered so that Update can notice when the player has closed the result.
    resultDialog = dialog;
    resultShown = true;
}

void Quiz::ShowResult() {
    Profile* profile = QuizProfile();
    if (!profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    const std::string* winner = nullptr;
    int bestVotes = 0, bestPriority = 0;
    // Both best values start at 0, so a dialog without votes can lead only with a positive
    // priority. Example: A has 2 votes and priority 1, B 2 votes and priority 3, C 1 vote and
    // priority 9; B replaces A on the tie and C fails on votes, so B wins. The strict comparisons
    // and the map's name order keep the earlier name on a full tie.
    for (const auto& [dialogName, priority] : resultTable) {
        const int votes = save.GetCounter("selected_" + dialogName, true);
        if (votes > bestVotes || (votes == bestVotes && priority > bestPriority)) {
            winner = &dialogName;
            bestVotes = votes;
            bestPriority = priority;
        }
    }
    CXDialog* dialog = winner ? QuizLayoutDialog(*winner) : nullptr;
    if (!dialog) return;
    ShowResultDialog(dialog);
    // This counter marks the chosen result; Show looks for it when a finished quiz is opened
    // again.
    save.AddCounters(*winner, false);
    SaveGame();
}

void Quiz::Show() {
    // The save decides where the quiz resumes; without a profile the index in memory stands.
    if (Profile* profile = QuizProfile()) currentIndex = profile->GetActiveSaveLocation().GetCounter(name, true);
    if (currentIndex < questionCount()) {
        if (!GetParamValue("delta_second").empty()) SwitchPosition(true, false);
        CXDialog::Show();
        SetRenderPriority(kQuestionPriority);
        ShowQuestion();
        resultShown = false;
        return;
    }
    Profile* profile = QuizProfile();
    // All questions are answered: reopens a result dialog whose own counter is at least 1, without
    // counting the votes again.
    for (const auto& [dialogName, priority] : resultTable) {
        CXDialog* dialog = QuizLayoutDialog(dialogName);
        if (!profile || !dialog || profile->GetActiveSaveLocation().GetCounter(dialogName, true) < 1) continue;
        CXDialog::Show();
        ShowResultDialog(dialog);
    }
}

void Quiz::Restart(CBaseGui* sender) {
    Profile* profile = QuizProfile();
    if (!profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    QuizSpendAll(save, name);
    currentIndex = 0;
    // Cleared before the result dialog closes below; otherwise Update would take its disappearance
    // for the end of the quiz and close the quiz too.
    resultShown = false;
    // The button may sit inside other controls, so the parents are climbed up to the nearest
    // dialog. Its name is the key of the chosen-result counter.
    CBaseGui* holder = sender ? sender->parentControl : nullptr;
    while (holder && !dynamic_cast<CXDialog*>(holder)) holder = holder->parentControl;
    if (auto* dialog = dynamic_cast<CXDialog*>(holder)) {
        QuizSpendAll(save, dialog->name);
        dialog->Close(0);
    }
    // Votes of the losing results go as well, or they would count in the next round.
    for (const auto& [dialogName, priority] : resultTable) QuizSpendAll(save, "selected_" + dialogName);
    SaveGame();
    ShowQuestion();
}

void Quiz::Update(float dt) {
    CXDialog::Update(dt);
    if (resultShown && resultDialog && !resultDialog->IsVisible()) {
        // Cleared first, so one closing of the result closes the quiz once.
        resultShown = false;
        Close(1);
    }
}

void Quiz::Render() {
    RenderBlackout();
    CXDialog::Render();
}

void Quiz::Close(int result) {
    SwitchPosition(false, false);
    CXDialog::Close(result);
}

void Quiz::Release() {
    questions.clear();
    // The sets hold control pointers; emptying them lets a later load bind its controls anew.
    boundResets.clear();
    boundAnswers.clear();
    resultDialog = nullptr;
    CXDialog::Release();
}
