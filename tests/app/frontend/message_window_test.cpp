/*
 * Checks the message window, both alone and through the engine calls that show it. A request is
 * decoded from message flags, the window shows the matching buttons, and Ask blocks until one of
 * them answers. Because of that wait, each test that needs an answer registers its WhenModal
 * handler before the blocking call, and the handler presses the keys or buttons once the window is
 * up. The number box and its key filter are covered here too, since the same window asks for
 * numbers.
 */
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frontend/help_viewer.h"
#include "frontend/input_line_edit.h"
#include "frontend/message_window.h"
#include "frontend/qt_frontend.h"
#include "modal.h"
#include "session.h"
#include "table/message.h"

using rs::app::MessageWindow;
using rs::app::testing::WhenModal;

namespace {

// Runs the flags through the engine's own DecodeMessage, so that the window receives a request of
// the form the engine would give it. Help topic 42 is the one the help test expects back.
rs::MessageRequest Request(int16_t flags, std::string text = "Place your bets.") {
  rs::Messages m;
  m.MsgText = std::move(text);
  m.MsgTitle = "Ravelstone";
  m.MsgFlags = flags;
  m.MsgHelpId = 42;
  return rs::DecodeMessage(m);
}

}  // namespace

class MessageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void inputBoxReturnsTheNumberTypedThroughTheFilter() {
    rs::app::QtFrontend frontend(rs::Folders{});
    rs::Session s(frontend);
    WhenModal([](QWidget* modal) {
      auto* box = modal->findChild<rs::app::InputLineEdit*>();
      QVERIFY(box && box->isVisible() && box->hasFocus());
      // The start value is selected, so the first digit replaces it; letters and a late minus are dropped.
      QTest::keyClicks(box, "1x2-5");
      QTest::keyClick(box, Qt::Key_Return);
    });
    const double number =
        rs::AskForNumber(s, "How much?", "Bankroll", 0, "250", rs::InputKind::Amount, /*current=*/7);
    // The answer comes back twice, as the return value and in the session's RequestedChange. It
    // has to be the 125 typed, neither the offered 250 nor the current 7.
    QCOMPARE(number, 125.0);
    QCOMPARE(s.change.RequestedChange, 125.0);
  }

  // A refused key is dropped and the keys after it still count, so "1.2.3" in a seed box loses its
  // second point and becomes 1.23. An amount refuses even the first point, so "12.5" becomes 125.
  void keyFilterFollowsTheKindOfNumber_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const int amount = static_cast<int>(rs::InputKind::Amount);
    const int seed12 = static_cast<int>(rs::InputKind::SeedRng1or2);
    QTest::newRow("amount keeps digits only") << amount << "12.5"
                                              << "125";
    QTest::newRow("minus only first") << amount << "-3-4"
                                      << "-34";
    QTest::newRow("amount stops at nine digits") << amount << "12345678901"
                                                 << "123456789";
    QTest::newRow("seed takes one point") << seed12 << "1.2.3"
                                          << "1.23";
  }
  void keyFilterFollowsTheKindOfNumber() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    rs::app::InputLineEdit box;
    box.SetKind(static_cast<rs::InputKind>(kind));
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), kept);
  }

  // An insertion is taken or refused as a whole: "3a4" adds nothing, not even its digits, whereas
  // typing the same keys would drop just the letter.
  void pasteCannotBringInWhatTypingRefuses() {
    rs::app::InputLineEdit box;
    box.setText("12");
    box.end(false);
    box.insert("3a4");  // what a paste does
    QCOMPARE(box.text(), QString("12"));
    box.insert("34");
    QCOMPARE(box.text(), QString("1234"));
  }

  // Button numbers in the rows are 0 for OK, 1 for Yes, 2 for No and 3 for Cancel. Enter gives the
  // default, or the first shown button if the default is hidden. Escape gives Cancel where it is
  // shown, No in a Yes/No question and OK when that is the lone button.
  void enterAndEscapeAnswerAsTheButtonsAllow_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::newRow("Yes/No default No: Enter") << 9222 << int(Qt::Key_Return) << 2;
    QTest::newRow("Yes/No default No: Escape") << 9222 << int(Qt::Key_Escape) << 2;
    QTest::newRow("Yes/No/Cancel default Yes: Enter") << 5134 << int(Qt::Key_Return) << 1;
    QTest::newRow("Yes/No/Cancel default Yes: Escape") << 5134 << int(Qt::Key_Escape) << 3;
    QTest::newRow("default names hidden OK: first shown") << 1030 << int(Qt::Key_Return) << 1;
    QTest::newRow("OK only: Escape is OK") << 513 << int(Qt::Key_Escape) << 0;
  }
  void enterAndEscapeAnswerAsTheButtonsAllow() {
    QFETCH(int, flags);
    QFETCH(int, key);
    QFETCH(int, button);
    MessageWindow window;
    WhenModal([key](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key)); });
    QCOMPARE(window.Ask(Request(static_cast<int16_t>(flags))).button, button);
  }

  // The plain letter of a shown button answers, typed on whichever button has the focus.
  void aButtonsLetterAnswers_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::newRow("Yes/No/Cancel: N is No") << 5134 << int(Qt::Key_N) << 2;
    QTest::newRow("Yes/No default No: Y is Yes") << 9222 << int(Qt::Key_Y) << 1;
    QTest::newRow("Yes/No/Cancel: C is Cancel") << 5134 << int(Qt::Key_C) << 3;
    QTest::newRow("OK only: O is OK") << 513 << int(Qt::Key_O) << 0;
  }
  void aButtonsLetterAnswers() {
    QFETCH(int, flags);
    QFETCH(int, key);
    QFETCH(int, button);
    MessageWindow window;
    WhenModal([key](QWidget* modal) {
      QTest::keyClick(modal, Qt::Key_Q);  // no button's letter: the question stays
      QVERIFY(modal->isVisible());
      // The key goes to the button that has the focus and not to the window, because that is where
      // a real key press arrives.
      QTest::keyClick(modal->focusWidget(), static_cast<Qt::Key>(key));
    });
    QCOMPARE(window.Ask(Request(static_cast<int16_t>(flags))).button, button);
  }

  void windowFallsBackToAShownButtonOnItsOwn() {
    // A request whose decoded default names a hidden button still gets a shown one.
    rs::MessageRequest request = Request(rs::msg::kYes | rs::msg::kNo);
    // The default is overwritten after decoding, so the fallback seen here is the one made by Fill
    // and not one made by DecodeMessage.
    request.defaultButton = rs::msg::kOkButton;
    MessageWindow window;
    window.Fill(request);
    QCOMPARE(window.defaultButton(), int(rs::msg::kYesButton));
    QVERIFY(window.button(rs::msg::kYesButton)->isDefault());
    QVERIFY(!window.button(rs::msg::kOkButton)->isVisible());
  }

  void helpButtonAndF1OpenTheTopic() {
    MessageWindow window;
    std::vector<int32_t> opened;
    window.SetHelpOpener([&opened](int32_t topic) { opened.push_back(topic); });
    WhenModal([](QWidget* modal) {
      QTest::keyClick(modal, Qt::Key_F1);  // help without closing
      QVERIFY(modal->isVisible());
      QTest::mouseClick(static_cast<MessageWindow*>(modal)->button(rs::msg::kHelpButton), Qt::LeftButton);
    });
    QCOMPARE(window.Ask(Request(rs::msg::kHelp)).button, int(rs::msg::kHelpButton));
    // The single entry comes from F1. The click on Help adds none: it closes the window with the
    // Help button as the answer and leaves opening the topic to the caller.
    QCOMPARE(opened, std::vector<int32_t>{42});
  }

  // This is the caller's side of the Help button: ShowMessage turns it into an OK answer and has
  // the frontend open topic 7, so engine code never has to handle a help answer.
  void helpButtonAnswersOkAndOpensTheTopicThroughTheEngine() {
    rs::app::QtFrontend frontend(rs::Folders{});
    rs::Session s(frontend);
    WhenModal([](QWidget* modal) {
      QTest::mouseClick(static_cast<MessageWindow*>(modal)->button(rs::msg::kHelpButton), Qt::LeftButton);
    });
    QCOMPARE(rs::ShowMessage(s, "Read about it.", "Help", 7, rs::msg::kHelp), rs::msg::kAnswerOk);
    QVERIFY(frontend.helpViewer().isVisible());
    QVERIFY(frontend.helpViewer().browser()->source().fileName() == "7.html");
  }

  void longTextWrapsAndButtonsStayInsideTheWindow() {
    MessageWindow window;
    // The 60 letters without a space make one very wide word, and the words after it force further
    // lines. The label must keep its width of 329 and grow downwards, pushing the three buttons
    // below it.
    window.Fill(Request(5134, std::string(60, 'W') + " and then some more words to make it wrap"));
    auto* label = window.findChild<QLabel*>();
    QVERIFY(label->wordWrap());
    QCOMPARE(label->width(), 329);
    for (int i = 1; i <= 3; ++i)
      QVERIFY(window.rect().contains(window.button(i)->geometry()));
    QVERIFY(window.button(1)->y() > label->geometry().bottom());
  }

  void pointerMovesToTheDefaultButtonWhenAsked() {
    MessageWindow window;
    window.SetMouseToButtons(true);
    QPoint centre;
    WhenModal([&centre](QWidget* modal) {
      QPushButton* no = static_cast<MessageWindow*>(modal)->button(rs::msg::kNoButton);
      centre = no->mapToGlobal(no->rect().center());
      // The pointer is compared while the window is still open, as the button's place on the
      // screen is known only then. These flags make No the default, so Return must give the same
      // button the pointer rests on.
      QCOMPARE(QCursor::pos(), centre);
      QTest::keyClick(modal, Qt::Key_Return);
    });
    QCOMPARE(window.Ask(Request(9222)).button, int(rs::msg::kNoButton));
  }

  void noticeWithoutButtonsDoesNotWait() {
    rs::app::QtFrontend frontend(rs::Folders{});
    rs::Session s(frontend);
    // The 6 is a marker: flags of 0 give no button to press, so the notice must leave the earlier
    // answer alone. No handler is registered either, so a call that waited would never return.
    s.msg.MsgAnswer = 6;
    rs::ShowMessage(s, "Printing...", "Print", 0, 0);  // returns at once
    QCOMPARE(s.msg.MsgAnswer, int16_t{6});
  }
};

QTEST_MAIN(MessageWindowTest)
#include "message_window_test.moc"
