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

namespace detail {

void numbers(const Show& show, const std::function<void(rio::ListRead&)>& read) {
  for (;;) {
    show();
    try {
      rio::ListRead lr(rio::in());
      read(lr);
      lr.end();
      return;
    } catch (const rio::ReadError& e) {
      if (e.end_of_input()) throw;
    }
  }
}

}  // namespace detail
}  // namespace kv::dlg
