/*
 * Loads the endgame table on first request and hands out the same pointer afterwards; StudyState
 * keeps ownership.
 */
#include "ui/main_window/study_state.h"

#include <QFile>

namespace grubix {

StudyState::StudyState(QString tableDirectory) : tableDirectory_(std::move(tableDirectory)) {}

const EndgameTable* StudyState::Tables() {
    if (!tablesRead_) {
        // Set before loading, so a failed load is not repeated and later calls return null.
        tablesRead_ = true;
        const QString path = tableDirectory_ + QString::fromLatin1(kEndgameTableFileName);
        if (std::optional<EndgameTable> table =
                EndgameTable::Load(QFile::encodeName(path).toStdString()))
            tables_ = std::make_unique<EndgameTable>(std::move(*table));
    }
    return tables_.get();
}

} // namespace grubix
