#include "controls/frmSearchAdvances.h"
#include "core/module1.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_advances {


using orl::Money;

using orltest::m;

// Advances of one supplier: check vouchers whose lines debit the account of
// advances to suppliers, some already applied.
class SearchAdvances : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1300', 'Advances to Suppliers'), ('1010', 'Cash in Bank'),
  ('2000', 'Accounts Payable');
INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME SUPPLY'), ('V002', 'ACE HARDWARE');
INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('ADVANCESTOSUPPLIERCODE', '1300', '');
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('CV-A1', 'P-0001');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit) VALUES
  ('CV-A1', 1, '1300', 50000000, 0), ('CV-A1', 2, '1010', 0, 50000000),
  ('CV-A2', 1, '1300', 30000000, 0), ('CV-A3', 1, '1300', 20000000, 0),
  ('CV-P1', 1, '2000', 10000000, 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee) VALUES
  ('CV-A1', '2026-01-02', 50000000, 'Advance for January deliveries', 'V001', 'ACME SUPPLY'),
  ('CV-A2', '2026-01-03', 30000000, 'Advance fully applied', 'V001', 'ACME SUPPLY'),
  ('CV-A3', '2026-01-04', 20000000, 'Advance partly applied here', 'V001', 'ACME SUPPLY'),
  ('CV-P1', '2026-01-05', 10000000, 'An ordinary payment', 'V001', 'ACME SUPPLY');
INSERT INTO ADVANCES (CVNO, VOUCHER, AMOUNT, SEQNO, CODE, DOCSOURCE) VALUES
  ('CV-A2', 'APV-OTHER', 30000000, 1, '1300', 'CV'),
  ('CV-A3', 'APV-9', 5000000, 1, '1300', 'CV');
)SQL"));
    }
    void TearDown() override { orl::forms::setBackend(nullptr); }

    static void settle() { QTest::qWait(10); }
    static void clickCell(frmSearchAdvances *w, int row, int col)
    {
        QTableWidget *t = w->grdDispWindow;
        QTableWidgetItem *it = t->item(row - 1, col);
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(it).center());
        settle();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    QString vendor = QStringLiteral("V001"), company = QStringLiteral("ACME SUPPLY"), voucher = QStringLiteral("APV-9");
};

TEST_F(SearchAdvances, TickChangeAndHandBackTheTickedAdvances)
{
    std::vector<clsDocumentAmount> list;
    ui.expectModal(QStringLiteral("frmSearchAdvances"), [this](QDialog *d) {
        auto *w = static_cast<frmSearchAdvances *>(d);
        // The fully applied advance and the ordinary payment are not listed.
        ASSERT_EQ(w->grdDispWindow->rowCount(), 2);
        EXPECT_EQ(w->cellText(1, 1), QStringLiteral("CV-A1"));
        EXPECT_EQ(w->cellText(1, 2), QStringLiteral("P-0001"));
        EXPECT_EQ(w->cellText(1, 6), QStringLiteral("5,000.00"));
        EXPECT_FALSE(w->isTicked(1));
        // Applied here already: opens ticked with its amount; the total waits for a click.
        EXPECT_TRUE(w->isTicked(2));
        EXPECT_EQ(w->cellText(2, 7), QStringLiteral("500.00"));
        EXPECT_EQ(w->cellText(2, 8), QStringLiteral("1,500.00"));
        EXPECT_EQ(w->txtAmount->text(), QString());

        clickCell(w, 1, 0);
        EXPECT_TRUE(w->isTicked(1));
        EXPECT_EQ(w->cellText(1, 7), QStringLiteral("5,000.00"));
        EXPECT_EQ(w->txtAmount->text(), QStringLiteral("5,500.00"));

        clickCell(w, 1, 7);
        EXPECT_TRUE(w->cmdChangeAmount->isEnabled());
        ui.expectInput(QStringLiteral("Enter new amount:"), QStringLiteral("6000"))
            .expectBox(QStringLiteral("Amount to apply must not be greater than the balance 5,000.00."));
        QTest::mouseClick(w->cmdChangeAmount, Qt::LeftButton);
        EXPECT_EQ(w->cellText(1, 7), QStringLiteral("5,000.00"));
        for (const char *refused : {"-5", "abc"}) {
            ui.expectInput(QStringLiteral("Enter new amount:"), QString::fromLatin1(refused));
            QTest::mouseClick(w->cmdChangeAmount, Qt::LeftButton);
            EXPECT_EQ(w->cellText(1, 7), QStringLiteral("5,000.00")) << refused;
        }
        ui.expectInput(QStringLiteral("Enter new amount:"), QStringLiteral("1200"));
        QTest::mouseClick(w->cmdChangeAmount, Qt::LeftButton);
        EXPECT_EQ(w->cellText(1, 7), QStringLiteral("1,200.00"));
        EXPECT_EQ(w->txtAmount->text(), QStringLiteral("1,700.00"));

        // Unticking empties Applied; it then counts for nothing.
        clickCell(w, 2, 0);
        EXPECT_FALSE(w->isTicked(2));
        EXPECT_EQ(w->cellText(2, 7), QString());
        EXPECT_EQ(w->txtAmount->text(), QStringLiteral("1,200.00"));
        // Ticked again: the whole balance open to this voucher.
        clickCell(w, 2, 0);
        EXPECT_EQ(w->cellText(2, 7), QStringLiteral("2,000.00"));
        QTest::mouseClick(w->cmdSelect, Qt::LeftButton);
    });
    ASSERT_TRUE(frmSearchAdvances::ShowDialog(vendor, company, voucher, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Document, QStringLiteral("CV-A1"));
    EXPECT_EQ(list[0].Document2, QStringLiteral("P-0001"));
    EXPECT_EQ(list[0].Amount, m("1200"));
    EXPECT_EQ(list[1].Document, QStringLiteral("CV-A3"));
    EXPECT_EQ(list[1].Document2, QStringLiteral("CV-A3"));
    EXPECT_EQ(list[1].Amount, m("2000"));
    EXPECT_TRUE(ui.done());
}

TEST_F(SearchAdvances, CancelLeavesTheListAndNoAdvancesGiveAnEmptyRow)
{
    std::vector<clsDocumentAmount> list(1);
    list[0].Document = QStringLiteral("KEPT");
    ui.expectModal(QStringLiteral("frmSearchAdvances"),
                   [](QDialog *d) { QTest::keyClick(static_cast<frmSearchAdvances *>(d)->grdDispWindow, Qt::Key_Escape); });
    EXPECT_FALSE(frmSearchAdvances::ShowDialog(vendor, company, voucher, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Document, QStringLiteral("KEPT"));

    QString other = QStringLiteral("V002");
    ui.expectModal(QStringLiteral("frmSearchAdvances"), [](QDialog *d) {
        auto *w = static_cast<frmSearchAdvances *>(d);
        EXPECT_EQ(w->grdDispWindow->rowCount(), 1);
        EXPECT_EQ(w->cellText(1, 1), QString());
        w->grdDispWindow->setFocus();
        QTest::keyClick(w->grdDispWindow, Qt::Key_Return);
    });
    EXPECT_TRUE(frmSearchAdvances::ShowDialog(other, company, voucher, list));
    EXPECT_TRUE(list.empty());
}

// ---- the procedures behind the voucher listings --------------------------------

class SearchProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral(R"SQL(
INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME SUPPLY'), ('V002', 'ACE HARDWARE');
INSERT INTO INVOICE (APVoucher, Invoice, Source) VALUES ('APV-1', 'SI-10', 'AP'), ('APV-1', 'SI-11', 'AP');
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Posted, Cancelled, FromRr) VALUES
  ('APV-1', 'V001', 'ACME SUPPLY', '2026-01-02', 10000000, 1, 0, 0),
  ('APV-2', 'V001', 'ACME SUPPLY', '2026-01-03', 5000000, 1, 0, 1),
  ('APV-3', 'V001', 'ACME SUPPLY', '2026-01-04', 7000000, 0, 1, 0),
  ('APV-4', 'V001', 'ACME SUPPLY', '2026-01-05', 2000000, 0, 0, 1),
  ('APV-5', 'V002', 'ACE HARDWARE', '2026-01-06', 3000000, 1, 0, 0);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES
  ('APV-1', 'CV-X', 4000000, 'CV'), ('APV-1', 'B-1', 1000000, 'JV'), ('APV-2', 'CV-Y', 5000000, 'CV');
INSERT INTO CDB (CVNo, CVDate, CVAmt, Payee, Posted, Cancelled) VALUES
  ('CV-X', '2026-01-10', 4000000, 'ACME SUPPLY', 0, 0), ('CV-Y', '2026-01-11', 5000000, 'ACME SUPPLY', 1, 0);
)SQL"));
    }
    QStringList column(const orl::db::Recordset &rs, int col)
    {
        QStringList out;
        for (const QVariantList &row : rs.rows())
            out << row[col].toString();
        return out;
    }
    orltest::TestDb db;
};

TEST_F(SearchProcedures, VouchersToPayInEveryCallShape)
{
    orl::db::Connection &cn = db.cn();
    // The listing of a JV batch: by position, the batch's own payment apart.
    orl::db::Recordset jv = cn.Open(QStringLiteral("sp_Load_VouchersToPay 'V001','B-1','JV'"));
    ASSERT_EQ(jv.RecordCount(), 2);
    jv.MoveFirst();
    EXPECT_EQ(jv.Fields(0).toString(), QStringLiteral("APV-1"));
    EXPECT_EQ(jv.Fields(1).toString(), QStringLiteral("SI-10, SI-11"));
    EXPECT_EQ(jv.Fields(2).toString(), QStringLiteral("1000.00"));
    EXPECT_EQ(jv.Fields(3).toString(), QStringLiteral("600.00"));
    EXPECT_EQ(jv.Fields(4).toString(), QStringLiteral("100.00"));
    EXPECT_EQ(jv.Fields(5).toString(), QStringLiteral("2026-01-02"));
    EXPECT_EQ(column(jv, 0), (QStringList{QStringLiteral("APV-1"), QStringLiteral("APV-4")}));

    // By name for a check voucher: its own links come back as AmtToPay.
    orl::db::Recordset cv = cn.Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V001"), QStringLiteral("CV-Y")});
    EXPECT_EQ(column(cv, cv.indexOf(QStringLiteral("ApVoucher"))),
              (QStringList{QStringLiteral("APV-1"), QStringLiteral("APV-2"), QStringLiteral("APV-4")}));
    cv.MoveFirst();
    cv.MoveNext();
    EXPECT_EQ(cv.money(QStringLiteral("APVBalance")), m("500"));
    EXPECT_EQ(cv.money(QStringLiteral("AmtToPay")), m("500"));

    // Four values, various doctors: the open vouchers of every doctor, not
    // those of the suppliers.
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class) VALUES ('D001', 'DR. ANA REYES', 'D');"
                           "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Posted, Cancelled, FromRr) "
                           "VALUES ('APV-6', 'D001', 'DR. ANA REYES', '2026-01-07', 2000000, 1, 0, 0);"));
    orl::db::Recordset all = cn.Call(QStringLiteral("sp_Load_VouchersToPay"),
                                     {QStringLiteral("V001"), QString(), QStringLiteral("CV"), QStringLiteral("1")});
    EXPECT_EQ(column(all, 0), QStringList{QStringLiteral("APV-6")});
}

TEST_F(SearchProcedures, PendingAndSearchListsOfBothCallers)
{
    orl::db::Connection &cn = db.cn();
    EXPECT_EQ(column(cn.Open(QStringLiteral("sp_List_PendingVouchers 1")), 0), QStringList{QStringLiteral("APV-4")});
    EXPECT_EQ(column(cn.Open(QStringLiteral("sp_List_PendingVouchers 0")), 0), QStringList{});
    EXPECT_EQ(column(cn.Open(QStringLiteral("sp_List_PendingVouchers")), 0), QStringList{QStringLiteral("CV-X")});
    EXPECT_EQ(column(cn.Open(QStringLiteral("sp_SearchAP")), 0),
              (QStringList{QStringLiteral("APV-5"), QStringLiteral("APV-4"), QStringLiteral("APV-2"), QStringLiteral("APV-1")}));
    EXPECT_EQ(column(cn.Open(QStringLiteral("sp_SearchCV")), 0), (QStringList{QStringLiteral("CV-Y"), QStringLiteral("CV-X")}));
}


} // namespace orltest_test_advances
