// The dice roll window: the dice roll file in use as a scrolling list of rolls, the recorder's
// Off / Record / Playback, rolls entered by hand, the edit menu and the printed listing. Every rule
// is the engine's; the window draws the rows and forwards keys, presses and commands.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace rs {
struct Session;
}

namespace rs::app {

class PrintSheet;
class QtFrontend;

// The 28 rows of the list, painted from the records they show.
class RollListView : public QWidget {
  Q_OBJECT

 public:
  RollListView(rs::Session& session, QWidget* parent);
  std::function<void()> onMoved;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  rs::Session& s_;
};

class DiceRollWindow : public QDialog {
  Q_OBJECT

 public:
  DiceRollWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent = nullptr);

  // The controls, for the tests.
  RollListView* list() const { return list_; }
  QScrollBar* scrollBar() const { return scroll_; }
  QLineEdit* positionBox() const { return position_; }
  QLineEdit* fontSizeBox() const { return fontSize_; }
  QButtonGroup* recorderOptions() const { return recorder_; }
  QButtonGroup* insertOptions() const { return insert_; }
  QPushButton* combinationButton(int k) const { return combinations_[static_cast<size_t>(k)]; }
  QPushButton* randomButton() const { return random_; }
  QLabel* countLabel() const { return count_; }
  QLabel* selectedLabel() const { return selected_; }
  QAction* command(const char* name) const;
  // Runs the Edit menu's enabling rules, as opening the menu does.
  void UpdateEditMenu();
  // The printed listing's pages, as the print button lays them out.
  void BuildPrintout(PrintSheet& sheet);

  // Brings every shown figure up to date with the recorder.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QWidget* BuildControls();
  QWidget* BuildListPane();
  QMenuBar* BuildMenus();
  void FileCommand(std::string_view caption);
  void Print();
  void ScrollMoved(int value);

  rs::Session& s_;
  QtFrontend& frontend_;
  RollListView* list_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  int scrollPrevious_ = 1;
  bool scrollGuard_ = false;
  QLabel* path_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* last_ = nullptr;
  QLabel* selected_ = nullptr;
  QLineEdit* position_ = nullptr;
  QLineEdit* fontSize_ = nullptr;
  QButtonGroup* recorder_ = nullptr;
  QButtonGroup* insert_ = nullptr;
  std::array<QPushButton*, 21> combinations_{};
  QPushButton* random_ = nullptr;
  std::array<QCheckBox*, 3> printOptions_{};  // roll numbers, dice pair, selection only
  QMenu* edit_ = nullptr;
};

}  // namespace rs::app
