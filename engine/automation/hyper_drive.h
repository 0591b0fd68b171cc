// Hyper-Drive: fast automatic play without drawing.
#pragma once

namespace rs {

struct Session;

// Ends fast play: the table is drawn and played again from here on.
void EndHyperDrive(Session& s);

}  // namespace rs
