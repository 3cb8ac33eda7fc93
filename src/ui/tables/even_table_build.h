#pragma once
// "Optionen > Endspieltabellen erweitern…": builds the even layers of the endgame tables above
// the shipped file (up to 24 beans) into the application data folder while the game goes on,
// then hands them to the search service, so that the master, the analysis, the panel and the
// puzzles use them from their next search on.
//
// The build is not a search: it runs on a thread of its own, not on the search service's,
// which would answer no move for minutes. It reports through queued signals to a non-modal
// progress dialog. Cancelling, or closing the window (this object goes with it), stops it at
// the builder's next look; the finished layers stay in FILE.part, and the next build goes on
// from there.

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ui/tables/build_time_left.h"

class QProgressDialog;
class QWidget;

namespace grubix {

class EndgameTable;
class EvenLayerTable;
class MessageBoxes;
class SearchService;
class WorkerThreads;

class EvenTableBuild : public QObject {
    Q_OBJECT
  public:
    struct Links {
        QWidget* Window; // the progress dialog's parent
        MessageBoxes& Boxes;
        SearchService& Searches;
        std::string TablePath; // the shipped tables, which the build starts from
    };

    explicit EvenTableBuild(Links links);
    // Stops a running build and waits for its thread.
    ~EvenTableBuild() override;
    EvenTableBuild(const EvenTableBuild&) = delete;
    EvenTableBuild& operator=(const EvenTableBuild&) = delete;

    // The menu command: says what the build costs and starts it when the player agrees; during
    // a build it brings the progress dialog back.
    void Start();
    bool Running() const { return thread_ != nullptr; }
    // A stop was asked for (cancel, or the window going); from any thread.
    bool Stopping() const { return stop_; }
    // Stops the build at the builder's next look; the finished layers stay.
    void Cancel();

    // The last layer to build: 24 for the player, fewer where a test builds on small tables.
    void SetTopLayer(int32_t beans) { top_ = beans; }
    // Null when no build runs.
    QProgressDialog* ProgressDialog() const;

  signals:
    // From the build's thread; this object takes them on its own (queued).
    void Progressed(int beans, qulonglong done, qulonglong positions, int resumedAfter);
    void Ended(int outcome, const QString& problem);

  private:
    // Where the file would be used from with at least the top layer, or empty; a usable file
    // the searches do not have yet is handed to them.
    QString UsableFile();
    QString Question(uint64_t tableBytes) const;
    // Makes the folder and checks the room on its disk; false after saying why not.
    bool PrepareFolder();
    void Launch(EndgameTable table);
    void PlaceBelowWindow();
    void ShowProgress(int beans, qulonglong done, qulonglong positions, int resumedAfter);
    void Finish(int outcome, const QString& problem);

    Links links_;
    int32_t top_;
    int32_t firstLayer_ = 0;
    std::filesystem::path target_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<WorkerThreads> thread_; // the build's one thread
    QPointer<QProgressDialog> dialog_;
    std::chrono::steady_clock::time_point started_;
    std::optional<BuildTimeLeft> timeLeft_;
    // Set by the build's thread before it reports the end.
    std::shared_ptr<const EvenLayerTable> built_;
};

} // namespace grubix
