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
