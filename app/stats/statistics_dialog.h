// What the statistics windows share: their place over the window that opened them, the Print, Help
// and Close buttons, sunken panels, and how they write a figure in its palette colour.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QString>
#include <cstdint>
#include <string>

#include "stats/shown_figures.h"

class QBoxLayout;

class QLabel;
class QPushButton;

namespace rs {
struct Session;
}

namespace rs::app {

class StatisticsDialog : public QDialog {
  Q_OBJECT

 public:
  QPushButton* printButton() const { return print_; }

 protected:
  StatisticsDialog(rs::Session& session, const char* objectName, const QString& title, int32_t helpTopic,
                   QWidget* parent);

  // The Print, Help and Close row at the bottom of layout.
  void AddButtons(QBoxLayout* layout);
  // Centred over the opener when the opener is wider, else at its top left.
  void PlaceOverOpener();
  virtual void Print() = 0;

  rs::Session& s_;

 private:
  int32_t helpTopic_;
  QPushButton* print_ = nullptr;
};

// A panel with the sunken frame the windows draw round their lists, tables and figures.
QFrame* SunkenPanel(QWidget* parent);

QString Shown(const std::string& text);
// The figure's text in its palette colour.
void ShowFigure(QLabel* label, const rs::ShownFigure& figure);

}  // namespace rs::app
