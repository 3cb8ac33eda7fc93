#include "ui/main_window/bounit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include "display/sound_cues.h"
#include "engine/tables/endgame_table.h"
#include "ui/dialogs/bounit2.h"
#include "ui/keyboard/keyboard_play.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/look/centre_on_screen.h"
#include "ui/look/picture_set.h"
#include "ui/look/program_size.h"
#include "ui/look/window_font.h"
#include "ui/main_window/search_depths.h"
#include "ui/master/master_level.h"
#include "ui/narrator/narrator.h"
#include "ui/prove/position_proof.h"
#include "ui/repetition/repetition_watch.h"
#include "ui/saved_games/saved_games.h"
#include "ui/search/search_service.h"
#include "ui/set_up/position_set_up.h"
#include "ui/sizes/window_sizes.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "ui/study/study_side.h"
#include "ui/tables/even_table_build.h"
#include "ui/widgets/board_accessible.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/circle_shape.h"
#include "ui/widgets/clickable_image.h"
#include "ui/widgets/cool_bar.h"

namespace grubix {

namespace {

constexpr int kClientWidth = 495;
constexpr int kCoolBarHeight = 30;
constexpr int kImageHeight = 204;
constexpr int kPanelHeight = 28;
constexpr int kClientHeight = kCoolBarHeight + kImageHeight + kPanelHeight;

// The help file beside the program; each language has its own, so its name is translated.
const char* const kHelpFileName = QT_TRANSLATE_NOOP("grubix::TForm1", "Grubix.hlp");

QPixmap ResourcePixmap(const QString& name) {
    return QPixmap(QStringLiteral(":/images/%1.png").arg(name));
}

// DejaVu Sans runs wider than the original face; slightly tighter letters keep
// "Spielstufe: 10" clear of the track bar that starts at x 71.
QFont StatusFont() {
    QFont font = WindowFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return font;
}

QLabel* PictureStore(QWidget* parent, const char* name, const QString& picture, int left) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, 4, 19, 19);
    label->setPixmap(ResourcePixmap(picture));
    label->hide();
    return label;
}

} // namespace

TForm1::TForm1(const WindowServices& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      Services(services) {
    // The endgame tables lie next to the program file, like the sounds and the help file.
    const QString directory =
        Services.ProgramDir.isEmpty() ? ProgramDirectory() : Services.ProgramDir;
    searches_ = std::make_unique<SearchService>(
        QFile::encodeName(directory + QString::fromLatin1(kEndgameTableFileName)).toStdString());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Plomwerk: Grubix"));
    setWindowIcon(SetIcon(QStringLiteral("app_icon"), false));
    setFont(WindowFont());
    InstallBoardAccessibility();
    BuildCommands();
    BuildLayout();
    BuildFeatures();
    BuildMenus();
    FocusBoard();
    NameControls();
    // The window takes exactly the size of menu bar plus client area and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    master_ = std::make_unique<MasterLevel>(
        MasterLevel::Links{*searches_, Gauge1, [this](int32_t Pit) { PlayMasterMove(Pit); }});
    study_ = std::make_unique<GameStudy>(GameStudy::Links{
        this, *searches_, State, Positions, Gauge1, Partieverlauf1,
        Action(QStringLiteral("Analyse1")), [this] { return AvailableArea(); },
        [this] { sizes_->KeepOnScreen(); }, [this] { return Engaged(); },
        [this](bool Busy) { State.Busy = Busy; }, [this](int32_t Index) { MoveListClick(Index); },
        [this] { BitBtn1Click(); }, [this](const QString& News) { narrator_->Tell(News); },
        [this] { return trials_->Trying() != nullptr; }, [this] { sizes_->FitStudySide(); }});
    prover_ = std::make_unique<PositionProof>(PositionProof::Links{
        this, *searches_, State, Positions, [this] { return Engaged(); },
        [this](bool Busy) { State.Busy = Busy; },
        [this](const QString& News) { narrator_->Tell(News); },
        [this](int32_t Index, const SolverResult& Result) { study_->TakeProof(Index, Result); }});
    FormCreate();
    Image1->SetPicture(&BoardView->BoardPicture.Image());
    Image1->SetSlots(&State.Board, &BoardView->PitPos);
    Image1->OnRatioChange = [this] { sizes_->FitToScreen(); };
    sizes_->FitToScreen();
    sizes_->WatchSizeMenu();
}

void TForm1::SizeChange(int Percent) {
    sizes_->SizeChange(Percent);
}

QRect TForm1::AvailableArea() const {
    const QScreen* place = screen();
    return place != nullptr ? place->availableGeometry() : QRect();
}

void TForm1::RescaleBoard(qreal Ratio) {
    if (BoardView->BoardPicture.Ratio() == Ratio) return;
    BoardView->Rescale(SetPicture(QStringLiteral("board"), Ratio), Ratio);
    Carry->Rescale();
    BoardChanged();
}

TForm1::~TForm1() {
    // The size goes with the window that chose it.
    SetProgramZoom(1);
}

void TForm1::BuildFeatures() {
    sizes_ = std::make_unique<WindowSizes>(WindowSizes::Links{
        *this,
        *Image1,
        *TrackBar1,
        *CoolBar1,
        {Image2, Image3, Image4, Image5},
        [this](const QString& name) { return Action(name); },
        [this]() -> QWidget* { return Form2; },
        [this] { return AvailableArea(); },
        [this](qreal ratio) { RescaleBoard(ratio); },
        [this] {
            if (IndicatorSource != nullptr) ShowIndicator(IndicatorSource);
        },
        [this] {
            study_->FitToProgramSize();
            if (prover_) prover_->FitToProgramSize();
        },
        [this] { return study_->Side() != nullptr ? study_->Side()->Wanted() : QSize(); },
    });
    narrator_ =
        std::make_unique<Narrator>(Narrator::Links{State, HistoryList, *Image1, *Shape1, *Shape2});
    keys_ = std::make_unique<KeyboardPlay>(KeyboardPlay::Links{
        State,
        [this](int32_t pit) { return BoardView->PitPos[pit]; },
        *narrator_,
        [this](int32_t x, int32_t y) { Image1MouseUp(Qt::NoButton, Qt::NoModifier, x, y); },
        [this](int32_t x, int32_t y) { Image1MouseMove(Qt::NoModifier, x, y); },
        [this] { return Occupied(); },
        [this] { CancelMove(); },
        [this] { return IsAnalysing(); },
        [this] { study_->CancelAnalysis(); },
    });
    auto showGame = [this](const std::vector<HistoryRecord>& positions, int32_t firstMover,
                           int32_t shown,
                           const QString& told) { ShowGame(positions, firstMover, shown, told); };
    setUp_ = std::make_unique<PositionSetUp>(
        PositionSetUp::Links{State, Positions, Services.Boxes, this, [this] { return Engaged(); },
                             showGame, [this] { return CheckGameOver(); }});
    games_ = std::make_unique<SavedGames>(
        SavedGames::Links{State, Positions, Services.Boxes, Services.Files, showGame});
    repetitions_ = std::make_unique<RepetitionWatch>(
        RepetitionWatch::Links{State, Positions, Services.Boxes, *narrator_, Finishing});
    const TrialLesson::Links trialLinks{
        State, Positions, Services.Boxes, *narrator_, showGame, [this](const BoardSlots& board) {
            if (board == State.Board) return;
            State.Board = board;
            RedrawAllSlots();
        }};
    // The puzzles lie next to the program file, like the endgame tables.
    const QString directory =
        Services.ProgramDir.isEmpty() ? ProgramDirectory() : Services.ProgramDir;
    trials_ = std::make_unique<TrialLessons>(
        trialLinks, [this]() -> GameAnalysis& { return study_->Analysis; }, *searches_,
        QFile::encodeName(directory + QString::fromLatin1(kPuzzleSetFileName)).toStdString());
    tableBuild_ = std::make_unique<EvenTableBuild>(EvenTableBuild::Links{
        this, Services.Boxes, *searches_,
        QFile::encodeName(directory + QString::fromLatin1(kEndgameTableFileName)).toStdString()});
}

void TForm1::BuildLayout() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    CoolBar1 = new CoolBar(client, ResourcePixmap(QStringLiteral("coolbar_texture")));
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setGeometry(0, 0, kClientWidth, kCoolBarHeight);

    // The band sits 2 pixels inside the cool bar; the tool bar 12 pixels into the band.
    ToolBar1 = new QWidget(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(2 + 12, 2, 475, 26);

    BuildToolBar();

    Image1 = new BoardImage(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, kCoolBarHeight, kClientWidth, kImageHeight);
    Image1->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x,
                               int32_t y) { Image1MouseUp(button, shift, x, y); };
    Image1->OnMouseMove = [this](Qt::KeyboardModifiers shift, int32_t x, int32_t y) {
        Image1MouseMove(shift, x, y);
    };

    BuildPanel(client);
}

void TForm1::BuildPanel(QWidget* client) {
    // Raised outer bevel, lowered inner bevel.
    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, kCoolBarHeight + kImageHeight, kClientWidth, kPanelHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    auto* inner = new QFrame(panel);
    inner->setGeometry(1, 1, kClientWidth - 2, kPanelHeight - 2);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(1);
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel1 = panel;

    Label1 = new QLabel(tr("Spielstufe: %1").arg(6), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(StatusFont());
    Label1->move(4, 8);
    Label1->adjustSize();

    TrackBar1 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(71, 4, 150, 22);
    TrackBar1->setRange(1, 10);
    TrackBar1->setValue(6);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setToolTip(tr("Spielstufe"));
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });

    Image3 = PictureStore(Panel1, "Image3", QStringLiteral("face_beaming"), 210);
    Image2 = PictureStore(Panel1, "Image2", QStringLiteral("face_neutral"), 228);
    Image4 = PictureStore(Panel1, "Image4", QStringLiteral("face_angry"), 250);
    Image5 = PictureStore(Panel1, "Image5", QStringLiteral("letter_h"), 268);

    Shape1 = new CircleShape(Panel1, kBlue);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(286, 6, 17, 17);

    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(StatusFont());
    Label2->move(306, 8);
    Label2->adjustSize();

    Shape2 = new CircleShape(Panel1, kRed);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(352, 6, 17, 17);

    Label3 = new QLabel(QStringLiteral("?"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(372, 8);
    Label3->adjustSize();

    Gauge1 = new QProgressBar(Panel1);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(386, 6, 43, 16);
    Gauge1->setRange(0, 12);
    Gauge1->setValue(0);
    Gauge1->setFormat(QStringLiteral("%p%"));
    Gauge1->setTextVisible(true);
    Gauge1->setAlignment(Qt::AlignCenter);
    QPalette gaugeColours = Gauge1->palette();
    gaugeColours.setColor(QPalette::Highlight, kBlue);
    Gauge1->setPalette(gaugeColours);
    Gauge1->hide();

    Image6 = new ClickableImage(Panel1);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setGeometry(468, 4, 19, 19);
    Image6->setToolTip(tr("Hinweis ein/aus"));
    Image6->OnClick = [this] { Image6Click(); };
}

void TForm1::FormCreate() {
    const QString directory =
        Services.ProgramDir.isEmpty() ? ProgramDirectory() : Services.ProgramDir;
    const QString helpPath = directory + tr(kHelpFileName);
    if (QFileInfo(helpPath).isFile())
        HelpFileName = helpPath;
    else
        Services.Boxes.Warning(tr("Die Hilfedatei wurde nicht gefunden"));

    SetDefaultSettings(State);
    HistoryList.clear();

    QImage photo(QStringLiteral(":/images/board.png"));
    if (photo.isNull()) {
        photo = QImage(495, 201, QImage::Format_RGB32);
        photo.fill(QColor(40, 60, 90));
    }
    BoardView = std::make_unique<BoardDisplay>(State, photo);
    Carry = std::make_unique<CarrySpriteDisplay>(*BoardView);

    ShowIndicator(Image5);
    BoardView->InitBoardDisplay();
    NewGame();
    // The random source arrives seeded from the time of day (WindowServices).
}

void TForm1::showEvent(QShowEvent* event) {
    if (!ShownOnce) {
        ShownOnce = true;
        CentreOnScreen(this);
        // A window larger than the screen keeps its menu on it.
        sizes_->KeepOnScreen();
        sizes_->UpdateSizeItems();
    }
    QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    trials_->EndAll();
    if (prover_->Stop()) {
        event->ignore();
        return;
    }
    if (IsAnalysing()) {
        study_->CancelAnalysis();
        event->ignore();
        return;
    }
    if (State.Busy) {
        State.MaxDepth = kCutShortDepth;
        master_->Stop();
        event->ignore();
        return;
    }
    if (Finishing) {
        event->ignore();
        return;
    }
    HistoryList.clear();
    HistoryList.shrink_to_fit();
    event->accept();
}

void TForm1::BitBtn1Click() {
    if (prover_->Stop()) return;
    if (IsAnalysing()) {
        study_->CancelAnalysis(true);
        return;
    }
    // A set-up start is left only through "Neu", so it counts as a game with moves.
    if (Engaged() || (State.HistoryIndex == 0 && !setUp_->StartsSetUp())) return;
    if (Services.Boxes.Question(tr("Neues Spiel?")) == BoxAnswer::Ja) NewGame();
}

void TForm1::BitBtn4Click() {
    if (Engaged() || State.HistoryIndex <= 0) return;
    --State.HistoryIndex;
    ShowHistoryPosition(tr("Zug zurückgenommen. "));
}

void TForm1::BitBtn5Click() {
    if (Engaged()) return;
    if (State.HistoryIndex >= static_cast<int32_t>(HistoryList.size()) - 1) return;
    ++State.HistoryIndex;
    ShowHistoryPosition();
}

void TForm1::BitBtn7Click() {
    if (prover_->Stop()) return;
    if (IsAnalysing()) {
        study_->CancelAnalysis();
        return;
    }
    if (State.Busy) {
        State.MaxDepth = kCutShortDepth;
        master_->Stop();
        return;
    }
    if (Finishing) return;
    if (State.HistoryIndex == 0 ||
        Services.Boxes.Question(tr("Programm beenden?")) != BoxAnswer::Nein)
        close();
}

void TForm1::ShowHelpTopic(const char* ContextString) {
    if (HelpFileName.isEmpty()) return;
    Services.Help.ShowTopic(HelpFileName, QString::fromLatin1(ContextString));
}

void TForm1::Inhalt1Click() {
    ShowHelpTopic("id_content");
}
void TForm1::Allgemein1Click() {
    ShowHelpTopic("id_common");
}
void TForm1::Bedienung1Click() {
    ShowHelpTopic("id_interface");
}
void TForm1::Spielregeln1Click() {
    ShowHelpTopic("id_rules");
}
void TForm1::Strategien1Click() {
    ShowHelpTopic("id_strategy");
}

void TForm1::TrackBar1Change() {
    State.Level = TrackBar1->value();
    ShowLevel();
}

void TForm1::Pause() {
    BoardChanged();
    grubix::Pause(State.MoveDelay, Services.PauseClock);
}

void TForm1::RedrawSlot(int32_t Slot) {
    BoardView->RedrawSlot(Slot);
    BoardChanged();
}

void TForm1::RedrawAllSlots() {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        RedrawSlot(slot);
}

void TForm1::BoardChanged() {
    Image1->update();
    Image1->ReportSlotChanges();
}

void TForm1::PlayCue(const char* FileName, bool Wait) {
    BoardChanged();
    grubix::PlayCue(State.SoundOn, Services.Sound, QString::fromLatin1(FileName), Wait);
}

void TForm1::ShowIndicator(QLabel* source) {
    IndicatorSource = source;
    Image6->setPixmap(source->pixmap());
    Image6->setAccessibleDescription(source->accessibleDescription());
}

} // namespace grubix
