/*
 * Takes an extension of the endgame tables from the menu command to the finished file: it finds
 * the deepest even-layer file present, reckons what the next bound costs, asks the player, builds
 * on one worker thread and hands the result to the searches. Start sets firstLayer_, top_ and
 * target_, which the later steps read, so its sequence matters. Once launched, the worker touches
 * this object through stop_, built_ and two queued signals; the dialog and timeLeft_ stay with the
 * object's own thread. Finish closes a build, unless the object is destroyed first.
 */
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

// Relies on the path's native characters being plain char, as on POSIX systems; decodeName then
// turns the file system's bytes into text.
QString PathText(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// Rounds to whole seconds before splitting, so 59.6 s reads 1:00 and not 0:60. Minutes are not
// folded into hours: 3700 s reads 61:40.
QString Duration(double seconds) {
    const qint64 whole = qRound64(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// A position takes one byte in the file, after a single header.
uint64_t FileBytes(uint64_t positions) {
    return positions + sizeof(EvenLayerTable::Header);
}

constexpr double kMegabyte = 1 << 20;
constexpr double kGigabyte = 1 << 30;

QLocale Numbers() {
    return QLocale(EvenTableBuild::tr("de_DE", "the locale of the numbers in these texts"));
}

// Bytes as the texts say them: gigabytes to a tenth, below one gigabyte whole megabytes.
// What a build needs is rounded up, what the machine has free down.
QString Size(uint64_t bytes, bool roundUp) {
    // Rounding goes against the build on both sides, so the texts do not make a shortage look like
    // enough room.
    const auto rounded = [roundUp](double value) {
        return roundUp ? std::ceil(value) : std::floor(value);
    };
    // The unit is chosen after rounding to tenths: 0.95 GB gives 10 tenths when rounded up and
    // reads 1.0 GB, but 9 when rounded down and falls through to 972 MB.
    const double tenths = rounded(static_cast<double>(bytes) / kGigabyte * 10);
    if (tenths >= 10)
        return EvenTableBuild::tr("%1 GB").arg(Numbers().toString(tenths / 10, 'f', 1));
    const double megabytes = rounded(static_cast<double>(bytes) / kMegabyte);
    return EvenTableBuild::tr("%1 MB").arg(Numbers().toString(megabytes, 'f', 0));
}

QString Free(const std::optional<uint64_t>& bytes) {
    return bytes ? Size(*bytes, false) : EvenTableBuild::tr("unbekannt");
}

// An estimate of minutes or hours, in whole minutes.
QString Estimate(double seconds) {
    // Rounded up and at least one minute: 61 s gives 2 min. Hours are split off after the
    // rounding, so 3541 s becomes 60 minutes and reads 1 h 0 min.
    const auto minutes = static_cast<qint64>(std::max(1.0, std::ceil(seconds / 60)));
    if (minutes < 60) return EvenTableBuild::tr("%1 min").arg(minutes);
    return EvenTableBuild::tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

} // namespace

// Both signals are emitted on the worker. Queued delivery moves the slots to this object's thread,
// where widgets may be touched and where Finish can join the worker; called directly, Finish would
// have the worker wait for itself.
EvenTableBuild::EvenTableBuild(Links links)
    : links_(std::move(links)), firstBound_(kEvenLayerTableBeans),
      lastBound_(EvenLayerTable::kMaxSupportedBeans) {
    connect(this, &EvenTableBuild::Progressed, this, &EvenTableBuild::ShowProgress,
            Qt::QueuedConnection);
    connect(this, &EvenTableBuild::Ended, this, &EvenTableBuild::Finish, Qt::QueuedConnection);
}

// The join has to come before the members go: the worker's functions hold this, and built_,
// declared after thread_, would otherwise be destroyed while the worker may still write it.
EvenTableBuild::~EvenTableBuild() {
    if (!thread_) return;
    thread_->StopAndJoin();
}

QProgressDialog* EvenTableBuild::ProgressDialog() const {
    return dialog_;
}

void EvenTableBuild::Start() {
    // After a cancel the worker still counts as running until Finish has joined it. Bringing the
    // dialog back then would show a build that is about to end.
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
    // Set before BoundThere and Reckon, which both count layers from here.
    firstLayer_ = FirstEvenLayerAbove(*table);
    const std::optional<std::filesystem::path> folder = ApplicationDataFolder();
    if (!folder) {
        links_.Boxes.Warning(tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1")
                                 .arg(tr("(kein Ordner für Programmdaten)")));
        return;
    }
    std::filesystem::path there;
    const int32_t bound = BoundThere(*folder, &there);
    if (bound >= lastBound_) {
        links_.Boxes.Information(tr("Die Endspieltabellen reichen schon bis %1 Bohnen, weiter "
                                    "lassen sie sich nicht erweitern:\r%2")
                                     .arg(bound)
                                     .arg(PathText(there)));
        return;
    }
    // With bounds 24 to 30, no file (bound 0) gives 24 and a file to 24 gives 26. The check above
    // keeps bound below lastBound_, so the step of 2 does not pass it as long as both bounds have
    // the same parity.
    top_ = std::max(firstBound_, bound + 2);
    target_ = *folder / EvenLayerFileName(top_);
    const Costs costs = Reckon(table->Size());
    const QString refusal = Refusal(costs);
    if (!refusal.isEmpty()) {
        links_.Boxes.Warning(refusal);
        return;
    }
    QString question = Question(costs);
    // Only here does an older, smaller file exist, so only here has BoundThere given a path worth
    // showing.
    if (bound >= firstBound_)
        question += QStringLiteral("\r\r") +
                    tr("Die Datei bis %1 Bohnen bleibt erhalten; die neue enthält auch ihre "
                       "Stellungen, danach können Sie sie löschen:\r%2")
                        .arg(bound)
                        .arg(PathText(there));
    // No is the preselected answer, and the target folder is prepared only after a yes.
    if (links_.Boxes.Question(question, BoxAnswer::Nein) != BoxAnswer::Ja) return;
    if (!PrepareFolder()) return;
    Launch(std::move(*table));
}

// Tries the bounds from the deepest down and, for each, the program's folder before the data
// folder. The path in file means something only when the result is not 0, since it is written
// before the file has been checked.
int32_t EvenTableBuild::BoundThere(const std::filesystem::path& dataFolder,
                                   std::filesystem::path* file) {
    const EndgameTable* inUse = links_.Searches.Tables();
    const std::filesystem::path folders[] = {std::filesystem::path(links_.TablePath).parent_path(),
                                             dataFolder};
    for (int32_t bound = lastBound_; bound >= firstBound_; bound -= 2) {
        // True only if the tables in use hold each even layer from firstLayer_ to bound. Without
        // tables in use it starts false, and a file that exists has to be loaded to count.
        bool searchesHaveIt = inUse != nullptr;
        for (int32_t beans = firstLayer_; beans <= bound && searchesHaveIt; beans += 2)
            searchesHaveIt = inUse->HoldsEvenLayer(beans);
        for (const std::filesystem::path& folder : folders) {
            const std::filesystem::path place = folder / EvenLayerFileName(bound);
            std::error_code error;
            if (!std::filesystem::exists(place, error)) continue;
            *file = place;
            // The searches took the deepest usable file there is: no need to read it again.
            if (searchesHaveIt) return bound;
            // check keeps a pointer into stamps, so stamps must live until Load has returned.
            const std::optional<TableStamps> stamps = DataFolderStamps();
            TableCheck check;
            check.stamps = stamps ? &*stamps : nullptr;
            std::optional<EvenLayerTable> even =
                EvenLayerTable::Load(place.string(), nullptr, check);
            // The name alone does not count: the file must load, begin right at the first layer
            // above the shipped tables and reach the bound it is named for. Otherwise the search
            // goes on with the next folder or a smaller bound.
            if (!even || even->FirstBeans() != firstLayer_ || even->MaxBeans() < bound) continue;
            // Made since the tables were loaded, by the analysis tool for instance.
            links_.Searches.AttachEvenLayers(
                std::make_shared<const EvenLayerTable>(std::move(*even)));
            return bound;
        }
    }
    return 0;
}

// Needs firstLayer_, top_ and target_ set for the bound under offer. It only gathers figures;
// Refusal and Question judge and word them.
EvenTableBuild::Costs EvenTableBuild::Reckon(uint64_t tableBytes) const {
    Costs costs;
    // A build that was cut short goes on after its last finished layer, written over in place.
    costs.done = LastLayerInPart(target_.string(), firstLayer_);
    // With layers 18 to 24 and a part file finished up to 20, the build goes on at 22. Without a
    // finished layer in it, the count starts at firstLayer_.
    const bool resumes = costs.done >= firstLayer_ && costs.done < top_;
    costs.from = resumes ? costs.done + 2 : firstLayer_;
    costs.fileBytes = FileBytes(EvenLayerTable::PositionsOf(firstLayer_, top_));
    std::error_code error;
    costs.partBytes = std::filesystem::file_size(target_.string() + ".part", error);
    // On failure, such as no part file, file_size returns the largest value of its type, which
    // would make the whole file look written already.
    if (error) costs.partBytes = 0;
    // The cap keeps the unsigned subtraction in Refusal from wrapping when the part file is larger
    // than the reckoned size.
    costs.partBytes = std::min(costs.partBytes, costs.fileBytes);
    // The shipped tables are read as well.
    costs.memoryBytes = EvenBuildPeakBytes(firstLayer_, top_) + tableBytes;
    // An empty query leaves its figure unset, which reads as unknown in the question and does not
    // lead to a refusal.
    if (room_.Disk) costs.freeDisk = room_.Disk(target_.parent_path());
    if (room_.Memory) costs.freeMemory = room_.Memory();
    // timeLeft_ outlives its build, so a second offer in the same run can scale from the last
    // layer finished here. Otherwise the documented figures are scaled by cores: on 4 cores the
    // layer of 24 beans is put at 188.5 × 2 / 4, about 94 s.
    const std::optional<double> measured =
        timeLeft_ ? timeLeft_->Measured(costs.from, top_) : std::nullopt;
    costs.measured = measured.has_value();
    costs.seconds =
        measured ? *measured : BuildTimeLeft::Documented(costs.from, top_, WorkerThreads::Cores());
    return costs;
}

QString EvenTableBuild::Refusal(const Costs& costs) const {
    // Each reason a paragraph of its own.
    QString reasons;
    // Bytes of an interrupted build are already on the disk and get written over, so only the rest
    // needs free room.
    const uint64_t toWrite = costs.fileBytes - costs.partBytes;
    if (costs.freeDisk && *costs.freeDisk < toWrite)
        reasons += QStringLiteral("\r\r") +
                   tr("Die Datei braucht noch etwa %1 auf der Festplatte, dort sind aber nur %2 "
                      "frei:\r%3")
                       .arg(Size(toWrite, true), Size(*costs.freeDisk, false),
                            PathText(target_.parent_path()));
    if (costs.freeMemory && *costs.freeMemory < costs.memoryBytes)
        reasons += QStringLiteral("\r\r") +
                   tr("Die Berechnung braucht zeitweise etwa %1 Arbeitsspeicher, frei sind aber "
                      "nur %2.")
                       .arg(Size(costs.memoryBytes, true), Size(*costs.freeMemory, false));
    if (reasons.isEmpty()) return reasons;
    return tr("Die Endspieltabellen lassen sich nicht bis %1 Bohnen erweitern:").arg(top_) +
           reasons;
}

QString EvenTableBuild::Question(const Costs& costs) const {
    QString text =
        tr("Die Endspieltabellen bis %1 Bohnen erweitern?").arg(top_) + QStringLiteral("\r\r") +
        tr("Dann kennt der Meister in Endspielen mit bis zu %1 Bohnen den genauen Wert jeder "
           "Stellung. Berechnet werden die Stellungen mit %2 bis %1 Bohnen, auf allen "
           "Prozessorkernen; Sie können währenddessen weiterspielen.")
            .arg(top_)
            .arg(costs.from) +
        QStringLiteral("\r\r") +
        tr("Die Datei belegt etwa %1 auf der Festplatte (frei: %2):\r%3")
            .arg(Size(costs.fileBytes, true), Free(costs.freeDisk), PathText(target_)) +
        QStringLiteral("\r\r") +
        tr("Die Berechnung braucht zeitweise etwa %1 Arbeitsspeicher (frei: %2).")
            .arg(Size(costs.memoryBytes, true), Free(costs.freeMemory)) +
        QStringLiteral("\r") +
        (costs.measured
             ? tr("Sie dauert etwa %1 (geschätzt nach der letzten Berechnung auf diesem "
                  "Rechner).")
                   .arg(Estimate(costs.seconds))
             : tr("Sie dauert etwa %1 (geschätzt nach einer Messung auf einem Rechner mit %2 "
                  "Prozessorkernen; dieser hat %3).")
                   .arg(Estimate(costs.seconds))
                   .arg(BuildTimeLeft::kMeasuredCores)
                   .arg(WorkerThreads::Cores()));
    // Holds just when Reckon found a build to resume, since from is otherwise firstLayer_.
    if (costs.from > firstLayer_)
        text += QStringLiteral("\r\r") +
                tr("Eine abgebrochene Berechnung geht weiter: Die Stellungen bis %1 Bohnen "
                   "sind schon berechnet, sie beginnt bei %2 Bohnen.")
                    .arg(costs.done)
                    .arg(costs.from);
    return text;
}

// The error code decides, not the return value: create_directories also returns false when the
// folder already exists, which is fine here.
bool EvenTableBuild::PrepareFolder() {
    const std::filesystem::path folder = target_.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        links_.Boxes.Warning(tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1\r%2")
                                 .arg(PathText(folder), QString::fromStdString(error.message())));
        return false;
    }
    return true;
}

void EvenTableBuild::Launch(EndgameTable table) {
    // Both are cleared before the thread starts; a stop_ left over from a cancelled build would
    // end the new one at its first report.
    stop_ = false;
    built_.reset();
    started_ = std::chrono::steady_clock::now();
    // Drops the earlier build's measurements. Reckon has used them by now, and the new build
    // gathers its own.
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
    // By default the dialog resets and hides itself at its maximum. It has to stay open until
    // Finish, because the finished file is still checked after the last position.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, kBarSteps);
    dialog_->setValue(0);
    // QProgressDialog also emits canceled when its window is closed, so closing it stops the build
    // too.
    connect(dialog_, &QProgressDialog::canceled, this, &EvenTableBuild::Cancel);
    PlaceBelowWindow();
    dialog_->show();

    thread_ = std::make_unique<WorkerThreads>([this] { stop_ = true; });
    // Shared ownership keeps the tables alive as long as the job and lets the lambda be copied.
    // Path and bound are captured by value, so the worker does not read target_ or top_.
    const auto shipped = std::make_shared<const EndgameTable>(std::move(table));
    const auto build = [this, shipped, path = target_.string(), top = top_](int32_t) {
        const EndgameTable& table = *shipped;
        EvenBuildOptions options;
        // Returning false is what stops the builder, so a cancel takes effect at its next report.
        options.progress = [this](const EvenBuildProgress& progress) {
            emit Progressed(progress.beans, progress.positionsDone, progress.positions,
                            progress.resumedAfter);
            return !stop_;
        };
        std::string problem;
        EvenBuildOutcome outcome = BuildEvenLayers(table, top, path, options, &problem);
        // stop_ is not looked at from here on: a cancel that comes after the builder has returned
        // still ends as a finished build.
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
                // A file that fails its check counts as a failed build, so kBuilt reaches Finish
                // only with built_ set.
                outcome = EvenBuildOutcome::kFailed;
                problem = path + ": " + problem;
            }
        }
        // The worker's last act, after built_ is written. The outcome travels as an int, a type
        // queued signals can carry without registration.
        emit Ended(static_cast<int>(outcome), QString::fromStdString(problem));
    };
    try {
        thread_->Start(1, build);
    } catch (const ThreadStartError& error) {
        // No worker will emit Ended in this case. Without this call thread_ would stay set, and
        // Start would do no more than raise the dialog.
        Finish(static_cast<int>(EvenBuildOutcome::kFailed), QString::fromStdString(error.what()));
    }
}

void EvenTableBuild::PlaceBelowWindow() {
    // Below the window rather than over the board, where the screen has room for it.
    dialog_->adjustSize();
    // QRect's bottom is the last row inside the frame: a window at 100 with height 600 ends at
    // 699, so the dialog starts at 700. If it does not fit on the screen, its position is left
    // alone.
    const QRect frame = links_.Window->frameGeometry();
    const QRect place(QPoint(frame.center().x() - dialog_->width() / 2, frame.bottom() + 1),
                      dialog_->size());
    const QScreen* screen = links_.Window->screen();
    if (screen != nullptr && screen->availableGeometry().contains(place))
        dialog_->move(place.topLeft());
}

// Only asks for the stop and hides the dialog, without waiting. Running() stays true until the
// worker's Ended has been delivered and Finish has joined it.
void EvenTableBuild::Cancel() {
    if (!Running()) return;
    stop_ = true;
    if (dialog_ != nullptr) dialog_->hide();
}

void EvenTableBuild::ShowProgress(int beans, qulonglong done, qulonglong positions,
                                  int resumedAfter) {
    // Reports queued before a cancel can still arrive after it and are dropped here. The test for
    // zero positions guards the division for the bar.
    if (dialog_ == nullptr || stop_ || positions == 0) return;
    const QLocale numbers = Numbers();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    QString text = tr("Berechnet werden die Stellungen mit %1 Bohnen.").arg(beans);
    if (resumedAfter >= 0)
        text += QLatin1Char('\n') +
                tr("Fortgesetzt nach den Stellungen mit %1 Bohnen.").arg(resumedAfter);
    text +=
        QLatin1Char('\n') +
        tr("%1 von %2 Stellungen fertig").arg(numbers.toString(done), numbers.toString(positions));
    // More than a display value: these calls also record the layer times that later offers are
    // reckoned from.
    const std::optional<double> left = timeLeft_->Report(beans, done, elapsed);
    text += QLatin1Char('\n') + (left ? tr("Restzeit etwa %1 min").arg(Duration(*left))
                                      : tr("Restzeit wird geschätzt …"));
    dialog_->setLabelText(text);
    // Multiplied before dividing, in 64 bits: 150 million of 600 million gives 250 of 1000 steps.
    // The division rounds down, so the bar is full only when all positions are done.
    dialog_->setValue(static_cast<int>(done * kBarSteps / positions));
}

void EvenTableBuild::Finish(int outcome, const QString& problem) {
    // The join makes the worker's write to built_ visible here. Clearing thread_ before the
    // message boxes below means Running() is already false while they are open.
    thread_->Join();
    thread_.reset();
    // The dialog is a child of the window, and the QPointer is null if it has already been
    // deleted.
    if (dialog_ != nullptr) {
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    switch (static_cast<EvenBuildOutcome>(outcome)) {
    case EvenBuildOutcome::kBuilt:
        // The last layer is done too: its time counts for the next offer.
        timeLeft_->Ended(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
        // Ownership moves to the searches, leaving built_ empty for the next build.
        links_.Searches.AttachEvenLayers(std::move(built_));
        links_.Boxes.Information(tr("Die Endspieltabellen reichen jetzt bis %1 Bohnen. Der "
                                    "Meister, die Analyse und die Aufgaben rechnen ab sofort "
                                    "damit.")
                                     .arg(top_));
        return;
    case EvenBuildOutcome::kStopped: {
        // Read from the part file itself, so the message names what a later build can really
        // resume from. A value below firstLayer_ means no layer was kept.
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
    // Reached for a builder error, a file that failed its check and a thread that could not start;
    // problem says which.
    case EvenBuildOutcome::kFailed:
        links_.Boxes.Warning(
            tr("Die Endspieltabellen lassen sich nicht erweitern:\r%1").arg(problem));
        return;
    }
}

} // namespace grubix
