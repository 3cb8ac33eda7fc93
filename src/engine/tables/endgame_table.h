#pragma once
// Endgame tables: the exact value of every position with at most MaxBeans() beans in the
// twelve pits.
//
// What a value means: the beans the side to move will still capture minus the beans the
// other side will still capture, under best play from both. A side that cannot move gives
// every bean left on the board to the other side. Play that never ends captures nothing more,
// so the beans that stay on the board count for nobody. The stores never change which move
// is best (every future capture only adds to them), so the table is indexed by the pits
// alone, seen from the side to move: Pits[0..5] its own row in sowing order, Pits[6..11] the
// other row. The final store difference of a game, seen from the side to move, is its store
// minus the other store plus the table's value.
//
// How the tables are built: layer by layer, by the number of beans in the pits. A capture
// leads to a smaller layer, already known; a move that captures nothing stays in its layer,
// and such moves can go round in circles. Within a layer, two numbers per position are
// raised to a fixpoint: the largest t for which the side to move can force a result of at
// least +t, and the largest t for which the other side can force at most -t (both t > 0).
// Both are least fixpoints of a game of reaching (a forced result has to be reached in a
// finite number of moves, since going round for ever is worth 0), and taking a maximum or a
// minimum commutes with asking "at least t", so one sweep computes every threshold at once.
// A position in neither set can be held at 0 by both sides: its value is 0.
//
// The file: a header (magic, version, MaxBeans, number of values, checksum of the values)
// followed by one signed byte per position. A file that is short, long, of another version
// or whose checksum does not match is refused; the program then plays without tables.
// A loaded table maps the file read-only instead of copying it: every copy of the table
// shares that one mapping, and the values are read from the file as lookups touch them.
//
// The even layers above MaxBeans() (the only ones a game reaches, since every capture takes
// an even number of beans) can come from larger files (EvenLayerTable) attached to the table:
// Lookup then answers for each layer one of them holds.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/side_pits.h"
#include "engine/tables/pit_ranks.h"

namespace grubix {

using TablePits = SidePits;

class EvenLayerTable;
struct TableCheck;

class EndgameTable {
  public:
    static constexpr int32_t kMaxSupportedBeans = 24;
    static constexpr uint32_t kVersion = 1;

    // Called now and then while building with the layer just finished and the number of
    // layers (MaxBeans + 1); returning false abandons the build.
    using Progress = std::function<bool(int32_t layersDone, int32_t layers)>;

    // Builds the tables for at most `maxBeans` (0..kMaxSupportedBeans) beans in the pits.
    // Empty when the progress callback abandoned it.
    static std::optional<EndgameTable> Build(int32_t maxBeans, const Progress& progress = {});

    // Reads a table file; empty when the file is missing, truncated, of another version or
    // corrupted. `problem` (if given) receives the reason. `check` says whether the values are
    // read through (by default they are).
    static std::optional<EndgameTable> Load(const std::string& path,
                                            std::string* problem = nullptr);
    static std::optional<EndgameTable> Load(const std::string& path, std::string* problem,
                                            const TableCheck& check);

    // Writes the file (header and values); false when it cannot be written.
    bool Save(const std::string& path) const;

    // Every layer up to MaxBeans() is in the table itself.
    int32_t MaxBeans() const { return maxBeans_; }
    uint64_t Size() const { return count_; }
    // The most beans any lookup answers for: MaxBeans() or the attached layers' last.
    int32_t Reach() const { return reach_; }

    // Lets Lookup answer for those even layers of `even` that no file attached before holds;
    // false when it adds none. Null: no attached layers any more.
    bool AttachEvenLayers(std::shared_ptr<const EvenLayerTable> even);
    // Whether an attached file answers for the layer of `beans` beans.
    bool HoldsEvenLayer(int32_t beans) const {
        return beans > maxBeans_ && beans <= kMaxEvenBeans && evenLayers_[beans] != nullptr;
    }

    // The value of the pits, or empty when the tables do not hold them (more beans than
    // MaxBeans() and not in an attached even layer, or a negative count).
    std::optional<int32_t> Lookup(const TablePits& pits) const;

    // The same for pits known to hold `beans` beans: the searches' inner loop.
    std::optional<int32_t> Lookup(const TablePits& pits, int32_t beans) const {
        if (beans > reach_) return std::nullopt;
        return LookupWithin(pits, beans);
    }

    // The values of the layer of `beans` beans (at most MaxBeans()), in rank order.
    const int8_t* LayerValues(int32_t beans) const;

    // Lets go of the pages of the files (this one's and the attached ones') that lookups read
    // in: the program's memory shrinks to what it was before them, and the system keeps the
    // pages cached for the next lookups. A search calls it when it has answered, so that a
    // game's searches do not pile the files' pages up in the program; safe while another
    // thread looks values up. A built table's values are its own and stay.
    void ReleasePages() const;

    // The same for a board of 14 slots (0 Red's store, 1-6 Red's pits, 7-12 Blue's pits, 13
    // Blue's store) with the side to move given by its offset (0 Red, 6 Blue).
    std::optional<int32_t> LookupBoard(const std::array<int32_t, 14>& board,
                                       int32_t moverOffset) const;

    // Number of positions with at most `beans` beans in twelve pits.
    static uint64_t PositionsUpTo(int32_t beans);

  private:
    // `values` points at `count` values that `storage` keeps alive.
    // `mappedBytes`: the size of the file mapping `storage` is, 0 for a built table's vector.
    EndgameTable(int32_t maxBeans, std::shared_ptr<const void> storage, const int8_t* values,
                 uint64_t count, uint64_t mappedBytes)
        : maxBeans_(maxBeans), reach_(maxBeans), storage_(std::move(storage)), values_(values),
          count_(count), mappedBytes_(mappedBytes) {}

    static constexpr int32_t kMaxEvenBeans = PitRanks::kMaxBeans;

    std::optional<int32_t> LookupWithin(const TablePits& pits, int32_t beans) const;

    int32_t maxBeans_ = 0;
    int32_t reach_ = 0;
    std::shared_ptr<const void> storage_; // a built table's vector or a file's mapping
    const int8_t* values_ = nullptr;
    uint64_t count_ = 0;
    uint64_t mappedBytes_ = 0;
    std::vector<std::shared_ptr<const EvenLayerTable>> evenFiles_;
    // The values of each attached even layer, by beans (null: not held).
    std::array<const int8_t*, kMaxEvenBeans + 1> evenLayers_{};
};

// The value of pits holding `beans` beans from `table`, or empty without a table or when
// it does not hold them.
inline std::optional<int32_t> TableValue(const EndgameTable* table, const TablePits& pits,
                                         int32_t beans) {
    return table != nullptr ? table->Lookup(pits, beans) : std::nullopt;
}

// The pits of a board seen from the side to move (0 Red, 6 Blue).
TablePits PitsFromBoard(const std::array<int32_t, 14>& board, int32_t moverOffset);

// The file name the game and the analysis tool look for next to their program file.
constexpr const char* kEndgameTableFileName = "grubix-endgame.tbl";
// The even layers up to 24 beans: built by the player (too large to ship), looked for next
// to the program and in the application data folder; deeper ones as the file of their last
// layer (EvenLayerFileName).
constexpr const char* kEvenLayerTableFileName = "grubix-endgame-24.tbl";
constexpr int32_t kEvenLayerTableBeans = 24;

// The name of a file of even layers up to `maxBeans` beans: grubix-endgame-N.tbl.
std::string EvenLayerFileName(int32_t maxBeans);

} // namespace grubix
