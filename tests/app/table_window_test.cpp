// The main window driven as a player drives it: clicks on the drawn table, keys, menu commands,
// rolls, and the guards and questions around them. The session answers through a scripted
// headless frontend, so no question ever waits for a person.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "art/table_geometry.h"
#include "dice/roll_board.h"
#include "frontend/qt_frontend.h"
#include "game/file_window.h"
#include "main_window/hit_test.h"
#include "main_window/main_window.h"
#include "main_window/table_commands.h"
#include "main_window/table_view.h"
#include "platform/headless_frontend.h"
#include "platform/help_topics.h"
#include "session.h"
#include "table/bet_commands.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"

using namespace rs;
using namespace rs::app;

namespace {

// Saves as told; records where.
class FakeGameFiles : public GameFiles {
 public:
  bool fail = false;
  std::vector<std::filesystem::path> saved;
  bool Save(Session&, const std::filesystem::path& path, std::error_code& ec) override {
    if (fail) {
      ec = std::make_error_code(std::errc::no_space_on_device);
      return false;
    }
    saved.push_back(path);
    return true;
  }
  std::optional<std::filesystem::path> ChooseSaveAs(Session&) override {
    return std::filesystem::path("as.crp");
  }
  // The name typed into the file window; none: the player cancels it.
  std::optional<std::filesystem::path> autoBetSaveAs;
  bool SaveAutoBetsAs(Session& s) override {
    return autoBetSaveAs && Type(s, file_caption::kSaveAutoBetAs, *autoBetSaveAs);
  }
  std::optional<std::filesystem::path> openGame;
  bool OpenGame(Session& s) override { return openGame && Type(s, file_caption::kOpenGame, *openGame); }

 private:
  // The engine's side of the file window, with the name typed and OK pressed once.
  static bool Type(Session& s, std::string_view caption, const std::filesystem::path& name) {
    FileWindowUse use = OpenFileWindow(s, std::string(caption), std::string(PatternOfCaption(caption)));
    use.nameText = name.string();
    return !PressFileWindowOk(s, use).staysOpen;
  }
};

struct Game {
  QTemporaryDir data;
  HeadlessFrontend headless;
  Session s{headless};
  QtFrontend qt{Folders{}};
  FakeGameFiles* files = nullptr;
  std::unique_ptr<MainWindow> window;

  Game() {
    auto owned = std::make_unique<FakeGameFiles>();
    files = owned.get();
    s.folders.data = data.path().toStdString();
    Bankroll(s.table) = 1000;
    s.change.AtmNet = 1000;
    window = std::make_unique<MainWindow>(s, qt, std::move(owned));
    window->resize(kTableWidth * 2, kTableHeight * 2);  // scaled: every click goes through the transform
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  TableView* view() { return window->table(); }
  QPoint At(int x, int y) { return view()->ToWidget(QRect(x, y, 1, 1)).center(); }
  void Click(int x, int y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view(), button, mods, At(x, y));
  }
  void ClickBet(int i, Qt::KeyboardModifiers mods = {}) {
    Click(static_cast<int>(s.table.ChipX[i]), static_cast<int>(s.table.ChipY[i]), mods);
  }
  void SelectChip(int chip) {
    const Box b = RackChipBox(chip);
    Click(16, (b.top + b.bottom) / 2);
  }
  void Run(const char* command) {
    QAction* a = window->command(command);
    QVERIFY2(a, command);
    a->trigger();
  }
  int32_t Amount(int i) const { return s.table.BetAmount[i]; }
  std::string LastTitle() const { return headless.messages.empty() ? "" : headless.messages.back().title; }
};

}  // namespace

class TableWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Every bet's chip position answers with that bet, on the panel that shows it.
  void chipPositionsHitTheirBets() {
    Game t;
    for (const bool hop : {false, true}) {
      t.s.table.HopPanelShown = hop;
      for (int i = 1; i <= kBetCount; ++i) {
        const bool hopBet = InRange(i, bet::kWhirl, bet::kHop55);
        const bool standardBet = InRange(i, bet::kHard4, bet::kCraps) || i == bet::kHorn;
        if ((hop && standardBet) || (!hop && hopBet) || IsBuy(i) || i == bet::kDontPassOdds) continue;
        const Hit hit =
            HitTest(t.s, static_cast<int>(t.s.table.ChipX[i]), static_cast<int>(t.s.table.ChipY[i]));
        QCOMPARE(hit.code, i);
      }
    }
  }

  // Points that are not chip positions, and the bets that depend on the table.
  void hitTestAreas_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("help");
    QTest::newRow("stickman corner") << 620 << 18 << area::kStickman << area::kStickman;
    QTest::newRow("panel caption") << 560 << 380 << area::kStickman << rs::help_topic::kStickmanPanel;
    QTest::newRow("rack") << 10 << 10 << area::kRack << rs::help_topic::kChipRack;
    QTest::newRow("rack chip") << 16 << 300 << area::kRack << rs::help_topic::kChipRack;
    QTest::newRow("selected chip") << 23 << 415 << area::kRack << rs::help_topic::kChipRack;
    QTest::newRow("puck, off") << 145 << 25 << 0 << rs::help_topic::kPuck;
    QTest::newRow("die at rest") << 555 << 405 << 0 << rs::help_topic::kDice;
    QTest::newRow("slot 1") << 16 << 200 << 101 << rs::help_topic::kChipStacks;
    QTest::newRow("slot 4") << 16 << 30 << 104 << rs::help_topic::kChipStacks;
    QTest::newRow("buy tool") << 48 << 28 << area::kBuyTool << area::kBuyTool;
    QTest::newRow("off tool") << 80 << 28 << area::kCallOffTool << area::kCallOffTool;
    QTest::newRow("on tool") << 112 << 28 << area::kCallOnTool << area::kCallOnTool;
    QTest::newRow("dp bar upright") << 107 << 100 << int(bet::kDontPass) << int(bet::kDontPass);
    QTest::newRow("lay 10 band edge") << 498 << 53 << 6 << 6;
    QTest::newRow("number box border is no bet") << 300 << 52 << 0 << 0;
    QTest::newRow("top rail") << 300 << 30 << 0 << 0;
    QTest::newRow("recorder spot when idle") << 470 << 390 << 0 << 0;
  }
  void hitTestAreas() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, code);
    QFETCH(int, help);
    Game t;
    const Hit hit = HitTest(t.s, x, y);
    QCOMPARE(hit.code, code);
    QCOMPARE(hit.helpContext, help);
  }

  void hitTestFollowsTheTable() {
    Game t;
    const int x = static_cast<int>(t.s.table.ChipX[bet::kDontPassOdds]);
    const int y = static_cast<int>(t.s.table.ChipY[bet::kDontPassOdds]);
    QCOMPARE(HitTest(t.s, x, y).code, int(bet::kDontPass));
    t.s.table.BetAmount[bet::kDontPass] = 10;
    t.s.table.Point = 6;
    QCOMPARE(HitTest(t.s, x, y).code, int(bet::kDontPassOdds));
    // A bought number shows its Buy bet where the Place bet was.
    t.s.table.BetAmount[bet::kBuy4 + 2] = 30;
    QCOMPARE(HitTest(t.s, 297, 165).code, bet::kBuy4 + 2);
    t.s.run.HyperDriveRunning = true;
    QCOMPARE(HitTest(t.s, 297, 165).code, 0);
  }

  // Clicks through the scaled window put the selected chip on the bet under the pointer.
  void clicksPlaceChipsOnTheRightBet_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("bet");
    QTest::newRow("pass line, bottom") << 200 << 360 << int(bet::kPassLine);
    QTest::newRow("pass line, side") << 60 << 150 << int(bet::kPassLine);
    QTest::newRow("field") << 300 << 300 << int(bet::kField);
    QTest::newRow("big 6") << 100 << 270 << int(bet::kBig6);
    QTest::newRow("big 8") << 150 << 330 << int(bet::kBig8);
    QTest::newRow("don't pass, low bar") << 250 << 330 << int(bet::kDontPass);
    QTest::newRow("place 9") << 410 << 170 << bet::kPlace4 + 4;
    QTest::newRow("lay 5") << 250 << 60 << bet::kLay4 + 1;
    QTest::newRow("hard 8") << 600 << 240 << int(bet::kHard8);
    QTest::newRow("horn") << 560 << 355 << int(bet::kHorn);
    QTest::newRow("chip stack 2") << 16 << 170 << 102;
  }
  void clicksPlaceChipsOnTheRightBet() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, bet);
    Game t;
    t.SelectChip(2);
    QCOMPARE(int(t.s.table.SelectedChip), 2);
    t.Click(x, y);
    QCOMPARE(t.Amount(bet), 5);
    QVERIFY(!t.s.table.Chips.empty());
  }

  void modifiersTakeChipsOff() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kField);
    t.ClickBet(bet::kField);
    QCOMPARE(t.Amount(bet::kField), 10);
    t.ClickBet(bet::kField, Qt::ControlModifier);  // one chip off
    QCOMPARE(t.Amount(bet::kField), 5);
    t.ClickBet(bet::kDontPass);
    QCOMPARE(t.Amount(bet::kDontPass), 5);
    // Shift on the empty Don't Pass Odds box takes down the Don't Pass bet.
    t.ClickBet(bet::kDontPassOdds, Qt::ShiftModifier);
    QCOMPARE(t.Amount(bet::kDontPass), 0);
    QCOMPARE(t.Amount(bet::kField), 5);
  }

  void aStackUsedAsTheChipAddsItsValue() {
    Game t;
    t.s.table.BetAmount[101] = 40;
    t.Click(16, 190);  // the label of slot 1 selects stack 1 as the chip
    QCOMPARE(int(t.s.table.SelectedChip), 7);
    t.ClickBet(bet::kField);
    QCOMPARE(t.Amount(bet::kField), 40);
  }

  // A damaged game can leave a selection that names no chip: the click places nothing, and no
  // stranger's chip-stack amount is bet.
  void aSelectionThatNamesNoChipPlacesNothing() {
    Game t;
    t.s.table.BetAmount[bet::kChipRack - 1 + 50] = 777;  // what BetAmount(94 + 50) would read
    t.s.table.SelectedChip = 50;
    t.ClickBet(bet::kField);
    QCOMPARE(t.Amount(bet::kField), 0);
  }

  void altDragMovesWhatCameOff() {
    Game t;
    t.SelectChip(3);
    t.ClickBet(bet::kPlace4 + 2);
    QCOMPARE(t.Amount(bet::kPlace4 + 2), 25);
    QTest::mousePress(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(297, 165));
    QVERIFY(t.view()->dragging());
    QTest::mouseRelease(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(351, 165));
    QCOMPARE(t.Amount(bet::kPlace4 + 2), 0);
    QCOMPARE(t.Amount(bet::kPlace4 + 3), 25);
  }

  // The Pass Line stays once a point is on: picking it up takes nothing, so nothing is copied.
  void altDragOfAContractBetCopiesNothing() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kPassLine);
    t.Run("mnuSetDice7");  // 2-3: the point is 5
    QCOMPARE(int(t.s.table.Point), 5);
    QCOMPARE(t.Amount(bet::kPassLine), 5);
    QTest::mousePress(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(354, 360));
    QVERIFY(!t.view()->dragging());
    QTest::mouseRelease(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(300, 300));
    QCOMPARE(t.Amount(bet::kPassLine), 5);
    QCOMPARE(t.Amount(bet::kField), 0);
  }

  void rollWithPresetDicePaysAndRepaints() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kField);
    const QImage before = t.view()->Render();
    const int repaints = t.headless.repaints;
    t.Run("mnuSetDice1");  // 1-2: three, a field number
    QCOMPARE(int(t.s.dice.DieOne), 1);
    QCOMPARE(int(t.s.dice.DieTwo), 2);
    QCOMPARE(Bankroll(t.s.table), 1005);
    QVERIFY(t.headless.repaints > repaints);
    QVERIFY(t.view()->Render() != before);
    if (t.Amount(bet::kField) == 0) t.ClickBet(bet::kField);
    const int32_t bankroll = Bankroll(t.s.table);
    t.Run("mnuSetDice0");  // 1-1: two pays double
    QCOMPARE(Bankroll(t.s.table), bankroll + 2 * 5);
  }

  void rightClickRollsAndTogglesContinuousRolling() {
    Game t;
    t.Click(300, 300, {}, Qt::RightButton);
    QCOMPARE(t.s.stats.RollCount[0], 1);
    // With continuous rolling on, a right click only switches it off while it runs.
    t.s.autoPlay.AutoPlayOn = true;
    t.s.run.KeepRolling = true;
    t.Click(300, 300, {}, Qt::RightButton);
    QVERIFY(!t.s.run.KeepRolling);
    QCOMPARE(t.s.stats.RollCount[0], 1);
  }

  void clickModesRunOnTheNextClickedBet() {
    Game t;
    t.SelectChip(3);
    t.ClickBet(bet::kPlace4 + 2);
    t.Run("mnuBuy");
    QCOMPARE(int(t.s.table.ClickMode), 3);
    t.ClickBet(bet::kPlace4 + 2);
    QCOMPARE(t.Amount(bet::kPlace4 + 2), 0);
    QCOMPARE(t.Amount(bet::kBuy4 + 2), 25);
    QCOMPARE(int(t.s.table.ClickMode), 0);
    t.Run("mnuRemove");
    t.Click(300, 30);  // on nothing: the mode is cancelled
    QCOMPARE(int(t.s.table.ClickMode), 0);
    QCOMPARE(t.Amount(bet::kBuy4 + 2), 25);
    t.Run("mnuRemove");
    QTest::keyClick(t.view(), Qt::Key_Escape);  // Esc cancels the mode too
    QCOMPARE(int(t.s.table.ClickMode), 0);
    t.ClickBet(bet::kBuy4 + 2);  // a plain click again: one more chip
    QCOMPARE(t.Amount(bet::kBuy4 + 2), 50);
    t.Run("mnuRemove");
    t.ClickBet(bet::kBuy4 + 2);
    QCOMPARE(t.Amount(bet::kBuy4 + 2), 0);
  }

  void allOffSkipsLineAndPointBets() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kPassLine);
    t.ClickBet(bet::kField);
    t.ClickBet(bet::kHard8);
    t.Run("mnuAllOff");
    QCOMPARE(t.s.table.WorkingState[bet::kField], BetState::CalledOff);
    QCOMPARE(t.s.table.WorkingState[bet::kHard8], BetState::CalledOff);
    QCOMPARE(t.s.table.WorkingState[bet::kPassLine], BetState::Working);
    t.Run("mnuAllOn");  // a bet called OFF goes back to normal
    QCOMPARE(t.s.table.WorkingState[bet::kField], BetState::Working);
  }

  // A pending click mode's instruction stays over the layout's middle, off the propositions.
  void clickInstructionsLeaveThePropositionsAlone() {
    Game t;
    const QRect propositions(kNumberBoxArea.right, 0, kTableWidth - kNumberBoxArea.right, kTableHeight);
    const QImage plain = t.view()->Render().copy(propositions);
    for (const int mode :
         {int(click::kCallOn), int(click::kCallOff), int(click::kBuy), int(click::kRemove)}) {
      t.s.table.ClickMode = static_cast<int16_t>(mode);
      QVERIFY2(t.view()->Render().copy(propositions) == plain, qPrintable(QString::number(mode)));
    }
  }

  // The stickman's call and the board of the last rolls are drawn, wherever the puck stands, and
  // cover no bet.
  void theCallAndTheBoardCoverNoBet() {
    Game t;
    for (const int point : {0, 4, 5, 6, 8, 9, 10}) {
      t.s.table.Point = static_cast<int16_t>(point);
      t.s.roll.board = {};
      const QImage bare = t.view()->Render();
      for (int k = 0; k < RollBoard::kSize; ++k)
        PostRoll(t.s.roll.board, 1 + k % 6, 6 - k % 3, 0);
      PostRoll(t.s.roll.board, 4, 4, 0);  // the longest call: "Eight the hard way, the point is eight"
      const QImage shown = t.view()->Render();
      QVERIFY2(shown != bare, "nothing was drawn");
      for (const Area& a : Areas()) {
        const bool bet = (a.code >= 1 && a.code <= kBetCount) || a.code == area::kDontPassBar ||
                         a.code == area::kNumberBoxes;
        if (!bet || a.panel == Panel::Hop) continue;
        const QRect box(a.box.left + 1, a.box.top + 1, a.box.Width() - 1, a.box.Height() - 1);
        QVERIFY2(shown.copy(box) == bare.copy(box),
                 qPrintable(QStringLiteral("area %1, point %2").arg(a.code).arg(point)));
      }
    }
  }

  void takeDownAllKeepsContractBets() {
    Game t;
    t.SelectChip(2);
    t.Click(60, 150);      // the Pass Line at the side: its chip lies where it was put
    t.Run("mnuSetDice3");  // 1-4: the point is 5
    t.ClickBet(bet::kField);
    t.ClickBet(bet::kPlace4 + 3);
    const int16_t flags = t.s.table.MessageFlags;
    const auto chipsOf = [&t](int i) {
      std::vector<std::pair<int, int>> at;
      for (const ChipRecord& c : t.s.table.Chips)
        if (c.BetIndex == i) at.emplace_back(c.x, c.y);
      return at;
    };
    const auto passLineChips = chipsOf(bet::kPassLine);
    QVERIFY(!passLineChips.empty());
    t.Run("mnuTakeDownAll");
    QCOMPARE(chipsOf(bet::kPassLine), passLineChips);  // the kept bet's chips stay where they were
    QCOMPARE(t.Amount(bet::kField), 0);
    QCOMPARE(t.Amount(bet::kPlace4 + 3), 0);
    QCOMPARE(t.Amount(bet::kPassLine), 5);
    QCOMPARE(t.s.table.MessageFlags, flags);
  }

  // The amount box: clicks pick its bet, typing sets the amount, arrows move to the neighbour.
  void amountBoxTypingAndArrows() {
    Game t;
    t.Run("mnuAmountBox");
    QVERIFY(t.s.table.amountBox.shown);
    t.ClickBet(bet::kField);
    QCOMPARE(int(t.s.table.amountBox.BetIndex), int(bet::kField));
    QCOMPARE(t.Amount(bet::kField), 0);  // with the box shown a click only picks the bet
    QLineEdit* box = t.view()->amountBox();
    QVERIFY(box->isVisible());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "1-2");  // a "-" after the first character is refused
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(t.Amount(bet::kField), 12);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(int(t.s.table.amountBox.BetIndex), int(bet::kCome));
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(int(t.s.table.amountBox.BetIndex), int(bet::kDontPass));
  }

  // Digits typed on the table go into the shown box, replacing its text; none of them is lost.
  void digitsTypedOnTheTableFillTheAmountBox() {
    for (const char* typed : {"25", "30", "7"}) {
      Game t;
      t.Run("mnuAmountBox");
      t.ClickBet(bet::kField);
      t.view()->setFocus();
      for (const char* c = typed; *c; ++c) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, *c);
        QCoreApplication::processEvents();
      }
      QTest::keyClick(t.view()->amountBox(), Qt::Key_Return);
      QCOMPARE(t.Amount(bet::kField), std::atoi(typed));
    }
  }

  void neighboursFollowTheLayout_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("to");
    QTest::newRow("place 4 -> place 5") << bet::kPlace4 << 1 << 0 << bet::kPlace4 + 1;
    QTest::newRow("place 10 -> come 10") << bet::kPlace4 + 5 << 0 << -1 << bet::kCome4 + 5;
    QTest::newRow("lay 4 has nothing above") << int(bet::kLay4) << 0 << -1 << int(bet::kLay4);
    QTest::newRow("pass line -> odds") << int(bet::kPassLine) << 0 << 1 << int(bet::kPassLineOdds);
    QTest::newRow("hard 4 -> hard 6") << int(bet::kHard4) << 1 << 0 << int(bet::kHard6);
  }
  void neighboursFollowTheLayout() {
    QFETCH(int, from);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, to);
    Game t;
    QCOMPARE(NeighbourBet(t.s, from, dx, dy), to);
  }

  void hopPanelCaptionTogglesThePanel() {
    Game t;
    t.Click(560, 380);
    QVERIFY(t.s.table.HopPanelShown);
    QVERIFY(t.window->command("mnuHopPanel")->isChecked());
    t.SelectChip(1);
    t.Click(530, 290);  // Hop 5-5 now lies where Three was
    QCOMPARE(t.Amount(bet::kHop55), 1);
    QCOMPARE(t.Amount(bet::kThree), 0);
    t.Run("mnuHopPanel");
    QVERIFY(!t.s.table.HopPanelShown);
  }

  // Every guarded command asks while automatic play runs, and does nothing else.
  void busyGuardAsksAndDoesNothing_data() {
    QTest::addColumn<bool>("autoBet");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("auto-bet, no") << true << 2 << "Do you want to interrupt Auto-Betting? "
                                  << "Auto-Bet Active";
    QTest::newRow("auto-bet, yes") << true << 1 << "Do you want to interrupt Auto-Betting? "
                                   << "Auto-Bet Active";
    QTest::newRow("hyper-drive, no") << false << 2 << "Do you want to stop Hyper-Drive?"
                                     << "Hyper-Drive Active";
    QTest::newRow("hyper-drive, yes") << false << 1 << "Do you want to stop Hyper-Drive?"
                                      << "Hyper-Drive Active";
  }
  void busyGuardAsksAndDoesNothing() {
    QFETCH(bool, autoBet);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
    for (const char* command : {"mnuTakeDownAll", "mnuAllOff", "mnuSetDice4", "mnuShowAmounts"}) {
      Game t;
      t.SelectChip(2);
      t.ClickBet(bet::kField);
      const int rolls = t.s.stats.RollCount[0];
      (autoBet ? t.s.run.AutoBetRunning : t.s.run.HyperDriveRunning) = true;
      t.s.run.KeepRolling = true;
      const size_t asked = t.headless.messages.size();
      t.headless.Script(answer);
      t.Run(command);
      QCOMPARE(t.headless.messages.size(), asked + 1);
      QCOMPARE(QString::fromStdString(t.headless.messages.back().text), text);
      QCOMPARE(QString::fromStdString(t.LastTitle()), title);
      QCOMPARE(t.headless.messages.back().flags, int16_t(9222));
      QCOMPARE(t.Amount(bet::kField), 5);
      QCOMPARE(t.s.table.WorkingState[bet::kField], BetState::Working);
      QCOMPARE(t.s.stats.RollCount[0], rolls);
      QVERIFY(!t.s.table.ShowAmounts);
      QCOMPARE(t.s.run.KeepRolling, answer != 1);
    }
  }

  void aClickWhileAutoBettingAsksFirst() {
    Game t;
    t.s.run.AutoBetRunning = true;
    t.SelectChip(3);
    QCOMPARE(int(t.s.table.SelectedChip), 1);
    QCOMPARE(QString::fromStdString(t.LastTitle()), QStringLiteral("Auto-Bet Active"));
  }

  void captionFollowsTheGameFile() {
    Game t;
    QCOMPARE(t.window->windowTitle(), QStringLiteral("Ravelstone"));
    t.s.game.CurrentGameFile = "/home/p/lucky.crp";
    t.window->UpdateCaption();
    QCOMPARE(t.window->windowTitle(), QStringLiteral("Ravelstone (/home/p/lucky.crp)"));
    t.s.run.HyperDriveRunning = true;
    QCOMPARE(QString::fromStdString(WindowCaption(t.s, true)),
             QStringLiteral("Ravelstone Hyper-Drive Active"));
  }

  void exitSavesTheDefaultGame() {
    Game t;
    std::ofstream(t.s.folders.data / "active.tmp") << "the program as loaded";
    t.window->close();
    QVERIFY(!t.window->isVisible());
    QVERIFY(std::filesystem::exists(t.s.folders.data / "default.crp"));
    QVERIFY(!std::filesystem::exists(t.s.folders.data / "active.tmp"));
  }

  // The set-dice menu stays shown once checked, and the setting travels with the game.
  void showSetDiceStaysOn() {
    Game t;
    t.Run("mnuShowSetDice");
    QVERIFY(t.s.windows.ShowSetDiceMenu);
    QVERIFY(t.window->command("mnuShowSetDice")->isChecked());
    t.Run("mnuShowSetDice");
    QVERIFY(!t.s.windows.ShowSetDiceMenu);
  }

  // The game file keeps where the window was and whether it was maximised.
  void theWindowsPlaceTravelsWithTheGame() {
    Game t;
    t.window->move(130, 70);
    QCOMPARE(t.s.windows.MainLeft, 130);
    QCOMPARE(t.s.windows.MainTop, 70);
    t.window->showMaximized();
    QCOMPARE(t.s.windows.MainWindowState, kWindowMaximised);
    QCOMPARE(t.s.windows.MainLeft, 130);
    t.window->showNormal();
    QCOMPARE(t.s.windows.MainWindowState, 0);
  }

  void cancellingTheSavePromptKeepsPlaying() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kField);
    QVERIFY(t.s.run.GameModified);
    t.headless.Script(3);  // Cancel
    t.window->close();
    QVERIFY(t.window->isVisible());
    QCOMPARE(QString::fromStdString(t.LastTitle()), QStringLiteral("Save Game?"));
    QCOMPARE(t.Amount(bet::kField), 5);
    QVERIFY(t.files->saved.empty());
  }

  // A save that fails is told and asked about; the game is neither lost nor counted as saved.
  void aFailedSaveAtExitAsks() {
    Game t;
    t.s.run.GameModified = true;
    t.s.folders.data /= "gone";  // no folder to write "default.crp" into
    t.headless.Script(2);        // "Save Game?": No, leave the named file alone
    t.headless.Script(2);        // default.crp failed: do not exit anyway
    t.window->close();
    QVERIFY(t.window->isVisible());
    QVERIFY(t.s.errors.LastErrorText.find("Crap Table menu Save") != std::string::npos);
    t.headless.Script(2);
    t.headless.Script(1);  // exit anyway
    t.window->close();
    QVERIFY(!t.window->isVisible());
  }

  // Unsaved auto-bets are offered for saving before the game; a cancelled file choice still lets
  // the program end, a refused question keeps it running.
  void unsavedAutoBetsAreOfferedBeforeExit() {
    const struct {
      const char* name;
      int answer;
      bool chooseName;
      bool exits;
      bool written;
    } cases[] = {
        {"yes, saved under a chosen name", 1, true, true, true},
        {"yes, the choice cancelled", 1, false, true, false},
        {"no", 2, false, true, false},
        {"cancel", 3, false, false, false},
    };
    for (const auto& c : cases) {
      Game t;
      t.s.autoBet.lines.resize(1);
      t.s.autoBetEditor.AutoBetsUnsaved = true;
      const std::filesystem::path chosen = t.s.folders.data / "mine.bet";
      if (c.chooseName) t.files->autoBetSaveAs = chosen;
      t.headless.Script(c.answer);
      t.window->close();
      QCOMPARE(QString::fromStdString(t.headless.messages.front().title), QStringLiteral("Save Auto-Bets?"));
      QVERIFY2(t.window->isVisible() != c.exits, c.name);
      QVERIFY2(std::filesystem::exists(chosen) == c.written, c.name);
      QVERIFY2(t.s.autoBetEditor.AutoBetsUnsaved != c.written, c.name);
    }
  }

  // An empty program whose file is the default one needs no saving.
  void anEmptyDefaultProgramIsNotOffered() {
    Game t;
    t.s.autoBetEditor.AutoBetsUnsaved = true;
    t.s.autoBetEditor.CurrentAutoBetFile = t.s.folders.data / "Default.bet";
    t.window->close();
    QVERIFY(!t.window->isVisible());
    QVERIFY(t.headless.messages.empty());
  }

  void aFailedSaveCommandKeepsTheGameModified() {
    Game t;
    t.s.run.GameModified = true;
    t.s.game.CurrentGameFile = "game.crp";
    t.files->fail = true;
    t.Run("mnuSave");
    QVERIFY(t.s.run.GameModified);
    QCOMPARE(QString::fromStdString(t.LastTitle()), QStringLiteral("Save Game"));
    // New then asks again, and a failed Yes does not start a new game over the old one.
    t.SelectChip(2);
    t.ClickBet(bet::kField);
    t.headless.Script(1);
    t.Run("mnuNew");
    QCOMPARE(t.Amount(bet::kField), 5);
  }

  // Pictures to look at, written only when RAVELSTONE_SHOT_DIR names a folder: a busy table, the
  // dice in the air and the hop panel with amounts as numbers.
  void picturesForALook() {
    const QString dir = qEnvironmentVariable("RAVELSTONE_SHOT_DIR");
    if (dir.isEmpty()) QSKIP("RAVELSTONE_SHOT_DIR is not set");
    Game t;
    t.SelectChip(3);
    for (int i : {int(bet::kPassLine), int(bet::kField), int(bet::kDontPass), bet::kPlace4 + 2,
                  bet::kLay4 + 5, int(bet::kHard8), int(bet::kCandE), int(bet::kBig6)})
      t.ClickBet(i);
    t.Run("mnuSetDice14");  // 3-6: the point is 9
    t.SelectChip(5);
    for (int i = 0; i < 8; ++i)
      t.ClickBet(bet::kPassLineOdds);
    t.SelectChip(2);
    t.ClickBet(bet::kCome);
    t.ClickBet(bet::kDontPassOdds);
    t.Run("mnuCallOff");
    t.ClickBet(bet::kHard8);
    t.s.table.BetAmount[102] = -40;
    t.window->grab().save(dir + "/busy.png");
    DicePicture air{300, 200, 360, 230, 3, 5, 1};
    t.view()->setDice(air);
    t.window->grab().save(dir + "/dice_in_air.png");
    t.Run("mnuHopPanel");
    t.Run("mnuShowAmounts");
    t.Run("mnuShowSetDice");
    t.Run("mnuBuy");
    t.window->grab().save(dir + "/hop_amounts.png");
  }

  void newGameClearsTheTable() {
    Game t;
    t.SelectChip(2);
    t.ClickBet(bet::kField);
    t.headless.Script(2);  // do not save
    t.Run("mnuNew");
    QCOMPARE(t.Amount(bet::kField), 0);
    QVERIFY(t.s.table.Chips.empty());
    QVERIFY(!t.s.run.GameModified);
  }
};

QTEST_MAIN(TableWindowTest)
#include "table_window_test.moc"
