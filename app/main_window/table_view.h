// The table picture as a widget: the 640 x 440 grid scaled to the widget (and its screen's pixel
// ratio) by one transform, mouse and keys turned into table commands, and the amount box on top.
#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "art/table_art.h"
#include "art/table_geometry.h"
#include "main_window/hit_test.h"
#include "main_window/table_painter.h"

namespace rs {
struct Session;
}

namespace rs::app {

class Sprites;

// The amount box: the keys it lets through are those of an amount; Enter, the arrows and
// Ctrl + key go back to the table.
class AmountEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void tableKey(QKeyEvent* event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

class TableView : public QWidget {
  Q_OBJECT
 public:
  TableView(rs::Session& session, Sprites& sprites, QWidget* parent = nullptr);

  // Table coordinates of a widget point, and back.
  QPoint ToTable(QPointF widgetPoint) const;
  QRect ToWidget(const QRect& tableRect) const;

  AmountEdit* amountBox() const { return amountBox_; }
  int helpContext() const { return helpContext_; }
  void setSetDiceShown(bool shown);
  void setDice(const rs::DicePicture& dice);
  bool dragging() const { return dragging_; }
  // The celebration chips, strewn over the table until the next click.
  void ShowShower(std::span<const rs::ChipRecord> chips);

  // Brings the widgets in line with the session (amount box, background) and repaints.
  void Refresh();
  // The table as a picture, for the screenshot option and the tests.
  QImage Render(QSize size = QSize(kTableWidth, kTableHeight));

  // Set by the window: the busy guard for keys that run a command.
  std::function<void()> onCommandDone;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateTransform();
  void Hover(QPoint tablePoint);
  void TableKey(QKeyEvent* event);
  void AmountTextEdited(const QString& text);
  void FitAmountFont();
  const QPixmap& Background();

  rs::Session& s_;
  Sprites& sprites_;
  AmountEdit* amountBox_;
  QTransform transform_;
  QPixmap background_;
  ArtOptions backgroundOptions_;
  bool backgroundValid_ = false;
  rs::DicePicture dice_;
  bool setDiceShown_ = false;
  bool dragging_ = false;
  int helpContext_ = 0;
  int hoverAmount_ = 0;
  std::vector<rs::ChipRecord> shower_;
};

}  // namespace rs::app
