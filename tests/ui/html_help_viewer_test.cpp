// Guards our help window: it opens at the anchor of a topic, survives missing and damaged
// files, reuses one window, loads nothing but the file itself and follows only anchor links.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "support/source_file.h"
#include "ui/platform/html_help_viewer.h"

namespace grubix {
namespace {

// The order matters: LongHelp writes its sections in it, and the scroll comparisons expect later
// topics further down.
const QStringList kTopics = {"id_content", "id_common", "id_interface", "id_rules", "id_strategy"};

// Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, not the calling
// test. The QFile destructor closes the file, so the bytes are on disk before the viewer reads
// them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A document long enough to scroll, with every topic far apart.
QByteArray LongHelp() {
    QByteArray html = "<html><body>";
    for (const QString& topic : kTopics) {
        html += "<h1><a name=\"" + topic.toUtf8() + "\">" + topic.toUtf8() + "</a></h1>";
        // The last topic gets its filler too, which leaves room to scroll down to its heading.
        for (int i = 0; i < 60; ++i) {
            html += "<p>Bohnen säen, Zeile " + QByteArray::number(i) + "</p>";
        }
    }
    return html + "</body></html>";
}

QStringList AnchorNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty named anchor ends up on the block that follows it.
        names << block.charFormat().anchorNames();
        // An anchor around text is stored in the format of its fragments. A name may therefore be
        // listed more than once, which does no harm to a contains() check.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            names << it.fragment().charFormat().anchorNames();
        }
    }
    return names;
}

// The tests judge which anchor was opened by this value; 0 is the top of the document.
int ScrollPosition(const HtmlHelpViewer& viewer) {
    return viewer.Browser()->verticalScrollBar()->value();
}

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        helpPath = dir.filePath("Grubix.hlp");
        WriteFile(helpPath, LongHelp());
    }
    // Members are destroyed in reverse order, so the viewer goes before the directory and its
    // files are removed.
    QTemporaryDir dir;
    QString helpPath;
    HtmlHelpViewer viewer;
};

TEST_F(HelpViewerTest, OpensAtTheTopicAndReusesOneWindow) {
    viewer.ShowTopic(helpPath, "id_strategy");
    QWidget* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Grubix - Hilfe"));
    const int strategy = ScrollPosition(viewer);
    EXPECT_GT(strategy, 0);

    viewer.ShowTopic(helpPath, "id_rules");
    EXPECT_EQ(viewer.Window(), window);
    const int rules = ScrollPosition(viewer);
    EXPECT_GT(rules, 0);
    EXPECT_LT(rules, strategy);

    // Closing may only hide the window: the same pointer is compared and used again below.
    window->close();
    viewer.ShowTopic(helpPath, "id_content");
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_TRUE(window->isVisible());
    // With sections of equal height h, id_rules lies about 3h down and id_common about h. The
    // limit of roughly 0.75h therefore accepts id_content and rejects the next topic.
    EXPECT_LT(ScrollPosition(viewer), rules / 4);
    // Without this attribute an open help window does not keep the application running after its
    // other windows have closed.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(HelpViewerTest, DamagedOrMissingFilesNeverFail) {
    struct Case {
        const char* name;
        bool create;
        QByteArray bytes;
        QString mustContain; // empty: the page shows no text
    };
    // The binary case passes its length, 21, because the bytes contain zeros and a plain C string
    // would end at the first one.
    const Case cases[] = {
        {"missing", false, {}, "Die Hilfedatei konnte nicht gelesen werden."},
        {"empty", true, {}, ""},
        {"invalid UTF-8 bytes", true,
         "<p>Bohnen \xff\xfe s\xc3 <a name=\"id_rules\">Regeln</a></p>", "Regeln"},
        {"binary before the text", true, QByteArray("\x00\x01\x02<\x80\x81>\x00<p>Regeln</p>", 21),
         "Regeln"},
        {"unclosed tags", true, "<html><body><a name=\"id_rules\"><table><tr><td>Regeln", "Regeln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so the one that is not created really is absent. The
        // viewer is shared, so text left from the previous case would show up, such as the error
        // message in the "empty" case.
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".hlp");
        if (c.create) {
            WriteFile(path, c.bytes);
        }
        viewer.ShowTopic(path, "id_rules");
        ASSERT_NE(viewer.Browser(), nullptr);
        EXPECT_TRUE(viewer.Window()->isVisible());
        const QString text = viewer.Browser()->toPlainText();
        // Every string contains the empty string, so the case without text needs a check of its
        // own.
        if (c.mustContain.isEmpty())
            EXPECT_TRUE(text.trimmed().isEmpty()) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(c.mustContain)) << text.toStdString();
    }
}

TEST_F(HelpViewerTest, LoadsNothingFromOutsideTheFile) {
    // Real files the document points at: a picture beside it, one by absolute path, a style sheet.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The files really exist, so a null resource below cannot be explained by a wrong path.
    ASSERT_TRUE(picture.save(dir.filePath("beside.png")));
    ASSERT_TRUE(picture.save(dir.filePath("absolute.png")));
    WriteFile(dir.filePath("style.css"), "p { color: red; }");
    const QUrl absolute = QUrl::fromLocalFile(dir.filePath("absolute.png"));
    WriteFile(helpPath, "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body>"
                        "<img src=\"beside.png\"><img src=\"" +
                            absolute.toEncoded() +
                            "\"><p><a name=\"id_content\">Inhalt</a></p></body></html>");
    viewer.ShowTopic(helpPath, "id_content");
    QTextDocument* document = viewer.Browser()->document();
    // resource() tries to load what the document does not hold yet, so null means the request was
    // turned down, not merely that nothing had asked.
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl("beside.png")).isNull());
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, absolute).isNull());
    EXPECT_TRUE(document->resource(QTextDocument::StyleSheetResource, QUrl("style.css")).isNull());
    EXPECT_TRUE(viewer.Browser()->loadResource(QTextDocument::ImageResource, absolute).isNull());
    EXPECT_FALSE(viewer.Browser()->openExternalLinks());
}

TEST_F(HelpViewerTest, FollowsOnlyLinksToAnchorsInTheDocument) {
    viewer.ShowTopic(helpPath, "id_content");
    HelpBrowser* browser = viewer.Browser();
    const QString text = browser->toPlainText();

    // Emitting the signal directly runs the viewer's handling without having to hit a link with
    // the mouse.
    emit browser->anchorClicked(QUrl("#id_interface"));
    const int interface = ScrollPosition(viewer);
    EXPECT_GT(interface, 0);

    // The first two links end in an anchor that the open document does have. A handler looking
    // only at the part after # would scroll to id_rules and fail the position check.
    for (const char* link : {"other.hlp#id_rules", "https://example.org/#id_rules",
                             "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
        // The position to keep is above 0, so a reload that jumps to the top is noticed as well.
        EXPECT_EQ(ScrollPosition(viewer), interface);
        EXPECT_EQ(browser->toPlainText(), text);
        EXPECT_TRUE(browser->source().isEmpty());
    }
}

TEST(HelpFile, HasEveryTopicTheMenuAsksFor) {
    const QString path = grubix::testing::SourceFile("assets/help/Grubix.hlp");
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "no help file at " << path.toStdString();
    }
    HtmlHelpViewer viewer;
    viewer.ShowTopic(path, "id_content");
    const QStringList anchors = AnchorNames(*viewer.Browser()->document());
    // Starting at -1 lets the first topic open at position 0. The comparison is strict, so two
    // topics stopped by the end of the scroll range at the same value would fail.
    int previous = -1;
    for (const QString& topic : kTopics) {
        EXPECT_TRUE(anchors.contains(topic)) << topic.toStdString();
        // Every topic opens further down than the one before it.
        viewer.ShowTopic(path, topic);
        EXPECT_GT(ScrollPosition(viewer), previous) << topic.toStdString();
        previous = ScrollPosition(viewer);
    }
    // Decoding puts this character in place of invalid bytes, so finding none shows that the help
    // text was read in its proper encoding.
    EXPECT_FALSE(viewer.Browser()->toPlainText().contains(QChar::ReplacementCharacter));
}

} // namespace
} // namespace grubix
