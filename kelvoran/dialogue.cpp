/*
 * Thin wrappers over rio's standard output and input that write blank lines, line blocks and
 * prompts, and read fixed-length text answers.
 */
#include "dialogue.h"

namespace kv::dlg {
namespace {
const rio::Format kPrompt("(a,$)");
}  // namespace

void empty() { rio::out().line(""); }

void put(Lines lines) {
  for (std::string_view l : lines) rio::out().line(l);
}

void prompt(std::string_view text) {
  empty();
  rio::out().write(kPrompt, text);
}

std::string line(int len) {
  std::string s;
  rio::in().line(s, len);
  return s;
}

std::string ask_line(std::string_view text, int len) {
  prompt(text);
  return line(len);
}

}  // namespace kv::dlg
