#pragma once
// The report routines the Period Selection dialog runs on OK, by the name of
// the routine an option (and, for option 8, a sub-option) chooses. The
// routines themselves are set up by the report code of the books; an option
// whose routine is not set up shows that no report is set up for it.
#include <QString>
#include <functional>

class frmEntPeriod;

namespace PeriodReports {

// A routine reads what it needs from the open dialog (its option, its
// inputs, module1::SelectedPeriod and SelectedPeriodTo). `argument` is the
// routine's one text argument ("AP" or "CV" for the repairs schedule), empty
// for the others.
using Routine = std::function<void(frmEntPeriod &dialog, const QString &argument)>;

struct Choice {
    QString routine;    // empty: the option runs no report
    QString argument;
};

// The routine of an option as the book windows open it; `site` is the
// site code (option 96 runs another routine at one site).
Choice routineFor(qint16 option, qint16 subOption, const QString &site);

// Sets up (or replaces) the routine of a name; an empty routine removes it.
void setRoutine(const QString &name, Routine routine);
const Routine *routine(const QString &name);

} // namespace PeriodReports
