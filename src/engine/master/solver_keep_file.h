#pragma once
// The proven bounds of a solver's table on disk, so that a solve that runs for days can stop
// and go on later from where it was.
//
// The file is a header (magic, version, the size of an entry, the size of the table the
// bounds were kept from, the number of entries, a 64-bit FNV-1a checksum of the entries) and
// then the entries, each the position's key and its proven bounds as the table packs them.
// Only proven bounds go in: the note that a test came out undecided belongs to that test of
// one solve. A file is written to FILE.tmp, synced and renamed over FILE, so an interruption
// while it is written leaves the previous file whole. A short, long, foreign, other-version
// or damaged file is refused as a whole, before any of it reaches the table.

#include <cstdint>
#include <string>

namespace grubix {

class SolverTable;

// Writes the proven bounds of `table` (it may be in use by searching threads: what a thread
// writes meanwhile is kept or not, never torn) to `path`. On success `entries` is the number
// written; else false with the reason in `problem`.
bool SaveKeepFile(const SolverTable& table, const std::string& path, uint64_t& entries,
                  std::string& problem);

// Checks the file at `path` and stores its bounds in `table`. False with the reason in
// `problem` when it is missing or refused; then `table` is untouched.
bool LoadKeepFile(SolverTable& table, const std::string& path, uint64_t& entries,
                  std::string& problem);

} // namespace grubix
