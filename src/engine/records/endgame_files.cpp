#include "engine/records/endgame_files.h"

#include <memory>
#include <system_error>

#include "engine/records/application_data.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

// The first layer a file of even layers can end with.
constexpr int32_t kFirstEvenLayer = 18;

void AddProblem(std::string* problems, const std::string& problem) {
    if (problems == nullptr) return;
    if (!problems->empty()) *problems += "; ";
    *problems += problem;
}

} // namespace

std::vector<std::filesystem::path> EvenLayerFilePlaces(const std::filesystem::path& programFolder) {
    std::vector<std::filesystem::path> folders{programFolder};
    if (const auto data = ApplicationDataFolder()) folders.push_back(*data);
    std::vector<std::filesystem::path> places;
    for (const std::filesystem::path& folder : folders)
        for (int32_t last = EvenLayerTable::kMaxSupportedBeans; last >= kFirstEvenLayer; last -= 2)
            places.push_back(folder / EvenLayerFileName(last));
    return places;
}

std::optional<TableStamps> DataFolderStamps() {
    const auto data = ApplicationDataFolder();
    if (!data) return std::nullopt;
    return TableStamps(*data / TableStamps::kFileName);
}

std::optional<EndgameTable> LoadEndgameTables(const std::string& path,
                                              const std::vector<std::filesystem::path>& evenPlaces,
                                              std::string* problem, bool checkWhole) {
    const std::optional<TableStamps> stamps = DataFolderStamps();
    TableCheck check;
    check.stamps = stamps ? &*stamps : nullptr;
    check.whole = checkWhole;
    std::string reason;
    std::optional<EndgameTable> table = EndgameTable::Load(path, &reason, check);
    if (!table) {
        if (problem != nullptr) *problem = path + ": " + reason;
        return std::nullopt;
    }
    if (problem != nullptr) problem->clear();
    for (const std::filesystem::path& place : evenPlaces) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        std::optional<EvenLayerTable> even = EvenLayerTable::Load(place.string(), &reason, check);
        if (even)
            table->AttachEvenLayers(std::make_shared<const EvenLayerTable>(std::move(*even)));
        else
            AddProblem(problem, place.string() + ": " + reason);
    }
    return table;
}

} // namespace grubix
