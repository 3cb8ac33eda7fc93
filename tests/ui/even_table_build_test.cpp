// Guards "Endspieltabellen erweitern…" as a player uses it, on 5-bean tables whose even layers
// are built up to 10 or 12 beans by the same code as the full file (the bounds offered are 10
// and 12 here, 24 to 30 for the player): the question with its costs and its answer, the
// progress dialog, a cancelled build going on from its finished layers, the file in the
// application data folder, the window's searches taking it at once, the next bound offered
// after a finished one and nothing beyond the last, closing the window in the middle of a
// build, and the refusals with their reasons, a small disk or memory among them.

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_part_file.h"
#include "engine/tables/pit_ranks.h"
#include "modal_driver.h"
#include "ui/platform/language.h"
#include "ui/platform/qt_message_boxes.h"
#include "ui/search/search_service.h"
#include "ui/tables/even_table_build.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

constexpr int32_t kTop = 10;
constexpr int32_t kLastBound = 12;

// Red to move, 10 beans in the pits: beyond the 5-bean tables, inside the even layers.
const MasterPosition kTenBeans{{31, 2, 2, 0, 0, 0, 1, 0, 1, 1, 0, 0, 3, 31}, 0};

class EvenTableBuildTest : public WindowTest {
  protected:
    QTemporaryDir dataHome;
    QByteArray oldDataHome;
    std::vector<QString> labels; // what the progress dialog said, one entry per report
    std::atomic<bool> held{false};

    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        static const std::optional<EndgameTable> table = EndgameTable::Build(5);
        ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        OpenBuild();
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", oldDataHome);
        WindowTest::TearDown();
    }

    void OpenBuild() {
        Open();
        window->show();
        Build().SetBounds(kTop, kLastBound);
        // Queued after the build's own handler: reads what the dialog shows for each report.
        QObject::connect(&Build(), &EvenTableBuild::Progressed, &Build(), [this] {
            if (Dialog() != nullptr) labels.push_back(Dialog()->labelText());
        });
    }

    EvenTableBuild& Build() { return window->TableBuild(); }
    QProgressDialog* Dialog() { return Build().ProgressDialog(); }
    // A machine with this much free.
    static FreeRoom Room(uint64_t memory, uint64_t disk) {
        return {[memory] { return std::optional<uint64_t>(memory); },
                [disk](const std::filesystem::path&) { return std::optional<uint64_t>(disk); }};
    }
    std::string File(int32_t bound = kTop) const {
        return (dataHome.path() + "/grubix/grubix-endgame-" + QString::number(bound) + ".tbl")
            .toStdString();
    }

    // Holds the build's thread at its first report from the layer of 8 beans (the layer of 6
    // is finished by then) until it is told to stop, so that the stop comes mid-build.
    void HoldAtLayerEight() {
        QObject::connect(
            &Build(), &EvenTableBuild::Progressed, &Build(),
            [this, build = &Build()](int beans) {
                if (beans < 8 || held.exchange(true)) return;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!build->Stopping() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            Qt::DirectConnection);
    }

    void Choose(BoxAnswer answer) {
        boxes.Answers.push_back(answer);
        window->Press("Endspieltabellen1");
    }

    // The text of the last box, once the build has ended.
    std::string WaitForTheEnd() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Build().Running(); }, 60000));
        return boxes.Calls.empty() ? "" : boxes.Calls.back().Text.toStdString();
    }

    MasterResult Search(int64_t nodes) {
        QSignalSpy found(&window->Searches(), &SearchService::Found);
        MoveSearchRequest request;
        request.Position = kTenBeans;
        request.Milliseconds = 0;
        request.Nodes = nodes;
        window->Searches().SearchMove(request);
        EXPECT_TRUE(found.wait(30000));
        return found.isEmpty() ? MasterResult{} : found.front()[1].value<MasterResult>();
    }
};

TEST_F(EvenTableBuildTest, BuildsAfterTheQuestionAndTheSearchesUseItAtOnce) {
    EXPECT_FALSE(Search(3000).exact) << "beyond the 5-bean tables for so few positions";

    QMenu* options = window->findChild<QMenu*>("Optionen1");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->actions().contains(window->findChild<QAction*>("Endspieltabellen1")));
    Choose(BoxAnswer::Nein);
    ASSERT_EQ(Questions(), 1);
    const QString question = boxes.Calls.back().Text;
    EXPECT_EQ(boxes.Calls.back().Default, BoxAnswer::Nein);
    EXPECT_TRUE(question.startsWith("Die Endspieltabellen bis 10 Bohnen erweitern?"))
        << question.toStdString();
    for (const char* part :
         {"Stellungen mit 6 bis 10 Bohnen", "1 MB auf der Festplatte (frei: ",
          "Arbeitsspeicher (frei: ", "allen Prozessorkernen", "weiterspielen",
          "Sie dauert etwa 1 min (geschätzt nach einer Messung auf einem Rechner mit 2 "
          "Prozessorkernen"})
        EXPECT_TRUE(question.contains(QString::fromUtf8(part))) << part << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromStdString(File())));
    EXPECT_FALSE(question.contains("schon berechnet"));
    EXPECT_FALSE(question.contains("bleibt erhalten")) << "there is no file yet";
    EXPECT_FALSE(Build().Running());
    // The folder itself may be there already: the searches record in it which table files
    // they checked.
    EXPECT_FALSE(std::filesystem::exists(File() + ".part")) << "No makes nothing";
    EXPECT_FALSE(std::filesystem::exists(File())) << "No makes nothing";

    Choose(BoxAnswer::Ja);
    ASSERT_TRUE(Build().Running());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_FALSE(Dialog()->isModal()) << "the game stays playable";
    const std::string end = WaitForTheEnd();
    EXPECT_NE(end.find("reichen jetzt bis 10 Bohnen"), std::string::npos) << end;
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels.back().contains("Stellungen mit 10 Bohnen")) << labels.back().toStdString();
    EXPECT_TRUE(labels.back().contains(
        QStringLiteral("von %1 Stellungen")
            .arg(QLocale(QLocale::German)
                     .toString(qulonglong{LayerSize(6) + LayerSize(8) + LayerSize(10)}))))
        << labels.back().toStdString();
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(File() + ".part"));

    // The window's searches take the new layers without a restart.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            const EndgameTable* tables = window->Searches().Tables();
            return tables != nullptr && tables->Reach() == kTop;
        },
        10000));
    const MasterResult result = Search(3000);
    EXPECT_TRUE(result.exact);
    const TablePits pits = PitsFromBoard(kTenBeans.board, 0);
    EXPECT_EQ(result.value, *window->Searches().Tables()->Lookup(pits));

    // Asked again: the next bound, timed by this build, and the file there stays.
    Choose(BoxAnswer::Nein);
    ASSERT_EQ(Questions(), 3);
    const QString next = boxes.Calls.back().Text;
    for (const QString& part :
         {QStringLiteral("Die Endspieltabellen bis 12 Bohnen erweitern?"),
          QStringLiteral("Stellungen mit 6 bis 12 Bohnen"),
          QString::fromStdString(File(kLastBound)),
          QStringLiteral("geschätzt nach der letzten Berechnung auf diesem Rechner"),
          QStringLiteral("Die Datei bis 10 Bohnen bleibt erhalten; die neue enthält auch ihre "
                         "Stellungen, danach können Sie sie löschen:\r") +
              QString::fromStdString(File())})
        EXPECT_TRUE(next.contains(part)) << part.toStdString() << "\n" << next.toStdString();
    EXPECT_FALSE(Build().Running());
    EXPECT_FALSE(std::filesystem::exists(File(kLastBound) + ".part")) << "No makes nothing";
}

// Each finished bound offers the next, and the last one nothing more; the smaller file stays.
TEST_F(EvenTableBuildTest, OffersTheNextBoundUntilTheLast) {
    Build().SetBounds(8, kTop);
    Choose(BoxAnswer::Ja);
    EXPECT_TRUE(boxes.Calls.back().Text.startsWith("Die Endspieltabellen bis 8 Bohnen erweitern?"));
    std::string end = WaitForTheEnd();
    EXPECT_NE(end.find("reichen jetzt bis 8 Bohnen"), std::string::npos) << end;

    Choose(BoxAnswer::Ja);
    const QString next = boxes.Calls.back().Text;
    EXPECT_TRUE(next.startsWith("Die Endspieltabellen bis 10 Bohnen erweitern?"))
        << next.toStdString();
    EXPECT_TRUE(next.contains("Die Datei bis 8 Bohnen bleibt erhalten")) << next.toStdString();
    end = WaitForTheEnd();
    EXPECT_NE(end.find("reichen jetzt bis 10 Bohnen"), std::string::npos) << end;
    EXPECT_TRUE(std::filesystem::exists(File(8)));
    EXPECT_TRUE(std::filesystem::exists(File(kTop)));

    const size_t shown = boxes.Calls.size();
    Choose(BoxAnswer::Ja);
    ASSERT_EQ(boxes.Calls.size(), shown + 1);
    EXPECT_EQ(boxes.Calls.back().Kind, "information");
    EXPECT_EQ(boxes.Calls.back().Text.toStdString(),
              "Die Endspieltabellen reichen schon bis 10 Bohnen, weiter lassen sie sich nicht "
              "erweitern:\r" +
                  File(kTop));
    EXPECT_FALSE(Build().Running());

    // A fresh window finds the deepest file there is as well.
    window.reset();
    OpenBuild();
    Build().SetBounds(8, kTop);
    Choose(BoxAnswer::Ja);
    EXPECT_TRUE(boxes.Calls.back().Text.contains("reichen schon bis 10 Bohnen"));
    EXPECT_FALSE(Build().Running());
}

TEST_F(EvenTableBuildTest, ACancelledBuildGoesOnFromItsFinishedLayers) {
    HoldAtLayerEight();
    Choose(BoxAnswer::Ja);
    ASSERT_TRUE(QTest::qWaitFor([this] { return held.load(); }, 30000));
    ASSERT_NE(Dialog(), nullptr);
    if (const char* keep = std::getenv("GRUBIX_KEEP_PICTURES")) {
        QTest::qWait(300); // the reports before the hold shown
        Dialog()->grab().save(QString::fromLocal8Bit(keep) + "/table-build-progress.png");
    }
    QAbstractButton* cancel = Dialog()->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Abbrechen");
    cancel->click();
    const std::string stopped = WaitForTheEnd();
    const int32_t kept = LastLayerInPart(File(), 6);
    ASSERT_TRUE(kept == 6 || kept == 8) << kept;
    EXPECT_NE(stopped.find("abgebrochen. Die Stellungen bis " + std::to_string(kept) +
                           " Bohnen bleiben gespeichert; „Endspieltabellen erweitern…“ macht "
                           "dort weiter."),
              std::string::npos)
        << stopped;
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(window->Searches().Tables() == nullptr ? 5 : window->Searches().Tables()->Reach(), 5);

    labels.clear();
    Choose(BoxAnswer::Ja);
    // The question names the layers still to build and where the build goes on.
    const std::string again = boxes.Calls[boxes.Calls.size() - 1].Text.toStdString();
    EXPECT_EQ(again.rfind("Die Endspieltabellen bis 10 Bohnen erweitern?", 0), 0u) << again;
    EXPECT_NE(again.find("Berechnet werden die Stellungen mit " + std::to_string(kept + 2) +
                         " bis 10 Bohnen"),
              std::string::npos)
        << again;
    EXPECT_NE(again.find("Die Stellungen bis " + std::to_string(kept) +
                         " Bohnen sind schon berechnet, sie beginnt bei " +
                         std::to_string(kept + 2) + " Bohnen."),
              std::string::npos)
        << again;
    const std::string end = WaitForTheEnd();
    EXPECT_NE(end.find("reichen jetzt bis 10 Bohnen"), std::string::npos) << end;
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels.front().contains(
        QStringLiteral("Fortgesetzt nach den Stellungen mit %1 Bohnen").arg(kept)))
        << labels.front().toStdString();
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(EvenTableBuildTest, ClosingTheWindowStopsTheBuildAndKeepsTheFinishedLayers) {
    HoldAtLayerEight();
    Choose(BoxAnswer::Ja);
    ASSERT_TRUE(QTest::qWaitFor([this] { return held.load(); }, 30000));
    EXPECT_TRUE(window->close());
    window.reset(); // waits for the build's thread
    EXPECT_GE(LastLayerInPart(File(), 6), 6);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Each refusal says why, starts nothing and leaves the game as it was.
TEST_F(EvenTableBuildTest, RefusesWithTheReason) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* said;
    };
    const Case cases[] = {
        {"no shipped tables",
         [this] { QFile::remove(programDir.path() + "/" + kEndgameTableFileName); },
         "bis 17 Bohnen"},
        {"the folder cannot be made",
         [this] {
             QFile blocker(dataHome.path() + "/grubix");
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder goes
         },
         "lassen sich nicht erweitern"},
        {"the file cannot be written",
         [this] { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(File() + ".part"))); },
         "cannot write"},
        {"too little disk", [this] { Build().SetFreeRoom(Room(uint64_t{1} << 40, 300 * 1024)); },
         "Die Endspieltabellen lassen sich nicht bis 10 Bohnen erweitern:\r\rDie Datei braucht "
         "noch etwa 1 MB auf der Festplatte, dort sind aber nur 0 MB frei:\r"},
        {"too little memory", [this] { Build().SetFreeRoom(Room(500 * 1024, uint64_t{1} << 40)); },
         "Die Endspieltabellen lassen sich nicht bis 10 Bohnen erweitern:\r\rDie Berechnung "
         "braucht zeitweise etwa 1 MB Arbeitsspeicher, frei sind aber nur 0 MB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const std::vector<HistoryRecord> history = window->History();
        Choose(BoxAnswer::Ja);
        const std::string said = WaitForTheEnd();
        EXPECT_EQ(boxes.Calls.back().Kind, "warning");
        if (std::string(c.name).rfind("too little", 0) == 0) {
            EXPECT_EQ(Questions(), 0) << "refused before asking";
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(window->History().size(), history.size());
        // A fresh window and data folder for the next case.
        window.reset();
        boxes.Calls.clear();
        boxes.Answers.clear();
        QDir(dataHome.path()).removeRecursively();
        QDir().mkpath(dataHome.path());
        static const std::optional<EndgameTable> table = EndgameTable::Build(5);
        ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        OpenBuild();
    }
}

// The question and a refusal as the real boxes show them, in German and in English: on a
// screen of 1280 x 1024, every line of the text whole. With GRUBIX_KEEP_PICTURES=folder the
// boxes are kept as pictures there.
TEST_F(EvenTableBuildTest, TheBoxesShowTheirWholeTextInBothLanguages) {
    const char* keep = std::getenv("GRUBIX_KEEP_PICTURES");
    for (const Language language : {Language::German, Language::English}) {
        const Translations translations(language);
        const char* tag = language == Language::German ? "de" : "en";
        SCOPED_TRACE(tag);
        window.reset();
        OpenBuild();
        boxes.Calls.clear(); // the English help file is not in the test's program folder
        Choose(BoxAnswer::Nein);
        Build().SetFreeRoom(Room(500 * 1024, 300 * 1024));
        Choose(BoxAnswer::Nein);
        ASSERT_EQ(boxes.Calls.size(), 2u);
        EXPECT_EQ(boxes.Calls[1].Kind, "warning");
        EXPECT_EQ(boxes.Calls[0].Text.startsWith("Die Endspieltabellen bis 10"),
                  language == Language::German);
        for (const BoxCall& call : boxes.Calls) {
            const QString kind = QString::fromStdString(call.Kind);
            QtMessageBoxes real(window.get());
            bool seen = false;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                seen = true;
                const QRect screen(0, 0, 1280, 1024);
                EXPECT_LE(box->frameGeometry().width(), screen.width()) << call.Kind;
                EXPECT_LE(box->frameGeometry().height(), screen.height()) << call.Kind;
                auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                EXPECT_NE(label, nullptr);
                if (label != nullptr) {
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << call.Kind;
                    EXPECT_TRUE(label->text().contains(
                        QString(call.Text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
                }
                if (keep != nullptr)
                    box->grab().save(
                        QStringLiteral("%1/table-build-%2-%3.png")
                            .arg(QString::fromLocal8Bit(keep), kind, QString::fromLatin1(tag)));
                box->reject();
            });
            if (call.Kind == "question")
                real.Question(call.Text, BoxAnswer::Nein);
            else
                real.Warning(call.Text);
            EXPECT_TRUE(seen) << call.Kind;
        }
    }
}

} // namespace
} // namespace grubix::testing
