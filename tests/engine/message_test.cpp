/*
 * Follows a message from its flag bits to the player's answer and to its place on the screen. The
 * Messages fields are decoded into a MessageRequest; ShowMessage passes a request to the front
 * end, or drops it, and turns the pressed button into MsgAnswer and changes to the run; the layout
 * takes a request and the measured label size. The fixture keeps one front end and one session for
 * a whole test, so loops set back what they check, and a scripted answer waits until a message
 * takes it.
 */
#include "table/message.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "table/message_layout.h"

namespace rs {
namespace {

// Buttons written as the letters O, Y, N, C, H of the shown ones, in row order.
std::string ShownButtons(const MessageRequest& r) {
  std::string out;
  for (int i = 0; i < msg::kButtonCount; ++i) {
    // The letters stand in button index order, 0 for OK to 4 for Help, so they must move if the
    // indexes do.
    if (r.buttonShown[i]) out += "OYNCH"[i];
  }
  return out;
}

struct DecodeCase {
  // Wider than the field it fills, so that patterns with the high bit set, such as 0xF006, can be
  // written plainly; the cast below makes them negative.
  int flags;  // as the 16-bit pattern
  std::string buttons;
  bool inputBox;
  int icon;
  int defaultButton;
};

// The low five bits choose buttons, 128 the input box, 256 to 1024 the icon, and the top four bits
// the default button. 9222 is 8192 + 1024 + 4 + 2: default 2, icon 3, Yes and No. A default that
// isn't shown gives way to the first shown button, so 16 alone yields Help, index 4; with no
// buttons it stays 0.
TEST(MessageDecode, FlagValuesOfTheSystem) {
  const std::vector<DecodeCase> cases = {
      {1, "O", false, 0, 0},
      {513, "O", false, 2, 0},
      {129, "O", true, 0, 0},
      {9222, "YN", false, 3, 2},
      {5126, "YN", false, 3, 1},
      {5134, "YNC", false, 3, 1},
      {4614, "YN", false, 2, 1},
      {0, "", false, 0, 0},
      {1030, "YN", false, 3, 1},  // default OK is not shown: first shown button
      {518, "YN", false, 2, 1},
      {16, "H", false, 0, 4},
      {256 | 512 | 1024 | 1, "O", false, 3, 0},  // the last icon bit set wins
      {256 | 512 | 1, "O", false, 2, 0},
      {0x3009, "OC", false, 0, 3},
      {0xF006, "YN", false, 0, 1},  // high bit set: default 15 is no button
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.flags);
    Messages m;
    m.MsgFlags = static_cast<int16_t>(c.flags);
    const MessageRequest r = DecodeMessage(m);
    EXPECT_EQ(ShownButtons(r), c.buttons);
    EXPECT_EQ(r.inputBox, c.inputBox);
    EXPECT_EQ(r.icon, c.icon);
    EXPECT_EQ(r.defaultButton, c.defaultButton);
    EXPECT_EQ(r.flags, m.MsgFlags);
  }
}

TEST(MessageDecode, CopiesTheTexts) {
  Messages m;
  m.MsgText = "Line one\rLine two";
  m.MsgTitle = "RNG Seed";
  m.MsgHelpId = 130;
  m.MsgFlags = 129;
  // The leading blank must survive decoding, as the text is copied and not read as a number here.
  m.MsgInput = " 42";
  m.MsgInputKind = InputKind::SeedRng3;
  const MessageRequest r = DecodeMessage(m);
  EXPECT_EQ(r.text, m.MsgText);
  EXPECT_EQ(r.title, m.MsgTitle);
  EXPECT_EQ(r.helpId, 130);
  EXPECT_EQ(r.inputText, " 42");
  EXPECT_EQ(r.inputKind, InputKind::SeedRng3);
}

class MessageShow : public ::testing::Test {
 protected:
  // Leaves MsgAnswer and the run state alone, so a test sets them beforehand to see whether
  // showing the message changes them.
  void Ask(int16_t flags, std::string title = "Question") {
    s.msg.MsgFlags = flags;
    s.msg.MsgTitle = std::move(title);
    s.msg.MsgText = "Text";
    s.msg.MsgHelpId = 77;
    ShowMessage(s);
  }

  // Must stay declared before the session, because members are built in that order and the session
  // is constructed from it.
  HeadlessFrontend fe;
  Session s{fe};
};

// Flags 31 show all five buttons. Help and the indexes outside the row, 5 and -1, fall back to the
// OK answer.
TEST_F(MessageShow, ButtonGivesItsAnswer) {
  struct Case {
    int button;
    int16_t answer;
  };
  const std::vector<Case> cases = {{0, msg::kAnswerOk},     {1, msg::kAnswerYes}, {2, msg::kAnswerNo},
                                   {3, msg::kAnswerCancel}, {4, msg::kAnswerOk},  {5, msg::kAnswerOk},
                                   {-1, msg::kAnswerOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared so that the answer of the previous case can't pass for this one's.
    s.msg.MsgAnswer = 0;
    fe.Script(c.button);
    Ask(31);
    EXPECT_EQ(s.msg.MsgAnswer, c.answer);
  }
  EXPECT_EQ(fe.messages.size(), cases.size());
  EXPECT_EQ(fe.messages.front().title, "Question");
}

TEST_F(MessageShow, HelpOpensTheTopicAndAnswersOk) {
  fe.Script(msg::kHelpButton);
  Ask(msg::kHelp);
  EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerOk);
  EXPECT_EQ(fe.helpTopics, std::vector<int32_t>{77});

  fe.Script(msg::kOkButton);
  // The Help button is offered but OK is pressed, so the topic list keeps its one entry from
  // before.
  Ask(msg::kOk | msg::kHelp);
  EXPECT_EQ(fe.helpTopics.size(), 1u);
}

TEST_F(MessageShow, InputBoxNumberBecomesTheRequestedChange) {
  fe.Script(msg::kOkButton, " 250");
  Ask(129);
  EXPECT_EQ(s.change.RequestedChange, 250);
  // An empty box counts as zero and overwrites the 250 left by the question before.
  fe.Script(msg::kOkButton, "");
  Ask(129);
  EXPECT_EQ(s.change.RequestedChange, 0);

  // Without the box the requested change is the caller's own.
  fe.Script(msg::kOkButton, "99");
  Ask(msg::kOk);
  EXPECT_EQ(s.change.RequestedChange, 0);
}

// The pacing time lands 0.6 seconds before the clock's reading, at 999.4 here.
TEST_F(MessageShow, ClosingSetsThePacingTimeBack) {
  fe.clock.secondsSinceMidnight = 1000;
  Ask(msg::kOk);
  EXPECT_DOUBLE_EQ(s.run.PacingTime, 1000 - 0.6);
}

// Stopping takes three things at once: automatic betting active, a Yes, and exactly this title, as
// the shorter "Auto-Bet" shows. The stop message is written only in Hyper-Drive.
TEST_F(MessageShow, YesToAutoBetActiveStopsAutomaticBetting) {
  struct Case {
    std::string title;
    bool autoBetActive;
    bool hyperDrive;
    int button;
    bool stopped;
    std::string stopMessage;
  };
  const std::vector<Case> cases = {
      {"Auto-Bet Active", true, false, msg::kYesButton, true, ""},
      {"Auto-Bet Active", true, true, msg::kYesButton, true, "Auto-Betting interrupted."},
      {"Auto-Bet Active", true, true, msg::kNoButton, false, ""},
      {"Auto-Bet", true, false, msg::kYesButton, false, ""},
      {"Auto-Bet Active", false, false, msg::kYesButton, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + (c.hyperDrive ? " hyper" : "") + std::to_string(c.button));
    s.run.AutoBetActive = c.autoBetActive;
    s.run.HyperDriveRunning = c.hyperDrive;
    s.run.KeepRolling = true;
    s.run.StopMessage.clear();
    fe.Script(c.button);
    Ask(5126, c.title);
    EXPECT_EQ(s.run.KeepRolling, !c.stopped);
    EXPECT_EQ(s.run.AutoBetActive, c.autoBetActive && !c.stopped);
    EXPECT_EQ(s.run.StopMessage, c.stopMessage);
  }
}

TEST_F(MessageShow, MinimisedDropsNoticesAndKeepsPlaying) {
  fe.minimised = true;
  for (int16_t flags : {0, 1, 513}) {
    SCOPED_TRACE(flags);
    // A marker value: it stays as it was because a dropped notice gives no answer.
    s.msg.MsgAnswer = 6;
    s.run.AutoBetActive = true;
    s.run.KeepRolling = true;
    Ask(flags);
    EXPECT_EQ(s.msg.MsgAnswer, 6);
    EXPECT_TRUE(s.run.AutoBetActive);
    EXPECT_TRUE(s.run.KeepRolling);
  }
  EXPECT_TRUE(fe.messages.empty());
}

// Nothing is shown, so an answer is picked: Cancel where it is offered, otherwise No, otherwise
// that of the default button. 0x1003 offers OK and Yes with default 1, which gives Yes. Help alone
// answers OK without opening its topic.
TEST_F(MessageShow, MinimisedQuestionStopsPlayAndAnswersSafely) {
  struct Case {
    int16_t flags;
    int16_t answer;
  };
  const std::vector<Case> cases = {{9222, msg::kAnswerNo}, {5126, msg::kAnswerNo}, {5134, msg::kAnswerCancel},
                                   {4614, msg::kAnswerNo}, {1030, msg::kAnswerNo}, {9, msg::kAnswerCancel},
                                   {129, msg::kAnswerOk},  {16, msg::kAnswerOk},   {0x1003, msg::kAnswerYes}};
  fe.minimised = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    s.msg.MsgAnswer = 0;
    s.run.AutoBetActive = true;
    s.run.KeepRolling = true;
    // Must survive even flags 129, whose input box would otherwise set the requested change.
    s.change.RequestedChange = 42;
    // Play stops here although most cases answer No or Cancel, so the stop doesn't depend on a Yes
    // to this title.
    Ask(c.flags, "Auto-Bet Active");
    EXPECT_EQ(s.msg.MsgAnswer, c.answer);
    EXPECT_FALSE(s.run.AutoBetActive);
    EXPECT_FALSE(s.run.KeepRolling);
    EXPECT_EQ(s.change.RequestedChange, 42);
  }
  EXPECT_TRUE(fe.messages.empty());
  EXPECT_TRUE(fe.helpTopics.empty());
}

TEST_F(MessageShow, NoticeWithoutButtonsDoesNotWait) {
  // Scripted before the notices, so that a notice which wrongly waited would use it up and change
  // the answer.
  fe.Script(msg::kYesButton);
  for (int16_t flags : {0, 512, 128}) {
    SCOPED_TRACE(flags);
    s.msg.MsgAnswer = 2;
    Ask(flags);
    EXPECT_EQ(s.msg.MsgAnswer, 2);
  }
  EXPECT_EQ(fe.messages.size(), 3u);
  // The scripted answer is still waiting for a real question.
  Ask(5126);
  EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerYes);
}

// Unlike a minimised window, Hyper-Drive still puts a question to the player; only messages with
// no button or just OK are dropped.
TEST_F(MessageShow, HyperDriveDropsNoticesButAsksQuestions) {
  s.run.HyperDriveRunning = true;
  for (int16_t flags : {0, 1, 513})
    Ask(flags);
  EXPECT_TRUE(fe.messages.empty());
  fe.Script(msg::kNoButton);
  Ask(9222);
  EXPECT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerNo);
}

// Goes through the decoder, so the layout is tested with the same flag values as the messages
// themselves.
MessageRequest RequestWith(int16_t flags) {
  Messages m;
  m.MsgFlags = flags;
  return DecodeMessage(m);
}

// The window is the label plus 2055 twips, cut to whole pixels: 100 * 15 + 2055 = 3555 twips, or
// 237 px, while at 12 twips per pixel 3255 gives 271.25 and so 271. A label of 329 px still fits
// on its line; from 330 it wraps and is held to 329.
TEST(MessageLayoutTest, WidthFollowsTheLabelUpToTheWrap) {
  struct Case {
    int labelWidth;
    int twipsPerPixel;
    bool wrap;
    int usedWidth;
    int widthTwips;
    int widthPx;
  };
  const std::vector<Case> cases = {
      {100, 15, false, 100, 100 * 15 + 2055, 237}, {329, 15, false, 329, 329 * 15 + 2055, 466},
      {330, 15, true, 329, 329 * 15 + 2055, 466},  {900, 15, true, 329, 329 * 15 + 2055, 466},
      {100, 12, false, 100, 100 * 12 + 2055, 271},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labelWidth);
    const MessageLayout l = LayOutMessage(RequestWith(1), c.labelWidth, 13, c.twipsPerPixel);
    EXPECT_EQ(l.wrap, c.wrap);
    EXPECT_EQ(l.labelWidthPx, c.usedWidth);
    EXPECT_EQ(l.windowWidthTwips, c.widthTwips);
    EXPECT_EQ(l.windowWidthPx, c.widthPx);
    EXPECT_EQ(l.icon.x, kMessageLabelLeftPx + c.usedWidth + 15);
  }
}

// The box starts at the label's bottom edge, and the button row and the window's height both grow
// by the same 13 px.
TEST(MessageLayoutTest, InputBoxMovesTheRowDown) {
  const int labelBottom = kMessageLabelTopPx + 26;
  const MessageLayout plain = LayOutMessage(RequestWith(1), 100, 26, 15);
  EXPECT_EQ(plain.windowHeightPx, labelBottom + 108);
  EXPECT_EQ(plain.windowHeightTwips, (labelBottom + 108) * 15);
  EXPECT_EQ(plain.button[0].y, labelBottom + 25);

  const MessageLayout boxed = LayOutMessage(RequestWith(129), 100, 26, 15);
  EXPECT_EQ(boxed.windowHeightPx, labelBottom + 108 + 13);
  EXPECT_EQ(boxed.button[0].y, labelBottom + 25 + 13);
  EXPECT_EQ(boxed.inputBox.y, labelBottom);
  EXPECT_EQ(boxed.inputBox.x, (237 - kMessageInputBoxWidthPx) / 2);
}

// Each shown button takes a 65 px slot and sits 4 px inside it. For one button 65 / 2 is 32 in
// whole numbers, so the row starts at 86 and the button at 90. Hidden buttons take no slot: OK and
// Help stand side by side at 57 and 122.
TEST(MessageLayoutTest, ShownButtonsAreCentredInIndexOrder) {
  struct Case {
    int16_t flags;
    std::array<int, 5> x;  // 0 for a hidden button
  };
  // A 100 px label gives a 237 px window: the row starts at 118 - (65 n) / 2.
  const std::vector<Case> cases = {
      {msg::kOk, {90, 0, 0, 0, 0}},
      {msg::kYes | msg::kNo, {0, 57, 122, 0, 0}},
      {msg::kYes | msg::kNo | msg::kCancel, {0, 25, 90, 155, 0}},
      {msg::kOk | msg::kHelp, {57, 0, 0, 0, 122}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const MessageLayout l = LayOutMessage(RequestWith(c.flags), 100, 13, 15);
    for (int i = 0; i < msg::kButtonCount; ++i)
      EXPECT_EQ(l.button[i].x, c.x[i]) << "button " << i;
  }
}

}  // namespace
}  // namespace rs
