#include "engine/master/endgame_table_loader.h"

#include <chrono>

namespace grubix {

EndgameTableLoader::~EndgameTableLoader() {
    // A reading still under way finishes before its result goes.
    if (reading_.valid()) reading_.wait();
}

void EndgameTableLoader::Start(const std::string& path) {
    if (started_) return;
    started_ = true;
    reading_ = std::async(std::launch::async, [path] { return EndgameTable::Load(path); });
}

const EndgameTable* EndgameTableLoader::Ready() {
    if (reading_.valid() && reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        table_ = reading_.get();
    return table_ ? &*table_ : nullptr;
}

} // namespace grubix
