/*
 * Writes prompt lines as one record each, then the " ? " marker, then reads one answer record into
 * a blank-filled word of fixed length. text also flags lines that run past that length, and is
 * compares a blank-filled answer with a word.
 */
#include "dialogue.h"

#include <algorithm>

#include "network.h"

namespace vx::dlg {

// Cuts to n characters, then fills with blanks: "ab" with n = 4 gives "ab  ".
std::string padded(std::string_view text, int n) {
  std::string s(text.substr(0, std::min(text.size(), static_cast<size_t>(n))));
  s.resize(static_cast<size_t>(n), ' ');
  return s;
}

void put(Lines lines) {
  for (std::string_view l : lines) rio::out().line(l);
}

void marker() { rio::out().line(" ? "); }

std::string word(const Show& show, int len) {
  show();
  marker();
  std::string answer;
  // A text record can only fail at the end of the input, which ends the
  // program (the error escapes).
  rio::in().line(answer, len);
  return answer;
}

std::string word(Lines prompt, int len) {
  return word(Show([prompt] { put(prompt); }), len);
}

std::string text(Lines prompt, int len, bool& overlong) {
  std::string answer = word(prompt, len);
  // Runs after word has returned, so current() is the record that answer was read from.
  overlong = lenchr(rio::in().current()) > len;
  return answer;
}

bool is(const std::string& answer, std::string_view w) {
  // A matching prefix is not enough: with w = "y", "y         " passes but "yes" fails on 'e'.
  if (answer.size() < w.size() || answer.compare(0, w.size(), w) != 0) return false;
  for (size_t k = w.size(); k < answer.size(); ++k)
    if (answer[k] != ' ') return false;
  return true;
}

bool is_backup(const std::string& answer) { return is(answer, "backup"); }

}  // namespace vx::dlg
