// Reads arbitrary text as a quiz file: its control names, questions with answers and votes, and
// result priorities. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/Quiz.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(quiz_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    QuizFile file;
    if (!ReadQuizFile(doc, file)) return 0;
    size_t seen = file.controls.answers.size() + file.results.size();
    for (const QuizQuestion& question : file.questions) seen += question.answers.size() + question.results.size();
    return seen == 12345 ? 0 : 0;
}
