// Guards the search service: a move search answers with the master's own result without the
// caller waiting, a stopped search still answers with its best move, a background search
// steps aside for a move search and answers after it, a game is rated position by position
// until its end or a stop, the tables are mapped once and refused when damaged, and the pages
// of the table file a search read leave the program before it answers.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "engine/tables/endgame_table.h"
#include "support/engine/mapping_resident.h"
#include "support/engine/small_table.h"
#include "ui/search/search_service.h"

namespace grubix::testing {
namespace {

const MasterPosition kOpening{{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, 0};
// Red to move with 8 beans in the pits: inside small tables.
const MasterPosition kEnding{{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0};
// 14 beans: a search looks up many positions of the tables' layers after the captures.
const MasterPosition kBeforeTheEnd{{29, 2, 1, 3, 0, 2, 1, 1, 2, 0, 1, 0, 1, 29}, 0};

MoveSearchRequest Nodes(const MasterPosition& position, int64_t nodes) {
    MoveSearchRequest request;
    request.Position = position;
    request.Milliseconds = 0;
    request.Nodes = nodes;
    return request;
}

class SearchServiceTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    std::string TablePath() const { return (folder.path() + "/tables.tbl").toStdString(); }
    void SaveTables() { ASSERT_TRUE(SmallTable().Save(TablePath())); }
    // The arguments of the signal that answered `ticket`, waiting for it.
    static QList<QVariant> Answer(QSignalSpy& spy, SearchService::Ticket ticket) {
        for (int waited = 0; waited < 600; ++waited) {
            for (const QList<QVariant>& call : spy)
                if (call[0].value<SearchService::Ticket>() == ticket) return call;
            spy.wait(100);
        }
        return {};
    }
};

TEST_F(SearchServiceTest, AMoveSearchAnswersAsTheMasterDoes) {
    SaveTables();
    SearchService service(TablePath());
    QSignalSpy found(&service, &SearchService::Found);
    // Twice the same budget: the one table the searches share starts afresh each time.
    for (int round = 0; round < 2; ++round) {
        for (const MasterPosition& position : {kOpening, kEnding}) {
            const SearchService::Ticket ticket = service.SearchMove(Nodes(position, 20000));
            EXPECT_TRUE(service.Running(ticket));
            const QList<QVariant> answer = Answer(found, ticket);
            ASSERT_FALSE(answer.isEmpty());
            const MasterResult result = answer[1].value<MasterResult>();
            MasterOptions options;
            options.milliseconds = 0;
            options.nodes = 20000;
            options.table = service.Tables();
            const MasterResult direct = MasterSearch(position, options);
            EXPECT_EQ(result.pit, direct.pit);
            EXPECT_EQ(result.value, direct.value);
            EXPECT_EQ(result.pv, direct.pv);
            EXPECT_FALSE(service.Running(ticket));
        }
    }
    ASSERT_NE(service.Tables(), nullptr);
}

TEST_F(SearchServiceTest, AStoppedSearchAnswersWithItsBestMoveSoFar) {
    SearchService service(TablePath()); // no table file
    QSignalSpy found(&service, &SearchService::Found);
    QSignalSpy progress(&service, &SearchService::Progress);
    const SearchService::Ticket ticket = service.SearchMove(Nodes(kOpening, 0)); // no end
    ASSERT_TRUE(progress.wait(10000)) << "progress while it searches";
    EXPECT_TRUE(found.isEmpty());
    service.Stop(ticket);
    const QList<QVariant> answer = Answer(found, ticket);
    ASSERT_FALSE(answer.isEmpty());
    const MasterResult result = answer[1].value<MasterResult>();
    EXPECT_TRUE(result.stopped);
    EXPECT_GE(result.pit, 1);
    EXPECT_LE(result.pit, 6);
    EXPECT_EQ(service.Tables(), nullptr);
}

TEST_F(SearchServiceTest, ABackgroundSearchStepsAsideAndAnswersAfterwards) {
    SaveTables();
    SearchService service(TablePath());
    QSignalSpy found(&service, &SearchService::Found);
    MoveSearchRequest background = Nodes(kOpening, 0);
    background.Milliseconds = 300;
    background.Background = true;
    const SearchService::Ticket panel = service.SearchMove(background);
    QTest::qWait(50);
    const SearchService::Ticket move = service.SearchMove(Nodes(kEnding, 20000));
    ASSERT_FALSE(Answer(found, panel).isEmpty());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0][0].value<SearchService::Ticket>(), move) << "the move search first";
    EXPECT_EQ(found[1][0].value<SearchService::Ticket>(), panel);
    EXPECT_FALSE(found[1][1].value<MasterResult>().stopped);
}

TEST_F(SearchServiceTest, AGameIsRatedPositionByPositionUntilItsEndOrAStop) {
    SaveTables();
    SearchService service(TablePath());
    QSignalSpy rated(&service, &SearchService::Rated);
    QSignalSpy ended(&service, &SearchService::RatingEnded);
    GameRatingRequest request;
    request.Positions = {kEnding, kEnding, kEnding};
    request.Positions[1].moverOffset = 6;
    request.First = 1;
    request.NodesPerPosition = 20000;
    const SearchService::Ticket ticket = service.RateGame(request);
    ASSERT_FALSE(Answer(ended, ticket).isEmpty());
    ASSERT_EQ(rated.size(), 2);
    EXPECT_EQ(rated[0][1].toInt(), 1);
    EXPECT_EQ(rated[1][1].toInt(), 2);
    const std::vector<MasterPosition> before(request.Positions.begin(),
                                             request.Positions.begin() + 1);
    const std::optional<PositionRating> direct =
        RatePosition(request.Positions[1], before, {20000, service.Tables(), {}});
    EXPECT_EQ(rated[0][2].value<PositionRating>().value, direct->value);

    // Without a budget the opening is not rated before the stop; nothing is rated after it.
    rated.clear();
    request.Positions = {kOpening};
    request.First = 0;
    request.NodesPerPosition = 0;
    const SearchService::Ticket endless = service.RateGame(request);
    QTest::qWait(50);
    service.Stop(endless);
    ASSERT_FALSE(Answer(ended, endless).isEmpty());
    EXPECT_TRUE(rated.isEmpty());
}

TEST_F(SearchServiceTest, TheTablesAreMappedOnceAndADamagedFileIsRefused) {
    SaveTables();
    {
        SearchService service(TablePath());
        EXPECT_EQ(service.Tables(), nullptr) << "not before they are asked for";
        service.LoadTables();
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.Tables() != nullptr; }, 10000));
        const EndgameTable* first = service.Tables();
        QSignalSpy found(&service, &SearchService::Found);
        ASSERT_FALSE(Answer(found, service.SearchMove(Nodes(kEnding, 1000))).isEmpty());
        EXPECT_EQ(service.Tables(), first) << "the same mapping for every search";
    }
    std::filesystem::resize_file(TablePath(), std::filesystem::file_size(TablePath()) - 1);
    SearchService damaged(TablePath());
    QSignalSpy found(&damaged, &SearchService::Found);
    const QList<QVariant> answer = Answer(found, damaged.SearchMove(Nodes(kEnding, 1000)));
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_GE(answer[1].value<MasterResult>().pit, 1) << "it plays without tables";
    EXPECT_EQ(damaged.Tables(), nullptr);
}

// A game's searches would otherwise keep every page of the files they ever looked up: the
// pages a move search or a rating read are out of the program by the time it answers, and
// the next search reads them again.
TEST_F(SearchServiceTest, TheTablePagesASearchReadLeaveTheProgramBeforeItAnswers) {
    SaveTables();
    SearchService service(TablePath());
    service.LoadTables();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Tables() != nullptr; }, 10000));
    const EndgameTable& tables = *service.Tables();
    const auto resident = [&] {
        return MappingResidentBytes(tables.LayerValues(0)).value_or(uint64_t{1} << 40);
    };
    // The same search on this thread: it reads pages of the file into the program.
    const auto searchHere = [&] {
        MasterOptions options;
        options.milliseconds = 0;
        options.nodes = 20000;
        options.table = &tables;
        return MasterSearch(kBeforeTheEnd, options);
    };
    const MasterResult here = searchHere();
    ASSERT_GE(resident(), 8u * 4096);
    QSignalSpy found(&service, &SearchService::Found);
    const QList<QVariant> answer = Answer(found, service.SearchMove(Nodes(kBeforeTheEnd, 20000)));
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_EQ(resident(), 0u);
    EXPECT_EQ(answer[1].value<MasterResult>().value, here.value) << "the values read again";

    searchHere();
    ASSERT_GE(resident(), 8u * 4096);
    QSignalSpy ended(&service, &SearchService::RatingEnded);
    GameRatingRequest request;
    request.Positions = {kBeforeTheEnd};
    request.NodesPerPosition = 20000;
    ASSERT_FALSE(Answer(ended, service.RateGame(request)).isEmpty());
    EXPECT_EQ(resident(), 0u);
}

} // namespace
} // namespace grubix::testing
