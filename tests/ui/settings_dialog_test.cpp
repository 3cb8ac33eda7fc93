// Guards the settings dialog: its controls and start values, the tab order, the number
// fields that accept any typed number and settle into their range on leaving, and the
// three ways of closing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "modal_driver.h"
#include "ui/dialogs/bounit2.h"

namespace grubix {
namespace {

using testing::WhenModal;

// Works on the line edit inside the field, so the field needs a QLineEdit child. It does not set
// the focus itself; callers do that first, because leaving the field is what makes the text
// settle.
void TypeInto(NumberField* field, const QString& text) {
    QLineEdit* edit = field->findChild<QLineEdit*>();
    edit->selectAll();
    // Deleting is a step of its own because keyClicks() sends nothing for an empty text; with ""
    // this key alone is what leaves the field blank.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class SettingsDialogTest : public ::testing::Test {
  protected:
    // Focus moves are seen by the widgets only in an active window, and focusWidget() depends on
    // it too, so tests that move the focus call this before anything else.
    void ShowActive() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Built anew with the fixture for each test, so values typed in one test do not reach the
    // next.
    TForm2 form;
};

TEST_F(SettingsDialogTest, StartsWithTheGameDefaultsAtTheirPlaces) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.font().pixelSize(), 11);

    // geometry() is relative to the widget's parent, not to the screen. The name serves twice: as
    // the expected objectName() and as the key for findChild().
    struct Place {
        QWidget* widget;
        const char* name;
        QRect geometry;
    };
    const Place places[] = {
        {form.GroupBox1, "GroupBox1", {20, 8, 255, 169}},
        {form.CheckBox1, "CheckBox1", {26, 18, 97, 17}},
        {form.CheckBox2, "CheckBox2", {26, 44, 97, 17}},
        {form.CheckBox3, "CheckBox3", {26, 70, 97, 17}},
        {form.SpinEdit1, "SpinEdit1", {118, 96, 39, 22}},
        {form.SpinEdit2, "SpinEdit2", {198, 128, 35, 22}},
        {form.Button1, "Button1", {40, 198, 75, 25}},
        {form.Button2, "Button2", {186, 198, 75, 25}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.widget->objectName(), QString::fromLatin1(p.name));
        EXPECT_EQ(p.widget->geometry(), p.geometry);
        // Finding the same pointer by name shows that the control belongs to the form's tree and
        // that no other widget is found under its name first.
        EXPECT_EQ(form.findChild<QWidget*>(QString::fromLatin1(p.name)), p.widget);
    }
    EXPECT_EQ(form.Label1->pos(), QPoint(26, 98));
    EXPECT_EQ(form.Label2->pos(), QPoint(164, 98));
    EXPECT_EQ(form.Label3->pos(), QPoint(26, 130));
    EXPECT_EQ(form.GroupBox1->title(), QString());
    // Each sentence part ends before the number field that follows it.
    const QFontMetrics label1(form.Label1->font());
    const QFontMetrics label3(form.Label3->font());
    // Label1 starts at 26 and SpinEdit1 at 118, so the text must be narrower than 92 pixels; for
    // Label3 and SpinEdit2 at 198 the limit is 172. The width is measured with the label's own
    // font.
    EXPECT_LT(26 + label1.horizontalAdvance(form.Label1->text()), form.SpinEdit1->x());
    EXPECT_LT(26 + label3.horizontalAdvance(form.Label3->text()), form.SpinEdit2->x());

    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Auto-Antwort"));
    EXPECT_EQ(form.CheckBox2->text(), QStringLiteral("Hinweis"));
    EXPECT_EQ(form.CheckBox3->text(), QStringLiteral("Ton"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Zahl schreiben ab"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Bohnen."));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("Zugverzögerung in 1/4 Sekunden:"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Abbruch"));

    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_TRUE(form.CheckBox3->isChecked());
    EXPECT_EQ(form.SpinEdit1->Value(), 10);
    EXPECT_EQ(form.SpinEdit1->minimum(), 1);
    EXPECT_EQ(form.SpinEdit1->maximum(), 22);
    EXPECT_EQ(form.SpinEdit2->Value(), 2);
    EXPECT_EQ(form.SpinEdit2->minimum(), 1);
    EXPECT_EQ(form.SpinEdit2->maximum(), 8);
    // With both flags off, QDialog has no button to click when Return is pressed in another
    // control.
    for (QPushButton* button : {form.Button1, form.Button2}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(SettingsDialogTest, TabRunsThroughTheSettingsThenOkThenAbbruch) {
    ShowActive();
    form.CheckBox1->setFocus();
    // The last entry is the starting control again: the seventh Tab must wrap round from Button2
    // to CheckBox1.
    const QWidget* expected[] = {form.CheckBox2, form.CheckBox3, form.SpinEdit1, form.SpinEdit2,
                                 form.Button1,   form.Button2,   form.CheckBox1};
    for (const QWidget* next : expected) {
        // The key goes to whatever has the focus now, so each step continues from where the
        // previous one really landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A number field hands its focus to its inner line edit.
        if (focus != nullptr && qobject_cast<NumberField*>(focus->parentWidget()) != nullptr) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, next) << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(SettingsDialogTest, NumberFieldsSettleIntoTheirRangeWhenLeft) {
    ShowActive();
    struct Case {
        NumberField* field;
        const char* typed;
        int whileTyped; // Value() before the focus leaves
        int settled;
    };
    // The rows share one form and run in order. The first leaves 22 in SpinEdit1, so the empty
    // text giving 1 shows that a field without a number falls to its minimum, not back to its
    // earlier value. "30" is cut to 22, while "22" itself, the limit, is kept.
    const Case cases[] = {
        {form.SpinEdit1, "30", 22, 22}, {form.SpinEdit1, "", 1, 1},
        {form.SpinEdit1, "0", 1, 1},    {form.SpinEdit1, "-5", 1, 1},
        {form.SpinEdit1, "-", 1, 1},    {form.SpinEdit1, "15", 15, 15},
        {form.SpinEdit1, "22", 22, 22}, {form.SpinEdit1, "999999999", 22, 22},
        {form.SpinEdit2, "9", 8, 8},    {form.SpinEdit2, "", 1, 1},
        {form.SpinEdit2, "5", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " \"" + c.typed + "\"");
        c.field->setFocus();
        TypeInto(c.field, QString::fromLatin1(c.typed));
        // What was typed stays in the field until it loses the focus.
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.typed));
        // Value() already answers with a number in range while the text is still raw: with "30" in
        // the field it gives 22.
        EXPECT_EQ(c.field->Value(), c.whileTyped);
        // Taking the focus away is the step that rewrites the text, so the checks below must
        // follow it.
        form.CheckBox1->setFocus();
        EXPECT_EQ(c.field->text(), QString::number(c.settled));
        EXPECT_EQ(c.field->Value(), c.settled);
        EXPECT_EQ(c.field->value(), c.settled);
    }
    // Letters cannot be typed at all.
    form.SpinEdit2->setFocus();
    // The letters are dropped one by one and the digit between them still gets through.
    TypeInto(form.SpinEdit2, "x7y");
    EXPECT_EQ(form.SpinEdit2->text(), QStringLiteral("7"));
}

TEST_F(SettingsDialogTest, ArrowsStepWithinTheRange) {
    ShowActive();
    form.SpinEdit2->setFocus();
    // The step must start from the typed 7, not from the initial 2, which two steps up would only
    // bring to 4. The first Up reaches 8 and the second stays there without wrapping to 1.
    TypeInto(form.SpinEdit2, "7");
    QTest::keyClick(form.SpinEdit2, Qt::Key_Up);
    QTest::keyClick(form.SpinEdit2, Qt::Key_Up);
    EXPECT_EQ(form.SpinEdit2->Value(), 8);
    TypeInto(form.SpinEdit2, "1");
    // At the lower limit Down leaves 1 and does not wrap to 8.
    QTest::keyClick(form.SpinEdit2, Qt::Key_Down);
    EXPECT_EQ(form.SpinEdit2->Value(), 1);
}

TEST_F(SettingsDialogTest, OkAcceptsAfterTheClickTookTheFocusFromTheField) {
    // Set up before exec(), because exec() does not return until the dialog is closed.
    WhenModal<TForm2>([](TForm2* dialog) {
        dialog->SpinEdit1->setFocus();
        TypeInto(dialog->SpinEdit1, "30");
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.SpinEdit1->Value(), 22);
    // Value() would be 22 even with "30" still in the field, so it is the text that proves the
    // field settled before the dialog closed.
    EXPECT_EQ(form.SpinEdit1->text(), QStringLiteral("22"));
}

TEST_F(SettingsDialogTest, AbbruchCloseBoxAndEscape) {
    // Escape does nothing (there is no cancel button); Abbruch and the close box reject,
    // and the edits stay in the controls for the next showing.
    WhenModal<TForm2>([](TForm2* dialog) {
        // Turned away from its checked start value, so that a reset on closing or reopening would
        // show.
        dialog->CheckBox3->setChecked(false);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // QDialog by itself rejects on Escape, so the dialog still being visible is what is tested
        // here.
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_FALSE(form.CheckBox3->isChecked());

    // The same form is shown a second time, and the box unchecked in the first showing must still
    // be unchecked after the close box ends this one.
    WhenModal<TForm2>([](TForm2* dialog) { dialog->close(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_FALSE(form.CheckBox3->isChecked());
}

} // namespace
} // namespace grubix
