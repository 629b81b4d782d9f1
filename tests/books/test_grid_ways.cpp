// Every grid of the book windows, on the demo books, against every way a
// person leaves a cell: what was typed is the cell's value. The windows are
// found in the sources, so a window given a grid fails here until it has its
// row.
#include "books/checkinquiry/frmCheckStale.h"
#include "books/checkinquiry/frmChkVoucherVerify1.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/disbursements/frmDebitMemo.h"
#include "books/journals/frmJournEntry.h"
#include "books/payables/frmAPOthers.h"
#include "books/payables/frmAPVEntry.h"
#include "books/payables/frmAPVEntryPurchase.h"
#include "purchases/clsRR.h"
#include "books/payables/frmAPVEntryReference.h"
#include "books/payables/frmAPVVerify.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "books/payables/frmCreditMemoEntry.h"
#include "books/payables/frmCreditMemoEntrySupplier.h"
#include "books/payables/frmJournEntryVP.h"
#include "books/payables/frmVouchersPayableBegin.h"
#include "books/APVoucherFixture.h"
#include "books/test_ap_others_fixture.h"
#include "books/test_ap_verify_fixture.h"
#include "books/test_check_void_fixture.h"
#include "books/test_vouchers_payable_fixture.h"
#include "controls/SearchListing.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "support/GridEntry.h"
#include "core/module1.h"
#include "support/GridWays.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace orltest_test_grid_ways {

// A window of the table: the books it opens on (fixture rows of its own
// tests), how it opens (shown, not modal) ready for typing, the grids no one
// types into, and how a grid's row is made ready.
struct WindowRow {
    const char *name;
    std::vector<const char *> books;
    std::function<std::unique_ptr<QWidget>()> open;
    QStringList display;
    QMap<QString, orltest::GridPlan> plans;
    // The site switches that show a grid's page to a person.
    QStringList switches = {};
    // On the demo books, which hold the receiving reports.
    bool demo = false;
};

// The row's site switches on while it runs, and off again after it: a load
// of the settings keeps what an earlier load gave a switch no row names.
class Switches {
public:
    Switches(orltest::TestDb &db, const QStringList &codes) : db_(db), codes_(codes) { set(QStringLiteral("Y")); }
    ~Switches() { set(QStringLiteral("N")); }
    Switches(const Switches &) = delete;
    Switches &operator=(const Switches &) = delete;

private:
    void set(const QString &value)
    {
        if (codes_.isEmpty())
            return;
        for (const QString &code : codes_) {
            db_.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {code});
            db_.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"), {code, value});
        }
        module1::Parameters().LoadParameters(module1::Client);
    }
    orltest::TestDb &db_;
    QStringList codes_;
};

template <class W>
std::unique_ptr<QWidget> shown(std::unique_ptr<W> w, QSize size = QSize(1100, 700))
{
    w->resize(size);
    w->show();
    QApplication::processEvents();
    return w;
}

// A document's number typed into its box and left, as its own tests do.
template <class W>
void leave(W &w, QLineEdit *box, const char *typed, void (W::*validate)(bool &))
{
    box->setText(QString::fromLatin1(typed));
    bool cancel = false;
    (w.*validate)(cancel);
    ASSERT_FALSE(cancel) << typed;
}

const char *const kVPBegin = R"SQL(
INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct, ReportDate, Particulars) VALUES
  ('000104', 2, 0, 30000000, '2010', '2025-12-31', 'OPENING');
)SQL";

const char *const kReferences = R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Particular, Period, TermsID, APType,
                Cancelled, Posted, FromRr) VALUES
  ('APV-1', 'V010', 'CITY POWER CO', '2026-03-05', '2026-04-04', 15000000, 'MARCH POWER', '202603', 30, 2, 0, 0, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, PO, InvDate, Amount, Period, SeqNo, Source, AmountVAT,
                     VatRate, DebitAcct) VALUES
  ('APV-1', 'V010', 'SI-100', 'RR-1', 'PO-1', '2026-03-01', 10000000, '202603', 1, 'AP', 1071400, 12, '5101');
)SQL";

// The books of the debit memo's own tests: a vendor with open vouchers.
const char *const kDebitMemo = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE - TRADE', 'LIAB', 0), ('2020', 'VOUCHERS PAYABLE - NON-TRADE', 'LIAB', 0),
  ('2150', 'WITHHOLDING TAX PAYABLE', 'LIAB', 0), ('1020', 'CASH IN BANK', 'ASSET', 0),
  ('5101', 'BANK CHARGES', 'EXPENSE', 1), ('1010', 'CASH ON HAND', 'ASSET', 0);
UPDATE SYS SET APAcct = '2010', apnontrade = '2020', WTax = '2150', CSHAcct = '1010', DebitMemo = '4';
INSERT INTO VEND (VendorID, Company, Active, WTXRate, VatRate) VALUES ('V001', 'ACME SUPPLY', 1, 2, 12);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Trade, Cancelled, Particular) VALUES
  ('AP1', 'V001', 'ACME SUPPLY', '2026-03-01', 100000000, '2010', 1, 0, 'GAUZE');
INSERT INTO BANK (BankId, Description, Acct, CheckNo, Status) VALUES (1, 'METRO BANK', '1020', 100, 'A');
)SQL";

// The voucher's check, written and posted, to void.
const char *const kCheckToVoid = R"SQL(
INSERT INTO CHECKS (CVNo, CheckNo, BankId, ChkDate, Date_Prepared, Payee, Amount, Posted, GlBank) VALUES
  ('000007', '000100', 1, '2026-01-10', '2026-01-10', 'ACME SUPPLY', 5600000, 1, '1020');
UPDATE CDB SET Posted = 1 WHERE CVNo = '000007';
)SQL";

// The listing row showing `text` in one of its first columns, picked.
void pick(QDialog *d, const QString &text)
{
    auto *s = static_cast<SearchListing *>(d);
    for (int r = 1; r < s->gridRows(); ++r)
        for (int c = 1; c <= 3; ++c)
            if (s->cell(r, c) == text) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
    ADD_FAILURE() << "not listed: " << text.toStdString();
    s->cmdCancel->click();
}

// The test's own answers, for a row made ready through a listing.
orltest::UiDriver *theUi = nullptr;

const char *const kCreditMemo = R"SQL(
UPDATE SYS SET CreditMemo = 42;
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Cancelled) VALUES
  ('2026030001', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, '202603', 0);
)SQL";

// A return to the supplier of a purchase the voucher above paid.
const char *const kSupplierReturn = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES ('1310', 'INPUT TAX', 'ASSET', 0),
  ('1200', 'MEDICINES INVENTORY', 'ASSET', 0);
UPDATE SYS SET VATCode = '1310';
UPDATE AP SET APType = 1, TermsID = 30 WHERE Voucher = '2026030001';
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, SeqNo, Source, RecordNumber, Amount, Period) VALUES
  ('2026030001', 'V001', 'SI-5490', 'RR-1', 1, 'AP', 500, 11200000, '202603');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('PH', 'PHARMACY');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S002', 'BETA SUPPLIES');
INSERT INTO INVENTORY.tbInvItemClassification (ItemClassificationID, ItemClassificationName, PurchaseCode) VALUES
  ('MED', 'Medicines', '1200');
INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S002', 'V001');
INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, PONumber, RRNumber,
                                     LocationID, PU_ID, Status, Remarks, Voucher, CorrectionEntry) VALUES
  (500, 'S002', 'PU', 'SI-5490', '2026-03-01', '', 'RR-1', 'PH', 1, 'P', '', '2026030001', 0),
  (501, 'S002', 'RS', '0043', '2026-03-05', 'SI-5490', 'RS-43', 'PH', 1, 'P', 'Expired lot', NULL, 0);
INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemClassificationID, Quantity, ListCost, VAT,
                                      TotalNetCost) VALUES
  (500, 1, 'MED', 10, 1120000, 12, 11200000), (501, 1, 'MED', 1, 1120000, 12, 1120000);
)SQL";

const std::vector<WindowRow> &windows()
{
    using orltest::GridPlan;
    static const std::vector<WindowRow> rows = {
        {"frmAPVEntry",
         {orltest_apvoucher::kAPVoucherBooks},
         [] {
             auto w = std::make_unique<frmAPVEntry>();
             w->Form_Load();
             return shown(std::move(w));
         },
         // The journal of the voucher as the documents wrote it.
         {QStringLiteral("grdAccounts2")},
         {}},
        {"frmAPOthers",
         {orltest_ap_others::kAPOthersBooks},
         [] {
             auto w = std::make_unique<frmAPOthers>();
             w->Form_Load();
             auto s = shown(std::move(w));
             auto *o = static_cast<frmAPOthers *>(s.get());
             o->cboAccounts->setCurrentIndex(0);
             o->cmdLock_Click();
             o->dtpInvDate->setDate(QDate(2026, 3, 10));
             leave(*o, o->txtVoucher, "12", &frmAPOthers::txtVoucher_Validate);
             return s;
         },
         {},
         {{QStringLiteral("grdAccounts"), GridPlan{QStringLiteral("5101"), 1, {}}},
          {QStringLiteral("grdVoucher"), GridPlan{QStringLiteral("100"), 1, {}}}}},
        {"frmAPVEntryReference",
         {orltest_ap_others::kAPOthersBooks, kReferences},
         [] {
             auto w = std::make_unique<frmAPVEntryReference>();
             w->Form_Load();
             auto s = shown(std::move(w), QSize(1000, 600));
             auto *r = static_cast<frmAPVEntryReference *>(s.get());
             leave(*r, r->txtVoucher, "APV-1", &frmAPVEntryReference::txtVoucher_Validate);
             return s;
         },
         {},
         {}},
        {"frmAPVVerify",
         {orltest_apvoucher::kAPVoucherBooks, orltest_apverify::kAPVerifyBooks},
         [] {
             auto w = std::make_unique<frmAPVVerify>();
             w->Form_Load();
             auto s = shown(std::move(w));
             auto *v = static_cast<frmAPVVerify *>(s.get());
             leave(*v, v->txtVoucher, "000101", &frmAPVVerify::txtVoucher_Validate);
             return s;
         },
         // The voucher as it stands; only its withholding is typed, on the
         // page the site's switch shows.
         {QStringLiteral("grdInvoice"), QStringLiteral("grdPayables"), QStringLiteral("grdLedger")},
         {},
         {QStringLiteral("ENABLEWTAXENTRYINAP")}},
        {"frmVouchersPayableBegin",
         {orltest_vouchers_payable::kVPBooks, kVPBegin},
         [] {
             auto w = std::make_unique<frmVouchersPayableBegin>();
             w->Form_Load();
             w->dtpInvDate->setDate(QDate(2026, 3, 31));
             auto s = shown(std::move(w), QSize(900, 520));
             auto *b = static_cast<frmVouchersPayableBegin *>(s.get());
             leave(*b, b->txtVoucher, "000104", &frmVouchersPayableBegin::txtVoucher_Validate);
             return s;
         },
         {},
         // The first row is the voucher's own, the second its opening; a
         // new one is typed under them.
         {{QStringLiteral("grdAccounts"), GridPlan{QString(), 3, {}}}}},
        {"frmCreditMemoEntry",
         {orltest_apvoucher::kAPVoucherBooks, kCreditMemo},
         [] {
             // The site that keeps a memo's invoice lines.
             module1::Client = QStringLiteral("QEX");
             auto w = std::make_unique<frmCreditMemoEntry>();
             w->Form_Load();
             auto s = shown(std::move(w));
             auto *m = static_cast<frmCreditMemoEntry *>(s.get());
             m->chkNew->click();
             leave(*m, m->txtReference, "2026030001", &frmCreditMemoEntry::txtReference_Validate);
             return s;
         },
         {},
         {{QStringLiteral("grdAccounts"), GridPlan{QStringLiteral("2010"), 1, {}}}}},
        {"frmJournEntryVP",
         {orltest_vouchers_payable::kVPBooks},
         [] {
             auto w = std::make_unique<frmJournEntryVP>();
             w->Form_Load();
             auto s = shown(std::move(w), QSize(900, 560));
             auto *j = static_cast<frmJournEntryVP *>(s.get());
             leave(*j, j->txtBatch, "JV-201", &frmJournEntryVP::txtBatch_Validate);
             return s;
         },
         // The batch's journal as it was entered.
         {QStringLiteral("grdAccounts")},
         // A voucher of the vendor picked first, as a person does.
         {{QStringLiteral("grdVoucher"), GridPlan{QStringLiteral("100"), 1,
                                                  [](ctlGrid *g) {
                                                      if (!g->GetText(1, 3).isEmpty())
                                                          return;
                                                      theUi->expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
                                                          pick(d, QStringLiteral("000102"));
                                                      });
                                                      orltest::typeInCell(g, 1, 2, QStringLiteral("V010"));
                                                  }}}}},
        {"frmChkVoucherEntry",
         {orltest_checks::kCheckBooks},
         [] {
             auto w = std::make_unique<frmChkVoucherEntry>();
             w->setEntry(QStringLiteral("NEW"), QString(), 0, false);
             w->Form_Load();
             auto s = shown(std::move(w));
             auto *e = static_cast<frmChkVoucherEntry *>(s.get());
             // A voucher paying no AP vouchers: its payee's vendor typed and
             // left by Enter, as the box asks before anything else.
             s->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
             orltest::typeInto(e->txtVendorID, QStringLiteral("V001"));
             QTest::keyClick(e->txtVendorID, Qt::Key_Return);
             QApplication::processEvents();
             EXPECT_EQ(e->txtCVPayee->text(), QStringLiteral("ACME SUPPLY"));
             return s;
         },
         {},
         {}},
        {"frmAPVEntryPurchase",
         {},
         [] {
             // As the pending list hands over the receiving reports chosen.
             auto chosen = std::make_shared<clsRRCollection>();
             auto rr = std::make_shared<clsRR>();
             rr->RRSource = QStringLiteral("IN");
             rr->RecordNumber = QStringLiteral("40101");
             chosen->Add(rr);
             auto w = std::make_unique<frmAPVEntryPurchase>();
             w->prepareNew(*chosen, QStringLiteral("IN"));
             // The window holds on to the documents it was handed.
             QObject::connect(w.get(), &QObject::destroyed, [chosen] {});
             w->Form_Load();
             return shown(std::move(w), QSize(1200, 800));
         },
         // The journal the documents make, and their items.
         {QStringLiteral("grdAccounts"), QStringLiteral("ctlItems")},
         // A document's VAT rate typed over.
         {{QStringLiteral("grdInvoice"), GridPlan{QStringLiteral("0"), 1, {}}}},
         {},
         true},
        {"frmCheckStale",
         {orltest_checks::kCheckBooks, kCheckToVoid},
         [] {
             // As the void of a check opens it, shown for the table rather
             // than modally.
             auto w = std::make_unique<frmCheckStale>();
             w->AdjCheckNo = QStringLiteral("000100");
             w->AdjBankId = 1;
             w->AdjBankDesc = QStringLiteral("METRO BANK");
             w->AdjTransType = QStringLiteral("NEW");
             w->AdjKind = frmCheckStale::KindVoid;
             w->Form_Load();
             return shown(std::move(w));
         },
         // The adjustment's lines as the void computes them.
         {QStringLiteral("grdAccounts")},
         {}},
        {"frmChkVoucherVP2",
         {orltest_vouchers_payable::kVPBooks},
         [] {
             // As the register's list opens it on a check voucher to apply.
             auto w = std::make_unique<frmChkVoucherVP2>();
             w->CVNo = QStringLiteral("000777");
             w->IsManualEntry = false;
             w->Form_Load();
             return shown(std::move(w), QSize(900, 560));
         },
         // The check voucher's journal as it was entered.
         {QStringLiteral("grdAccounts")},
         {{QStringLiteral("grdVoucher"), GridPlan{QStringLiteral("100"), 1, {}}}}},
        {"frmCreditMemoEntrySupplier",
         {orltest_apvoucher::kAPVoucherBooks, kCreditMemo, kSupplierReturn},
         [] {
             // As the list of pending returns opens it on a return.
             auto w = std::make_unique<frmCreditMemoEntrySupplier>();
             w->TransType = QStringLiteral("NEW");
             w->RecordNumber = QStringLiteral("501");
             w->Form_Load();
             return shown(std::move(w), QSize(1100, 720));
         },
         {},
         {}},
        {"frmDebitMemo",
         {kDebitMemo},
         [] {
             module1::sw_wDirect = QStringLiteral("0");
             module1::sw_ChkPrint = QStringLiteral("0");
             auto w = std::make_unique<frmDebitMemo>();
             w->Form_Load();
             auto s = shown(std::move(w));
             auto *m = static_cast<frmDebitMemo *>(s.get());
             // The bank box comes first, and takes the bank from its listing.
             theUi->expectModal(QStringLiteral("frmSearch"), [](QDialog *d) { pick(d, QStringLiteral("METRO BANK")); });
             m->cmdCashInBank_Click();
             bool cancel = false;
             m->txtCVNO_Validate(cancel);
             leave(*m, m->txtVendorID, "V001", &frmDebitMemo::txtVendorID_Validate);
             return s;
         },
         {},
         {{QStringLiteral("grdVoucher"), GridPlan{QStringLiteral("100"), 1, {}}}}},
        {"frmChkVoucherVerify1",
         {orltest_checks::kCheckBooks},
         [] {
             auto w = std::make_unique<frmChkVoucherVerify1>();
             w->Form_Load();
             return shown(std::move(w));
         },
         // An inquiry: every page shows the check voucher as it stands.
         {QStringLiteral("grdVoucher"), QStringLiteral("grdWTax"), QStringLiteral("grdAccounts")},
         {}},
        {"frmJournEntry",
         {orltest_checks::kCheckBooks},
         [] {
             module1::BookCode = QStringLiteral("JV");
             module1::BookHeaderTable = QStringLiteral("JV");
             module1::BookDetailTable = QStringLiteral("JVDT");
             auto w = std::make_unique<frmJournEntry>();
             w->prepareNew();
             return shown(std::move(w));
         },
         {},
         {}},
    };
    return rows;
}

class GridWays : public ::testing::TestWithParam<size_t> {
protected:
    void TearDown() override
    {
        theUi = nullptr;
        module1::UserAccess = nullptr;
        module1::Client.clear();
    }
    void SetUp() override { theUi = &ui; }
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_P(GridWays, EveryWayOutOfACellKeepsWhatWasTyped)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    orltest::TestDb db(row.demo);
    module1::ResetGlobalVariables();
    for (const char *sql : row.books)
        db.exec(QString::fromLatin1(sql));
    const Switches on(db, row.switches);
    module1::ResetGlobalVariables();
    module1::EmployeeCode = QStringLiteral("E01");
    module1::UserAccess = &access;
    std::unique_ptr<QWidget> w = row.open();
    ASSERT_EQ(w->objectName(), QString::fromLatin1(row.name));
    orltest::expectEveryWayKeepsWhatWasTypedWith(w.get(), row.display, row.plans);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The windows that close on Esc with their typed work and no question, by
// design.
const char *closesWithoutAQuestion(const char *name)
{
    static const QMap<QString, const char *> reasons = {
        {QStringLiteral("frmChkVoucherVP2"), "its Close, which Esc is, asks nothing: the register's list opened it"},
        {QStringLiteral("frmAPVVerify"), "it saves nothing but the approval; its Close asks nothing"},
        {QStringLiteral("frmCreditMemoEntry"), "its Close, Esc and close box close it at once"},
        {QStringLiteral("frmCreditMemoEntrySupplier"), "its Close, Esc and close box close it at once"},
    };
    return reasons.value(QString::fromLatin1(name), nullptr);
}

// Work typed into a grid is not dropped by Esc, the close box or Alt+F4
// without a question.
TEST_P(GridWays, AQuestionComesBeforeTypedWorkGoes)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    if (const char *why = closesWithoutAQuestion(row.name))
        GTEST_SKIP() << row.name << ": " << why;
    orltest::TestDb db(row.demo);
    module1::ResetGlobalVariables();
    for (const char *sql : row.books)
        db.exec(QString::fromLatin1(sql));
    const Switches on(db, row.switches);
    module1::ResetGlobalVariables();
    module1::EmployeeCode = QStringLiteral("E01");
    module1::UserAccess = &access;
    std::unique_ptr<QWidget> w = row.open();
    if (!orltest::typesIntoAGrid(w.get(), row.display))
        GTEST_SKIP() << row.name << " shows its grids only";
    orltest::expectAQuestionBeforeTypedWorkGoes(w.get(), row.display, row.plans);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

ORL_WINDOW_ROWS(GridWays);

// Every book window that holds a grid has its row above.
TEST(GridWaysTable, NamesEveryBookWindowHoldingAGrid)
{
    orltest::expectEveryWindowHoldingAGridNamed(windows(), {QStringLiteral("books")});
}

} // namespace orltest_test_grid_ways
