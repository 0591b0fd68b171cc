// The chip and dice pickers of the configuration window: a one-row preview of the chosen style
// that opens and closes the grid of all seven styles. A press on a grid row picks it; the arrow
// keys step through the styles, wrapping from 7 to 1.
#pragma once

#include <QWidget>
#include <functional>

namespace rs::app {

class Sprites;

class StylePicker : public QWidget {
  Q_OBJECT

 public:
  enum class Art { Chips, Dice };

  StylePicker(Art art, Sprites& sprites, QWidget* parent = nullptr);

  int style() const { return style_; }
  // A style outside 1..7 shows as 1.
  void setStyle(int style);
  bool gridOpen() const { return gridOpen_; }
  void setGridOpen(bool open);
  // The style of a press at y inside the open grid, forced into 1..7.
  int StyleAt(int y) const;

  std::function<void(int)> onStyleChanged;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int rowHeight() const;
  void DrawRow(QPainter& painter, int style, int top);
  void Pick(int style);

  Art art_;
  Sprites& sprites_;
  int style_ = 1;
  bool gridOpen_ = false;
};

}  // namespace rs::app
