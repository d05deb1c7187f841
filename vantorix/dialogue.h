// The editor's dialogue: every prompt of every task goes through here.
//
// A prompt is one or more lines of text, each written as a record of its
// own, followed by the prompt marker " ? " on a line of its own.  Then one
// answer is read from standard input:
//  - word answers ("(a)" into a blank-filled buffer of fixed length; only
//    the first len characters of the line count; matching is case-exact
//    against the word with blanks appended),
//  - numbers, read free-format (several per line or over several lines).
// An answer that cannot be read writes the prompt again and reads again.
// The end of standard input is not an answer: the rio::ReadError escapes to
// rio::run_main, which ends the program with a diagnostic and status 1.
//
// A null value in a free-format answer (",5") reads as 0.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reask.h"
#include "recio.h"

namespace vx::dlg {

constexpr int kWordLen = 10;  // task words, "backup", letters, y/n
constexpr int kNameLen = 80;  // file names

using Lines = std::initializer_list<std::string_view>;
// Writes the text of a prompt (without the marker).
using Show = std::function<void()>;

// The text blank-filled (or cut) to n characters, as a text of fixed
// length is written whole.
std::string padded(std::string_view text, int n);

// Writes each line as one record.
void put(Lines lines);
// Writes the prompt marker line " ? ".
void marker();

// Word answer of len characters (blank-filled).
std::string word(const Show& show, int len = kWordLen);
std::string word(Lines prompt, int len = kWordLen);

// Text answer of len characters that must not be cut: overlong is set when
// the line holds a non-blank character beyond column len.
std::string text(Lines prompt, int len, bool& overlong);

// True when the blank-filled answer is the word w with blanks appended.
bool is(const std::string& answer, std::string_view w);

// The backup answers: the word "backup", the integer 999, the real 999.
bool is_backup(const std::string& answer);
inline bool is_backup(int v) { return v == 999; }
inline bool is_backup(float v) { return v == 999.0f; }

// Number answer: as many ints and floats as given, in order, free-format.
// Every target is set to 0 before each attempt.
template <typename... T>
void numbers(const Show& show, T&... v) {
  rio::reask_numbers(
      [&show] {
        show();
        marker();
      },
      v...);
}
template <typename... T>
void numbers(Lines prompt, T&... v) {
  numbers(Show([prompt] { put(prompt); }), v...);
}

}  // namespace vx::dlg
