/*
 * Checks the help viewer against a small folder of fixture pages: following links, moving through
 * the history, filling in live figures and answering for pages that cannot be shown. The tests
 * read the browser's plain text, so they see a page as it is displayed and not its markup. A page
 * can pass through an expander on its way to the browser, which the tests set by hand or leave to
 * the frontend and its session.
 */
#include <QTest>
#include <QTextBrowser>

#include "frontend/help_viewer.h"
#include "frontend/qt_frontend.h"
#include "session.h"

using rs::app::HelpViewer;

namespace {

const std::filesystem::path kHelp = std::filesystem::path(RAVELSTONE_FIXTURES) / "help";

QString Shown(const HelpViewer& viewer) {
  return viewer.browser()->toPlainText();
}

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void opensATopicAndFollowsItsLinkBackAndForth() {
    HelpViewer viewer(kHelp);
    viewer.OpenTopic(1);
    QVERIFY(viewer.isVisible());
    QVERIFY(Shown(viewer).contains("Contents"));
    // The key presses that follow need an active window for Tab to move onto the link and Return
    // to follow it.
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.browser()->setFocus();
    QTest::keyClick(viewer.browser(), Qt::Key_Tab);  // onto the link
    QTest::keyClick(viewer.browser(), Qt::Key_Return);
    // No expander is set here, so the placeholder appears exactly as the page holds it.
    QVERIFY(Shown(viewer).contains("pays {{payoff:1}}"));
    QCOMPARE(viewer.windowTitle(), QString("Ravelstone Help - Bet one"));
    viewer.browser()->backward();
    QVERIFY(Shown(viewer).contains("Start with"));
    viewer.browser()->forward();
    QVERIFY(Shown(viewer).contains("pays {{payoff:1}}"));
  }

  void theExpanderFillsInTheLiveFigures() {
    HelpViewer viewer(kHelp);
    // The expander is set before the topic is opened, since it works on the page as it loads. The
    // placeholder is 12 characters long, and a page without it would make replace throw.
    viewer.SetExpander([](std::string_view html) {
      std::string page(html);
      page.replace(page.find("{{payoff:1}}"), 12, "1 to 1");
      return page;
    });
    viewer.OpenTopic(2);
    QVERIFY(Shown(viewer).contains("pays 1 to 1."));
  }

  void theFrontendShowsThePayoffsOfTheGameBeingPlayed() {
    rs::app::QtFrontend frontend(rs::Folders{RAVELSTONE_FIXTURES, {}});
    rs::Session s(frontend);
    frontend.SetSession(&s);
    frontend.OpenHelp(2);
    // The figure in the placeholder picks the payoff entry, so {{payoff:1}} must show numerator
    // and denominator 1 of the session given to the frontend.
    const QString expected =
        QStringLiteral("pays %1 to %2.").arg(s.table.PayoffNum[1]).arg(s.table.PayoffDen[1]);
    QVERIFY2(Shown(frontend.helpViewer()).contains(expected), qPrintable(Shown(frontend.helpViewer())));
  }

  void aTopicThatIsNotThereGetsAFriendlyPage_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("missing topic") << "999.html";
    QTest::newRow("negative topic") << "-4.html";
    QTest::newRow("not a topic name") << "notes.txt";
    QTest::newRow("outside the folder") << "../../CMakeLists.txt";
    QTest::newRow("web link") << "https://example.org/1.html";
  }
  void aTopicThatIsNotThereGetsAFriendlyPage() {
    QFETCH(QString, source);
    HelpViewer viewer(kHelp);
    viewer.OpenTopic(1);
    // Setting the source directly is what following a link to that address amounts to, so this
    // covers bad links as well as bad topic numbers.
    viewer.browser()->setSource(QUrl(source));
    QVERIFY(Shown(viewer).contains("No help here yet"));
    QVERIFY(viewer.browser()->toHtml().contains("1000.html"));  // the contents page
    QCOMPARE(viewer.windowTitle(), QString("Ravelstone Help - No help here yet"));
    // The friendly page takes its own place in the history, so one step back returns to the
    // contents page.
    viewer.browser()->backward();
    QVERIFY(Shown(viewer).contains("Start with"));
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
