#include "ui/platform/html_help_viewer.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/look/program_size.h"
#include "ui/platform/window_accessible.h"

namespace grubix {

namespace {

// QTextDocument falls back to reading local files itself when the browser's loadResource
// returns nothing; this document refuses at its own level too.
class SealedDocument : public QTextDocument {
    Q_OBJECT
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 520;
constexpr qreal kMostOfTheScreen = 0.9;

// The whole file decoded as UTF-8; invalid bytes become replacement characters.
// Returns false when the file cannot be read.
bool ReadHelpText(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder.decode(file.readAll());
    return true;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setDocument(new SealedDocument(this));
    setOpenExternalLinks(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

QVariant HelpBrowser::loadResource(int, const QUrl&) {
    return {};
}

void HelpBrowser::FollowLink(const QUrl& link) {
    // Only "#anchor" links stay inside the document.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
    }
}

HtmlHelpViewer::HtmlHelpViewer() = default;

HtmlHelpViewer::~HtmlHelpViewer() = default;

void HtmlHelpViewer::FitToScreen() {
    // At the program's size, but never larger than the screen leaves room for; centred the
    // first time, afterwards wherever the user left it, kept on the screen.
    const qreal zoom = ProgramZoom();
    FitFontToProgramSize(window_.get());
    QSize size(static_cast<int>(std::lround(kWindowWidth * zoom)),
               static_cast<int>(std::lround(kWindowHeight * zoom)));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(room.size() * kMostOfTheScreen);
        window_->resize(size);
        QRect place = window_->frameGeometry();
        if (!sized_) place.moveCenter(room.center());
        place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
        place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height() + 1));
        window_->move(place.topLeft());
    } else {
        window_->resize(size);
    }
    sized_ = true;
    sizedAt_ = zoom;
}

void HtmlHelpViewer::ShowTopic(const QString& helpFile, const QString& contextString) {
    if (!window_) {
        window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        window_->setObjectName(QStringLiteral("HelpWindow"));
        window_->setWindowTitle(tr(kWindowTitle));
        // An open help window must not keep the program alive once the game window closes.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        ReportAsWindow(window_.get());
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new HelpBrowser(window_.get());
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        layout->addWidget(browser_);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
        QObject::connect(close, &QShortcut::activated, window_.get(), &QWidget::close);
    }
    if (!sized_ || sizedAt_ != ProgramZoom()) FitToScreen();

    QString text;
    if (ReadHelpText(helpFile, text)) {
        browser_->setHtml(text);
    } else {
        browser_->setPlainText(tr("Die Hilfedatei konnte nicht gelesen werden."));
    }

    window_->show();
    window_->raise();
    window_->activateWindow();
    browser_->scrollToAnchor(contextString);
}

} // namespace grubix

#include "html_help_viewer.moc"
