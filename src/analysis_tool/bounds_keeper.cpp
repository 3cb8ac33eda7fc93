#include "analysis_tool/bounds_keeper.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/master/solver_keep_file.h"
#include "engine/master/solver_table.h"

namespace grubix::tools {

BoundsKeeper::BoundsKeeper(SolverTable& table, std::string path, std::ostream& notes)
    : table_(table), path_(std::move(path)), notes_(notes) {}

BoundsKeeper::~BoundsKeeper() {
    StopSaving();
}

bool BoundsKeeper::Read() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error) && !error) {
        notes_ << "keep file " << path_ << ": not there yet, the solve starts afresh" << std::endl;
        return true;
    }
    uint64_t entries = 0;
    std::string problem;
    if (!LoadKeepFile(table_, path_, entries, problem)) {
        notes_ << "error: keep file " << path_ << " refused: " << problem << std::endl;
        return false;
    }
    notes_ << "keep file " << path_ << ": " << entries << " proven bounds read";
    if (entries > table_.SlotCount())
        notes_ << ", more than the table holds (" << table_.SlotCount()
               << "): the least worked are left out";
    notes_ << std::endl;
    return true;
}

bool BoundsKeeper::Save() {
    const std::lock_guard<std::mutex> guard(saving_);
    const auto started = std::chrono::steady_clock::now();
    uint64_t entries = 0;
    std::string problem;
    if (!SaveKeepFile(table_, path_, entries, problem)) {
        notes_ << "error: keep file " << path_ << ": " << problem << std::endl;
        return false;
    }
    char seconds[32];
    std::snprintf(
        seconds, sizeof seconds, "%.1f",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    notes_ << "kept " << entries << " proven bounds in " << path_ << " (" << seconds << " s)"
           << std::endl;
    return true;
}

void BoundsKeeper::SaveFromTimeToTime() {
    if (saver_.Running() > 0) return;
    // Without a thread of its own the bounds are still saved at the end.
    saver_.StartAvailable(1, [this](int32_t) {
        std::unique_lock<std::mutex> guard(lock_);
        while (!wake_.wait_for(guard, kKeepEvery, [this] { return ending_; })) {
            guard.unlock();
            Save();
            guard.lock();
        }
    });
}

void BoundsKeeper::StopSaving() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    saver_.Join();
}

} // namespace grubix::tools
