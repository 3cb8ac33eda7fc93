#pragma once
// The real file dialog for saved games, with German labels, remembering the last folder for
// the rest of the run.

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "ui/platform/file_chooser.h"

namespace grubix {

class QtFileChooser : public FileChooser {
    Q_DECLARE_TR_FUNCTIONS(QtFileChooser)

  public:
    explicit QtFileChooser(QWidget* parent = nullptr);
    void SetParentWindow(QWidget* parent);

    QString OpenFileName() override;
    QString SaveFileName() override;

  private:
    QString Choose(QFileDialog::AcceptMode mode);

    QPointer<QWidget> parent_;
    QString folder_;
};

} // namespace grubix
