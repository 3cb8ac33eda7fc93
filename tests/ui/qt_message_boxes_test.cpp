// Guards the real German message boxes: captions, icons, buttons, and the three answers
// (Ja, Nein, Closed) that Escape, the buttons and the close box give.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "modal_driver.h"
#include "ui/platform/qt_message_boxes.h"

namespace grubix {
namespace {

using testing::WhenModal;

// Sorted because the expected lists are written in alphabetical order: whatever order the box
// holds its buttons in, "&Ja" comes before "&Nein". The texts keep the ampersand that marks the
// access letter.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) {
        texts << button->text();
    }
    texts.sort();
    return texts;
}

// The match is exact, ampersand included: "Ja" would not find the button "&Ja". Null when no
// button bears the text.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// One way to dismiss the question and the answer it must give. `act` runs while the box is open
// and has to close it, since Question() returns only after that.
struct QuestionCase {
    const char* name;
    std::function<void(QMessageBox*)> act;
    BoxAnswer expected;
};

TEST(QtMessageBoxes, QuestionAnswersByHowItWasDismissed) {
    // Escape and the close box are separate rows because their answers differ: Escape counts as
    // Nein, close() as Closed. The access letter is pressed without Alt.
    const QuestionCase cases[] = {
        {"click Ja",
         [](QMessageBox* b) { QTest::mouseClick(ButtonWithText(b, "&Ja"), Qt::LeftButton); },
         BoxAnswer::Ja},
        {"click Nein",
         [](QMessageBox* b) { QTest::mouseClick(ButtonWithText(b, "&Nein"), Qt::LeftButton); },
         BoxAnswer::Nein},
        {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, BoxAnswer::Nein},
        {"Enter takes the default Ja", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
         BoxAnswer::Ja},
        {"access letter N", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_N); }, BoxAnswer::Nein},
        {"close box", [](QMessageBox* b) { b->close(); }, BoxAnswer::Closed},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        QtMessageBoxes boxes;
        QString caption;
        QStringList buttons;
        // A start value that no case expects: if the callback never ran, the icon check below
        // would fail.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Set up before the call to Question(), which blocks until the box is dismissed. The
        // callback writes into locals of this pass, so the checks can wait until the call has
        // returned.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            buttons = ButtonTexts(box);
            icon = box->icon();
            // Last, because it dismisses the box: caption, buttons and icon have to be read while
            // it is still open.
            c.act(box);
        });
        EXPECT_EQ(boxes.Question(QStringLiteral("Neues Spiel?")), c.expected);
        EXPECT_EQ(caption, QStringLiteral("Information"));
        EXPECT_EQ(icon, QMessageBox::Information);
        EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein"}));
    }
}

TEST(QtMessageBoxes, AQuestionCanMakeNeinTheDefault) {
    // Both defaults are tried, so an argument that was ignored would fail in the Nein pass: Return
    // would still give Ja.
    for (BoxAnswer byDefault : {BoxAnswer::Ja, BoxAnswer::Nein}) {
        QtMessageBoxes boxes;
        QString defaultText;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            // Without a default button the text stays empty and the comparison below fails,
            // instead of a null pointer being followed.
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(boxes.Question(QStringLiteral("Überschreiben?"), byDefault), byDefault);
        EXPECT_EQ(defaultText, byDefault == BoxAnswer::Ja ? "&Ja" : "&Nein");
    }
}

TEST(QtMessageBoxes, InformationAndWarningHaveOneJaButton) {
    struct Case {
        bool warning;
        const char* caption;
        QMessageBox::Icon icon;
        bool byCloseBox;
    };
    // Each kind of box is dismissed once by Return and once by its close box; neither way gives an
    // answer to check, only a return.
    const Case cases[] = {{false, "Information", QMessageBox::Information, false},
                          {false, "Information", QMessageBox::Information, true},
                          {true, "Warnung", QMessageBox::Warning, false},
                          {true, "Warnung", QMessageBox::Warning, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.byCloseBox ? " closed" : " Ja"));
        QtMessageBoxes boxes;
        QString caption;
        QString text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool jaIsDefault = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            buttons = ButtonTexts(box);
            icon = box->icon();
            // Compares the button objects, not their texts.
            jaIsDefault = box->defaultButton() == ButtonWithText(box, "&Ja");
            if (c.byCloseBox) {
                box->close();
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        // Two-line messages arrive with a lone carriage return between the lines.
        const QString message = QStringLiteral("Die Hilfedatei wurde nicht gefunden\rZweite Zeile");
        if (c.warning) {
            boxes.Warning(message);
        } else {
            boxes.Information(message);
        }
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, QStringList{"&Ja"});
        EXPECT_TRUE(jaIsDefault);
        // The carriage return passed in has become a line feed in the box's text; the words on
        // both sides are unchanged.
        EXPECT_EQ(text, QStringLiteral("Die Hilfedatei wurde nicht gefunden\nZweite Zeile"));
        // Once the call is back no modal window may remain, whichever way the box was dismissed.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
} // namespace grubix
