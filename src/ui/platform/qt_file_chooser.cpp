/*
 * Runs a modal Qt file dialog for opening or saving and returns the chosen path, or an empty
 * string on cancel. Both public choosers go through Choose, which differs only in texts, accept
 * mode and file mode. They share folder_, so a game saved in one folder makes the next open dialog
 * start there.
 */
#include "ui/platform/qt_file_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QIdentityProxyModel>

#include "ui/look/program_size.h"

namespace grubix {

namespace {

// Used for both the name filter and the default suffix, which keeps the two in step.
const char* const kSuffix = "grubix";

struct DialogTexts {
    const char* Title;
    const char* Accept;
};

// Only marked for translation here, since constants are set up before any translator is installed;
// Choose translates them through tr, whose context must equal the one named here.
constexpr DialogTexts kOpenTexts{QT_TRANSLATE_NOOP("QtFileChooser", "Partie öffnen"),
                                 QT_TRANSLATE_NOOP("QtFileChooser", "Ö&ffnen")};
constexpr DialogTexts kSaveTexts{QT_TRANSLATE_NOOP("QtFileChooser", "Partie speichern"),
                                 QT_TRANSLATE_NOOP("QtFileChooser", "&Speichern")};

// The column titles of the file list, shorter than Qt's own.
constexpr const char* kColumnTitles[] = {
    QT_TRANSLATE_NOOP("QtFileChooser", "Name"), QT_TRANSLATE_NOOP("QtFileChooser", "Größe"),
    QT_TRANSLATE_NOOP("QtFileChooser", "Typ"), QT_TRANSLATE_NOOP("QtFileChooser", "Geändert")};

// Sits between the dialog's file model and its views, changing the header texts and passing
// everything else through.
class ColumnTitles : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Other roles, vertical headers and sections beyond the table keep what the source model
        // says.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < static_cast<int>(std::size(kColumnTitles)))
            return QtFileChooser::tr(kColumnTitles[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

// The first dialog starts in the home directory.
QtFileChooser::QtFileChooser(QWidget* parent) : parent_(parent), folder_(QDir::homePath()) {}

void QtFileChooser::SetParentWindow(QWidget* parent) {
    // Held in a QPointer, so a parent that has been destroyed reads as null and the dialog simply
    // opens without one.
    parent_ = parent;
}

QString QtFileChooser::OpenFileName() {
    return Choose(QFileDialog::AcceptOpen);
}

QString QtFileChooser::SaveFileName() {
    return Choose(QFileDialog::AcceptSave);
}

QString QtFileChooser::Choose(QFileDialog::AcceptMode mode) {
    const DialogTexts& texts = mode == QFileDialog::AcceptOpen ? kOpenTexts : kSaveTexts;
    // Qt's own dialog, so that the labels below are the program's whatever the desktop.
    QFileDialog dialog(
        parent_, tr(texts.Title), folder_,
        tr("Grubix-Partien (*.%1);;Alle Dateien (*)").arg(QString::fromLatin1(kSuffix)));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving must also accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Added when the typed name has no suffix: "partie" becomes "partie.grubix".
    dialog.setDefaultSuffix(QString::fromLatin1(kSuffix));
    dialog.setLabelText(QFileDialog::LookIn, tr("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, tr("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, tr("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, tr(texts.Accept));
    dialog.setLabelText(QFileDialog::Reject, tr("Abbrechen"));
    // The dialog is the model's parent and deletes it on leaving this function.
    dialog.setProxyModel(new ColumnTitles(&dialog));
    // Its letters at the program's size; the layout makes room for them.
    FitFontToProgramSize(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    // Reached only after a choice, so cancelling leaves the remembered folder as it was.
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

} // namespace grubix

#include "qt_file_chooser.moc"
