#pragma once
// "Optionen > Endspieltabellen erweitern…": builds the even layers of the endgame tables above
// the shipped file into the application data folder while the game goes on, then hands them to
// the search service, so that the master, the analysis, the panel and the puzzles use them
// from their next search on. Each time it offers the next bound above the deepest file there
// is (24 beans, then 26, 28, 30), as a file of its own holding every layer up to it; a smaller
// file stays where it is (the game uses each layer from the first file that holds it, in each
// folder the deepest first).
// It refuses before the question when the disk or the memory is too small for the build.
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
#include <utility>

#include "ui/tables/build_time_left.h"
#include "ui/tables/free_room.h"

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

    // The bounds offered, from the first to the last: 24 to 30 for the player, fewer where a
    // test builds on small tables.
    void SetBounds(int32_t first, int32_t last) {
        firstBound_ = first;
        lastBound_ = last;
    }
    // Where the build learns what the machine has free.
    void SetFreeRoom(FreeRoom room) { room_ = std::move(room); }
    // Null when no build runs.
    QProgressDialog* ProgressDialog() const;

  signals:
    // From the build's thread; this object takes them on its own (queued).
    void Progressed(int beans, qulonglong done, qulonglong positions, int resumedAfter);
    void Ended(int outcome, const QString& problem);

  private:
    // What the build of the bound under offer costs, and what the machine has free.
    struct Costs {
        int32_t from = 0; // the first layer still to build
        int32_t done = 0; // the last layer an interrupted build kept, or below the first
        uint64_t fileBytes = 0;
        uint64_t partBytes = 0; // of the interrupted build's file, written over in place
        uint64_t memoryBytes = 0;
        std::optional<uint64_t> freeDisk;
        std::optional<uint64_t> freeMemory;
        double seconds = 0;
        bool measured = false; // the time from this machine's own build, not the figures
    };

    // The deepest bound a usable file holds (next to the program or in the folder) and that
    // file, or 0; a usable file the searches do not have yet is handed to them.
    int32_t BoundThere(const std::filesystem::path& dataFolder, std::filesystem::path* file);
    Costs Reckon(uint64_t tableBytes) const;
    // Why the machine cannot take the build, or empty.
    QString Refusal(const Costs& costs) const;
    QString Question(const Costs& costs) const;
    // Makes the folder; false after saying why not.
    bool PrepareFolder();
    void Launch(EndgameTable table);
    void PlaceBelowWindow();
    void ShowProgress(int beans, qulonglong done, qulonglong positions, int resumedAfter);
    void Finish(int outcome, const QString& problem);

    Links links_;
    int32_t firstBound_;
    int32_t lastBound_;
    FreeRoom room_ = FreeRoom::OfThisMachine();
    int32_t top_ = 0; // the bound under offer or being built
    int32_t firstLayer_ = 0;
    std::filesystem::path target_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<WorkerThreads> thread_; // the build's one thread
    QPointer<QProgressDialog> dialog_;
    std::chrono::steady_clock::time_point started_;
    // Of the last build this run started: its measured layers time the next offer too.
    std::optional<BuildTimeLeft> timeLeft_;
    // Set by the build's thread before it reports the end.
    std::shared_ptr<const EvenLayerTable> built_;
};

} // namespace grubix
