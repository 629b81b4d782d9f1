/*
 * Builds a small set of books in a test database and points the program's globals at it before
 * each test body runs. The globals are reset first, then the rows are loaded, the accounts and
 * user set, and the parameters written, so a derived fixture must call this SetUp before adding
 * rows of its own. Tests then change a parameter with setting(), drive a grid with enter() and
 * read the outcome back with table().
 */
#pragma once
// What the AP - Others and invoice-reference tests share: books with two
// other-payables accounts linked to their vendors, batches of each book that
// credit the first account (one of them cancelled), terms and payable types,
// a user who may change the books, and typing into a grid cell as a person does.
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_ap_others {

inline const char *const kAPOthersBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0), ('2020', 'ACCRUED UTILITIES', 'LIAB', 0),
  ('2030', 'DUE TO DOCTORS', 'LIAB', 0), ('1010', 'CASH IN BANK', 'ASSET', 0), ('5101', 'OFFICE SUPPLIES', 'EXPENSE', 0);
INSERT INTO APTYPE (Code, Description, APAcct, Status) VALUES ('1', 'TRADE', '', 'A'), ('2', 'NON TRADE', '2020', 'A');
INSERT INTO VEND (VendorID, Company, APType, APTerm) VALUES ('V010', 'CITY POWER CO', 2, 30), ('V020', 'DR SANTOS', 1, 0);
UPDATE SYS SET APAcct = '2010', sw_APVNo = '0', Voucher = '0';
INSERT INTO ACCTVEND (Acct, VendorID) VALUES ('2020', 'V010'), ('2030', 'V020');
INSERT INTO TERMS (TermsID, Terms, NoDays, Status) VALUES (30, '30 DAYS', 30, 'A'), (0, 'COD', 0, 'A');
INSERT INTO PERIODS (Period, PD_Start, PD_END) VALUES ('202603', '2026-03-01', '2026-03-31');
INSERT INTO JVDT (Batch, SeqNo, Period, Code, Debit, Credit) VALUES
  ('JV-101', 1, '202603', '5101', 10000000, 0), ('JV-101', 2, '202603', '2020', 0, 6000000),
  ('JV-101', 3, '202603', '2020', 0, 4000000), ('JV-102', 1, '202603', '2020', 0, 9990000),
  ('JV-103', 1, '202603', '2030', 0, 7000000);
INSERT INTO JV (Batch, BatchDate, Period, BatchType, Cancelled) VALUES
  ('JV-101', '2026-03-02', '202603', 'JV', 0), ('JV-102', '2026-03-03', '202603', 'JV', 1),
  ('JV-103', '2026-03-03', '202603', 'JV', 0);
INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Debit, Credit) VALUES ('CR-201', 1, '202603', '2020', 0, 5000000);
INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Cancelled) VALUES ('CR-201', '2026-03-04', '202603', 'CR', 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES ('CV-301', 1, '2020', 0, 2500000, '202603');
INSERT INTO CDB (CVNo, CVDate, Period, Cancelled) VALUES ('CV-301', '2026-03-06', '202603', 0);
)SQL";

class APOthersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a test, so the reset comes first; after the assignments below it
        // could undo them.
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kAPOthersBooks));
        module1::APAcct = QStringLiteral("2010");
        module1::sw_APVNo = QStringLiteral("0");
        module1::EmployeeCode = QStringLiteral("E01");
        module1::UserAccess = &access;
        for (const char *code : {"ENABLEDUPLICATEINVOICEINAPVENTRY", "ENABLEPAYEEEDITING"})
            setting(code, "N");
        for (const char *code : {"ENABLEPAYABLETYPEENTRYINAP", "ENABLETERMSENTRYINAP", "ENABLEDUEDATEENTRYINAP"})
            setting(code, "Y");
    }
    // The global points at a member of this fixture and would dangle once the fixture is
    // destroyed.
    void TearDown() override { module1::UserAccess = nullptr; }

    void setting(const char *code, const char *value)
    {
        // Deleting first leaves one row for the code, so a test can call this again to replace the
        // value SetUp wrote.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
    }

    QString table(const QString &sql) { return db.scalar(sql); }

    // One entry typed into a cell and accepted with Enter.
    static void enter(ctlGrid *g, qint16 row, qint16 col, const QString &text)
    {
        // Focus moves to the grid only when neither it nor its entry box has it, so an entry
        // already under way is not disturbed.
        if (!g->grdGrid()->hasFocus() && !g->txtEntry()->hasFocus()) {
            g->grdGrid()->setFocus();
            QApplication::processEvents();
        }
        g->setRow(row);
        g->setCol(col);
        g->ShowEntry(QString());
        // The text is put in whole, replacing what the box held; Enter alone goes through as a key
        // event and sets off the checks of the cell. A box those checks raise must be expected
        // before enter() is called.
        g->txtEntry()->setText(text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

} // namespace orltest_ap_others
