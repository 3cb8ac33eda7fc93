#pragma once
// Reads the endgame table file on a thread of its own, so that a window can go on while some
// fifty megabytes are read and checked. The table is handed out only once it is complete and
// sound; until then, and for a missing or damaged file, the master searches without it.

#include <future>
#include <optional>
#include <string>

#include "engine/master/endgame_table.h"

namespace grubix {

class EndgameTableLoader {
  public:
    EndgameTableLoader() = default;
    ~EndgameTableLoader();
    EndgameTableLoader(const EndgameTableLoader&) = delete;
    EndgameTableLoader& operator=(const EndgameTableLoader&) = delete;

    // Starts reading `path` unless a reading has been started before.
    void Start(const std::string& path);

    // The table when it has been read and found sound; null while reading, without a file, or
    // for a damaged one. Never waits.
    const EndgameTable* Ready();

  private:
    std::future<std::optional<EndgameTable>> reading_;
    std::optional<EndgameTable> table_;
    bool started_ = false;
};

} // namespace grubix
