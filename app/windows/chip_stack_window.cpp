#include "windows/chip_stack_window.h"

#include "platform/qt_frontend.h"

namespace rs::app {

ChipStackWindow::ChipStackWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent)
    : QDialog(parent), session_(session), frontend_(frontend) {
  setObjectName("frmChipStack");
}

}  // namespace rs::app
