// The disbursement voucher form worked from the keyboard and beside another
// workstation: the check boxes' defaults on the way through, Enter moving
// on, Alt+S running every field's check again, and saves that meet vouchers
// paid or a check number taken by another connection on the same books.
#include "books/disbursements/frmChkVoucherEntry.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/Seam.h"
#include "books/test_cdb_other_workstation.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_test_dv_entry_keys {

const char *const kBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('5101', 'OFFICE SUPPLIES', 'EXPENSE', 0), ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0),
  ('2150', 'WITHHOLDING TAX PAYABLE', 'LIAB', 0), ('1020', 'CASH IN BANK', 'ASSET', 0);
INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (1, 'METRO BANK', '1020', 102);
INSERT INTO VEND (VendorID, Company, Active) VALUES ('V001', 'ACME SUPPLY', 1), ('V002', 'BETA TRADING', 1),
  ('V003', 'OLD SUPPLIER', 0);
UPDATE SYS SET APAcct = '2010', WTax = '2150', VATCode = '', CVNo = 1, CheckNo = 1, sw_wDirect = '0';
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Acct, Cancelled) VALUES
  ('AP1', 'V001', 'ACME SUPPLY', '2026-03-01', NULL, 10000000, '2010', 0),
  ('AP2', 'V001', 'ACME SUPPLY', '2026-03-02', NULL, 5000000, '2010', 0);
)SQL";

using Other = orltest_cdb::OtherWorkstation;
using orltest_cdb::AsOther;

class DVKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kBooks));
        module1::APAcct = QStringLiteral("2010");
        module1::WTax = QStringLiteral("2150");
        module1::VATCode = QString();
        module1::sw_wDirect = QStringLiteral("0");
        module1::EmployeeCode = QStringLiteral("E01");
        module1::CheckFormat = QStringLiteral("000000");
        for (const char *code : {"USEPRINTCVNO", "ENABLEMANUALENTRYCVNUMBER", "ENABLEPAYABLETYPEENTRYINAP",
                                 "CVPARTICULARSFROMAP", "USEPRINTVOUCHER"})
            setting(code, "N");
        setting("CVFORMAT", "000000");
    }
    void setting(const char *code, const char *value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
    }
    std::unique_ptr<frmChkVoucherEntry> open(qint16 paid, const QString &type = QStringLiteral("NEW"),
                                             const QString &cv = QString())
    {
        auto w = std::make_unique<frmChkVoucherEntry>();
        w->setEntry(type, cv, paid, false);
        w->Form_Load();
        if (type == u"NEW")
            w->dtpCVDate->setDate(QDate(2026, 3, 10));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        QApplication::processEvents();
    }
    // V001 typed and left by Enter, both vouchers ticked, bank 1 taken.
    std::unique_ptr<frmChkVoucherEntry> payBoth()
    {
        auto w = open(1);
        typeInto(w->txtVendorID, QStringLiteral("v001"));
        key(Qt::Key_Return);
        EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("ACME SUPPLY"));
        EXPECT_EQ(w->lvwVoucher->topLevelItemCount(), 2);
        for (int i = 0; i < w->lvwVoucher->topLevelItemCount(); ++i)
            w->lvwVoucher->topLevelItem(i)->setCheckState(0, Qt::Checked);
        w->tabVoucher->setCurrentIndex(frmChkVoucherEntry::TabPayment);
        // The bank as its lookup leaves it.
        w->CheckBankID = 1;
        w->BankAcct = QStringLiteral("1020");
        w->txtBank->setText(QStringLiteral("METRO BANK"));
        w->txtCheckNo->setText(frmChkVoucherEntry::GetNextCheckNo(1, 102));
        w->RefreshCheckAmount();
        return w;
    }
    // Alt+S: the button's click with the focus left in its field, as the
    // access key gives it (the headless platform delivers no mnemonics).
    static void altS(frmChkVoucherEntry &w)
    {
        w.cmdOption0->click();
        QApplication::processEvents();
    }
    // Through the check boxes by Tab: the date and payee take their defaults.
    static void walkTheCheck(frmChkVoucherEntry &w)
    {
        w.txtCheckNo->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txtCheckDate);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txtCheckPayee);
    }
    QString one(const char *sql) { return db.scalar(QString::fromLatin1(sql)); }
    QString books()
    {
        return one("SELECT (SELECT COUNT(*) FROM CDB) || '|' || (SELECT COUNT(*) FROM APCDB) || '|' || "
                   "(SELECT COUNT(*) FROM CDBDT) || '|' || (SELECT COUNT(*) FROM CHECKS) || '|' || "
                   "(SELECT CVNo || '/' || CheckNo FROM SYS) || '|' || (SELECT CheckNo FROM BANK WHERE BankId = 1)");
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// The tab walk through the check: a numbered check takes the CV date and the
// CV payee on entering its boxes, and Save refuses it with either emptied.
TEST_F(DVKeys, TheCheckTakesItsDefaultsOnTheWayAndSaveRefusesThemEmpty)
{
    struct Case {
        const char *name;
        QLineEdit *frmChkVoucherEntry::*emptied;
        const char *box;
    };
    const Case cases[] = {
        {"date emptied", &frmChkVoucherEntry::txtCheckDate, "Please enter the check date of this numbered check."},
        {"payee emptied", &frmChkVoucherEntry::txtCheckPayee, "Please enter the payee of this numbered check."},
        {"both kept", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = payBoth();
        walkTheCheck(*w);
        EXPECT_EQ(w->txtCheckDate->text(), orl::controls::shortDate(QDate(2026, 3, 10)));
        EXPECT_EQ(w->txtCheckPayee->text(), QStringLiteral("ACME SUPPLY"));
        const QString before = books();
        if (c.emptied) {
            typeInto(w.get()->*c.emptied, QString());
            ui.expectBox(QString::fromLatin1(c.box));
            altS(*w);
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(books(), before);
            EXPECT_EQ(QApplication::focusWidget(), w.get()->*c.emptied);
            EXPECT_TRUE(w->isVisible());
            continue;
        }
        ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
        altS(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(one("SELECT CheckNo || '|' || ChkDate || '|' || Payee FROM CHECKS WHERE CVNo = '000001'"),
                  QStringLiteral("000102|2026-03-10|ACME SUPPLY"));
    }
}

// Enter moves on, as Tab does, in the header and check boxes.
TEST_F(DVKeys, EnterMovesOnInTheHeaderAndCheckBoxes)
{
    auto w = open(0);
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    const std::vector<std::pair<QWidget *, QWidget *>> steps = {{w->txtCVPayee, w->txtCVAmount},
                                                                {w->dtpCVDate, w->txtCVParticular},
                                                                {w->txtCheckPayee, w->txtCheckAmount}};
    w->CheckBankID = 1;
    w->txtBank->setText(QStringLiteral("METRO BANK"));
    for (const auto &[from, to] : steps) {
        SCOPED_TRACE(from->objectName().toStdString());
        for (int t = 0; t < w->tabVoucher->count(); ++t)
            if (w->tabVoucher->widget(t)->isAncestorOf(from))
                w->tabVoucher->setCurrentIndex(t);
        from->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to);
    }
    // The payee box took the CV payee on the way.
    EXPECT_EQ(w->txtCheckPayee->text(), QStringLiteral("BETA TRADING"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The vendor typed and left for its "..." by Tab is checked; Alt+S checks
// a vendor never accepted and stores nothing under it.
TEST_F(DVKeys, AVendorIsCheckedOnLeavingForItsButtonAndAgainAtSave)
{
    auto w = payBoth();
    walkTheCheck(*w);
    const QString before = books();
    struct Case {
        const char *typed, *box;
    };
    const Case cases[] = {{"V003", "OLD SUPPLIER (Code: V003) was set as INACTIVE."}, {"ZZZ", "Item does not exists."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(w->txtVendorID, QString::fromLatin1(c.typed));
        ui.expectBox(QString::fromLatin1(c.box));
        key(Qt::Key_Tab);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->txtVendorID);
        // A second try by the access key: the same message, once.
        ui.expectBox(QString::fromLatin1(c.box));
        altS(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(books(), before);
    }
}

// A category typed and left by Tab for its "..." is checked there, and a
// save by the access key checks it again: no voucher under a type nobody has.
TEST_F(DVKeys, ACategoryIsCheckedOnLeavingAndAgainAtSave)
{
    setting("ENABLEPAYABLETYPEENTRYINAP", "Y");
    auto w = open(0);
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_TRUE(w->txtCategoryID->isVisible());
    typeInto(w->txtCategoryID, QStringLiteral("99"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    key(Qt::Key_Tab);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->txtCategoryID);
    const QString before = books();
    ui.expectBox(QStringLiteral("Item does not exists."));
    altS(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(books(), before);
    setting("ENABLEPAYABLETYPEENTRYINAP", "N");
}

// A check number another workstation took after the form proposed it: Save
// tells the box's own message, keeps the form, and saves once renumbered.
TEST_F(DVKeys, ACheckNumberTakenMeanwhileIsRefusedAndTheFormKept)
{
    auto w = payBoth();
    walkTheCheck(*w);
    EXPECT_EQ(w->txtCheckNo->text(), QStringLiteral("000102"));
    Other other(db);
    other.cn.Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, BankId, Cancelled, Amount) VALUES "
                                    "('OTHER', '000102', '2026-03-09', 1, 0, 100)"));
    const QString before = books();
    const QString refusal = QStringLiteral("Check Number 000102 was already used by CV No. OTHER last ") +
                            orl::controls::shortDate(QDate(2026, 3, 9)) + u'.';
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui.expectBox(refusal);
        altS(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(books(), before);
        EXPECT_EQ(QApplication::focusWidget(), w->txtCheckNo);
        EXPECT_EQ(w->tabVoucher->currentIndex(), frmChkVoucherEntry::TabPayment);
    }
    typeInto(w->txtCheckNo, QStringLiteral("103"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    altS(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT CheckNo FROM CHECKS WHERE CVNo = '000001'"), QStringLiteral("000103"));
}

// Should the unique index still meet a taken number, it is that message and
// the form stays, with nothing written.
TEST_F(DVKeys, AUniqueIndexFailureIsTheTakenNumberMessage)
{
    auto w = payBoth();
    walkTheCheck(*w);
    const QString before = books();
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_Checks"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(2067, QStringLiteral("SQLite"),
                                QStringLiteral("UNIQUE constraint failed: CHECKS.BankId, CHECKS.CheckNo"));
        });
    ui.expectBox(QStringLiteral("Check Number 000102 was already used at this bank. Nothing was saved."));
    altS(*w);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_Checks"), held);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(books(), before);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->txtCheckNo);
}

// Two workstations load V001's vouchers; what the other one does before
// this one saves is counted in the save's own transaction.
TEST_F(DVKeys, WhatAnotherWorkstationPaidOrCancelledMeanwhileStopsTheSave)
{
    struct Case {
        const char *name, *sql, *box;
    };
    const Case cases[] = {
        {"paid by a second CV", nullptr,
         "AP voucher AP1 was paid by another document meanwhile: its open balance is now 0.00 and cannot take "
         "1,000.00. Nothing was saved."},
        {"paid in part", "INSERT INTO CDB (CVNo, VendorID, Cancelled) VALUES ('X1', 'V001', 0);"
                         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries) VALUES ('AP2', 'X1', 2000000, '2010', 'CV');",
         "AP voucher AP2 was paid by another document meanwhile: its open balance is now 300.00 and cannot take "
         "500.00. Nothing was saved."},
        {"paid by a CV cancelled since", "INSERT INTO CDB (CVNo, VendorID, Cancelled) VALUES ('X2', 'V001', 1);"
                                         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries) VALUES ('AP1', 'X2', 10000000, '2010', 'CV');",
         nullptr},
        // Last: a cancellation is never undone.
        {"cancelled", "UPDATE AP SET Cancelled = 1 WHERE Voucher = 'AP1';",
         "AP voucher AP1 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A cancelled voucher stays as the record it is.
        db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM CHECKS; DELETE FROM CDBDT; DELETE FROM CDB WHERE Cancelled = 0;"
                               "DELETE FROM CDB2; UPDATE SYS SET CVNo = 1; UPDATE BANK SET CheckNo = 102;"));
        auto w = payBoth();
        walkTheCheck(*w);
        Other other(db);
        if (c.sql) {
            for (const QString &st : QString::fromLatin1(c.sql).split(u';', Qt::SkipEmptyParts))
                other.cn.Execute(st);
        } else {
            // The other workstation's own form, loaded before this one saves.
            AsOther as(other);
            auto b = payBoth();
            walkTheCheck(*b);
            b->txtCheckNo->setText(QStringLiteral("000200"));
            ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
            b->cmdOption0->click();
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        }
        const QString before = books();
        if (!c.box) {
            ui.expectBox(QStringLiteral("Voucher successfully saved as "));
            w->cmdOption0->click();
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(one("SELECT SUM(Amt_Paid) FROM APCDB l JOIN CDB c ON c.CVNo = l.CVNo WHERE c.Cancelled = 0"),
                      QStringLiteral("15000000"));
            continue;
        }
        ui.expectBox(QString::fromLatin1(c.box));
        w->cmdOption0->click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(books(), before);
        EXPECT_TRUE(w->isVisible());
        // No voucher is paid beyond its amount.
        EXPECT_EQ(one("SELECT COUNT(*) FROM AP a WHERE a.Amount < (SELECT COALESCE(SUM(l.Amt_Paid), 0) FROM APCDB l "
                      "JOIN CDB c ON c.CVNo = l.CVNo WHERE l.ApVoucher = a.Voucher AND c.Cancelled = 0)"),
                  QStringLiteral("0"));
    }
}

// A code another workstation deleted from its file after the form took it:
// the books refuse the save in its transaction, naming the code and its
// line; nothing is written and the form keeps the voucher, which saves once
// the code is back.
TEST_F(DVKeys, ACodeDeletedMeanwhileStopsTheSave)
{
    struct Case {
        const char *what, *table, *key, *code, *box;
    };
    const Case cases[] = {
        {"vendor", "VEND", "VendorID", "V001", "Vendor V001 is no longer on the vendors' file. Nothing was saved."},
        {"account", "ACCTCODE", "Code", "2010",
         "Account 2010 is no longer in the chart of accounts. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM CHECKS; DELETE FROM CDBDT; DELETE FROM CDB;"
                               "DELETE FROM CDB2; UPDATE SYS SET CVNo = 1; UPDATE BANK SET CheckNo = 102;"));
        auto w = payBoth();
        walkTheCheck(*w);
        Other other(db);
        const QString table = QString::fromLatin1(c.table), key = QString::fromLatin1(c.key);
        other.cn.Execute(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM %1 WHERE %2 = ?").arg(table, key),
                         {QString::fromLatin1(c.code)});
        other.cn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {QString::fromLatin1(c.code)});
        const QString before = books();
        ui.expectBox(QString::fromLatin1(c.box));
        altS(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(books(), before);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));

        other.cn.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM kept").arg(table));
        other.cn.Execute(QStringLiteral("DROP TABLE kept"));
        ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
        altS(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// A CV that others left without balance still lists its own payment when
// opened again: its save can no longer drop the link its check pays.
TEST_F(DVKeys, AnEditedCVKeepsItsOwnPaymentListed)
{
    db.exec(QStringLiteral(
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Posted, Cancelled) VALUES "
        "('000001', '2026-03-05', 10000000, 'V001', 'ACME SUPPLY', '202603', 0, 0),"
        "('000002', '2026-03-06', 10000000, 'V001', 'ACME SUPPLY', '202603', 0, 0);"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries) VALUES ('AP1', '000001', 10000000, '2010', 'CV'),"
        "('AP1', '000002', 10000000, '2010', 'CV');"
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, Cancelled) VALUES "
        "('000001', '000090', '2026-03-05', 'ACME SUPPLY', 10000000, 1, 0);"));
    db.leavesBrokenBooks("AP1 stands paid twice, as books written before balances were held may hold it: the save "
                         "refuses to pay it again and leaves it so");
    auto w = open(1, QStringLiteral("EDIT"), QStringLiteral("000001"));
    QTreeWidgetItem *own = nullptr;
    for (int i = 0; i < w->lvwVoucher->topLevelItemCount(); ++i)
        if (w->lvwVoucher->topLevelItem(i)->text(2) == u"AP1")
            own = w->lvwVoucher->topLevelItem(i);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(module1::Value(own->text(10)).toFixed(2), QStringLiteral("1000.00"));
    ui.expectBox(QStringLiteral("AP voucher AP1 was paid by another document meanwhile: its open balance is now 0.00 "
                                "and cannot take 1,000.00. Nothing was saved."));
    w->cmdOption0->click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT COUNT(*) FROM APCDB WHERE CVNo = '000001'"), QStringLiteral("1"));
}

} // namespace orltest_test_dv_entry_keys
