/*
 * Ends fast play, keeps the stop message and asks for a repaint.
 */
#include "automation/hyper_drive.h"

#include "session.h"

namespace rs {

void EndHyperDrive(Session& s) {
  s.run.HyperDriveRunning = false;
  s.run.LastStopMessage = s.run.StopMessage;
  s.run.TableRedrawFlag = true;
  s.frontend->RequestRepaint();
}

}  // namespace rs
