#pragma once
// Our own help window: shows the HTML help file at the anchor named by a context string.
// It reads only the help file itself: images, style sheets and other files the document
// refers to are never loaded, links leaving the document are ignored, and nothing is run.

#include <QCoreApplication>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "ui/platform/help_viewer.h"

namespace grubix {

// A browser that loads no resource of any kind and follows only links to anchors of the
// document it shows.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void FollowLink(const QUrl& link);
};

class HtmlHelpViewer : public HelpViewer {
    Q_DECLARE_TR_FUNCTIONS(HtmlHelpViewer)

  public:
    HtmlHelpViewer();
    ~HtmlHelpViewer() override;

    // Reads helpFile afresh, shows the window (created on the first call, reused and raised
    // afterwards) and scrolls to the anchor contextString. A missing, empty or damaged file
    // shows what could be decoded, or a short notice.
    void ShowTopic(const QString& helpFile, const QString& contextString) override;

    // The window and its browser, for tests; null before the first ShowTopic.
    QWidget* Window() const { return window_.get(); }
    HelpBrowser* Browser() const { return browser_; }

    static constexpr const char* kWindowTitle =
        QT_TRANSLATE_NOOP("HtmlHelpViewer", "Grubix - Hilfe");

  private:
    void FitToScreen();

    std::unique_ptr<QWidget> window_;
    HelpBrowser* browser_ = nullptr;
    bool sized_ = false;
    qreal sizedAt_ = 1; // the program's size the window was last sized for
};

} // namespace grubix
