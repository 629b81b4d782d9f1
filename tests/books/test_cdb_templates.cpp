// The book's own templates printed over the demo month of check vouchers:
// each reads its rows with the values the book hands it.
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace orltest_test_cdb_templates {

// Opens the real templates from the source tree with the values the book would hand them, renders
// them over the demo rows, and looks for lines that must and must not be printed. No window of the
// book takes part.
TEST(CDBTemplates, EachTemplatePrintsTheDemoMonth)
{
    orltest::TestDb db(true);
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    const QDate today = QDate::currentDate();
    // The period is the current month, so the expected dates are worked out at run time and not
    // written down.
    const QDate first(today.year(), today.month(), 1);
    const QString d1 = first.toString(QStringLiteral("yyyy-MM-dd"));
    // The last day is one month on and one day back, which suits months of any length: from 1
    // February 2024 to 1 March and back to 29 February.
    const QString d2 = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString us1 = first.toString(QStringLiteral("MM/dd/yyyy"));
    const QString us2 = first.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    const QString year = first.toString(QStringLiteral("yyyy"));
    // Whole-number division: March gives 5 / 3 = 1, April 6 / 3 = 2 and December 14 / 3 = 4.
    const QString quarter = QString::number((today.month() + 2) / 3);
    const QString co = QStringLiteral("Saint Aldric Medical Center"), ad = QStringLiteral("14 Harbor Road");
    // The table picks these by position: 0 is the registered name, 1 the trade name, 2 the address
    // and 3 the TIN.
    const QStringList reg{QStringLiteral("SAINT ALDRIC MEDICAL CENTER INC."), QStringLiteral("SAINT ALDRIC"),
                          QStringLiteral("14 Harbor Road, Calderon City"), QStringLiteral("004-512-987-000")};
    // The month's income stands in the column of its place in the quarter.
    QStringList columns{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
    // The place in the quarter counts from 0. In May it is 4 % 3 = 1, so the line reads 0.00
    // 25,000.00 0.00 before the total.
    columns[(today.month() - 1) % 3] = QStringLiteral("25,000.00");
    // Kept in a variable because the table stores a bare pointer into it; a temporary would be
    // gone before the loop reads the text.
    const QByteArray monthFee =
        (QStringLiteral("WI 151 Professional fees - individuals, gross income above the threshold ") +
         columns.join(u' ') + QStringLiteral(" 25,000.00 2,500.00"))
            .toUtf8();
    struct Case {
        const char *file;
        module1::ReportValues values;
        QVariantMap named;
        // Lines that must appear in the printed text, and texts that must not. The second list
        // shows that a template filters its rows.
        std::vector<const char *> shows, hides;
    };
    // The amounts hang together. Check 100001 is 18,540.00 less 331.07 tax, 18,208.93; with 100002
    // the endorsement comes to 40,708.93, and 100004 adds 5,000.00 for the 45,708.93 awaiting
    // release at bank 1. Bank "0" takes in the other bank too, so 500001 appears there. Tax of
    // 2,500.00, 331.07 and 100.00 makes 2,931.07. The post-dated report is asked as of the day
    // before the month begins, so that a check of this month lies ahead of it.
    const std::vector<Case> cases = {
        {"ReportJournalBookCDB.rpt", {co, ad, d1, d2, "", ""}, {},
         {"Light, Power and Water 16,553.57", "Grand total 59,740.00 59,740.00"}, {"100003"}},
        {"ReportAnalysisPerAccountTitleCDB.rpt", {co, ad, us1, us2, "2105", "", "Withholding"}, {},
         {"2105 Withholding Tax Payable - Expanded", "Grand total 0.00 2,931.07"}, {"6610 "}},
        {"ReportAnalysisPerPayeeCDB.rpt", {co, ad, us1, us2, "V00003", "", "ALCANTARA"}, {},
         {"V00003 ALCANTARA, BENIGNO S.", "Grand total 25,000.00 25,000.00"}, {"MERCADO"}},
        {"ReportCDDetailed_CrossTab.rpt", {co, ad, d1, d2}, {},
         {"BAYVIEW POWER AND LIGHT 100001 18,208.93 0.00 331.07 18,540.00",
          "SANTOS, MARIA L. 100004 5,000.00 0.00 0.00 5,000.00"},
         {"100003"}},
        {"ReportChecksForRelease.rpt", {co, ad, d2, "1", "Harbor Savings Bank - Current"}, {},
         {"100001", "100004", "Grand total 45,708.93"}, {"500001", "100003"}},
        {"ReportUnreleasedChecks.rpt", {co, ad, "0", d2}, {}, {"500001", "Grand total 56,808.93"}, {"100003"}},
        {"ReportSummaryPostDatedChecks.rpt", {co, ad, "2", first.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))}, {},
         {"500001"}, {"100001"}},
        {"ReportReleasedChecks.rpt", {co, ad, "From - To", "1", d1, d2}, {}, {"From - To"}, {"100001"}},
        {"ChkEndorsement.rpt", {co, ad, "Harbor General", "Calderon City", "March 01, 2024", "100001", "100002"}, {},
         {"Endorsed to Harbor General, Calderon City, March 01, 2024", "100001", "100002", "Grand total 40,708.93"},
         {"100004"}},
        {"ReportCancelledChecks.rpt", {}, {{"Hospital", co}, {"Address", ad}, {"@ReportDate1", d1}, {"@ReportDate2", d2}},
         {"100003", "Grand total 5,000.00"}, {"100004"}},
        {"ReportAlphalistMonthly.rpt", {d1, d2, reg[0], reg[1], reg[2], reg[3]}, {},
         {"TIN 004-512-987-000", "Grand total 51,553.57 2,931.07"}, {}},
        {"ReportAlphalistMonthlyDoctors.rpt", {d1, d2, reg[0], reg[1], reg[2], reg[3]}, {},
         {"ALCANTARA, BENIGNO S. WI 151 10.00 25,000.00 2,500.00"}, {"MERCADO"}},
        {"ReportAlphalistMonthlySuppliers.rpt", {d1, d2, reg[0], reg[1], reg[2], reg[3]}, {},
         {"MERCADO MEDICAL SUPPLY WI 158 1.00 10,000.00 100.00"}, {"ALCANTARA"}},
        {"ReportAlphalistAnnual.rpt", {year, reg[0], reg[1], reg[2], reg[3]}, {}, {"Grand total 51,553.57 2,931.07"}, {}},
        {"ReportAlphalistAnnualSuppliers.rpt", {year, reg[0], reg[1], reg[2], reg[3]}, {}, {"BAYVIEW"}, {"ALCANTARA"}},
        {"ReportAlphalistAnnualDoctors.rpt", {year, reg[0], reg[1], reg[2], reg[3]}, {}, {"ALCANTARA"}, {"BAYVIEW"}},
        {"2307_Quarter.rpt", {year, quarter, "V00001", reg[0], reg[2], "004512987000", "4023", "Dr. Q", "President"}, {},
         {"Payee's Name: MERCADO MEDICAL SUPPLY", "Payor's Name: SAINT ALDRIC MEDICAL CENTER INC. TIN: 004512987000",
          "WI 158", "10,000.00", "Dr. Q - President"},
         {"BAYVIEW"}},
        {"2307_Ver2.rpt", {},
         {{"Hospital", reg[0]}, {"Address", reg[2]}, {"HospitalTIN", "004512987000"}, {"HospitalZIP", "4023"},
          {"Representative", "Dr. Q"}, {"Position", "President"}, {"@ReportDate1", us1}, {"@ReportDate2", us2},
          {"@VendorID", ""}},
         {"Payee's Name: ALCANTARA, BENIGNO S.", "Payee's Name: BAYVIEW POWER AND LIGHT", monthFee.constData()},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = module1::ReportPath(QString::fromLatin1(c.file));
        // Rows with names go through the call that matches parameters by name, the others through
        // the one that goes by position.
        if (c.named.isEmpty())
            module1::OpenMainReport(path, c.values);
        else
            module1::OpenMainReport2(path, c.named);
        // Runs of blanks and line breaks become single spaces, so an expected line can run across
        // columns without regard to the layout.
        const QString text = module1::CurrentReport->render(db.cn()).text().simplified();
        for (const char *line : c.shows)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    // Lets go of the global report and folder, as there is no fixture here to do it.
    module1::CurrentReport.reset();
    modReports::SetProgramFolder(QString());
}

} // namespace orltest_test_cdb_templates
