/*
 * Shows the bankroll graph in a dialog with its cursors, figures, buttons and menus.
 * BankrollGraphFace paints from the session's BankrollHistory; the window's controls change that
 * history and then ask for a repaint. RedrawGraph is the full path: scale rules, figures, cursor
 * controls, face. ShowFigures is the short one, fed with Hyper-Drive's own numbers. Cursors move
 * by mouse on the face or by the two scroll bars, and both ways end in ShowCursorControls, which
 * sets the bars from the history without setting off their signals.
 */
#include "stats/bankroll_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string>

#include "frontend/palette.h"
#include "main_window/table_commands.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/bankroll_print.h"
#include "stats/graph_plot.h"
#include "stats/graph_scale.h"
#include "stats/rolls_per_hour_box.h"
#include "stats/statistics_windows.h"
#include "table/catalogue_setup.h"

namespace rs::app {
namespace {

// One bit of the session's MessageFlags, switched from the Options menu without touching its
// neighbours.
constexpr int16_t kAutoBetMessagesBit = 8;
constexpr int kPlotLeft = 88;
constexpr int kPlotTop = 10;
constexpr int kStrip = 16;  // the roll labels' strip, then one strip per cursor
constexpr int kFaceWidth = kPlotLeft + rs::kPlotWidth + 10;
// Room for the plot and three strips below it. The last strip ends 2 + 3 x 16 = 50 pixels under
// the plot, and 52 are provided.
constexpr int kFaceHeight = kPlotTop + rs::kPlotHeight + 3 * kStrip + 4;
constexpr int kLabelRight = 82;
constexpr const char* kStartCaption = "Start Hyper-&Drive";
constexpr const char* kStopCaption = "Stop Hyper-&Drive";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString Whole(double value) {
  return Q(rs::FormatNumber(value, rs::kMoneyWholeFormat));
}

QRect PlotRect() {
  return {kPlotLeft, kPlotTop, rs::kPlotWidth, rs::kPlotHeight};
}

// Strip 0 holds the page's roll numbers, strip k the roll under cursor k.
QRect StripRect(int strip) {
  // Strip 1, for example, starts 2 + 16 = 18 pixels below the plot.
  return {kPlotLeft, kPlotTop + rs::kPlotHeight + 2 + strip * kStrip, rs::kPlotWidth, kStrip};
}

// The cursors' value boxes left of the plot.
QRect ValueBox(int cursor) {
  // A QRect made from two corner points includes both, so each box is 79 - 17 + 1 = 63 pixels wide
  // and 16 high.
  return cursor == 1 ? QRect(QPoint(17, 172), QPoint(79, 187)) : QRect(QPoint(17, 324), QPoint(79, 339));
}

// Two one-pixel rings just outside the rectangle, dark at the top and left: a sunken look.
void SunkenFrame(QPainter& p, const QRect& r) {
  for (int k = 1; k <= 2; ++k) {
    const QRect ring = r.adjusted(-k, -k, k - 1, k - 1);
    p.setPen(PaletteColour(8));
    p.drawLine(ring.topLeft(), ring.topRight());
    p.drawLine(ring.topLeft(), ring.bottomLeft());
    p.setPen(PaletteColour(15));
    p.drawLine(ring.bottomLeft(), ring.bottomRight());
    p.drawLine(ring.topRight(), ring.bottomRight());
  }
}

// The colour follows the sign of value, not the text. Callers pass 0 for the hours, which keeps
// them in the colour of a gain.
void SetFigure(QLabel* label, double value, const QString& text) {
  label->setText(text);
  label->setStyleSheet(QStringLiteral("color: %1").arg(PaletteColour(value < 0 ? 12 : 9).name()));
}

}  // namespace

BankrollGraphFace::BankrollGraphFace(rs::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  // Labels, strips and value boxes are placed by fixed pixel numbers, so the face must keep this
  // size.
  setFixedSize(kFaceWidth, kFaceHeight);
  setObjectName("picGraph");
}

QPoint BankrollGraphFace::PlotOrigin() {
  return PlotRect().topLeft();
}

void BankrollGraphFace::paintEvent(QPaintEvent*) {
  const rs::BankrollHistory& h = s_.history;
  const rs::GraphColours c = rs::ColoursOfScheme(h.ColourScheme);
  QPainter p(this);
  p.fillRect(rect(), PaletteColour(7));
  const QRect plot = PlotRect();
  SunkenFrame(p, plot);
  p.fillRect(plot, PaletteColour(c.background));

  p.setPen(Qt::black);
  for (int k = 0; k <= 6; ++k) {
    // Each label is 16 high and starts 8 above its grid line, which centres the text on it: the
    // first one spans 2 to 18 around the plot's top at 10.
    const QRect label(0, kPlotTop + rs::kGridPixels * k - 8, kLabelRight, 16);
    p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, Whole(rs::GraphValueLabel(h, k)));
  }
  const QRect rolls = StripRect(0);
  p.drawText(rolls, Qt::AlignLeft | Qt::AlignVCenter, Whole(rs::PageFirstRoll(h)));
  p.drawText(rolls, Qt::AlignRight | Qt::AlignVCenter, Whole(rs::PageLastRoll(h)));

  p.save();
  // Keeps lines that run off the scale out of the labels. It is set before the translation because
  // plot is in widget coordinates; after it, column 0 and row 0 are the plot's corner.
  p.setClipRect(plot);
  p.translate(plot.topLeft());
  if (h.ShowGrid) {
    // Grid lines in colour 8 would vanish on a background of colour 8, so they change to 7 there.
    p.setPen(PaletteColour(c.background == 8 ? 7 : 8));
    // Starts one step in and stops short of the bottom, so the plot's own edges get no grid line.
    for (int y = rs::kGridPixels; y < rs::kPlotHeight; y += rs::kGridPixels)
      p.drawLine(0, y, rs::kPlotWidth - 1, y);
  }
  const std::vector<rs::GraphColumn> columns = rs::GraphColumns(s_, false);
  for (const rs::GraphColumn& col : columns) {
    if (col.filled) {
      p.setPen(PaletteColour(col.aboveLine ? c.fillAbove : c.fillBelow));
      p.drawLine(col.x, col.fillFrom, col.x, col.fillTo);
    }
    // Drawn after the column's fill, so the line stays on top of it.
    p.setPen(PaletteColour(c.bankrollLine));
    p.drawLine(std::max(col.x - 1, 0), col.lineFrom, col.x, col.lineTo);
  }
  if (h.ShowCursors) {
    for (const int k : {1, 2}) {
      const int position = k == 1 ? h.Cursor1 : h.Cursor2;
      p.setPen(PaletteColour(k == 1 ? c.cursor1 : c.cursor2));
      p.drawLine(position, 0, position, rs::kPlotHeight - 1);
      const int row = rs::CursorRow(s_, k);
      // A negative row means this cursor has no level line to draw.
      if (row >= 0) p.drawLine(0, row, rs::kPlotWidth - 1, row);
    }
  }
  // Drops the clip and the translation: the value boxes and strips painted next lie outside the
  // plot and are given in widget coordinates.
  p.restore();

  if (!h.ShowCursors) return;
  for (const int k : {1, 2}) {
    const QColor colour = PaletteColour(k == 1 ? c.cursor1 : c.cursor2);
    const int position = k == 1 ? h.Cursor1 : h.Cursor2;
    p.fillRect(ValueBox(k), PaletteColour(c.background));
    p.setPen(colour);
    const rs::CursorReading r = rs::ReadCursor(s_, k);
    if (r.onSample) p.drawText(ValueBox(k), Qt::AlignCenter, Whole(r.value));
    const QRect strip = StripRect(k);
    p.fillRect(strip, PaletteColour(c.background));
    // Centred on the cursor's column, so near the ends it reaches past the strip: at position 0 it
    // starts 40 pixels left of the plot.
    const QRect label(strip.left() + position - 40, strip.top(), 80, strip.height());
    p.drawText(label, Qt::AlignCenter, Whole(rs::PageFirstRoll(h) + position));
  }
}

void BankrollGraphFace::PlaceCursorAt(QPoint at, Qt::MouseButtons buttons) {
  if (!s_.history.ShowCursors) return;
  const int x = at.x() - kPlotLeft;
  int cursor = 0;
  // Inside the plot the button picks the cursor: right moves cursor 2, even with the left also
  // held, and left moves cursor 1. In the strips below, the strip decides, whichever button is
  // down.
  if (PlotRect().contains(at)) cursor = buttons & Qt::RightButton ? 2 : (buttons & Qt::LeftButton ? 1 : 0);
  if (StripRect(1).contains(at)) cursor = 1;
  if (StripRect(2).contains(at)) cursor = 2;
  if (cursor == 0) return;
  // The strips are as wide as the plot, so this scaling is one to one: 100 pixels from the plot's
  // left edge is position 100.
  rs::PlaceGraphCursor(s_.history, cursor, x * rs::kPlotWidth / StripRect(cursor).width());
  update();
  // The position is read back from the history, so listeners get the one stored there and not the
  // raw mouse position.
  emit cursorMoved(cursor, cursor == 1 ? s_.history.Cursor1 : s_.history.Cursor2);
}

void BankrollGraphFace::mousePressEvent(QMouseEvent* event) {
  PlaceCursorAt(event->position().toPoint(), event->buttons());
}

void BankrollGraphFace::mouseMoveEvent(QMouseEvent* event) {
  // Dragging works inside the plot only; the strips answer to presses alone.
  if (PlotRect().contains(event->position().toPoint()))
    PlaceCursorAt(event->position().toPoint(), event->buttons());
}

// QDialog hides itself as it is destroyed; the box then loses the focus and stores, and its signal
// must not reach this window, whose own part is gone by then.
BankrollWindow::~BankrollWindow() {
  disconnect(rollsPerHour_, nullptr, this, nullptr);
}

BankrollWindow::BankrollWindow(rs::Session& session, BankrollPrinter& printer, bool hyperDriveButton,
                               QWidget* parent)
    : QDialog(parent), s_(session), printer_(printer) {
  setObjectName("frmBankroll");
  setWindowTitle(tr("Bankroll"));
  // The panel has to come first: BuildMenus hangs its bar on the layout made there, and the lines
  // after it use the Hyper-Drive button.
  BuildPanel();
  BuildMenus();
  hyperDrive_->setVisible(hyperDriveButton);
  HyperDriveChanged(s_.run.HyperDriveRunning);
  // Opening the window is the one time here that the scale rules are asked to recentre; later
  // redraws pass false.
  RedrawGraph(true);
}

QLabel* BankrollWindow::figure(const char* name) const {
  // Finds a figure by the object name given in BuildPanel, such as lblHigh, and returns null for
  // an unknown name. Renaming a label there breaks callers of this lookup.
  return findChild<QLabel*>(QString::fromLatin1(name));
}

QAction* BankrollWindow::command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void BankrollWindow::BuildPanel() {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  face_ = new BankrollGraphFace(s_, this);
  left->addWidget(face_);
  // Goes through the addresses of the two members so that the loop can create both bars. Their
  // range is the plot's columns, so a bar's value is a cursor position as it stands.
  for (QScrollBar** bar : {&cursor1_, &cursor2_}) {
    *bar = new QScrollBar(Qt::Horizontal, this);
    (*bar)->setRange(0, rs::kPlotWidth - 1);
    (*bar)->setFixedWidth(rs::kPlotWidth);
    auto* row = new QHBoxLayout;
    // Starts the bar at the plot's left edge.
    row->addSpacing(kPlotLeft);
    row->addWidget(*bar);
    row->addStretch();
    left->addLayout(row);
  }
  cursor1_->setObjectName("hsbCursor1");
  cursor2_->setObjectName("hsbCursor2");
  cursorStatus_ = new QLabel(this);
  cursorStatus_->setObjectName("lblCursorStatus");
  left->addWidget(cursorStatus_);
  left->addStretch();
  layout->addLayout(left);

  auto* panel = new QGridLayout;
  const auto addFigure = [this, panel](const QString& caption, const char* name) {
    // Read before anything is added, so each call takes the next free row.
    const int row = panel->rowCount();
    panel->addWidget(new QLabel(caption, this), row, 0);
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setAutoFillBackground(true);
    panel->addWidget(value, row, 1);
    return value;
  };
  rolls_ = addFigure(tr("Rolls:"), "lblRolls");
  hours_ = addFigure(tr("Hours:"), "lblHours");
  // Kept so that the edit box, made at the end, can still be put beside this caption.
  const int perHourRow = panel->rowCount();
  panel->addWidget(new QLabel(tr("Rolls / hour:"), this), perHourRow, 0);
  high_ = addFigure(tr("High:"), "lblHigh");
  low_ = addFigure(tr("Low:"), "lblLow");
  bankroll_ = addFigure(tr("Bankroll:"), "lblBankroll");
  averageCaption_ = new QLabel(this);
  averageCaption_->setObjectName("lblAverage");
  panel->addWidget(averageCaption_, panel->rowCount(), 0, 1, 2);

  const auto button = [this, panel](const QString& text, const char* name, std::function<void()> run) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the rolls per
    // hour box could then click one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(run));
    panel->addWidget(b, panel->rowCount(), 0, 1, 2);
    return b;
  };
  button(tr("Zoom &In"), "cmdZoomIn", [this] {
    rs::ZoomGraph(s_.history, rs::Bankroll(s_.table), true);
    RedrawGraph(false);
  });
  button(tr("Zoom &Out"), "cmdZoomOut", [this] {
    rs::ZoomGraph(s_.history, rs::Bankroll(s_.table), false);
    RedrawGraph(false);
  });
  button(tr("Scroll &Up"), "cmdScrollUp", [this] {
    rs::ScrollGraph(s_.history, true);
    RedrawGraph(false);
  });
  button(tr("Scroll Do&wn"), "cmdScrollDown", [this] {
    rs::ScrollGraph(s_.history, false);
    RedrawGraph(false);
  });
  button(tr("&Print"), "cmdPrint", [this] { printer_.PrintCommand(); });
  // An empty row that takes the spare height and so pushes the Hyper-Drive and Close buttons to
  // the bottom.
  panel->setRowStretch(panel->rowCount(), 1);
  hyperDrive_ =
      button(QString::fromLatin1(kStartCaption), "cmdHyperDrive", [this] { StartOrStopHyperDrive(); });
  // Lets eventFilter see the button receive the focus.
  hyperDrive_->installEventFilter(this);
  button(tr("&Close"), "cmdClose", [this] { close(); });
  // Made last, so that it comes last in the Tab order and the window still opens on Zoom In.
  rollsPerHour_ = new RollsPerHourBox(s_, this);
  rollsPerHour_->setAlignment(Qt::AlignRight);  // in line with the figures above and below
  panel->addWidget(rollsPerHour_, perHourRow, 1, Qt::AlignRight);
  // Storing a new rate refreshes the figures at once.
  connect(rollsPerHour_, &RollsPerHourBox::stored, this, &BankrollWindow::ShowPanel);
  layout->addLayout(panel);

  connect(cursor1_, &QScrollBar::valueChanged, this, [this](int v) { CursorBarMoved(1, v); });
  connect(cursor2_, &QScrollBar::valueChanged, this, [this](int v) { CursorBarMoved(2, v); });
  connect(face_, &BankrollGraphFace::cursorMoved, this, [this](int, int) { ShowCursorControls(); });
}

QAction* BankrollWindow::Command(QMenu* menu, const char* name, const QString& text,
                                 std::function<void()> run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, std::move(run));
  return action;
}

QAction* BankrollWindow::Check(QMenu* menu, const char* name, const QString& text, bool on,
                               std::function<void(bool)> run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  // Set before the connection is made, so showing the starting state does not run the handler.
  action->setChecked(on);
  connect(action, &QAction::toggled, this, std::move(run));
  return action;
}

void BankrollWindow::Choice(QMenu* menu, const char* name, const QStringList& texts, int current,
                            std::function<void(int)> run) {
  // An action group is exclusive by default, so checking one entry clears the others.
  auto* group = new QActionGroup(menu);
  for (int i = 0; i < texts.size(); ++i) {
    QAction* action = menu->addAction(texts[i]);
    // The index completes the name, giving mnuFill0, mnuFill1 and so on, and the same index is
    // what run receives and stores in the history.
    action->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
    action->setCheckable(true);
    action->setChecked(i == current);
    group->addAction(action);
    // Triggered and not toggled: toggled would also fire for the entry that loses its mark, and
    // run would be called with the old index too.
    connect(action, &QAction::triggered, this, [run, i] { run(i); });
  }
}

void BankrollWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  rs::BankrollHistory& h = s_.history;
  QMenu* graph = bar->addMenu(tr("&Graph"));
  Command(graph, "mnuPrint", tr("&Print Graph"), [this] { printer_.PrintCommand(); });
  Check(graph, "mnuAutoPrint", tr("&Auto-Print Full Pages"), h.AutoPrint,
        [this](bool on) { s_.history.AutoPrint = on; });
  graph->addSeparator();
  Command(graph, "mnuClose", tr("&Close"), [this] { close(); });

  QMenu* scale = bar->addMenu(tr("&Scale"));
  Choice(scale, "mnuScaleMode",
         {tr("&Fixed Scale"), tr("Fit the &Page"), tr("Fit the Page, &Reset Each Page")}, h.ScaleMode,
         [this](int mode) {
           // Mode 0 keeps the scale as it stands, so nothing is redrawn; the two fitting modes
           // apply their rules at once.
           s_.history.ScaleMode = static_cast<int16_t>(mode);
           if (mode > 0) RedrawGraph(false);
         });
  scale->addSeparator();
  Command(scale, "mnuDefaultScale", tr("Use Current Scale as &Default"),
          [this] { s_.history.DefaultGraphScale = s_.history.GraphScale; });

  QMenu* view = bar->addMenu(tr("&View"));
  Choice(view, "mnuFill", {tr("Second Line as &Points"), tr("&Hatched Fill"), tr("&Solid Fill")}, h.FillMode,
         [this](int mode) {
           // The fill changes only how the columns are painted, so repainting the face is enough
           // and the scale rules are left out.
           s_.history.FillMode = static_cast<int16_t>(mode);
           face_->update();
         });
  view->addSeparator();
  Check(view, "mnuGrid", tr("&Grid"), h.ShowGrid, [this](bool on) {
    s_.history.ShowGrid = on;
    face_->update();
  });
  Check(view, "mnuCursors", tr("&Cursors"), h.ShowCursors, [this](bool on) {
    s_.history.ShowCursors = on;
    ShowCursorControls();
    adjustSize();  // the cursors' bars and status line come and go with them
  });
  QMenu* colours = view->addMenu(tr("C&olours"));
  QStringList schemes;
  for (int i = 1; i <= 8; ++i)
    schemes << tr("Scheme &%1").arg(i);
  // The captions count from 1 but the stored scheme counts from 0: choosing Scheme 3 stores 2.
  Choice(colours, "mnuScheme", schemes, h.ColourScheme, [this](int scheme) {
    s_.history.ColourScheme = static_cast<int16_t>(scheme);
    face_->update();
  });

  QMenu* average = bar->addMenu(tr("&Average"));
  Check(average, "mnuAverage", tr("Show &Moving Average"), h.ShowAverage, [this](bool on) {
    rs::SetShowAverage(s_, on);
    RedrawGraph(false);
  });
  Command(average, "mnuAverageLength", tr("Set Moving Average &Length..."), [this] {
    rs::AskAverageLength(s_);
    // From here on the caption is asked for in its other form, no longer the opening one.
    openingCaption_ = false;
    RedrawGraph(false);
  });

  QMenu* options = bar->addMenu(tr("&Options"));
  Check(options, "mnuAutoBetMessages", tr("Show &Auto-Bet Messages"),
        s_.table.MessageFlags & kAutoBetMessagesBit, [this](bool on) {
          int16_t& flags = s_.table.MessageFlags;
          // The bit operations work on int, hence the cast back. With flags at 5, switching on
          // gives 13 and switching off gives 5 again.
          flags = static_cast<int16_t>(on ? flags | kAutoBetMessagesBit : flags & ~kAutoBetMessagesBit);
        });
  QMenu* statistics = bar->addMenu(tr("S&tatistics"));
  Command(statistics, "mnuStatistics", tr("&Statistics..."), [this] { ShowSummary(s_, this); });
  Command(statistics, "mnuBetTrend", tr("Bet &Trend..."), [this] { ShowBetTrendModal(s_, this); });
  Command(statistics, "mnuRollTable", tr("Roll T&able..."), [this] { ShowRollTable(s_, this); });
  Command(statistics, "mnuBetResults", tr("Bet &Results..."), [this] { ShowBetResults(s_, this); });
  QMenu* help = bar->addMenu(tr("&Help"));
  Command(help, "mnuHelp", tr("&Bankroll Graph Help"), [this] { OpenHelp(); });
}

void BankrollWindow::RedrawGraph(bool recentre) {
  // Must come before the rest, because the face paints its labels and lines with the scale settled
  // here.
  rs::ApplyScaleRules(s_.history, rs::Bankroll(s_.table), recentre);
  ShowPanel();
  ShowCursorControls();
  face_->update();
}

void BankrollWindow::ShowPanel() {
  const double rolls = s_.stats.RollCount[0];
  SetFigure(rolls_, rolls, Q(rs::RollsFigure(s_.stats.RollCount[0])));
  SetFigure(hours_, 0, Q(rs::HoursFigure(s_)));
  // Another window may have changed the value; what the player is typing stays.
  if (!rollsPerHour_->hasFocus()) rollsPerHour_->Reload();
  SetFigure(high_, s_.stats.BankrollHigh, Whole(s_.stats.BankrollHigh));
  SetFigure(low_, s_.stats.BankrollLow, Whole(s_.stats.BankrollLow));
  const double bankroll = rs::Bankroll(s_.table);
  SetFigure(bankroll_, bankroll, Whole(bankroll));
  averageCaption_->setText(s_.history.ShowAverage ? Q(rs::AverageCaption(s_.history, openingCaption_))
                                                  : tr("Break-even line"));
}

// Fills the same labels as ShowPanel but from the figures handed in, not from the session. The
// scale, the rate box and the cursor texts stay as they are.
void BankrollWindow::ShowFigures(const rs::HyperDriveFigures& f) {
  SetFigure(rolls_, f.rolls, Q(rs::RollsFigure(f.rolls)));
  SetFigure(hours_, 0, Q(rs::FormatNumber(f.hours, "#,#.00;-#,#;0")));
  SetFigure(high_, f.highest, Whole(f.highest));
  SetFigure(low_, f.lowest, Whole(f.lowest));
  SetFigure(bankroll_, f.bankroll, Whole(f.bankroll));
  face_->update();
}

void BankrollWindow::ShowCursorControls() {
  const rs::BankrollHistory& h = s_.history;
  for (QScrollBar* bar : {cursor1_, cursor2_}) {
    // Without the blocker, setValue would emit valueChanged and run CursorBarMoved, which calls
    // this method again and would treat the update as a move by the player.
    const QSignalBlocker quiet(bar);
    bar->setValue(bar == cursor1_ ? h.Cursor1 : h.Cursor2);
    bar->setVisible(h.ShowCursors);
  }
  cursorStatus_->setVisible(h.ShowCursors);
  const std::string bankroll = rs::CursorBankrollText(s_);
  // The bankroll part can be empty; the spacing before it is then left out too.
  cursorStatus_->setText(Q(rs::CursorRollsText(s_)) + (bankroll.empty() ? QString() : "     " + Q(bankroll)));
  face_->update();
}

void BankrollWindow::CursorBarMoved(int cursor, int position) {
  // Ctrl and Shift are read at the moment of the move and passed on as two flags.
  const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
  rs::MoveGraphCursor(s_.history, cursor, position, held & Qt::ControlModifier, held & Qt::ShiftModifier);
  // The history decides where the cursors end up, so both bars are set from it again, not just the
  // one that moved.
  ShowCursorControls();
}

void BankrollWindow::HyperDriveChanged(bool running) {
  hyperDrive_->setText(QString::fromLatin1(running ? kStopCaption : kStartCaption));
  // After a run the panel may still hold figures from ShowFigures; the full redraw reads them from
  // the session again.
  if (!running) RedrawGraph(false);
}

void BankrollWindow::StartOrStopHyperDrive() {
  // The button calls this under both captions. If no run is going on when it returns, the graph is
  // brought up to date.
  rs::StartHyperDrive(s_, rs::HyperDriveSource::BankrollWindow);
  if (!s_.run.HyperDriveRunning) RedrawGraph(false);
}

void BankrollWindow::OpenHelp() {
  // A true answer means the table is busy, and help is not opened.
  if (BusyGuard(s_)) return;
  s_.frontend->OpenHelp(help_topic::kBankroll);
}

bool BankrollWindow::eventFilter(QObject* watched, QEvent* event) {
  // With MouseToButtons on, the mouse pointer jumps to the middle of the button when it gets the
  // focus.
  if (watched == hyperDrive_ && event->type() == QEvent::FocusIn && s_.windows.MouseToButtons)
    QCursor::setPos(hyperDrive_->mapToGlobal(hyperDrive_->rect().center()));
  // The event is passed on and not swallowed, so the button still takes the focus as usual.
  return QDialog::eventFilter(watched, event);
}

// Closing (the button, Esc or the system command) while automatic play runs asks first. The window
// then closes, unless Hyper-Drive goes on: its figures and Stop button live here.
void BankrollWindow::reject() {
  // The guard's answer is not used. The two flags are read after it because the player's reply can
  // change them: the window stays open only if Hyper-Drive is running and KeepRolling is still
  // set.
  BusyGuard(s_);
  if (s_.run.HyperDriveRunning && s_.run.KeepRolling) return;
  QDialog::reject();
}

}  // namespace rs::app
