// The printed statistics reports, each written on a print sheet from the engine's figures; the
// windows hand them to PrintReport and the tests to PrintToPdf.
#pragma once

#include "frontend/printing.h"
#include "platform/number_format.h"
#include "stats/bet_results.h"

namespace rs {
struct Session;
}

namespace rs::app {

void WriteRollTableReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now);
void WriteSummaryReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now);
void WriteBetTrendReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now);
void WriteBetResultsReport(PrintSheet& sheet, rs::Session& s, const rs::BetResultsChoice& choice,
                           const rs::CivilTime& now);
// The roll frequency report of the outcome list's row (0..19).
void WriteRollFrequencyReport(PrintSheet& sheet, rs::Session& s, int row, const rs::CivilTime& now);

}  // namespace rs::app
