// Guards the even-layer tables: built on a small table by the same code as the full file,
// they hold the values EndgameTable::Build finds for the same layers, the moves played
// backwards find exactly the positions the moves lead from, an interrupted build goes on to
// the same file, damaged files are refused, and the file is found where the game looks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/endgame_files.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_part_file.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/quiet_parents.h"
#include "engine/tables/value_from_moves.h"
#include "scoped_variable.h"
#include "support/engine/mapping_resident.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

constexpr int32_t kReferenceBeans = 10;

// Every layer up to 10 beans by the other builder: what the even layers must hold.
const EndgameTable& Reference() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kReferenceBeans);
    return *table;
}

const EndgameTable& Base(int32_t beans) {
    static std::map<int32_t, std::optional<EndgameTable>> tables;
    std::optional<EndgameTable>& table = tables[beans];
    if (!table) table = EndgameTable::Build(beans);
    return *table;
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

EvenBuildOptions Threads(int32_t threads) {
    EvenBuildOptions options;
    options.threads = threads;
    return options;
}

// The even layers 6..10 of a 5-bean base, built once for the tests that only read them.
const std::string& SmallEvenFile() {
    static const TempFolder folder; // kept for the whole run, removed at its end
    static const std::string path = folder / "even.tbl";
    static const bool built =
        BuildEvenLayers(Base(5), kReferenceBeans, path, Threads(2)) == EvenBuildOutcome::kBuilt;
    EXPECT_TRUE(built);
    return path;
}

// Whole small layers in rank order, and random ranks of the largest one with their
// successors.
TEST(PitRanks, UnrankUndoesRankInRankOrder) {
    const PitRanks& ranks = PitRanks::Get();
    for (const int32_t beans : {0, 1, 6}) {
        SidePits pits = FirstArrangement(beans);
        for (uint64_t rank = 0; rank < LayerSize(beans); ++rank, NextArrangement(pits)) {
            ASSERT_EQ(ranks.Rank(pits, beans), rank) << beans;
            ASSERT_EQ(ranks.Unrank(rank, beans), pits) << beans << " " << rank;
        }
        EXPECT_FALSE(NextArrangement(pits));
    }
    std::mt19937_64 random(3);
    for (int32_t n = 0; n < 10000; ++n) {
        const uint64_t rank = std::uniform_int_distribution<uint64_t>(0, LayerSize(24) - 2)(random);
        SidePits pits = ranks.Unrank(rank, 24);
        ASSERT_EQ(ranks.Rank(pits, 24), rank);
        ASSERT_TRUE(NextArrangement(pits));
        ASSERT_EQ(ranks.Unrank(rank + 1, 24), pits) << rank;
    }
}

// The parents of every position of the layers up to 7 beans, found backwards, are exactly
// those whose quiet moves lead there (counted with their number of such moves).
TEST(QuietParents, AreExactlyThePositionsWhoseQuietMoveLeadsThere) {
    for (int32_t beans = 1; beans <= 7; ++beans) {
        std::map<SidePits, std::multiset<SidePits>> forward;
        SidePits pits = FirstArrangement(beans);
        do {
            for (int32_t start = 0; start < kRowLength; ++start) {
                SidePits child;
                if (pits[start] != 0 && PlaySidePits(pits, start, child) == 0)
                    forward[child].insert(pits);
            }
        } while (NextArrangement(pits));
        pits = FirstArrangement(beans);
        do {
            std::multiset<SidePits> backward;
            ForEachQuietParent(pits, [&](const SidePits& parent) { backward.insert(parent); });
            ASSERT_EQ(backward, forward[pits]) << beans;
        } while (NextArrangement(pits));
    }
}

// Built on tables of 5 beans (first layer 6) or 6 beans (first layer 8), on one thread or
// two, every even layer holds what the other builder finds for it.
TEST(EvenLayerTable, HoldsTheValuesOfTheWholeTables) {
    struct Case {
        int32_t baseBeans;
        int32_t threads;
        int32_t firstLayer;
    };
    for (const Case c : {Case{5, 2, 6}, Case{6, 1, 8}}) {
        TempFolder folder;
        std::string path = folder / "even.tbl";
        if (c.baseBeans == 5)
            path = SmallEvenFile();
        else
            ASSERT_EQ(BuildEvenLayers(Base(c.baseBeans), kReferenceBeans, path, Threads(c.threads)),
                      EvenBuildOutcome::kBuilt);
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
        std::string problem;
        const std::optional<EvenLayerTable> even = EvenLayerTable::Load(path, &problem);
        ASSERT_TRUE(even) << problem;
        EXPECT_EQ(even->FirstBeans(), c.firstLayer);
        EXPECT_EQ(even->MaxBeans(), kReferenceBeans);
        for (int32_t beans = c.firstLayer; beans <= kReferenceBeans; beans += 2) {
            const int8_t* expected = Reference().LayerValues(beans);
            SidePits pits = FirstArrangement(beans);
            uint64_t wrong = 0;
            uint64_t firstWrong = 0;
            for (uint64_t i = 0; i < LayerSize(beans); ++i, NextArrangement(pits))
                if (even->Lookup(pits, beans) != expected[i] && wrong++ == 0) firstWrong = i;
            EXPECT_EQ(wrong, 0u) << beans << " beans, first at rank " << firstWrong;
        }
    }
}

// Attached to its base, the even layers answer through the table's one Lookup; odd counts
// above the base and counts above the file stay unknown.
TEST(EvenLayerTable, AttachedItAnswersThroughTheTablesLookup) {
    EndgameTable table = Base(5);
    table.AttachEvenLayers(
        std::make_shared<const EvenLayerTable>(*EvenLayerTable::Load(SmallEvenFile())));
    EXPECT_EQ(table.MaxBeans(), 5);
    EXPECT_EQ(table.Reach(), kReferenceBeans);
    std::mt19937 random(5);
    for (int32_t n = 0; n < 2000; ++n) {
        const int32_t beans = std::uniform_int_distribution<int32_t>(0, 12)(random);
        const SidePits pits = PitRanks::Get().Unrank(
            std::uniform_int_distribution<uint64_t>(0, LayerSize(beans) - 1)(random), beans);
        const std::optional<int32_t> value = table.Lookup(pits);
        if (beans <= 5 || (beans % 2 == 0 && beans <= kReferenceBeans)) {
            ASSERT_TRUE(value) << beans;
            EXPECT_EQ(*value, *Reference().Lookup(pits)) << beans;
        } else {
            EXPECT_FALSE(value) << beans;
        }
    }
}

// The master with the 5-bean tables only, searched to the end, finds the even layers'
// values: a check of another kind than the other builder's.
TEST(EvenLayerTable, AgreesWithTheMastersExactSearches) {
    EndgameTable table = Base(5);
    table.AttachEvenLayers(
        std::make_shared<const EvenLayerTable>(*EvenLayerTable::Load(SmallEvenFile())));
    std::mt19937 random(17);
    int32_t compared = 0;
    for (int32_t n = 0; n < 300; ++n) {
        const int32_t beans = 2 * std::uniform_int_distribution<int32_t>(3, 5)(random);
        const SidePits pits = PitRanks::Get().Unrank(
            std::uniform_int_distribution<uint64_t>(0, LayerSize(beans) - 1)(random), beans);
        MasterPosition position;
        for (int32_t i = 0; i < kPitCount; ++i)
            position.board[i + 1] = pits[i];
        position.board[kRedStore] = (72 - beans) / 2;
        position.board[kBlueStore] = 72 - beans - position.board[kRedStore];
        if (pits[0] + pits[1] + pits[2] + pits[3] + pits[4] + pits[5] == 0) continue;
        MasterOptions options;
        options.milliseconds = 0;
        options.nodes = 20000;
        options.table = &Base(5);
        const MasterResult result = MasterSearch(position, options);
        if (!result.exact) continue;
        ++compared;
        const int32_t stores = position.board[kRedStore] - position.board[kBlueStore];
        EXPECT_EQ(result.value, stores + *table.Lookup(pits)) << beans << " " << n;
    }
    EXPECT_GE(compared, 100);
}

// A search reads pages of the files into the program; ReleasePages gives every one of them
// back, and the values read afterwards are the same, read again from the files. The values of
// a built table are no file's pages: they stay.
TEST(EvenLayerTable, TheFilesPagesASearchReadLeaveTheProgramWhenReleased) {
    TempFolder folder;
    const std::string basePath = folder / "base.tbl";
    ASSERT_TRUE(Base(5).Save(basePath));
    const auto even =
        std::make_shared<const EvenLayerTable>(*EvenLayerTable::Load(SmallEvenFile()));
    std::optional<EndgameTable> loaded = EndgameTable::Load(basePath);
    ASSERT_TRUE(loaded);
    loaded->AttachEvenLayers(even);
    EndgameTable built = Base(5);
    built.AttachEvenLayers(even);
    // 14 beans in the pits: the search reaches the even layers 6..10; 9 beans: the base's.
    MasterPosition even14;
    even14.board = {29, 2, 1, 3, 0, 2, 1, 1, 2, 0, 1, 0, 1, 29};
    MasterPosition odd9;
    odd9.board = {31, 1, 2, 0, 1, 0, 1, 2, 0, 1, 0, 1, 0, 32};
    const auto search = [&](const EndgameTable& table) {
        MasterOptions options;
        options.milliseconds = 0;
        options.nodes = 20000;
        options.table = &table;
        MasterSearch(odd9, options);
        return MasterSearch(even14, options);
    };
    const auto resident = [](const int8_t* values) {
        return MappingResidentBytes(values).value_or(uint64_t{1} << 40);
    };
    const int8_t* evenValues = even->LayerValues(6);
    const int8_t* baseValues = loaded->LayerValues(0);
    even->ReleasePages();
    loaded->ReleasePages();
    ASSERT_EQ(resident(evenValues), 0u);

    const MasterResult first = search(*loaded);
    EXPECT_GE(resident(evenValues), 8u * 4096) << "the search read the even layers";
    EXPECT_GT(resident(baseValues), 0u) << "and the base's";
    loaded->ReleasePages();
    EXPECT_EQ(resident(evenValues), 0u);
    EXPECT_EQ(resident(baseValues), 0u);
    const MasterResult again = search(*loaded);
    EXPECT_EQ(again.pit, first.pit);
    EXPECT_EQ(again.value, first.value);
    EXPECT_EQ(again.pv, first.pv);

    search(built);
    EXPECT_GT(resident(evenValues), 0u);
    built.ReleasePages();
    EXPECT_EQ(resident(evenValues), 0u);
    for (int32_t beans = 0; beans <= 5; ++beans)
        for (uint64_t rank = 0; rank < LayerSize(beans); ++rank)
            ASSERT_EQ(built.LayerValues(beans)[rank], Reference().LayerValues(beans)[rank])
                << beans << " " << rank;
    EXPECT_EQ(search(built).value, first.value);
}

// Every value of every layer, the table's own and the even ones, is the best of its moves.
TEST(ValueFromMoves, EveryValueIsTheBestOfItsMoves) {
    EndgameTable table = Base(5);
    table.AttachEvenLayers(
        std::make_shared<const EvenLayerTable>(*EvenLayerTable::Load(SmallEvenFile())));
    for (const int32_t beans : {0, 1, 5, 6, 8, 10}) {
        SidePits pits = FirstArrangement(beans);
        uint64_t wrong = 0;
        do {
            const std::optional<int32_t> fromMoves = ValueFromMoves(table, pits, beans);
            ASSERT_TRUE(fromMoves) << beans;
            if (*fromMoves != *table.Lookup(pits, beans)) ++wrong;
        } while (NextArrangement(pits));
        EXPECT_EQ(wrong, 0u) << beans << " beans";
    }
    // All beans in the first pit: its move captures nothing and stays in an odd layer above
    // the table, which the tables do not hold.
    for (const int32_t beans : {7, 11})
        EXPECT_FALSE(
            ValueFromMoves(table, PitRanks::Get().Unrank(LayerSize(beans) - 1, beans), beans))
            << beans;
}

// Stopped after a layer, the build keeps it in FILE.part and the next run goes on from
// there to the same file a build in one go writes; a damaged FILE.part is built anew.
TEST(EvenLayerBuilder, GoesOnAfterAnInterruptionToTheSameFile) {
    TempFolder folder;
    const std::string path = folder / "even.tbl";
    const std::string inOneGo = folder / "one-go.tbl";
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, inOneGo, Threads(2)), EvenBuildOutcome::kBuilt);
    EvenBuildOptions stopAfter6 = Threads(2);
    stopAfter6.progress = [](const EvenBuildProgress& progress) {
        return !(progress.layerFinished && progress.beans == 6);
    };
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, path, stopAfter6), EvenBuildOutcome::kStopped);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(std::filesystem::exists(path + ".part"));
    std::string problem;
    EXPECT_FALSE(EvenLayerTable::Load(path + ".part", &problem));
    EXPECT_EQ(problem, "an unfinished build");
    EXPECT_EQ(LastLayerInPart(path, 6), 6) << "what the window says a next build takes over";
    EXPECT_EQ(LastLayerInPart(path, 8), -1) << "a part of a build on other tables";
    EXPECT_EQ(LastLayerInPart(inOneGo, 6), -1) << "no part";

    int32_t resumedAfter = -2;
    EvenBuildOptions watch = Threads(1);
    watch.progress = [&](const EvenBuildProgress& progress) {
        resumedAfter = progress.resumedAfter;
        return true;
    };
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, path, watch), EvenBuildOutcome::kBuilt);
    EXPECT_EQ(resumedAfter, 6);
    EXPECT_EQ(Bytes(path), Bytes(inOneGo));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // A part whose values were damaged is not taken over.
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, path, stopAfter6), EvenBuildOutcome::kStopped);
    std::string part = Bytes(path + ".part");
    part[sizeof(EvenLayerTable::Header) + 100] ^= 1;
    Write(path + ".part", part);
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, path, watch), EvenBuildOutcome::kBuilt);
    EXPECT_EQ(resumedAfter, -1);
    EXPECT_EQ(Bytes(path), Bytes(inOneGo));
}

// A part that holds more layers than a build asks for (layers 6 to 10 taken up by a build to 8)
// gives the layers asked for, with the checksum of those alone; with nothing left to build,
// the build still reports once that it went on after the last layer and that all is done.
TEST(EvenLayerBuilder, TakesOverTheLayersAskedForFromALongerPart) {
    TempFolder folder;
    const std::string path = folder / "even.tbl";
    const std::string inOneGo = folder / "one-go.tbl";
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, inOneGo, Threads(2)), EvenBuildOutcome::kBuilt);
    // Layers 6 to 10 as a build stopped after its last layer leaves them.
    std::string part = Bytes(SmallEvenFile());
    part.replace(0, sizeof EvenLayerTable::kPartMagic,
                 std::string(EvenLayerTable::kPartMagic, sizeof EvenLayerTable::kPartMagic));
    Write(path + ".part", part);
    ASSERT_EQ(LastLayerInPart(path, 6), 10);

    std::vector<EvenBuildProgress> reports;
    EvenBuildOptions watch = Threads(1);
    watch.progress = [&](const EvenBuildProgress& progress) {
        reports.push_back(progress);
        return true;
    };
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, path, watch), EvenBuildOutcome::kBuilt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].beans, 8);
    EXPECT_EQ(reports[0].resumedAfter, 8);
    EXPECT_EQ(reports[0].positions, EvenLayerTable::PositionsOf(6, 8));
    EXPECT_EQ(reports[0].positionsDone, reports[0].positions);
    EXPECT_EQ(reports[0].runFraction, 1.0);
    EXPECT_FALSE(reports[0].layerFinished) << "no layer was built in this run";
    std::string problem;
    const std::optional<EvenLayerTable> table = EvenLayerTable::Load(path, &problem);
    ASSERT_TRUE(table) << problem;
    EXPECT_EQ(table->MaxBeans(), 8);
    EXPECT_EQ(Bytes(path), Bytes(inOneGo));
}

TEST(EvenLayerBuilder, RefusesLayersItCannotBuild) {
    TempFolder folder;
    for (const int32_t maxBeans : {5, 9, 32, 4}) {
        std::string problem;
        EXPECT_EQ(BuildEvenLayers(Base(5), maxBeans, folder / "x.tbl", Threads(1), &problem),
                  EvenBuildOutcome::kFailed)
            << maxBeans;
        EXPECT_EQ(problem, "the layers must be even, from 6 to 30") << maxBeans;
    }
    std::string problem;
    EXPECT_EQ(BuildEvenLayers(Base(5), 8, folder / "missing/x.tbl", Threads(1), &problem),
              EvenBuildOutcome::kFailed);
    EXPECT_EQ(problem,
              "cannot write " + folder / "missing/x.tbl.part" + ": No such file or directory")
        << "the system's reason, for the window to show";
}

TEST(EvenLayerTable, RefusesDamagedFiles) {
    TempFolder folder;
    const std::string good = Bytes(SmallEvenFile());
    const size_t header = sizeof(EvenLayerTable::Header);
    const std::string shipped = folder / "shipped.tbl";
    ASSERT_TRUE(Base(5).Save(shipped));
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    std::string flipped = good;
    flipped[header + 12345] ^= 4;
    std::string version = good;
    version[8] = 7;
    std::string header2 = good;
    header2[16] ^= 1; // the count
    const Case cases[] = {
        {"empty", "", "truncated header"},
        {"short header", good.substr(0, header - 1), "truncated header"},
        {"short", good.substr(0, good.size() - 1), "truncated"},
        {"long", good + "x", "longer than its header says"},
        {"the other file", Bytes(shipped), "not an even-layer table file"},
        {"flipped value", flipped, "checksum does not match"},
        {"other version", version, "other version"},
        {"bad count", header2, "bad size in header"},
    };
    for (const Case& c : cases) {
        const std::string path = folder / "damaged.tbl";
        Write(path, c.bytes);
        std::string problem;
        EXPECT_FALSE(EvenLayerTable::Load(path, &problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
    std::string missing;
    EXPECT_FALSE(EvenLayerTable::Load(folder / "missing.tbl", &missing));
    EXPECT_EQ(missing, "cannot be opened");
    // The even file is not taken for the shipped one either.
    std::string problem;
    EXPECT_FALSE(EndgameTable::Load(SmallEvenFile(), &problem));
    EXPECT_EQ(problem, "not a table file");
}

// Next to the program first, then in the application data folder; a damaged file is
// refused with its reason and play goes on with the next place or without.
TEST(EndgameFiles, FindTheEvenLayersNextToTheProgramOrInTheDataFolder) {
    TempFolder folder;
    const std::filesystem::path program = folder / "bin";
    const std::filesystem::path data = folder / "data";
    const ScopedVariable dataHome("XDG_DATA_HOME", data.c_str());
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(data / "grubix");
    const std::string base = (program / kEndgameTableFileName).string();
    ASSERT_TRUE(Base(5).Save(base));
    // Next to the program, then in the data folder; in each the deepest file first.
    const std::vector<std::filesystem::path> everyPlace = EvenLayerFilePlaces(program);
    ASSERT_EQ(everyPlace.size(), 14u);
    EXPECT_EQ(everyPlace[0], program / "grubix-endgame-30.tbl");
    EXPECT_EQ(everyPlace[3], program / "grubix-endgame-24.tbl");
    EXPECT_EQ(everyPlace[6], program / "grubix-endgame-18.tbl");
    EXPECT_EQ(everyPlace[7], data / "grubix" / "grubix-endgame-30.tbl");
    EXPECT_EQ(everyPlace[10], data / "grubix" / "grubix-endgame-24.tbl");
    const std::vector<std::filesystem::path> places = {everyPlace[3], everyPlace[10]};

    std::string problem;
    std::optional<EndgameTable> none = LoadEndgameTables(base, places, &problem);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Reach(), 5);
    EXPECT_EQ(problem, "");

    std::filesystem::copy_file(SmallEvenFile(), places[1]);
    std::optional<EndgameTable> fromData = LoadEndgameTables(base, places, &problem);
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->Reach(), kReferenceBeans);

    Write(places[0].string(), Bytes(SmallEvenFile()).substr(0, 100));
    std::optional<EndgameTable> damagedFirst = LoadEndgameTables(base, places, &problem);
    ASSERT_TRUE(damagedFirst);
    EXPECT_EQ(damagedFirst->Reach(), kReferenceBeans);
    EXPECT_EQ(problem, places[0].string() + ": truncated");

    std::filesystem::remove(places[1]);
    std::optional<EndgameTable> damagedOnly = LoadEndgameTables(base, places, &problem);
    ASSERT_TRUE(damagedOnly);
    EXPECT_EQ(damagedOnly->Reach(), 5);
    EXPECT_EQ(problem, places[0].string() + ": truncated");

    std::filesystem::remove(places[0]);
    std::filesystem::copy_file(SmallEvenFile(), places[0]);
    std::optional<EndgameTable> nextToProgram = LoadEndgameTables(base, places, &problem);
    ASSERT_TRUE(nextToProgram);
    EXPECT_EQ(nextToProgram->Reach(), kReferenceBeans);
    EXPECT_EQ(problem, "");
}

// Every layer of every file found is used, each from the first file that holds it; a damaged
// file is refused alone, with its reason, and the layers of the others stay.
TEST(EndgameFiles, UseEveryLayerFoundAndRefuseADamagedFileAlone) {
    TempFolder folder;
    const std::string base = folder / "base.tbl";
    ASSERT_TRUE(Base(5).Save(base));
    const std::string low = folder / "low.tbl";   // layers 6 and 8
    const std::string high = folder / "high.tbl"; // layer 10 alone, built on all layers to 9
    ASSERT_EQ(BuildEvenLayers(Base(5), 8, low, Threads(2)), EvenBuildOutcome::kBuilt);
    ASSERT_EQ(BuildEvenLayers(Base(9), 10, high, Threads(2)), EvenBuildOutcome::kBuilt);
    const std::string lowBytes = Bytes(low);
    const auto damage = [&](const std::string& path) {
        std::string bytes = Bytes(path);
        bytes[sizeof(EvenLayerTable::Header) + 99] ^= 2;
        Write(path, bytes);
    };
    const auto valueOf = [](const EndgameTable& table, int32_t beans) {
        return table.Lookup(PitRanks::Get().Unrank(LayerSize(beans) / 3, beans), beans);
    };
    const auto expected = [&](int32_t beans) { return valueOf(Reference(), beans); };

    std::string problem;
    std::optional<EndgameTable> both =
        LoadEndgameTables(base, {high, SmallEvenFile(), low}, &problem);
    ASSERT_TRUE(both);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(both->Reach(), 10);
    for (const int32_t beans : {6, 8, 10}) {
        EXPECT_TRUE(both->HoldsEvenLayer(beans)) << beans;
        EXPECT_EQ(valueOf(*both, beans), expected(beans)) << beans;
    }
    EXPECT_FALSE(both->HoldsEvenLayer(7));
    EXPECT_FALSE(both->HoldsEvenLayer(4)) << "in the table itself";

    damage(low);
    std::optional<EndgameTable> highOnly = LoadEndgameTables(base, {low, high}, &problem);
    ASSERT_TRUE(highOnly);
    EXPECT_EQ(problem, low + ": checksum does not match");
    EXPECT_EQ(highOnly->Reach(), 10);
    EXPECT_FALSE(highOnly->HoldsEvenLayer(6));
    EXPECT_FALSE(valueOf(*highOnly, 8)) << "not known below a layer that is";
    EXPECT_EQ(valueOf(*highOnly, 10), expected(10));

    Write(low, lowBytes);
    damage(high);
    std::optional<EndgameTable> lowOnly = LoadEndgameTables(base, {high, low}, &problem);
    ASSERT_TRUE(lowOnly);
    EXPECT_EQ(problem, high + ": checksum does not match");
    EXPECT_EQ(lowOnly->Reach(), 8);
    EXPECT_EQ(valueOf(*lowOnly, 8), expected(8));
    EXPECT_FALSE(valueOf(*lowOnly, 10));

    lowOnly->AttachEvenLayers(nullptr);
    EXPECT_EQ(lowOnly->Reach(), 5);
    EXPECT_FALSE(lowOnly->HoldsEvenLayer(6));
}

} // namespace
} // namespace grubix
