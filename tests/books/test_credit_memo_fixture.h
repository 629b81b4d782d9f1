#pragma once
// What the credit memo tests share: the AP voucher books, a credited voucher
// of ACME SUPPLY, a cancelled one and one of another vendor, the memo counter
// at 42, and the manual memo window opened as the AP book opens it.
#include "APVoucherFixture.h"
#include "books/payables/frmCreditMemoEntry.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace orltest_creditmemo {

class CreditMemoTest : public orltest_apvoucher::APVoucherTest {
protected:
    void SetUp() override
    {
        APVoucherTest::SetUp();
        module1::Client = QStringLiteral("DEMO");
        db.exec(QStringLiteral(
            "UPDATE SYS SET CreditMemo = 42;"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Cancelled) VALUES "
            "('2026030001', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, '202603', 0),"
            "('2026030002', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, '202603', 1),"
            "('2026030003', 'V002', 'BETA TRADING', '2026-03-02', 10000000, '202603', 0);"));
    }
    void TearDown() override
    {
        module1::Client.clear();
        APVoucherTest::TearDown();
    }
    QString table(const QString &sql) { return db.scalar(sql); }

    std::unique_ptr<frmCreditMemoEntry> openMemo()
    {
        auto w = std::make_unique<frmCreditMemoEntry>();
        w->Form_Load();
        w->resize(1000, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // A memo of 500 against voucher 2026030001, dated 5 March 2026: the
    // payable debited, supplies credited; the number from the series.
    void fillMemo(frmCreditMemoEntry &w, const char *amount = "500")
    {
        w.chkNew->click();
        w.dtpInvDate->setDate(QDate(2026, 3, 5));
        w.dtpDueDate->setDate(QDate(2026, 3, 5));
        w.txtReference->setText(QStringLiteral("2026030001"));
        bool cancel = false;
        w.txtReference_Validate(cancel);
        ASSERT_FALSE(cancel);
        w.SetType(1);
        w.SetTerm(QStringLiteral("30"));
        w.txtAmount->setText(QString::fromLatin1(amount));
        w.txtAmount_Validate(cancel);
        w.tabVoucher->setCurrentWidget(w.fraAccounts);
        w.grdAccounts->setRows(3);
        enter(w.grdAccounts, 1, frmCreditMemoEntry::acCode, QStringLiteral("2010"));
        enter(w.grdAccounts, 1, frmCreditMemoEntry::acDebit, QString::fromLatin1(amount));
        enter(w.grdAccounts, 2, frmCreditMemoEntry::acCode, QStringLiteral("5101"));
        enter(w.grdAccounts, 2, frmCreditMemoEntry::acCredit, QString::fromLatin1(amount));
    }
    QString memoRows()
    {
        return table(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher LIKE 'CM%'")) + u'|' +
               table(QStringLiteral("SELECT COUNT(*) FROM APDT")) + u'|' + table(QStringLiteral("SELECT COUNT(*) FROM INVOICE")) +
               u'|' + table(QStringLiteral("SELECT CreditMemo FROM SYS"));
    }
};

} // namespace orltest_creditmemo
