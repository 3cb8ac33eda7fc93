#include "ui/tables/even_table_build.h"

#include <QFile>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/records/application_data.h"
#include "engine/records/endgame_files.h"
#include "engine/search/worker_threads.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_part_file.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"
#include "ui/platform/message_boxes.h"
#include "ui/search/search_service.h"

namespace grubix {

namespace {

constexpr int kBarSteps = 1000;

QString PathText(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

QString Duration(double seconds) {
    const qint64 whole = qRound64(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

uint64_t FileBytes(uint64_t positions) {
    return positions + sizeof(EvenLayerTable::Header);
}

} // namespace

EvenTableBuild::EvenTableBuild(Links links) : links_(std::move(links)), top_(kEvenLayerTableBeans) {
    connect(this, &EvenTableBuild::Progressed, this, &EvenTableBuild::ShowProgress,
            Qt::QueuedConnection);
    connect(this, &EvenTableBuild::Ended, this, &EvenTableBuild::Finish, Qt::QueuedConnection);
}

EvenTableBuild::~EvenTableBuild() {
    if (!thread_) return;
    thread_->StopAndJoin();
}

QProgressDialog* EvenTableBuild::ProgressDialog() const {
    return dialog_;
}

void EvenTableBuild::Start() {
    if (Running()) {
        if (stop_ || dialog_ == nullptr) return; // ending already
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    std::string problem;
    std::optional<EndgameTable> table = EndgameTable::Load(links_.TablePath, &problem);
    if (!table) {
        links_.Boxes.Warning(tr("Die Erweiterung baut auf den Endspieltabellen bis 17 Bohnen auf, "
                                "die dem Spiel beiliegen. Sie fehlen oder sind beschädigt:\r%1\r%2")
                                 .arg(PathText(links_.TablePath), QString::fromStdString(problem)));
        return;
    }
    firstLayer_ = FirstEvenLayerAbove(*table);
    const std::optional<std::filesystem::path> folder = ApplicationDataFolder();
    if (!folder) {
        links_.Boxes.Warning(tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1")
                                 .arg(tr("(kein Ordner für Programmdaten)")));
        return;
    }
    target_ = *folder / kEvenLayerTableFileName;
    const QString usable = UsableFile();
    if (!usable.isEmpty()) {
        links_.Boxes.Information(
            tr("Die Endspieltabellen reichen schon bis %1 Bohnen:\r%2").arg(top_).arg(usable));
        return;
    }
    if (links_.Boxes.Question(Question(table->Size()), BoxAnswer::Nein) != BoxAnswer::Ja) return;
    if (!PrepareFolder()) return;
    Launch(std::move(*table));
}

QString EvenTableBuild::UsableFile() {
    const EndgameTable* inUse = links_.Searches.Tables();
    const bool searchesHaveIt = inUse != nullptr && inUse->Reach() >= top_;
    const std::filesystem::path programFolder =
        std::filesystem::path(links_.TablePath).parent_path();
    for (const std::filesystem::path& place : EvenLayerFilePlaces(programFolder)) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        // The searches took the first usable file there is: no need to read it through again.
        if (searchesHaveIt) return PathText(place);
        const std::optional<TableStamps> stamps = DataFolderStamps();
        TableCheck check;
        check.stamps = stamps ? &*stamps : nullptr;
        std::optional<EvenLayerTable> even = EvenLayerTable::Load(place.string(), nullptr, check);
        if (!even || even->FirstBeans() != firstLayer_ || even->MaxBeans() < top_) continue;
        // Made since the tables were loaded, by the analysis tool for instance.
        links_.Searches.AttachEvenLayers(std::make_shared<const EvenLayerTable>(std::move(*even)));
        return PathText(place);
    }
    return {};
}

QString EvenTableBuild::Question(uint64_t tableBytes) const {
    const QLocale numbers(tr("de_DE", "the locale of the numbers in these texts"));
    const uint64_t positions = EvenLayerTable::PositionsOf(firstLayer_, top_);
    // The shipped tables are read as well.
    const double memory = static_cast<double>(EvenBuildPeakBytes(firstLayer_, top_) + tableBytes);
    const double gigabytes = std::ceil(memory / double(1 << 30) * 10) / 10;
    const uint64_t megabytes = std::max<uint64_t>(1, (FileBytes(positions) + 500000) / 1000000);
    // A build that was cut short goes on after its last finished layer: the question names
    // the layers still to come.
    const int32_t done = LastLayerInPart(target_.string(), firstLayer_);
    const bool resumes = done >= firstLayer_ && done < top_;
    QString text =
        tr("Die Endspieltabellen um die Stellungen mit %1 bis %2 Bohnen erweitern?\r\r"
           "Dann kennt der Meister in Endspielen mit bis zu %2 Bohnen den genauen Wert jeder "
           "Stellung. Die Berechnung braucht einige Minuten lang alle Prozessorkerne und etwa "
           "%3 GB Arbeitsspeicher. Die Datei belegt etwa %4 MB auf der Festplatte:\r%5\r\r"
           "Sie können währenddessen weiterspielen.")
            .arg(QString::number(resumes ? done + 2 : firstLayer_), QString::number(top_),
                 numbers.toString(gigabytes, 'f', 1), numbers.toString(qulonglong{megabytes}),
                 PathText(target_));
    if (resumes)
        text += tr("\r\rEine abgebrochene Berechnung geht weiter: Die Stellungen bis %1 Bohnen "
                   "sind schon berechnet, sie beginnt bei %2 Bohnen.")
                    .arg(done)
                    .arg(done + 2);
    return text;
}

bool EvenTableBuild::PrepareFolder() {
    const std::filesystem::path folder = target_.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        links_.Boxes.Warning(tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1\r%2")
                                 .arg(PathText(folder), QString::fromStdString(error.message())));
        return false;
    }
    // A full disk is better told now than after minutes of work. The part already built
    // is written over in place.
    const std::filesystem::space_info room = std::filesystem::space(folder, error);
    if (error) return true; // the build itself will tell
    const uint64_t needed = FileBytes(EvenLayerTable::PositionsOf(firstLayer_, top_));
    uint64_t have = std::filesystem::file_size(target_.string() + ".part", error);
    if (error) have = 0;
    if (room.available + have >= needed) return true;
    links_.Boxes.Warning(tr("Die Endspieltabellen lassen sich nicht erweitern: Auf dem "
                            "Datenträger sind nur %1 MB frei, die Datei braucht %2 MB.\r%3")
                             .arg(QString::number((room.available + have) / 1000000),
                                  QString::number((needed + 999999) / 1000000), PathText(folder)));
    return false;
}

void EvenTableBuild::Launch(EndgameTable table) {
    stop_ = false;
    built_.reset();
    started_ = std::chrono::steady_clock::now();
    timeLeft_.emplace(firstLayer_, top_);
    dialog_ = new QProgressDialog(links_.Window);
    dialog_->setObjectName(QStringLiteral("EndgameTableProgress"));
    dialog_->setWindowTitle(tr("Endspieltabellen erweitern"));
    dialog_->setLabelText(tr("Die Berechnung beginnt …"));
    auto* bar = new QProgressBar(dialog_);
    bar->setFormat(tr("%p %", "the share done, as the progress bar shows it"));
    dialog_->setBar(bar);
    dialog_->setCancelButtonText(tr("Abbrechen"));
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, kBarSteps);
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, this, &EvenTableBuild::Cancel);
    PlaceBelowWindow();
    dialog_->show();

    thread_ = std::make_unique<WorkerThreads>([this] { stop_ = true; });
    const auto shipped = std::make_shared<const EndgameTable>(std::move(table));
    const auto build = [this, shipped, path = target_.string(), top = top_](int32_t) {
        const EndgameTable& table = *shipped;
        EvenBuildOptions options;
        options.progress = [this](const EvenBuildProgress& progress) {
            emit Progressed(progress.beans, progress.positionsDone, progress.positions,
                            progress.resumedAfter);
            return !stop_;
        };
        std::string problem;
        EvenBuildOutcome outcome = BuildEvenLayers(table, top, path, options, &problem);
        if (outcome == EvenBuildOutcome::kBuilt) {
            // Checked here rather than on the window's thread: the whole file passes through
            // the checksum, once, and the next start need not read it through again.
            const std::optional<TableStamps> stamps = DataFolderStamps();
            TableCheck check;
            check.stamps = stamps ? &*stamps : nullptr;
            check.whole = true;
            std::optional<EvenLayerTable> even = EvenLayerTable::Load(path, &problem, check);
            if (even) {
                built_ = std::make_shared<const EvenLayerTable>(std::move(*even));
            } else {
                outcome = EvenBuildOutcome::kFailed;
                problem = path + ": " + problem;
            }
        }
        emit Ended(static_cast<int>(outcome), QString::fromStdString(problem));
    };
    try {
        thread_->Start(1, build);
    } catch (const ThreadStartError& error) {
        Finish(static_cast<int>(EvenBuildOutcome::kFailed), QString::fromStdString(error.what()));
    }
}

void EvenTableBuild::PlaceBelowWindow() {
    // Below the window rather than over the board, where the screen has room for it.
    dialog_->adjustSize();
    const QRect frame = links_.Window->frameGeometry();
    const QRect place(QPoint(frame.center().x() - dialog_->width() / 2, frame.bottom() + 1),
                      dialog_->size());
    const QScreen* screen = links_.Window->screen();
    if (screen != nullptr && screen->availableGeometry().contains(place))
        dialog_->move(place.topLeft());
}

void EvenTableBuild::Cancel() {
    if (!Running()) return;
    stop_ = true;
    if (dialog_ != nullptr) dialog_->hide();
}

void EvenTableBuild::ShowProgress(int beans, qulonglong done, qulonglong positions,
                                  int resumedAfter) {
    if (dialog_ == nullptr || stop_ || positions == 0) return;
    const QLocale numbers(tr("de_DE", "the locale of the numbers in these texts"));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    QString text = tr("Berechnet werden die Stellungen mit %1 Bohnen.").arg(beans);
    if (resumedAfter >= 0)
        text += QLatin1Char('\n') +
                tr("Fortgesetzt nach den Stellungen mit %1 Bohnen.").arg(resumedAfter);
    text +=
        QLatin1Char('\n') +
        tr("%1 von %2 Stellungen fertig").arg(numbers.toString(done), numbers.toString(positions));
    const std::optional<double> left = timeLeft_->Report(beans, done, elapsed);
    text += QLatin1Char('\n') + (left ? tr("Restzeit etwa %1 min").arg(Duration(*left))
                                      : tr("Restzeit wird geschätzt …"));
    dialog_->setLabelText(text);
    dialog_->setValue(static_cast<int>(done * kBarSteps / positions));
}

void EvenTableBuild::Finish(int outcome, const QString& problem) {
    thread_->Join();
    thread_.reset();
    if (dialog_ != nullptr) {
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    switch (static_cast<EvenBuildOutcome>(outcome)) {
    case EvenBuildOutcome::kBuilt:
        links_.Searches.AttachEvenLayers(std::move(built_));
        links_.Boxes.Information(tr("Die Endspieltabellen reichen jetzt bis %1 Bohnen. Der "
                                    "Meister, die Analyse und die Aufgaben rechnen ab sofort "
                                    "damit.")
                                     .arg(top_));
        return;
    case EvenBuildOutcome::kStopped: {
        const int32_t done = LastLayerInPart(target_.string(), firstLayer_);
        links_.Boxes.Information(
            done >= firstLayer_
                ? tr("Die Erweiterung der Endspieltabellen wurde abgebrochen. Die Stellungen bis "
                     "%1 Bohnen bleiben gespeichert; „Endspieltabellen erweitern…“ macht dort "
                     "weiter.")
                      .arg(done)
                : tr("Die Erweiterung der Endspieltabellen wurde abgebrochen."));
        return;
    }
    case EvenBuildOutcome::kFailed:
        links_.Boxes.Warning(
            tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1").arg(problem));
        return;
    }
}

} // namespace grubix
