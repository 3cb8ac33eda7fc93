// Guards the main window against any sequence of user actions: runs from fixed seeds (a new
// seed each run with GRUBIX_MONKEY_SEED=random, as make stress does), a fixed run that must
// reach every kind of action, and the replay of a seed.

#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdio>
#include <iterator>
#include <random>
#include <vector>

#include "monkey.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/command.h"

namespace grubix::monkey {
namespace {

constexpr int64_t kShortRun = 1500;

int64_t EnvNumber(const char* name, int64_t fallback) {
    bool ok = false;
    const qlonglong value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

void Print(const MonkeyFigures& f) {
    auto n = [](int64_t value) { return static_cast<long long>(value); };
    std::printf(
        "monkey: %lld actions (%lld nested), %lld moves, %lld games, %lld windows, %lld dialogs, "
        "%lld questions, %lld help topics, %.1f s, %.0f actions/s\n"
        "monkey: %lld keys (%lld of the table never sent), %lld moves by keys, %lld games saved, "
        "%lld opened, %lld damaged files refused, %lld move list steps\n"
        "monkey: %lld commands of the table drawn (%lld of them never), %lld positions set up, "
        "%lld clipboard texts, %lld waits for the search thread\n",
        n(f.Actions), n(f.NestedActions), n(f.Moves), n(f.Games), n(f.Windows), n(f.Dialogs),
        n(f.Questions), n(f.HelpTopics), f.Seconds, f.Seconds > 0 ? f.Actions / f.Seconds : 0.0,
        n(f.Keys), n(f.KeysNeverSent), n(f.KeyMoves), n(f.Saves), n(f.Opens), n(f.Refusals),
        n(f.RowSteps), n(f.Commands), n(f.CommandsNeverDrawn), n(f.SetUps), n(f.Pastes),
        n(f.SearchWaits));
    std::fflush(stdout);
}

// Every command of the table with how often it was drawn, by menu item or by key.
void PrintDrawn(const Monkey& monkey) {
    std::string line = "monkey: drawn:";
    for (const auto& [name, count] : monkey.Drawn())
        line += " " + name.toStdString() + " " + std::to_string(count);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The seeds a run without GRUBIX_MONKEY_SEED takes, so that every run gives the same answer.
// A seed that once found a fault stays here: 477237950 met a hint switch between the
// settings dialog's "OK" and the settings being taken over.
constexpr uint64_t kFixedSeeds[] = {477237950, 161207};

std::vector<uint64_t> Seeds() {
    const QString chosen = qEnvironmentVariable("GRUBIX_MONKEY_SEED");
    if (chosen == QStringLiteral("random")) return {std::random_device{}() & 0x7fffffff};
    if (!chosen.isEmpty()) return {static_cast<uint64_t>(EnvNumber("GRUBIX_MONKEY_SEED", 0))};
    return {std::begin(kFixedSeeds), std::end(kFixedSeeds)};
}

// A failing seed is replayed by GRUBIX_MONKEY_SEED and, once understood, added to the fixed
// seeds above.
TEST(Monkey, RandomActionsKeepTheWindowSound) {
    const int64_t actions = EnvNumber("GRUBIX_MONKEY_ACTIONS", kShortRun);
    for (const uint64_t seed : Seeds()) {
        std::printf("monkey: seed %llu (GRUBIX_MONKEY_SEED=%llu replays it), %lld actions\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                    static_cast<long long>(actions));
        std::fflush(stdout);
        Monkey monkey(seed);
        monkey.OnProgress = [](const MonkeyFigures& f) { Print(f); };
        const std::string failure = monkey.Run(actions);
        Print(monkey.Figures());
        PrintDrawn(monkey);
        std::printf("monkey: trace %016llx\n", static_cast<unsigned long long>(monkey.TraceHash()));
        EXPECT_EQ(failure, "");
    }
}

TEST(Monkey, ARunReachesEveryCornerOfTheWindow) {
    Monkey monkey(11);
    ASSERT_EQ(monkey.Run(1500), "");
    const MonkeyFigures& f = monkey.Figures();
    Print(f);
    // Moves are made, games end, dialogs open and close, questions are answered, help is
    // asked for, actions run nested, and closed windows are replaced. Every key is pressed
    // and moves are played by keys; games are saved, opened again and damaged files turned
    // down; move list rows step through the history.
    EXPECT_GT(f.Moves, 100);
    EXPECT_GT(f.Games, 0);
    EXPECT_GT(f.Dialogs, 0);
    EXPECT_GT(f.Questions, 0);
    EXPECT_GT(f.HelpTopics, 0);
    EXPECT_GT(f.NestedActions, 0);
    EXPECT_GT(f.Windows, 1);
    EXPECT_EQ(f.KeysNeverSent, 0);
    EXPECT_GT(f.KeyMoves, 0);
    EXPECT_GT(f.Saves, 0);
    EXPECT_GT(f.Opens, 0);
    EXPECT_GT(f.Refusals, 0);
    EXPECT_GT(f.RowSteps, 0);
    // The clipboard holds texts, and the monkey has met the search thread at work. (Positions
    // taken from the set-up dialog are checked when they come, a few times a run.)
    EXPECT_GT(f.Pastes, 0);
    EXPECT_GT(f.SearchWaits, 0);
    // Every command of the window's table is drawn, so that a command added there is used.
    PrintDrawn(monkey);
    int commands = 0;
    for (const Command& row : TForm1::CommandTable()) {
        if (row.kind != Command::Kind::Item && row.kind != Command::Kind::Key) continue;
        ++commands;
        const auto drawn = monkey.Drawn().find(row.name);
        EXPECT_TRUE(drawn != monkey.Drawn().end() && drawn->second > 0)
            << row.name.toStdString() << " was never drawn";
    }
    EXPECT_GT(commands, 20);
    EXPECT_EQ(f.CommandsNeverDrawn, 0);
}

// The moment the search thread answers is the machine's: the commands that hand it work stay
// out of the replay (the puzzles search each puzzle's moves there too).
TEST(Monkey, ASeedReplaysExactly) {
    const std::set<QString> threaded = {QStringLiteral("Meisterstufe1"),
                                        QStringLiteral("Partieanalysieren1"),
                                        QStringLiteral("Analyse1"), QStringLiteral("Aufgaben1"),
                                        QStringLiteral("Stellungbeweisen1")};
    Monkey first(7, threaded);
    ASSERT_EQ(first.Run(300), "");
    Monkey second(7, threaded);
    ASSERT_EQ(second.Run(300), "");
    EXPECT_EQ(second.TraceHash(), first.TraceHash());
    EXPECT_EQ(second.Figures().Moves, first.Figures().Moves);
    EXPECT_EQ(second.Figures().NestedActions, first.Figures().NestedActions);
}

} // namespace
} // namespace grubix::monkey
