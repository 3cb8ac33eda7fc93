#include "ui/platform/qt_file_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QIdentityProxyModel>

namespace grubix {

namespace {

const char* const kSuffix = "grubix";

struct DialogTexts {
    const char* Title;
    const char* Accept;
};

constexpr DialogTexts kOpenTexts{"Partie öffnen", "Ö&ffnen"};
constexpr DialogTexts kSaveTexts{"Partie speichern", "&Speichern"};

// The column titles of the file list, which Qt only translates with its translation files.
constexpr const char* kColumnTitles[] = {"Name", "Größe", "Typ", "Geändert"};

class GermanColumnTitles : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < static_cast<int>(std::size(kColumnTitles)))
            return QString::fromUtf8(kColumnTitles[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

QtFileChooser::QtFileChooser(QWidget* parent) : parent_(parent), folder_(QDir::homePath()) {}

void QtFileChooser::SetParentWindow(QWidget* parent) {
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
    // Qt's own dialog, so that the labels below are German whatever the desktop.
    QFileDialog dialog(parent_, QString::fromUtf8(texts.Title), folder_,
                       QStringLiteral("Grubix-Partien (*.%1);;Alle Dateien (*)")
                           .arg(QString::fromLatin1(kSuffix)));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kSuffix));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(texts.Accept));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setProxyModel(new GermanColumnTitles(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

} // namespace grubix

#include "qt_file_chooser.moc"
