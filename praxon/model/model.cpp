/*
 * Implements the naming helpers, progress lines, block storage and family dispatch that the stages
 * share. A heeled family's block stores each array as all 900 (case, heel) runs of kRecords reals,
 * so a Run's stride skips one whole array, while a half model's stride is just kRecords.
 * Model::run routes a family to its block, and presence_word maps family, case and heel to a word
 * of log.
 */
#include "model.h"

#include <ctime>

#include "network.h"
#include "recio.h"

namespace praxon {

namespace {
constexpr std::size_t kRunSlots = static_cast<std::size_t>(kCases) * kHeels;
// 900 slots of 51 records gives 45900 reals between array n and array n+1 of the same run.
constexpr std::size_t kSeriesStride = kRunSlots * kRecords;  // one array of a heeled family

Date local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // tm_mon counts from 0 and tm_year from 1900, hence the adjustments below.
  localtime_r(&now, &tm);
  return Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}
}  // namespace

std::string_view heel_code(int h) {
  static constexpr std::string_view kCodes[kHeels] = {"00", "05", "10", "15", "20", "25", "27", "30", "35"};
  return kCodes[h - 1];
}

std::string case_code(int c) {
  if (c == 1) return "a00";
  std::string s = "r00";
  // For example, c = 100 gives (99 / 10, 99 % 10), which is "r99", and c = 2 gives "r01".
  s[1] = static_cast<char>('0' + (c - 1) / 10);
  s[2] = static_cast<char>('0' + (c - 1) % 10);
  return s;
}

std::string_view family_name(Family f) {
  static constexpr std::string_view kNames[] = {"r", "w", "k", "n", "ku", "nu"};
  return kNames[static_cast<int>(f)];
}

void progress(std::string_view label, Family f, int c, int h) {
  static const rio::Format kRun("(4a)");
  static const rio::Format kHalf("(2a)");
  const std::string word = " " + std::string(family_name(f));
  if (f == Family::ku || f == Family::nu) rio::out().write(kHalf, trimmed(label), word);
  else rio::out().write(kRun, trimmed(label), word, heel_code(h), case_code(c));
}

SeriesBlock::SeriesBlock(int narrays)
    : narrays_(narrays), counts_(kRunSlots, 0), data_(kSeriesStride * static_cast<std::size_t>(narrays), 0.0f) {}

Run SeriesBlock::run(int c, int h) {
  // For example, case 3 at heel 2 is slot 2 + 100 = 102, so its records start 102 × 51 reals into
  // the block.
  return Run{data_.data() + slot(c, h) * kRecords, kSeriesStride, &counts_[slot(c, h)], narrays_};
}

HalfBlock::HalfBlock(int narrays)
    : narrays_(narrays), data_(static_cast<std::size_t>(kRecords) * static_cast<std::size_t>(narrays), 0.0f) {}

Run HalfBlock::run() { return Run{data_.data(), kRecords, &count_, narrays_}; }

Stripping::Stripping() { name.fill(std::string(255, ' ')); }

// The log has 3605 bytes so that words 1 to 3604 index it directly.
Model::Model() : log(3605, 0), scrtch(2 * 46 * kRecords, 0.0f), today(local_date) {
  heading.fill(std::string(120, ' '));
}

int Model::presence_word(Family f, int c, int h) {
  // Each r word is 1 + slot, which keeps word 1 free for r's any-run flag; k's words start past
  // 902, its own any-run flag.
  const int slot = 100 * (h - 1) + c;
  switch (f) {
    case Family::r:
      return 1 + slot;
    case Family::k:
      return 902 + slot;
    case Family::w:
      return 1802 + slot;
    case Family::n:
      return 2702 + slot;
    case Family::ku:
      return 3603;
    case Family::nu:
      return 3604;
  }
  return 0;
}

int Model::any_run_word(Family f) { return f == Family::k ? 902 : 1; }

Run Model::run(Family f, int c, int h) {
  switch (f) {
    case Family::r:
      return r.run(c, h);
    case Family::k:
      return k.run(c, h);
    case Family::w:
      return w.run(c, h);
    case Family::n:
      return n.run(c, h);
    case Family::ku:
      return ku.run();
    case Family::nu:
      return nu.run();
  }
  return Run{};
}

}  // namespace praxon
