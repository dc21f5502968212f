// The quiz (type 363). Questions come from the XML file "steam_def_anim" (read through the game
// folder's file road): each child of the root is a question with "question_text_token" (its text
// and the name of its counter in the player's saved game), "question_sound_name", "answers" (every
// child one answer token) and "right_answer_text_token". Questions whose counter is 0 are drawn at
// random, never the last one twice while another differs. The question stands in the text box of
// the "mutex" 100 sprite, the answers in those of the 200 to 300 sprites (list order; answers past
// them are not shown), the count in the 500 sprite ("%d / %d"); a 110 sprite's "movie" plays before
// a question after a right answer or a reset; a 90 sprite hides itself and the sprites after it
// while the question is faded out; "movie2" plays once in a sprite's place at "icon_position".
// Holding the button on the right answer adds 1 to the question's counter and to the count
// ("user_sound1", "font_right"; wrong: "user_sound2", "font_wrong"); "time_spawn_period" later the
// result movie ("gun_anim" at "arroy_pos", "trap_anim" at "gun_delta_pos") plays; then the next
// question, after "time_gun_spawn" and the intro for a right answer, at once for a wrong one. Done at
// "gun_default_strings" right answers. Box styles from each sprite's "strings" ("font", "font_over",
// "font_wrong", "font_right", "size" WxH, "scale", "align", "angle"). The reset clears the counters.
// State text: the count as an integer list.
// Data keys of CQuizMinigame_01:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "steam_def_anim": file name of the question file (below); required (no question without it).
//     "gun_default_strings": whole number, the right answers that win the game; default 0.
//     "time_spawn_period": number, seconds from an answer to its result movie; default 0.
//     "time_gun_spawn": number; default 0. Seconds before the next question after a right answer (and after
//     the first delay).
//     "divide_life_Time": number, seconds of the first delay after a reset; default 0.
//     "gun_anim": movie name played after a right answer, at "arroy_pos" (x,y pair); default none.
//     "trap_anim": movie name played after a wrong answer, at "gun_delta_pos" (x,y pair); default none.
//     "user_sound1": sound name of a right answer; default none.
//     "user_sound2": sound name of a wrong answer; default none.
//   the question file ("steam_def_anim"), each child of its root element a question:
//     "question_text_token": localisation token of the question, also its answered counter's name; required.
//     A question answered right is not asked again until a reset.
//     "question_sound_name": sound name played once the question has faded in; default none.
//     "answers": list of localisation tokens of the answers, in display order (one child each); required.
//     "right_answer_text_token": the token among "answers" of the right one; required.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: its image is not drawn).
//     "strings": list of texts "key:value" styling the sprite's text box (blanks removed); default empty.
//     Keys: "font", "font_over", "font_wrong", "font_right" (font names), "size" ("WxH"), "scale" (above
//     0), "align" (e.g. "TS_ALIGNHCENTER"), "angle".
//     "movie2": movie name shown once in place of the sprite's image, at "icon_position" (x,y pair); default
//     none.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer (any "mutex" not 0).
//   the question text ("mutex" 100), the answers (200 to 300, in list order), the progress text (500):
//     "position": x,y pair, the place of its text box; default 0,0. A click on an answer answers.
//   the intro sprite ("mutex" 110):
//     "movie": movie name played before a question after a right answer or a reset; default none.
//   each sprite drawn only while a question shows ("mutex" 90):
//     "States": its images; required.
//   Worked example: tests/minigames/harness/fixtures/QuizFixture.h
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;

class CQuizMinigame_01 : public SetTemplateGame {
public:
    static constexpr int kAnswering = 0, kFirstDelay = 1, kNextDelay = 2, kIntro = 3, kFadeIn = 5, kResultMovie = 8,
                         kResultPause = 9, kResult = 10;
    static constexpr int kQuestionMutex = 100, kAnswerFirstMutex = 200, kAnswerLastMutex = 300, kProgressMutex = 500,
                         kIntroMutex = 110, kCurtainMutex = 90;
    static constexpr float kFadeSpeed = 1600.0f, kOpaque = 255.0f, kFadeStart = 0.1f;

    struct Question {
        std::string token;
        std::string sound;
        std::vector<std::string> answers;
        std::string right;
    };
    // The four fonts of a text box: base, under the pointer, wrong, right.
    struct Fonts {
        std::string font, over, wrong, right;
    };

    CQuizMinigame_01();
    ~CQuizMinigame_01() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Reads the question file into the list (as far as it reads).
    void LoadQuestionList(const std::string& path);
    // The index of a question to ask (-1 none).
    int ChooseQuestion();
    void ApplyQuestion(int index);
    void NextQuestion();
    void RefreshProgressText();
    CTextBox* BoxOf(const TSpriteStates* sprite) const;
    bool IsAnswer(const TSpriteStates* sprite) const;

    std::vector<Question> m_vQuestions;
    int m_nCurrent = -1;
    std::string m_sLastToken;
    TSpriteStates* m_pRightSprite = nullptr;
    TSpriteStates* m_pQuestionSprite = nullptr;
    TSpriteStates* m_pProgressSprite = nullptr;
    TSpriteStates* m_pIntroSprite = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    std::vector<TSpriteStates*> m_vAnswerSprites;
    std::map<const TSpriteStates*, std::unique_ptr<CTextBox>> m_mBoxes;
    std::map<const TSpriteStates*, Fonts> m_mFonts;
    float m_fFade = 0.0f;
    float m_fFirstTimer = 0.0f, m_fNextTimer = 0.0f, m_fResultTimer = 0.0f;
    SoundChannelHandle m_QuestionSound;
    IMoviePlayer* m_pResultMovie = nullptr;
    bool m_bRight = false;
    // The sprite movie players by name.
    std::map<std::string, IMoviePlayer*> m_mSpriteMovies;
    int m_nCorrect = 0;

private:
    void ReleaseTextBoxes();
    void MakeTextBox(TSpriteStates& sprite);
    void StopQuestionSound();
    void Answer(TSpriteStates& sprite);
    void StepSpriteMovies(float dt);
    void StepState(float dt);
    int CounterOf(const std::string& token) const;
};
