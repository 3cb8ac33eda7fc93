// Guards positions set up by hand: the dialog refuses what is no position and leaves the game
// alone, an accepted one starts a game whose history begins there, a set-up game is saved as
// version 2 while an ordinary one stays version 1, and the clipboard carries the position as
// text both ways.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "engine/records/saved_game.h"
#include "engine/rules/rules.h"
#include "modal_driver.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/widgets/move_list.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// Blue to move, few beans in the pits: Red 3 (2) and 6 (1), Blue 9 (3) and 12 (2).
const StartPosition kEndgame{{30, 0, 0, 2, 0, 0, 1, 0, 0, 3, 0, 0, 2, 34}, kRowLength};

void Fill(PositionSetUpDialog* dialog, const StartPosition& position) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        dialog->Field(slot)->setText(QString::number(position.Board[slot]));
    dialog->Mover()->setCurrentIndex(position.MoverOffset == 0 ? 0 : 1);
}

class SetUpPositionTest : public WindowTest {
  protected:
    // Opens the dialog from the menu command, lets `fill` change its fields and presses OK.
    void SetUpThroughDialog(std::function<void(PositionSetUpDialog*)> fill) {
        WhenModal<PositionSetUpDialog>([fill](PositionSetUpDialog* dialog) {
            fill(dialog);
            dialog->OkButton()->click();
            // A refused OK leaves the dialog open: cancel it so the test goes on.
            if (dialog->isVisible()) dialog->CancelButton()->click();
        });
        window->Press("Stellungaufbauen1");
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        for (const BoxCall& call : boxes.Calls)
            if (call.Kind == "warning") texts.push_back(call.Text.toStdString());
        return texts;
    }

    // Both sides are played by the keys here.
    void OpenByHand() {
        Open();
        game().AutoAnswer = false;
    }

    void ExpectShown(const StartPosition& position) {
        EXPECT_EQ(game().Board, position.Board);
        EXPECT_EQ(game().MoverOffset, position.MoverOffset);
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            EXPECT_EQ(Shown(slot), position.Board[slot]) << "slot " << slot;
    }
};

TEST_F(SetUpPositionTest, TheDialogStartsFromTheShownPositionAndNamesEveryField) {
    Open();
    window->PitKey(3);
    ASSERT_TRUE(game().Carrying);
    window->CancelKey();
    PositionSetUpDialog dialog(StartPosition{game().Board, game().MoverOffset}, boxes);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(dialog.Field(slot)->text(), QString::number(game().Board[slot]));
        EXPECT_FALSE(dialog.Field(slot)->accessibleName().isEmpty()) << slot;
    }
    EXPECT_EQ(dialog.Field(0)->accessibleName(), QStringLiteral("Speicher ROT"));
    EXPECT_EQ(dialog.Field(7)->accessibleName(), QStringLiteral("Mulde 7"));
    EXPECT_EQ(dialog.Mover()->accessibleName(), QStringLiteral("Am Zug"));
    // Tab leads from pit to pit in sowing order, then to the stores and the side to move.
    auto next = [](QWidget* widget) {
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    };
    EXPECT_EQ(next(dialog.Field(1)), dialog.Field(2));
    EXPECT_EQ(next(dialog.Field(12)), dialog.Field(kRedStore));
    EXPECT_EQ(next(dialog.Field(kBlueStore)), dialog.Mover());
}

TEST_F(SetUpPositionTest, RefusedInputsNameTheProblemAndLeaveTheGameUntouched) {
    OpenByHand();
    window->PitKey(3);
    window->DropAllKey();
    const GameState before = game();
    const size_t history = window->History().size();
    struct Case {
        int32_t slot;
        QString text;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {4, "-1", "Mulde 4: „-1“ ist negativ."},
        {12, "acht", "Mulde 12: „acht“ ist keine Zahl."},
        {kBlueStore, "", "Speicher BLAU: „“ ist keine Zahl."},
        {1, "7", "Auf dem Brett liegen 73 Bohnen, es müssen 72 sein."},
        {1, "0", "Auf dem Brett liegen 66 Bohnen, es müssen 72 sein."},
    };
    for (const Case& c : cases) {
        boxes.Calls.clear();
        QString sum;
        SetUpThroughDialog([c, &sum](PositionSetUpDialog* dialog) {
            Fill(dialog, StandardStart());
            dialog->Field(c.slot)->setText(c.text);
            sum = dialog->findChild<QLabel*>("Summe")->text();
        });
        if (c.slot == 1) {
            EXPECT_EQ(sum, QStringLiteral("Bohnen: %1 von 72").arg(66 + c.text.toInt()));
        }
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.text.toStdString();
        EXPECT_EQ(game().Board, before.Board);
        EXPECT_EQ(game().HistoryIndex, before.HistoryIndex);
        EXPECT_EQ(window->History().size(), history);
    }
}

TEST_F(SetUpPositionTest, AnAcceptedPositionStartsAGameThatStepsBackOnlyToIt) {
    OpenByHand();
    window->PitKey(3);
    window->DropAllKey();
    SetUpThroughDialog([](PositionSetUpDialog* dialog) { Fill(dialog, kEndgame); });
    EXPECT_TRUE(boxes.Calls.empty());
    ExpectShown(kEndgame);
    EXPECT_EQ(game().MoverStore, kBlueStore);
    ASSERT_EQ(window->History().size(), 1u);
    EXPECT_EQ(window->HistoryStartMover(), kRowLength);

    // Blue plays 9, Red 3; back twice reaches the set-up, a third step does nothing.
    window->PitKey(3);
    window->DropAllKey();
    window->PitKey(3);
    window->DropAllKey();
    ASSERT_EQ(window->History().size(), 3u);
    for (int step = 0; step < 3; ++step)
        window->BitBtn4Click();
    EXPECT_EQ(game().HistoryIndex, 0);
    ExpectShown(kEndgame);
    window->BitBtn5Click();
    EXPECT_EQ(game().MoverOffset, 0);

    // The move list names Blue as the side of the first move.
    window->Partieverlauf1Click();
    EXPECT_EQ(window->MoveListWindow()->RowTexts(0)[0], QStringLiteral("Aufgebaute Stellung"));
    EXPECT_EQ(window->MoveListWindow()->RowTexts(1)[1], QStringLiteral("BLAU"));
    EXPECT_EQ(window->MoveListWindow()->RowTexts(2)[1], QStringLiteral("ROT"));
}

TEST_F(SetUpPositionTest, APositionWithoutAMoveEndsAsEveryGameEnds) {
    Open();
    const StartPosition over{{34, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36}, kRowLength};
    SetUpThroughDialog([over](PositionSetUpDialog* dialog) { Fill(dialog, over); });
    EXPECT_EQ(Informations(),
              (std::vector<std::string>{
                  "BLAU kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt ROT.",
                  "Spielstand: ROT 36 - BLAU 36\rUnentschieden!"}));
    EXPECT_EQ(game().Board[kRedStore], 36);
}

TEST_F(SetUpPositionTest, SetUpGamesAreSavedAsVersionTwoOrdinaryOnesStayVersionOne) {
    OpenByHand();
    const QString path = programDir.path() + "/partie.grubix";
    auto savedText = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    window->PitKey(3);
    window->DropAllKey();
    ASSERT_TRUE(window->SaveGameFile(path));
    EXPECT_TRUE(savedText().starts_with("Grubix-Partie 1\n"));
    EXPECT_EQ(savedText().find("\nStart "), std::string::npos);

    window->StartFromPosition(kEndgame);
    window->PitKey(3);
    window->DropAllKey();
    window->BitBtn4Click();
    ASSERT_TRUE(window->SaveGameFile(path));
    EXPECT_TRUE(savedText().starts_with("Grubix-Partie 2\n"));
    EXPECT_NE(savedText().find("\nStart B 30 0 0 2 0 0 1 0 0 3 0 0 2 34\n"), std::string::npos);

    window->NewGame();
    ASSERT_TRUE(window->OpenGameFile(path));
    EXPECT_EQ(window->History().size(), 2u);
    EXPECT_EQ(game().HistoryIndex, 0);
    ExpectShown(kEndgame);
    window->BitBtn5Click();
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_EQ(MoveText(window->History()[1]), "9(3)-12");
}

TEST_F(SetUpPositionTest, CopyAndPasteCarryThePositionAsText) {
    OpenByHand();
    window->StartFromPosition(kEndgame);
    window->Press("Kopieren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("B 30 0 0 2 0 0 1 0 0 3 0 0 2 34"));

    window->NewGame();
    window->PitKey(3);
    window->DropAllKey();
    // A game with moves is replaced only after a yes.
    boxes.Answers = {BoxAnswer::Nein};
    window->Press("Einfuegen1");
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(window->History().size(), 2u);
    window->Press("Einfuegen1");
    EXPECT_EQ(Questions(), 2);
    ExpectShown(kEndgame);
    EXPECT_EQ(window->History().size(), 1u);
    // A screen reader hears where the new board came from, then whose turn it is.
    EXPECT_EQ(window->findChild<QWidget*>("Image1")->accessibleDescription().toStdString(),
              "Stellung aus der Zwischenablage eingefügt. BLAU ist am Zug.");
}

// A set-up or pasted position is left for the starting position only through "Neu", so at its
// first position "Neu" asks as in a game with moves, by every key and the tool button; at the
// starting position it still does nothing.
TEST_F(SetUpPositionTest, NeuAsksBeforeLeavingASetUpPosition) {
    OpenByHand();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, modifiers);
    };
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Questions(), 0);

    QGuiApplication::clipboard()->setText(QStringLiteral("B 30 0 0 2 0 0 1 0 0 3 0 0 2 34"));
    press(Qt::Key_V, Qt::ControlModifier);
    ExpectShown(kEndgame);
    ASSERT_EQ(game().HistoryIndex, 0);
    boxes.Answers = {BoxAnswer::Nein, BoxAnswer::Nein, BoxAnswer::Closed};
    press(Qt::Key_N, Qt::ControlModifier);
    press(Qt::Key_F3);
    QTest::mouseClick(window->findChild<QToolButton*>("ToolButton1"), Qt::LeftButton);
    EXPECT_EQ(Questions(), 3);
    EXPECT_EQ(boxes.Calls.back().Text, "Neues Spiel?");
    ExpectShown(kEndgame);

    boxes.Answers = {BoxAnswer::Ja};
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Questions(), 4);
    ExpectShown(StandardStart());
    EXPECT_EQ(window->History().size(), 1u);
    EXPECT_EQ(window->HistoryStartMover(), 0);
    press(Qt::Key_F3);
    EXPECT_EQ(Questions(), 4);
}

TEST_F(SetUpPositionTest, APastedTextThatIsNoPositionIsRefused) {
    OpenByHand();
    window->PitKey(3);
    window->DropAllKey();
    const BoardSlots before = game().Board;
    QGuiApplication::clipboard()->setText(QStringLiteral("Grubix-Partie 1\n3\n"));
    window->Press("Einfuegen1");
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Kind, "warning");
    EXPECT_EQ(boxes.Calls[0].Text.toStdString(),
              "Die Zwischenablage enthält keine Stellung.\rEine Stellung besteht aus 15 Angaben "
              "(R oder B für die Partei am Zug, dann die 14 Felder), hier sind es 3.");
    EXPECT_EQ(game().Board, before);
    EXPECT_EQ(window->History().size(), 2u);
}

} // namespace
} // namespace grubix::testing
