/*
 * Turns an option and sub-option of the Period Selection dialog into the name of a report routine,
 * and keeps the callable registered under each name. The two steps are independent: the name comes
 * from a constant table, the callable from a hash shared by the whole program, so a chosen name
 * may have nothing registered. A caller asks for the name first and the callable second, and has
 * to treat an empty name and a null pointer as different outcomes.
 */
#include "books/periods/PeriodReports.h"

#include <QHash>

namespace PeriodReports {

namespace {
struct PeriodReportsRow {
    int option;
    int subOption;   // -1: any (only option 8 chooses by sub-option)
    const char *routine;
    const char *argument;
};

// Read from the top, and the first match wins. Options may share a routine: 110 and 111 run the
// same one and differ only in the argument.
const PeriodReportsRow kPeriodReportsTable[] = {
    {6, -1, "GLGroupSched", ""},
    {8, 2, "rptAPSchedule", ""},
    {8, 3, "rptAPSchedAging", ""},
    {8, 4, "rptAPSchedSL", ""},
    {8, 6, "rptVAT", ""},
    {8, 7, "rptAPSchedSum", ""},
    {8, 8, "rptAPVSummary", ""},
    {8, 11, "rptAPDetailed_Paid", ""},
    {8, 13, "rptCMSummary", ""},
    {8, 14, "rptAPSchedSL", ""},
    {8, 66, "rptVATSched", ""},
    {8, 101, "rptAPBookSundry", ""},
    {8, 660, "rptVAToutput", ""},
    {8, 661, "rptVAToutput_detailed", ""},
    {31, -1, "rptOutstandingCheck", ""},
    {32, -1, "rptOutstandingCheck", ""},
    {33, -1, "rptBankRecon", ""},
    {34, -1, "rptUnreleasedChk", ""},
    {35, -1, "rptWTax", ""},
    {36, -1, "rptWTaxSpecific", ""},
    {37, -1, "rptCommission", ""},
    {38, -1, "rptCommissionSpecific", ""},
    {39, -1, "rptWTaxOthers", ""},
    {40, -1, "rptWTax", ""},
    {41, -1, "rptWTaxSpecific", ""},
    {90, -1, "rptCDBDetailed", ""},
    {91, -1, "rptCDBSummary", ""},
    {92, -1, "rptCRBDetailed_all", ""},
    {93, -1, "rptCRBSummary", ""},
    {94, -1, "rptAPDetailed", ""},
    {95, -1, "rptAPSummary", ""},
    {96, -1, "rptARDetailed_all", ""},
    {97, -1, "rptARSummary", ""},
    {98, -1, "rptJVDetailed", ""},
    {99, -1, "rptJVSummary", ""},
    {101, -1, "rptAPBookSundry", ""},
    {102, -1, "rptCDBookSundry", ""},
    {104, -1, "rptCheckVoucherSummary", ""},
    {105, -1, "rptAdjustemntOfAP", ""},
    {107, -1, "rptCDBSummarySundry", ""},
    {108, -1, "rptOutstandingCheck", ""},
    {109, -1, "rptPharmacyInventory", ""},
    {110, -1, "rptRepairMaintenance", "AP"},
    {111, -1, "rptRepairMaintenance", "CV"},
    {112, -1, "rptCSRInventory", ""},
};

QHash<QString, Routine> &periodReportsRoutines()
{
    // Built on first use, so routines can be registered even while other static objects are still
    // being initialised.
    static QHash<QString, Routine> routines;
    return routines;
}
} // namespace

Choice routineFor(qint16 option, qint16 subOption, const QString &site)
{
    // The one site whose receivable book keeps its own detailed report.
    if (option == 96 && site == u"BZN")
        return {QStringLiteral("rptARDetailed"), QString()};
    // Option 8 with sub-option 4 skips the rows for 2 and 3 and stops at rptAPSchedSL. Option 31
    // matches with any sub-option, and option 8 with 5 finds no row.
    for (const PeriodReportsRow &row : kPeriodReportsTable)
        if (row.option == option && (row.subOption < 0 || row.subOption == subOption))
            return {QString::fromLatin1(row.routine), QString::fromLatin1(row.argument)};
    return {};
}

void setRoutine(const QString &name, Routine routine)
{
    // An empty function is never stored, so a pointer from routine() can always be called.
    if (routine)
        periodReportsRoutines().insert(name, std::move(routine));
    else
        periodReportsRoutines().remove(name);
}

const Routine *routine(const QString &name)
{
    // The pointer leads into the hash; do not keep it across a setRoutine call, which can replace
    // or remove the entry.
    auto it = periodReportsRoutines().constFind(name);
    return it == periodReportsRoutines().constEnd() ? nullptr : &it.value();
}

} // namespace PeriodReports
