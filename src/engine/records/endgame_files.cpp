#include "engine/records/endgame_files.h"

#include <memory>
#include <system_error>

#include "engine/records/application_data.h"
#include "engine/tables/even_layer_table.h"

namespace grubix {

std::vector<std::filesystem::path> EvenLayerFilePlaces(const std::filesystem::path& programFolder) {
    std::vector<std::filesystem::path> places{programFolder / kEvenLayerTableFileName};
    if (const auto data = ApplicationDataFolder())
        places.push_back(*data / kEvenLayerTableFileName);
    return places;
}

std::optional<EndgameTable> LoadEndgameTables(const std::string& path,
                                              const std::vector<std::filesystem::path>& evenPlaces,
                                              std::string* problem) {
    std::string reason;
    std::optional<EndgameTable> table = EndgameTable::Load(path, &reason);
    if (!table) {
        if (problem != nullptr) *problem = path + ": " + reason;
        return std::nullopt;
    }
    if (problem != nullptr) problem->clear();
    for (const std::filesystem::path& place : evenPlaces) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        std::optional<EvenLayerTable> even = EvenLayerTable::Load(place.string(), &reason);
        if (even) {
            table->AttachEvenLayers(std::make_shared<const EvenLayerTable>(std::move(*even)));
            break;
        }
        if (problem != nullptr) *problem = place.string() + ": " + reason;
    }
    return table;
}

} // namespace grubix
