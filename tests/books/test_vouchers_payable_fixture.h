/*
 * Gives the payables tests a small set of books in a test database, the program's global settings
 * and a signed-in user, together with shortcuts for reading tables and working the windows. SetUp
 * fills the database before it loads the user's rights, because those rights are among the
 * inserted rows. A test then queues the boxes and dialogs it expects on ui, calls a form's
 * handler, and reads the result back as text through scalar(), links() or audit(). The forms reach
 * the user through a global pointer to a member of the fixture, so that pointer must be cleared
 * before the fixture goes.
 */
#pragma once
// What the vouchers payable register's tests share: a trade and a non-trade
// payables account, a vendor with open vouchers (one already paid in part by
// a saved check voucher whose payable debit is only partly linked), a
// cancelled and a journalised voucher, a posted journal batch that debits the
// payables account, a user who holds the register's right, and typing into a
// grid cell and picking a listing row as a person does.
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "support/GridEntry.h"
#include "support/TestDb.h"
#include "support/TestMoney.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_vouchers_payable {

// Lines go in before their headers: the books take no line for a posted or
// cancelled document.
inline const char *const kVPBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type, GLGroup, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE', 'LI', 'LIAB', 0), ('2011', 'VOUCHERS PAYABLE NON-TRADE', 'LI', 'LIAB', 0),
  ('1010', 'CASH IN BANK', 'AS', 'ASSET', 0), ('5101', 'OFFICE SUPPLIES', 'EX', 'EXPENSE', 0);
INSERT INTO APTYPE (Code, Description, APAcct, Status) VALUES ('1', 'TRADE', '', 'A');
INSERT INTO VEND (VendorID, Company, APType, APTerm) VALUES ('V010', 'CITY SUPPLY CO', 1, 30), ('V020', 'MED DEPOT', 1, 30);
UPDATE SYS SET APAcct = '2010', apnontrade = '2011', Company = 'ORLANBROOKE GENERAL HOSPITAL';
INSERT INTO TERMS (TermsID, Terms, NoDays, Status) VALUES (30, '30 DAYS', 30, 'A');
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Particular, Period, Trade, Others, Acct,
                TermsID, APType, Cancelled, Posted) VALUES
  ('000101', 'V010', 'CITY SUPPLY CO', '2026-03-01', '2026-03-31', 100000000, 'SUPPLIES MARCH', '202603', 1, 0, '2010', 30, 1, 0, 0),
  ('000102', 'V010', 'CITY SUPPLY CO', '2026-03-05', '2026-04-04', 50000000, 'REPAIRS', '202603', 0, 0, '2011', 30, 1, 0, 0),
  ('000103', 'V010', 'CITY SUPPLY CO', '2026-03-06', '2026-03-06', 9990000, 'CANCELLED ONE', '202603', 1, 0, '2010', 30, 1, 1, 0),
  ('000104', 'V020', 'MED DEPOT', '2026-03-03', '2026-04-02', 30000000, 'OLD PAYABLE', '202603', 1, 1, '2010', 30, 1, 0, 0),
  ('000105', 'V020', 'MED DEPOT', '2024-03-15', '2024-03-15', 10000000, 'JOURNALISED', '202403', 1, 0, '2010', 30, 1, 0, 0),
  ('000106', 'V020', 'MED DEPOT', '2026-02-10', '2026-02-10', 10000000, 'POSTED ONE', '202602', 1, 1, '2010', 30, 1, 0, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES ('000105', 1, '5101', 10000000, 0, '202403');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES
  ('000777', 1, '2010', 'VOUCHERS PAYABLE', 120000000, 0, '202603'),
  ('000777', 2, '1010', 'CASH IN BANK', 0, 120000000, '202603'),
  ('000778', 1, '2010', 'VOUCHERS PAYABLE', 5000000, 0, '202603'),
  ('000778', 2, '1010', 'CASH IN BANK', 0, 5000000, '202603');
INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, Period, Cancelled) VALUES
  ('000777', '2026-03-10', 120000000, 'PAYMENT CITY SUPPLY', 'V010', 'CITY SUPPLY CO', '202603', 0),
  ('000778', '2026-03-11', 5000000, 'CANCELLED CV', 'V010', 'CITY SUPPLY CO', '202603', 1);
INSERT INTO CHECKS (CVNo, CheckNo, Amount, Cancelled, GlBank) VALUES ('000777', '0005001', 120000000, 0, '1010');
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct) VALUES ('000101', '000777', 40000000, 'CV', '2010');
INSERT INTO JVDT (Batch, SeqNo, Period, Code, Description, Debit, Credit) VALUES
  ('JV-201', 1, '202603', '2010', 'VOUCHERS PAYABLE', 25000000, 0),
  ('JV-201', 2, '202603', '5101', 'OFFICE SUPPLIES', 0, 25000000),
  ('JV-202', 1, '202603', '2010', 'VOUCHERS PAYABLE', 1000000, 0),
  ('JV-202', 2, '202603', '5101', 'OFFICE SUPPLIES', 0, 1000000);
INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted, Cancelled) VALUES
  ('JV-201', '2026-03-12', '202603', 'JV', 'OFFSET OF PAYABLES', 1, 0),
  ('JV-202', '2026-03-13', '202603', 'JV', 'CANCELLED BATCH', 0, 1);
INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'AP', 1), ('TESTER', 'AP7', 1);
)SQL";

// A derived fixture that overrides SetUp has to call this one before adding rows of its own.
// Amounts in the books are whole ten-thousandths: check voucher 000777 debits payables by
// 120000000, or 12,000.00, and 40000000 of it, or 4,000.00, is linked to voucher 000101.
class VouchersPayableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a single test, so they are reset first; otherwise values from an
        // earlier test could carry over.
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kVPBooks));
        // These repeat what the books put into SYS, because the tests open a form directly and the
        // globals are set here by hand. Keep the two in step when an account changes.
        module1::APAcct = QStringLiteral("2010");
        module1::apnontrade = QStringLiteral("2011");
        module1::Company = QStringLiteral("ORLANBROOKE GENERAL HOSPITAL");
        module1::EmployeeCode = QStringLiteral("TESTER");
        // Reads the rights from the ACCESS rows inserted above, so it must follow the load of the
        // books and the setting of the employee code.
        access.LoadSettings(module1::EmployeeCode);
        module1::UserAccess = &access;
    }
    // The pointer aims at a member of this fixture, which is destroyed after the test; leaving it
    // set would leave it dangling.
    void TearDown() override { module1::UserAccess = nullptr; }

    // Deleting the row is followed by a reload, so that the object the forms already point to
    // learns of the change. The wider AP right stays. A test that needs the register again inserts
    // AP7 and calls LoadSettings once more.
    void revokeRegister()
    {
        db.exec(QStringLiteral("DELETE FROM ACCESS WHERE AccessID = 'AP7';"));
        access.LoadSettings(module1::EmployeeCode);
    }

    QString scalar(const QString &sql) { return db.scalar(sql); }
    // Lists the vouchers a document pays as voucher:paid:account:series, separated by commas;
    // 000777 gives 000101:40000000:2010:CV at the start. The series needs COALESCE because joining
    // a null makes the whole text null, and group_concat would then leave that link out unnoticed.
    QString links(const QString &document)
    {
        return scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT ApVoucher || ':' || Amt_Paid || ':' || "
                                     "Acct || ':' || COALESCE(CvSeries, '') AS x FROM APCDB WHERE CVNo = '") +
                      document + QStringLiteral("' ORDER BY ApVoucher, CvSeries)"));
    }
    // Returns the whole log, oldest entry first, as module;document;action. Comparing all of it
    // also catches an entry that should not have been written.
    QString audit()
    {
        return scalar(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT Module || ';' || Document || ';' || "
                                     "Action AS x FROM tbAuditLog ORDER BY LogID)"));
    }
    // Turns plain text such as 3000 into the form in which the windows show an amount, so expected
    // values need no formatting of their own.
    static QString amount(const char *text) { return module1::FormatAmount(orltest::m(text)); }

    // One entry typed into a cell and accepted with Enter.
    static void enter(ctlGrid *g, qint16 row, qint16 col, const QString &text)
    {
        orltest::typeInCell(g, row, col, text);
    }
    // The listing row showing `text` in one of its first columns, picked.
    static void pick(QDialog *d, const QString &text)
    {
        // The cast is unchecked, so the dialog passed in must be a SearchListing.
        auto *s = static_cast<SearchListing *>(d);
        // Row 0 is skipped as the heading, and the text must equal a whole cell in columns 1 to 3.
        // The first match is selected and ends the search.
        for (int r = 1; r < s->gridRows(); ++r)
            for (int c = 1; c <= 3; ++c)
                if (s->cell(r, c) == text) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
        // The dialog is modal, so a missing row must still close it; otherwise the test would hang
        // instead of failing.
        ADD_FAILURE() << "not listed: " << text.toStdString();
        s->cmdCancel->click();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    // Declared after db, so it is destroyed before the database it was loaded from.
    clsUserAccess access;
};

} // namespace orltest_vouchers_payable
