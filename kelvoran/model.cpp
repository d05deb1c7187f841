/*
 * Maps a DE pointer to its directory entry.
 */
#include "model.h"

#include <cstdint>

namespace kv {

const DirEntry* Directory::designated(int p) const {
  // The 64-bit sum keeps p equal to INT_MAX from overflowing.
  const std::int64_t i = (static_cast<std::int64_t>(p) + 1) / 2;
  if (i < 1 || i > ient) return nullptr;
  return &entry(static_cast<int>(i));
}

}  // namespace kv
