// Cutting a text into pieces at delimiter characters, as the data's list values ("a|b|c", "x:y")
// are read throughout the program.
#pragma once
#include <string>
#include <vector>

// Appends to out (nothing is cleared) the pieces of text cut at any character of delimiters.
// Leading and repeated delimiters give no piece; the rest after the last delimiter is always
// appended, so a trailing delimiter gives one empty last piece and an empty text one empty piece.
void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters);

// The text without its leading and trailing characters of blanks.
std::string TrimWhiteSpace(const std::string& text, const char* blanks = " \t\r\n\v\f");

// SplitString of a copy of text that, when trim is set, lost its leading and trailing white space
// first; the pieces themselves are not trimmed.
void SplitAndTrimString(std::vector<std::string>& out, const std::string& text,
                        const std::string& delimiters, bool trim);

// The integers of the text cut at any character of delimiters (the parts SplitString gives, each
// read as C atoi reads it: a part that is no number gives 0), appended to out.
void SplitToInts(std::vector<int>& out, const std::string& text, const std::string& delimiters);
