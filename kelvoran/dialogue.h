// KELVORAN's dialogue: every prompt and answer of the program goes through
// here.
//
// Each prompt is an empty line and then its text, written with "(a,$)" so
// that the answer is typed on the same line after the closing ": ".  Menus
// and blocks of lines before a prompt are written line by line with "(a)".
// Answers:
//  - numbers, read free-format (several on one line, or over several
//    lines); an answer that cannot be read writes nothing and shows the
//    prompt (or the whole block) again;
//  - lines of text (file names, titles), read whole with "(a)" into a
//    blank-padded text of fixed length, never asked again here.
// The end of standard input is not an answer: the rio::ReadError escapes to
// rio::run_main, which ends the program with a diagnostic and status 1.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reask.h"
#include "recio.h"

namespace kv::dlg {

using Lines = std::initializer_list<std::string_view>;
// Writes what comes before an answer (a block and its prompt).
using Show = std::function<void()>;

// Writes an empty line.
void empty();
// Writes each line as one record.
void put(Lines lines);
// Writes an empty line and the prompt text, leaving the line open.
void prompt(std::string_view text);

// Reads one line of text into len characters, blank-padded (cut beyond).
std::string line(int len);
// prompt(text), then line(len).
std::string ask_line(std::string_view text, int len);

// Number answer: as many ints and floats as given, in order, free-format;
// show() runs before every attempt.  Every target is set to 0 before each
// attempt.
template <typename... T>
void numbers(const Show& show, T&... v) {
  rio::reask_numbers(show, v...);
}
template <typename... T>
void ask_numbers(std::string_view text, T&... v) {
  numbers(Show([text] { prompt(text); }), v...);
}

}  // namespace kv::dlg
