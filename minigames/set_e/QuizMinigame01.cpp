/*
 * Runs the quiz as a chain of timed states over a question list and text boxes tied to sprites.
 * Setup reads the list, builds the boxes and starts the first fade-in. After that each Update
 * either waits for an answer or lets StepState work on one state: Answer opens the result states,
 * and these end in a win or in NextQuestion. Which questions are done is kept in the counters of
 * the player's saved game, so choosing one needs a current profile. m_fFade links logic and
 * drawing: StepState raises it, while Render reads it and also caps it.
 */
#include "minigames/set_e/QuizMinigame01.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/files/DataPath.h"
#include "engine/text/Localization.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kQuizHintOff = 0;
// The hover code in Update only touches lower images: it sets 2 over an image below 2 and returns
// to 1 from an image below 3. A sprite at image 3 or above keeps it.
constexpr int kQuizImageNormal = 1, kQuizImageHover = 2, kQuizImageKept = 3;
constexpr size_t kQuizMostQuestions = 4096;

// Null without a current profile. Each caller allows for that: counters read as 0, no question is
// chosen, and an answer or a reset leaves the counters alone.
TSaveLocation* QuizSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

bool QuizSameName(const char* a, const char* b) {
    // The casts to unsigned char matter, since std::tolower is undefined for a negative char such
    // as a UTF-8 byte.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // The loop stops at the end of the shorter name, so names match only if both ended: "answer"
    // against "answers" compares the terminator with "s" and fails.
    return *a == *b;
}

// Takes the first element child of that name, in any letter case. A missing child gives an empty
// text, the same as an empty one.
std::string QuizChildText(pugi::xml_node question, const char* name) {
    for (pugi::xml_node child : question.children())
        if (child.type() == pugi::node_element && QuizSameName(child.name(), name)) return child.text().get();
    return {};
}

void QuizSetText(CTextBox* box, const std::string& token) {
    if (box) box->SetText(GetLocalization().GetText(token.c_str()));
}
}  // namespace

CQuizMinigame_01::CQuizMinigame_01() = default;

CQuizMinigame_01::~CQuizMinigame_01() {
    SetHintButtonState(kQuizHintOff);
    ReleaseTextBoxes();
    for (auto& [name, player] : m_mSpriteMovies) DestroyGameMovie(player);
}

bool CQuizMinigame_01::Init() { return TemplateGameInit(*this); }

bool CQuizMinigame_01::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

void CQuizMinigame_01::StopQuestionSound() {
    if (m_QuestionSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_QuestionSound.get());
    // The handle is dropped even without a sound service, so a later call does not stop the same
    // channel again.
    m_QuestionSound.reset();
}

// Frees more than the boxes: the question sound, the result movie and the intro sprite's movie go
// too. It reads m_pIntroSprite, so it has to run while that sprite still exists, before the
// description is read again and before the pointer is cleared.
void CQuizMinigame_01::ReleaseTextBoxes() {
    m_mBoxes.clear();
    m_mFonts.clear();
    StopQuestionSound();
    DestroyGameMovie(m_pResultMovie);
    if (m_pIntroSprite) DestroyGameMovie(m_pIntroSprite->m_pMovie);
    m_vAnswerSprites.clear();
}

// Appends to m_vQuestions. A refused path, an unreadable file or a failed parse returns early and
// leaves the list as it was.
void CQuizMinigame_01::LoadQuestionList(const std::string& path) {
    if (!AdmitDataPath(path, "question file")) return;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        NoteBadData("the question file \"" + path + "\" cannot be read");
        return;
    }
    pugi::xml_document doc;
    if (!ParseXmlText(doc, bytes, path.c_str())) return;
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node item : root.children()) {
        if (item.type() != pugi::node_element) continue;
        if (m_vQuestions.size() >= kQuizMostQuestions) break;
        Question question;
        question.token = QuizChildText(item, "question_text_token");
        question.sound = QuizChildText(item, "question_sound_name");
        question.right = QuizChildText(item, "right_answer_text_token");
        for (pugi::xml_node answers : item.children()) {
            if (answers.type() != pugi::node_element || !QuizSameName(answers.name(), "answers")) continue;
            for (pugi::xml_node answer : answers.children())
                // At most 4096 answers a question, a bound far above any quiz.
                if (answer.type() == pugi::node_element && question.answers.size() < kMostListItems)
                    question.answers.push_back(answer.text().get());
            // Only the first "answers" element of a question is read; a second one is ignored.
            break;
        }
        m_vQuestions.push_back(std::move(question));
    }
}

// Builds the box and its font set from the sprite's "key:value" entries. All blanks are removed
// first, so " size : 400 x 60 " is read as "size:400x60", and a font name containing blanks loses
// them too. Unknown keys are passed over, and of a repeated key the later entry counts.
void CQuizMinigame_01::MakeTextBox(TSpriteStates& sprite) {
    auto box = std::make_unique<CTextBox>();
    box->SetPosition(Finite(sprite.position.x), Finite(sprite.position.y));
    Fonts fonts;
    for (const std::string& entry : sprite.strings) {
        std::string bare;
        for (char c : entry)
            if (!std::isspace(static_cast<unsigned char>(c))) bare += c;
        std::vector<std::string> pieces;
        size_t start = 0;
        // Cuts at each colon and drops empty pieces. In "size:400x60" (11 characters) the first
        // piece ends at 4, the second runs from 5 to 11, and start becomes 12, which ends the
        // loop. The min turns "no colon found" into the end of the text.
        while (start <= bare.size()) {
            const size_t end = std::min(bare.find(':', start), bare.size());
            if (end > start) pieces.push_back(bare.substr(start, end - start));
            start = end + 1;
        }
        // An entry without a value, such as "font:", gives one piece and is skipped. Pieces after
        // the second are not used.
        if (pieces.size() < 2) continue;
        const std::string& key = pieces[0];
        const std::string& value = pieces[1];
        if (key == "font") {
            box->SetFont(value);
            fonts.font = value;
        } else if (key == "font_over") {
            fonts.over = value;
        } else if (key == "font_wrong") {
            fonts.wrong = value;
        } else if (key == "font_right") {
            fonts.right = value;
        } else if (key == "size") {
            const size_t x = value.find('x');
            // Without an "x" the substr takes the whole value, so "400" gives width 400 and height
            // 0. Clamping comes before the cast so that a huge number cannot overflow the int.
            const int width = static_cast<int>(std::clamp(NumberOf(value.substr(0, x)), 0.0f, 8192.0f));
            const int height =
                x == std::string::npos ? 0 : static_cast<int>(std::clamp(NumberOf(value.substr(x + 1)), 0.0f, 8192.0f));
            box->layoutBounds.right = box->bounds.right = width;
            box->layoutBounds.bottom = box->bounds.bottom = height;
        } else if (key == "scale") {
            const float scale = NumberOf(value);
            if (scale > 0.0f) box->SetScale(scale);
        } else if (key == "align") {
            box->SetStyle(value);
        } else if (key == "angle") {
            box->guiRotation = NumberOf(value);
        }
    }
    // Both maps are keyed by the sprite's address. The sprite list must therefore not be replaced
    // or grow while they hold entries.
    m_mFonts[&sprite] = fonts;
    m_mBoxes[&sprite] = std::move(box);
}

// Old players, boxes and sprite pointers are dropped first, because reading the description may
// replace the sprites they refer to. The result tells only whether the description was read; a
// failed question file does not change it.
bool CQuizMinigame_01::InitFromDescription(const std::string& fileName) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_pMovie2 = nullptr;
    for (auto& [name, player] : m_mSpriteMovies) DestroyGameMovie(player);
    m_mSpriteMovies.clear();
    ReleaseTextBoxes();
    m_pQuestionSprite = m_pProgressSprite = m_pIntroSprite = m_pRightSprite = m_pHovered = nullptr;
    m_nCurrent = -1;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Read only while the list is empty, so a repeated set-up keeps the questions it already has.
    if (m_vQuestions.empty() && !words.steam_def_anim.empty()) LoadQuestionList(words.steam_def_anim);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kQuestionMutex) {
            MakeTextBox(sprite);
            m_pQuestionSprite = &sprite;
        } else if (sprite.mutex >= kAnswerFirstMutex && sprite.mutex <= kAnswerLastMutex) {
            MakeTextBox(sprite);
            m_vAnswerSprites.push_back(&sprite);
        } else if (sprite.mutex == kProgressMutex) {
            m_pProgressSprite = &sprite;
            MakeTextBox(sprite);
        } else if (sprite.mutex == kIntroMutex && !sprite.movie.empty() && GetMovieManager().FindMovieRecord(sprite.movie)) {
            m_pIntroSprite = &sprite;
        }
    }
    // Sprites naming the same "movie2" share one player, found by name in m_mSpriteMovies. It thus
    // advances once a frame, not once per sprite. If no player can be made, the sprite falls back
    // to its image.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.movie2.empty()) continue;
        auto held = m_mSpriteMovies.find(sprite.movie2);
        if (held == m_mSpriteMovies.end()) {
            IMoviePlayer* player = GetMovieManager().CreateMovie(sprite.movie2);
            if (!player) continue;
            held = m_mSpriteMovies.emplace(sprite.movie2, player).first;
        }
        sprite.m_pMovie2 = held->second;
    }
    // Has to follow the loop that makes the boxes, since the texts of the question are written
    // straight into them.
    ApplyQuestion(ChooseQuestion());
    RefreshProgressText();
    m_fFirstTimer = Finite(words.divide_life_Time);
    // The first question after set-up starts fading in at once; the first delay is entered only
    // through Reset.
    m_nState = kFadeIn;
    Update(0.0f);
    return read;
}

// ---- questions ----

int CQuizMinigame_01::CounterOf(const std::string& token) const {
    const TSaveLocation* save = QuizSaveLocation();
    return save ? save->GetCounter(token, true) : 0;
}

// Gathers the questions whose counter is 0 and, apart, those among them with another token than
// the last one asked. With A, B and C, where A is answered and B was asked last, the candidates
// are B and C and the pool is C alone. Returns -1 without questions, without a profile or when
// each question is answered.
int CQuizMinigame_01::ChooseQuestion() {
    if (m_vQuestions.empty() || !QuizSaveLocation()) return -1;
    std::vector<int> candidates, others;
    for (size_t i = 0; i < m_vQuestions.size(); ++i)
        if (CounterOf(m_vQuestions[i].token) == 0) {
            candidates.push_back(static_cast<int>(i));
            if (m_vQuestions[i].token != m_sLastToken) others.push_back(static_cast<int>(i));
        }
    if (candidates.empty()) return -1;
    // A single question left is asked again even if it was the last one, as after a wrong answer
    // to it.
    if (candidates.size() == 1) return candidates.front();
    // The last question is not asked twice in a row while another differs; when every candidate
    // carries its token, any of them is taken (redrawing would never end).
    const std::vector<int>& pool = others.empty() ? candidates : others;
    return pool[static_cast<size_t>(RandomIntRange(0, static_cast<int>(pool.size()) - 1))];
}

// The current question and right sprite are cleared before the index is checked, so after -1
// nothing points at the previous question and Answer finds no right sprite.
void CQuizMinigame_01::ApplyQuestion(int index) {
    m_pRightSprite = nullptr;
    m_nCurrent = -1;
    if (index < 0 || static_cast<size_t>(index) >= m_vQuestions.size()) return;
    const Question& question = m_vQuestions[static_cast<size_t>(index)];
    m_fFade = 0.0f;
    m_nCurrent = index;
    m_sLastToken = question.token;
    QuizSetText(BoxOf(m_pQuestionSprite), question.token);
    // Blanks each answer box first: if the last question had five answers and this one three, the
    // old fourth and fifth would otherwise stay on screen.
    for (TSpriteStates* sprite : m_vAnswerSprites)
        if (CTextBox* box = BoxOf(sprite)) box->SetText(L"");
    for (size_t i = 0; i < question.answers.size() && i < m_vAnswerSprites.size(); ++i) {
        QuizSetText(BoxOf(m_vAnswerSprites[i]), question.answers[i]);
        // The right answer is found by comparing tokens among the answers that have a sprite; no
        // index is stored.
        if (question.answers[i] == question.right) m_pRightSprite = m_vAnswerSprites[i];
    }
}

// Puts back the base fonts, since Answer left the pressed box in its right or wrong font. A box
// without a "font" entry keeps the font it has.
void CQuizMinigame_01::NextQuestion() {
    DestroyGameMovie(m_pResultMovie);
    for (auto& [sprite, box] : m_mBoxes) {
        const std::string& font = m_mFonts[sprite].font;
        if (!font.empty()) box->SetFont(font);
    }
    ApplyQuestion(ChooseQuestion());
}

void CQuizMinigame_01::RefreshProgressText() {
    CTextBox* box = BoxOf(m_pProgressSprite);
    if (!box) return;
    char text[64];
    // Two ints of up to 11 characters, the separator and the terminator need 26 bytes, so 64
    // always suffice.
    std::snprintf(text, sizeof text, "%d / %d", m_nCorrect, words.gun_default_strings);
    QuizSetText(box, text);
}

// Accepts null and returns null for a sprite without a box, so callers can pass the role pointers
// unchecked.
CTextBox* CQuizMinigame_01::BoxOf(const TSpriteStates* sprite) const {
    const auto found = sprite ? m_mBoxes.find(sprite) : m_mBoxes.end();
    return found == m_mBoxes.end() ? nullptr : found->second.get();
}

bool CQuizMinigame_01::IsAnswer(const TSpriteStates* sprite) const {
    return sprite && std::find(m_vAnswerSprites.begin(), m_vAnswerSprites.end(), sprite) != m_vAnswerSprites.end();
}

// Counters are cleared before NextQuestion because ChooseQuestion accepts only questions at 0; the
// other way round, answered ones would be missing from the draw. Both delays are loaded here, as
// the first delay leads into the next one.
void CQuizMinigame_01::Reset() {
    if (m_pIntroSprite) DestroyGameMovie(m_pIntroSprite->m_pMovie);
    DestroyGameMovie(m_pResultMovie);
    if (TSaveLocation* save = QuizSaveLocation())
        for (const Question& question : m_vQuestions)
            if (save->GetCounter(question.token, true) > 0) save->EnsureCounter(question.token, 0, false);
    m_nCorrect = 0;
    StopQuestionSound();
    NextQuestion();
    // ApplyQuestion zeroes the fade only when it gets a question; this covers the case of none.
    m_fFade = 0.0f;
    RefreshProgressText();
    m_fNextTimer = Finite(words.time_gun_spawn);
    m_fFirstTimer = Finite(words.divide_life_Time);
    m_nState = kFirstDelay;
}

// ---- state ----

std::optional<std::string> CQuizMinigame_01::SaveState() { return SaveSingleIntState(m_nCorrect); }

bool CQuizMinigame_01::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // An empty list still counts as loaded and leaves the count unchanged. Only the count is
    // restored here, not the question or the state.
    if (!state.int_array.empty()) {
        m_nCorrect = CountOf(state.int_array.front(), static_cast<long>(kLargestNumber));
        RefreshProgressText();
    }
    return true;
}

// ---- the frame ----

void CQuizMinigame_01::StepSpriteMovies(float dt) {
    // Names are collected first, because erasing from the map inside the loop over it would
    // invalidate the iterator.
    std::vector<std::string> ended;
    for (auto& [name, player] : m_mSpriteMovies) {
        player->Update(dt);
        if (player->IsFinished()) ended.push_back(name);
    }
    for (const std::string& name : ended) {
        IMoviePlayer* player = m_mSpriteMovies[name];
        // Each sprite sharing the player lets go of it before it is destroyed, or Render would
        // draw through a dead pointer. From then on the sprite shows its image.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.m_pMovie2 == player) sprite.m_pMovie2 = nullptr;
        DestroyGameMovie(player);
        m_mSpriteMovies.erase(name);
    }
}

// Judges the pressed sprite and leaves kAnswering, so one question takes one answer. The counter
// raised for a right answer is what keeps ChooseQuestion from drawing that question again.
void CQuizMinigame_01::Answer(TSpriteStates& sprite) {
    StopQuestionSound();
    m_bRight = &sprite == m_pRightSprite && m_nCurrent >= 0;
    if (m_bRight) {
        if (TSaveLocation* save = QuizSaveLocation()) save->AddCounters(m_vQuestions[static_cast<size_t>(m_nCurrent)].token, false);
        if (m_nCorrect < INT_MAX) ++m_nCorrect;
    }
    CTextBox* box = BoxOf(&sprite);
    const auto fonts = m_mFonts.find(&sprite);
    if (box && fonts != m_mFonts.end()) {
        PlayDataSound(m_bRight ? words.user_sound1 : words.user_sound2,
                      m_bRight ? "m_Description.m_srUserSound1.c_str()" : "m_Description.m_srUserSound2.c_str()");
        const std::string& font = m_bRight ? fonts->second.right : fonts->second.wrong;
        if (!font.empty()) box->SetFont(font);
    }
    m_fResultTimer = Finite(words.time_spawn_period);
    m_nState = kResultPause;
}

// Handles one state per call; a state set here is first worked on in the next frame.
void CQuizMinigame_01::StepState(float dt) {
    switch (m_nState) {
        case kFirstDelay:
            // The delay ends once the timer is below 0: 1.0 second at 0.4 a frame goes 0.6, 0.2,
            // -0.2 and ends in the third frame. A delay of 0 ends in the first frame with a
            // positive dt.
            if (m_fFirstTimer >= 0.0f) m_fFirstTimer -= dt;
            if (m_fFirstTimer < 0.0f) m_nState = kNextDelay;
            break;
        case kNextDelay:
            if (m_fNextTimer >= 0.0f) m_fNextTimer -= dt;
            if (m_fNextTimer >= 0.0f) break;
            // The player is made only when the delay is over. If that fails, the intro is left out
            // and the fade-in follows directly.
            if (m_pIntroSprite && !m_pIntroSprite->m_pMovie) m_pIntroSprite->m_pMovie = MakeGameMovie(m_pIntroSprite->movie);
            m_nState = m_pIntroSprite && m_pIntroSprite->m_pMovie ? kIntro : kFadeIn;
            break;
        case kIntro:
            if (m_pIntroSprite && m_pIntroSprite->m_pMovie) {
                m_pIntroSprite->m_pMovie->Update(dt);
                if (!m_pIntroSprite->m_pMovie->IsFinished()) break;
                DestroyGameMovie(m_pIntroSprite->m_pMovie);
            }
            // Just above 0 on purpose: Render shows the curtain sprites for any fade over 0, while
            // the text alpha of 0.1 still truncates to 0.
            m_fFade = kFadeStart;
            m_nState = kFadeIn;
            break;
        case kFadeIn:
            // From 0 to 255 at 1600 a second takes about 0.16 seconds. The question's sound waits
            // for the end of it.
            if (ApproachValue(m_fFade, kOpaque, kFadeSpeed, &dt)) break;
            if (m_nCurrent >= 0) {
                const std::string& sound = m_vQuestions[static_cast<size_t>(m_nCurrent)].sound;
                if (ISoundService* service = GetMediaServices().sound; service && !sound.empty())
                    m_QuestionSound = service->Play(sound, false, "m_pCurrentQuestion->m_srQuestionSoundName.c_str()");
            }
            m_nState = kAnswering;
            break;
        case kResultPause: {
            m_fResultTimer -= dt;
            if (m_fResultTimer > 0.0f) break;
            m_pResultMovie = MakeGameMovie(m_bRight ? words.gun_anim : words.trap_anim);
            const engVector at = m_bRight ? words.arroy_pos : words.gun_delta_pos;
            if (m_pResultMovie) {
                m_pResultMovie->SetPosition({Finite(at.x), Finite(at.y)});
                // Hides the question, the answers and the curtain sprites while the result movie
                // plays. Without a movie they stay visible until the result is handled.
                m_fFade = 0.0f;
            }
            m_nState = m_pResultMovie ? kResultMovie : kResult;
            break;
        }
        case kResultMovie:
            if (m_pResultMovie) {
                m_pResultMovie->Update(dt);
                if (!m_pResultMovie->IsFinished()) break;
                DestroyGameMovie(m_pResultMovie);
            }
            m_nState = kResult;
            break;
        case kResult:
            // With a target of 3, the third right answer wins, and the state then stays here.
            // Other right answers go through the delay and the intro, wrong ones straight to the
            // fade-in.
            if (m_bRight && m_nCorrect >= words.gun_default_strings) {
                completeFlag = true;
            } else if (m_bRight) {
                NextQuestion();
                // Must come after NextQuestion, which sets the fade to 0 when it applies a
                // question.
                m_fFade = kFadeStart;
                RefreshProgressText();
                m_fNextTimer = Finite(words.time_gun_spawn);
                m_nState = kNextDelay;
            } else {
                NextQuestion();
                m_fFade = kFadeStart;
                m_nState = kFadeIn;
            }
            break;
        default: break;
    }
}

void CQuizMinigame_01::Update(float dt) {
    // Runs before the dialog check, so the sprite movies go on while a modal dialog halts the
    // rest.
    StepSpriteMovies(dt);
    if (ModalDialogStops()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool held = pointer.held;
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    if (m_nState == kAnswering) SetCursorFromSprite(hovered);
    if (hovered && hovered->m_nImage < kQuizImageHover) SetSpriteImage(hovered, kQuizImageHover);
    if (m_pHovered && m_pHovered->mutex != 0 && m_pHovered != hovered && m_pHovered->m_nImage < kQuizImageKept)
        SetSpriteImage(m_pHovered, kQuizImageNormal);
    // Hover fonts change only while answering; otherwise moving the pointer would overwrite the
    // right or wrong font during the result pause.
    if (m_nState == kAnswering) {
        if (IsAnswer(hovered))
            if (CTextBox* box = BoxOf(hovered); box && !m_mFonts[hovered].over.empty()) box->SetFont(m_mFonts[hovered].over);
        if (m_pHovered != hovered && IsAnswer(m_pHovered))
            if (CTextBox* box = BoxOf(m_pHovered); box && !m_mFonts[m_pHovered].font.empty())
                box->SetFont(m_mFonts[m_pHovered].font);
    }
    // Stored only now, because the comparisons above need the sprite of the frame before.
    m_pHovered = hovered;
    if (m_nState == kAnswering) {
        // Tests the held button, not the moment of the press, so a button still down when the
        // fade-in ends answers with the sprite under it.
        if (held && IsAnswer(hovered)) Answer(*hovered);
    } else {
        StepState(dt);
    }
    StepHintButton();
}

// ---- drawing ----

void CQuizMinigame_01::Render() {
    uint32_t colour = DrawColour();
    const float gameAlpha = static_cast<float>(std::clamp(GetGameAlpha(), 0, 255));
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // One of three is drawn, in this order: the intro movie, the "movie2" player, the image.
        // The movies ignore "visible" and are placed without the field origin, which only the
        // image adds.
        if (sprite.m_pMovie) {
            sprite.m_pMovie->RenderAt({Finite(sprite.position.x), Finite(sprite.position.y)}, nullptr);
        } else if (sprite.m_pMovie2) {
            sprite.m_pMovie2->RenderAt({Finite(sprite.icon_position.x), Finite(sprite.icon_position.y)}, nullptr);
        } else if (!images.empty() && images[0] && sprite.visible) {
            bool drawn = colour != 0;
            // The colour set here stays in force for the sprites after it in the list: 0 hides
            // their images too, and any fade above 0 draws them in full white, whatever DrawColour
            // gave.
            if (sprite.mutex == kCurtainMutex) {
                drawn = m_fFade > 0.0f;
                colour = drawn ? 0xFFFFFFFFu : 0u;
            }
            if (drawn) {
                const engVector at = m_vFieldOrigin + sprite.position;
                RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            }
        }
        CTextBox* box = BoxOf(&sprite);
        if (!box) continue;
        float alpha = kOpaque;
        if (&sprite == m_pQuestionSprite || IsAnswer(&sprite)) {
            alpha = std::min(m_fFade, gameAlpha);
            // Writes the cap back, so the question cannot finish fading in ahead of the game. At a
            // game alpha of 100 and 0.016 seconds a frame, the fade climbs to 125.6, is put back
            // to 100 here, and kFadeIn goes on.
            if (m_fFade > alpha) m_fFade = alpha;
            if (!(alpha > 0.0f)) continue;
        }
        box->SetAlpha(static_cast<uint8_t>(alpha));
        box->Render();
    }
    // Drawn last, so the result movie lies over the sprites and texts.
    if (m_pResultMovie) m_pResultMovie->Render();
}
