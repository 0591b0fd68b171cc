// What the main window does for the frontend: the frontend forwards the table's own pictures to it.
#pragma once

#include <cstdint>
#include <span>

#include "platform/frontend.h"

class QWidget;

namespace rs::app {

enum class StepsView : uint8_t;

class TableDisplay {
 public:
  virtual ~TableDisplay() = default;
  virtual QWidget* Window() = 0;                            // the main window ("frmCrapTable")
  virtual void ShowDiceFrame(const DicePicture& dice) = 0;  // paint one animation frame now
  virtual void ShowDiceAtRest(const DicePicture& dice) = 0;
  virtual void ShowChipShower(std::span<const ChipRecord> chips) = 0;
  virtual void HyperDriveChanged(bool running) = 0;
  virtual void ShowHyperDriveStatus(const HyperDriveFigures& figures) = 0;
  virtual void RequestRepaint() = 0;
  // The windows the steps window opens over itself, modally; those the table cannot open stay
  // disabled there.
  virtual bool CanOpenFromSteps(StepsView) { return false; }
  virtual void OpenFromSteps(StepsView, QWidget*) {}
};

}  // namespace rs::app
