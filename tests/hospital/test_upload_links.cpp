// What keeps an upload from the books is what its links lack, told by its
// check and fixed in a window the clerk can open: a payroll department
// without its cost center, a readers' fee code without its Revenue Codes
// row; a code sent in another letter case is the linked code; one console's
// pending codes are not another's; a day re-uploaded after a cancellation
// and posted is a posted day.
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmDataImport.h"
#include "hospital/frmDataImportFixers.h"
#include "hospital/frmRevenueCodes.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_upload_links {

// Drives the import window with real key presses and clicks on a test database, then reads the
// outcome back by SQL. A typical test seeds records, stages a day with retrieve, reads what the
// check procedures list through rowsOf, supplies the missing link, retrieves again and saves. The
// fixture shares one connection, one dialog driver and the module1 globals, which SetUp fills
// before a window opens and TearDown clears. A message box or modal has to be queued on ui before
// the click that raises it, and ui.done() afterwards tells whether the queued ones all came.
class UploadLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::ARAcct = QStringLiteral("1100");
        module1::CRBAcct = QStringLiteral("1010");
        QString grants;
        // Each tuple ends in a comma and a space, so the string fits in front of the fixed HLINK
        // tuple that closes the VALUES list below.
        for (int i = 1; i <= 14; ++i)
            grants += QStringLiteral("('E01', 'IS%1', 1), ").arg(i);
        // HAZ is linked here so that the payroll test finds only the missing cost center in its
        // check, not an unlinked pay code as well.
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES %1 ('E01', 'HLINK', 1), ('E01', 'LINK3', 1);"
                               "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                               "VALUES ('HAZ', 'HAZARD PAY', '5020', 'Employee Benefits', 1, '')")
                    .arg(grants));
        // The rights are loaded after the ACCESS rows are in. The global then points at the
        // fixture's own member, so it is valid only until TearDown.
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        // The day is taken from the earliest uploaded charge, so the tests follow the seeded data
        // instead of a fixed date.
        day = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(ChargeDate) FROM BILLING..tbUploadCharges")),
                                QStringLiteral("yyyy-MM-dd"));
        // This lands in the month that has most recently ended, counting day's own month when day
        // is its last date. From 2024-03-15 it goes to 03-16, then 02-16, so payday is February
        // 15; from 2024-03-31 it goes to 04-01, then 03-01, so payday is March 15.
        const QDate prev = day.addDays(1).addMonths(-1);
        payday = QDate(prev.year(), prev.month(), 15);
    }
    void TearDown() override
    {
        // The report and the access pointer are globals that would outlive this test; access
        // itself is destroyed with the fixture right after TearDown.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::UserAccess = nullptr;
    }
    QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
    // Stages one upload type for one date. It returns void because the ASSERT macros need that,
    // and a failed assertion leaves only this helper, so callers check the outcome themselves. A
    // box the retrieval raises must be queued before the call.
    void retrieve(frmDataImport *w, const QString &caption, const QDate &d)
    {
        w->cmbParameters->setFocus();
        const int target = w->cmbParameters->findText(caption);
        ASSERT_GE(target, 0) << caption.toStdString();
        // When the wanted entry is already current, no key would be pressed and the window would
        // see no change of selection. One step away makes the loops below come back to it: for
        // target 0, Down goes to 1 and the last loop returns to 0.
        if (w->cmbParameters->currentIndex() == target)
            QTest::keyClick(w->cmbParameters, target > 0 ? Qt::Key_Up : Qt::Key_Down);
        while (w->cmbParameters->currentIndex() < target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Down);
        while (w->cmbParameters->currentIndex() > target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Up);
        // Events set off by the new selection are handled before the date is typed over, so they
        // cannot overwrite it later.
        QApplication::processEvents();
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(d);
        QApplication::processEvents();
        orltest::clickOn(w->cmdUpload[0]);
    }
    // Joins the first two columns of each row with a slash, in the order the procedure returns
    // them. An empty second column leaves a trailing slash, as in "US/".
    QStringList rowsOf(const QString &call, const QVariantList &args = {})
    {
        QStringList out;
        for (auto rs = db.cn().Call(call, args); !rs.eof(); rs.MoveNext())
            out << rs.Fields(0).toString() + u'/' + rs.Fields(1).toString();
        return out;
    }

    // Members are destroyed in reverse order, so the locale scope encloses the whole life of the
    // database, the driver and the access object.
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    QDate day, payday;
};

// A payroll department without a cost-center link, under codes that post by
// the payroll department, is listed by the payroll check and in its fixer,
// which sends the clerk to the Payroll Links; linked there, the day posts on
// the department's cost center.
TEST_F(UploadLinks, APayrollDepartmentWithoutItsCostCenterIsListedUntilLinked)
{
    // Both lines carry the same amount for one employee. The BASIC line is the one looked for at
    // the end, as a debit of 50000000 on 5010.
    db.exec(QStringLiteral("INSERT INTO PAYROLL.tbPayrollLines (PayDate, EmployeeID, DeptCode, PayCode, Amount) VALUES "
                           "('%1', 'E300', 'ADM', 'BASIC', 50000000), ('%1', 'E300', 'ADM', 'NET', 50000000);")
                .arg(iso(payday)));
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get(), QStringLiteral("Payroll"), payday);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // An open item in the check keeps the save button disabled and brings the check button into
    // view.
    EXPECT_FALSE(w->cmdUpload[1]->isEnabled());
    EXPECT_FALSE(w->cmdCheck->isHidden());
    EXPECT_EQ(rowsOf(QStringLiteral("sp_CheckUploadPayroll"), {iso(payday)}),
              QStringList{QStringLiteral("ADMINISTRATION - NO COST CENTER/ADM")});
    // The callback runs while the modal is open, inside the click on cmdCheck further down. The
    // cast relies on the dialog name being matched first, and a failed ASSERT here leaves only the
    // lambda.
    ui.expectModal(QStringLiteral("frmDataImportMissingCodesPayroll"), [this](QDialog *d) {
        auto *fix = static_cast<frmDataImportMissingCodesPayroll *>(d);
        ASSERT_EQ(fix->lvwList->topLevelItemCount(), 1);
        // Item views take mouse events on their viewport, so the click is aimed at the centre of
        // the row's rectangle there.
        const QRect r = fix->lvwList->visualItemRect(fix->lvwList->topLevelItem(0));
        QTest::mouseClick(fix->lvwList->viewport(), Qt::LeftButton, {}, r.center());
        ui.expectBox(QStringLiteral("Payroll department ADM has no cost center. Link it in the Payroll Links."));
        orltest::clickOn(fix->cmdFix);
    });
    orltest::clickOn(w->cmdCheck);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The fixer must only send the clerk on. ADM is a department, and a row for it in the pay code
    // links would be a wrong link.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Payroll_Codes_Link WHERE PPCode = 'ADM'")), QStringLiteral("0"));

    db.exec(QStringLiteral("INSERT INTO Payroll_Dept_Link (pdCode, PDept, aCode, aDept) VALUES ('ADM', 'ADMINISTRATION', 'ADM', 'Administration')"));
    EXPECT_TRUE(rowsOf(QStringLiteral("sp_CheckUploadPayroll")).isEmpty());
    // The link alone does not refresh the open window; the day is staged again before the save
    // button is expected to be enabled.
    retrieve(w.get(), QStringLiteral("Payroll"), payday);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(d.Dept, '') FROM JVDT d JOIN JV h ON h.Batch = d.Batch "
                                       "WHERE h.BatchType = '10' AND d.Code = '5010' AND d.Debit = 50000000")),
              QStringLiteral("ADM"));
}

// A readers' fee is carved out of the income its code's row in Revenue Codes
// names: a code without one (ultrasound) is listed, linked in that window,
// and the day posts on the code's account and cost center.
TEST_F(UploadLinks, AReadersFeeCodeIsLinkedInTheRevenueCodesWindow)
{
    // Any existing rows for the two parameters go first, so that the inserted values are the only
    // ones in force.
    db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code IN ('READERSFEEAPCODE', 'ENABLEREADERSFEE');"
                           "INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('READERSFEEAPCODE', '2030', NULL), "
                           "('ENABLEREADERSFEE', 'Y', NULL);"
                           "INSERT INTO BILLING.tbUploadReadersFee (ResultDate, RevenueID, DoctorID, Amount) VALUES ('%1', 'US', 'D001', 900000);")
                .arg(iso(day)));
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get(), QStringLiteral("Readers Fee"), day);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->cmdUpload[1]->isEnabled());
    // A readers' fee has no item, so the listed row is the bare code with nothing after the slash.
    EXPECT_EQ(rowsOf(QStringLiteral("sp_CheckUpload"), {QStringLiteral("21"), iso(day)}), QStringList{QStringLiteral("US/")});
    {
        // The inner scope closes the codes window before the import window is used again.
        auto codes = orltest::openActive<frmRevenueCodes>();
        QTreeWidgetItem *row = codes->rowOf(QStringLiteral("US"));
        ASSERT_NE(row, nullptr);
        codes->lvwCodes->scrollToItem(row);
        QTest::mouseClick(codes->lvwCodes->viewport(), Qt::LeftButton, {}, codes->lvwCodes->visualItemRect(row).center());
        orltest::clickOn(codes->cmdEdit);
        // Tab leaves each box after typing, so whatever the window does on leaving a field has run
        // before the next field or the save.
        for (const auto &[box, value] : {std::pair{codes->txtCode, "4041"}, std::pair{codes->txtCode2, "4041"},
                                         std::pair{codes->txtCode3, "1105"}, std::pair{codes->txtDept, "RAD"}}) {
            orltest::typeInto(box, QString::fromLatin1(value));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        ui.expectBox(QStringLiteral("Revenue Code have been saved"));
        orltest::clickOn(codes->cmdSave);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    retrieve(w.get(), QStringLiteral("Readers Fee"), day);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The fee just linked gives 900000 on 4041/RAD, and the seeded fees give 1200000 on 4040/RAD.
    // The payable 2030 takes their sum, 2100000, as one credit without a cost center.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Line, ',') FROM (SELECT d.Code || '/' || COALESCE(d.Dept, '') || ':' || "
                                       "d.Debit || ':' || d.Credit AS Line FROM JVDT d JOIN JV h ON h.Batch = d.Batch "
                                       "WHERE h.BatchType = '21' ORDER BY d.Code) x")),
              QStringLiteral("2030/:0:2100000,4040/RAD:1200000:0,4041/RAD:900000:0"));
}

// Codes sent by the hospital's systems in another letter case than their
// links are the linked codes: the item's own row is found, nothing is
// listed, and the lines are the linked code's.
TEST_F(UploadLinks, ACodeSentInAnotherLetterCaseIsTheLinkedCode)
{
    // Accounts 4031 and 1106 are created for the item row, so a line on them shows that the row
    // was found. PT is linked too, since it would otherwise be listed by the charges check. The
    // new collection repeats the 3500000 expected for the charges.
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description, Type, Subsidiary) VALUES ('4031', 'Laboratory Fees - Hematology', 'IN', 1), "
        "('1106', 'Cash Collections - Laboratory', 'AS', 0);"
        "INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept) VALUES "
        "('LB', 'CBC', '4031', '4031', '1106', 'LAB'), ('PT', '', '4070', '4070', '1105', 'NUR');"
        "UPDATE BILLING.tbUploadCharges SET RevenueID = 'lb', ItemID = 'cbc' WHERE ItemID = 'CBC';"
        "INSERT INTO BILLING.tbUploadCollections (ORDate, RefNum, RevenueID, ItemID, ItemName, Amount, Pharmacy) "
        "VALUES ('%1', 'OR-5009', 'lb', 'cbc', 'COMPLETE BLOOD COUNT', 3500000, 0);")
                .arg(iso(day)));
    struct Case { const char *call; QVariantList args; const char *type; const char *line; };
    // Both cases use the same link row with department LAB, yet only 4031 shows it: 1106 has
    // Subsidiary 0, so its line carries no cost center.
    const Case cases[] = {
        {"sp_IncomeUpload", {iso(day), iso(day), QStringLiteral("1100")}, "1", "4031/LAB:0:3500000"},
        {"sp_CollectionUpload", {iso(day), QStringLiteral("1010")}, "4", "1106/:0:3500000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        db.cn().Call(QString::fromLatin1(c.call), c.args);
        EXPECT_TRUE(rowsOf(QStringLiteral("sp_CheckUpload"), {QString::fromLatin1(c.type), iso(day)}).isEmpty());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadPending")), QStringLiteral("0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Code || '/' || COALESCE(Dept, '') || ':' || Debit || ':' || Credit FROM tbUploadStaging "
                                           "WHERE UploadType = ? AND Code IN ('4031', '1106')"),
                            {QString::fromLatin1(c.type)}),
                  QString::fromLatin1(c.line));
    }
}

// Two consoles: one retrieves a day of charges with a code unlinked, the
// other retrieves another type meanwhile. The first console's check and its
// missing-codes printout still name the code.
TEST_F(UploadLinks, AnotherConsolesRetrievalKeepsThisConsolesPendingCodes)
{
    // The printout needs the program folder to load its report; TearDown sets it back to empty.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get(), QStringLiteral("Daily Charges"), day);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_FALSE(w->cmdUpload[1]->isEnabled());
    {
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        other.Call(QStringLiteral("sp_COSUpload"), {iso(day)});
        other.Call(QStringLiteral("sp_payroll_Upload"), {iso(payday)});
        // This is the first console's own upload type for the day before, so the pending codes
        // have to be kept apart by console and not merely by type.
        other.Call(QStringLiteral("sp_IncomeUpload"), {iso(day.addDays(-1)), iso(day.addDays(-1)), QStringLiteral("1100")});
        other.Close();
    }
    EXPECT_EQ(rowsOf(QStringLiteral("sp_CheckUpload"), {QStringLiteral("1"), iso(day)}), QStringList{QStringLiteral("PT/")});
    ui.expectModal(QStringLiteral("frmReportViewer"), [this](QDialog *v) {
        // Rendered on the first console's connection, so the text shows the codes pending for that
        // console.
        const QString text = module1::CurrentReport->render(db.cn()).text();
        EXPECT_TRUE(text.contains(QStringLiteral("PHYSICAL THERAPY"))) << text.toStdString();
        v->close();
    });
    orltest::clickOn(w->cmdCheck);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The day's first batch was cancelled in the journal, its re-upload posted:
// the day is posted, for a single retrieval and for a range.
TEST_F(UploadLinks, ADayWhoseReuploadIsPostedIsPostedWhateverWasCancelledBefore)
{
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get(), QStringLiteral("Cost of Sales"), day);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    db.exec(QStringLiteral("UPDATE JV SET Cancelled = 1 WHERE BatchType = '11'"));
    // The question is answered Yes so that the retrieval goes on and the day can be saved a second
    // time.
    ui.expectBox(QStringLiteral("A FILE for the set parameters has been generated last"), orl::forms::Yes);
    retrieve(w.get(), QStringLiteral("Cost of Sales"), day);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Only the second batch is posted; the cancelled one stays beside it, which is the mix the
    // test is about.
    db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE BatchType = '11' AND Cancelled = 0"));
    // Two batches prove that the re-upload added its own and did not overwrite the cancelled one.
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE BatchType = '11'")), QStringLiteral("2"));
    ui.expectBox(QStringLiteral(" is already posted. This will not be re-uploaded."));
    retrieve(w.get(), QStringLiteral("Cost of Sales"), day);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // A refused day must also leave nothing staged that a later save could book.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging WHERE UploadType = '11'")), QStringLiteral("0"));
}

} // namespace orltest_upload_links
