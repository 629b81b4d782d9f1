// Every look-up box of the book windows, on the books of each window's own
// tests, typed into and left by Enter and by Tab, a code and, where the box
// takes one, a name, then another: the box and the window show the one
// typed, every time. The windows are found in the sources and their boxes by
// their "..." buttons, so a box added anywhere fails here until it has its
// row.
#include "books/checkinquiry/frmCheckStale.h"
#include "books/checkinquiry/frmChkVerify.h"
#include "books/checkinquiry/frmChkVoucherVerify1.h"
#include "books/checks/frmCheckRange.h"
#include "books/checks/frmChkCancel.h"
#include "books/disbursements/frmCVCancel.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/disbursements/frmDebitMemo.h"
#include "books/payables/frmAPOthers.h"
#include "books/checks/frmChkRelease.h"
#include "books/payables/frmAPVCancel.h"
#include "books/payables/frmAPVEntry.h"
#include "books/payables/frmAPVEntryPurchase.h"
#include "books/payables/frmAPVNum.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "books/payables/frmCreditMemoEntry.h"
#include "books/payables/frmCreditMemoEntrySupplier.h"
#include "books/periods/frmEntPeriod.h"
#include "books/payables/frmAPVVerify.h"
#include "books/payables/frmInvVerify.h"
#include "books/payables/frmVoucher.h"
#include "books/PeriodsFixture.h"
#include "books/test_ap_others_fixture.h"
#include "books/test_ap_purchase_fixture.h"
#include "books/test_credit_memo_fixture.h"
#include "books/test_ap_verify_fixture.h"
#include "books/test_cv_posting_fixture.h"
#include "books/test_vouchers_payable_fixture.h"
#include "books/test_check_void_fixture.h"
#include "books/test_checks_fixture.h"
#include "support/LookupWays.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace orltest_test_lookup_ways {

using orltest::LookupRow;
using orltest::LookupStep;
using orltest::takeFirstShowing;
using orltest::takeShowing;

using orltest::Books;
using orltest::Held;
using orltest::bankChosen;
using orltest::booksOf;
using orltest::label;
using orltest::opened;
using orltest::text;
using WindowRow = orltest::LookupWindow;

// Each row holds a window's name, a maker of the books it needs, an opener and its look-up boxes.
// A box gives its name, a reader of what the window shows for it, and steps of five values: the
// text typed, the listing expected to open (empty for none), how a row is taken from it, the text
// the box then holds and the text the reader returns. A box with no steps carries the reason in
// words, and some boxes have a function that prepares the window.
const std::vector<WindowRow> &windows()
{
    // Built once, on the first call, and kept for the whole run, since callers get a reference.
    // The makers and openers are stored as functions, so each call of them gives new books or a
    // new window. Steps often go from a code to a name and back, such as V001, BETA, V001: each
    // must replace what the one before it left.
    static const std::vector<WindowRow> rows = {
        {"frmAPVVerify", booksOf<orltest_apverify::APVerifyTest>(),
         [](Books &) {
             // Form_Load is called by hand, and before opened(), which takes the window over:
             // after the move, w no longer owns it and must not be used.
             auto w = std::make_unique<frmAPVVerify>();
             w->Form_Load();
             return opened(std::move(w));
         },
         // A voucher by its number only.
         {{QStringLiteral("txtVoucher"),
           text(&frmAPVVerify::txtDescription),
           {{QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("REPAIRS")},
            {QStringLiteral("000101"), {}, {}, QStringLiteral("000101"), QStringLiteral("OFFICE SUPPLIES")}}}}},
        {"frmAPVCancel",
         [] {
             // Kept under the fixture's own type until the extra voucher is inserted, because its
             // db is reached through that type; only then is it handed out as Books.
             auto b = std::make_unique<Held<orltest_apverify::APVerifyTest>>();
             // A second voucher without a check, which may be cancelled.
             b->db.exec(QStringLiteral(
                 "INSERT INTO AP (Voucher, VendorID, Payee, Particular, VoucherDate, Amount, Period, Cancelled) "
                 "VALUES ('000109', 'V001', 'ACME SUPPLY', 'LINENS', '2026-03-09', 2500000, '202603', 0)"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &) {
             auto w = std::make_unique<frmAPVCancel>();
             w->Form_Load();
             return opened(std::move(w), QSize(700, 400));
         },
         {{QStringLiteral("txtAPVoucher"),
           text(&frmAPVCancel::txtParticular),
           {{QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("REPAIRS")},
            {QStringLiteral("000109"), {}, {}, QStringLiteral("000109"), QStringLiteral("LINENS")}}}}},
        {"frmChkRelease", booksOf<orltest_checks::ChecksTest>(),
         [](Books &) {
             // The format is set straight into the global, ahead of Form_Load, so that the window
             // works with six-digit numbers such as 000102 from the start.
             module1::CheckFormat = QStringLiteral("000000");
             auto w = std::make_unique<frmChkRelease>();
             w->Form_Load();
             return opened(std::move(w), QSize(600, 500));
         },
         {// The bank is chosen from its listing only.
          {QStringLiteral("txtBank"), {}, {}, "the bank box is read-only: the bank is picked with \"...\""},
          // A check number of the chosen bank; the same number in another
          // bank is another check.
          {QStringLiteral("txtCheckNum"),
           text(&frmChkRelease::txtPayee),
           {{QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("O'Brien Supplies")},
            {QStringLiteral("000101"), {}, {}, QStringLiteral("000101"), QStringLiteral("Medisupply Trading")}},
           nullptr,
           bankChosen(&frmChkRelease::cmdCashInBank, &frmChkRelease::txtBank, "Harbor Savings")}}},
        {"frmChkVoucherVerify1", booksOf<orltest_checks::CheckTest>(),
         [](Books &b) {
             // The opener receives the books only as Books. The cast back relies on the maker in
             // this same row building that very fixture; changing one means changing the other.
             auto &db = static_cast<Held<orltest_checks::CheckTest> &>(b).db;
             // The old row is deleted first, so a single CHECKFORMAT remains whatever the fixture
             // had put in.
             db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'CHECKFORMAT';"
                                    "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('CHECKFORMAT', '000000')"));
             // The parameters are held in memory, so the changed table counts only after they are
             // loaded again, and that has to come before the window's Form_Load.
             module1::Parameters().LoadParameters(module1::Client);
             auto w = std::make_unique<frmChkVoucherVerify1>();
             w->Form_Load();
             return opened(std::move(w), QSize(900, 650));
         },
         {{QStringLiteral("txtBank"), {}, {}, "the bank box is read-only: the bank is picked with \"...\""},
          // The number typed is looked up, not the one the bank's pick
          // proposed.
          {QStringLiteral("txtCheckNum"),
           text(&frmChkVoucherVerify1::txtCVPayee),
           {{QStringLiteral("000101"), {}, {}, QStringLiteral("000101"), QStringLiteral("OLD PAYEE")},
            {QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("NEW PAYEE")}},
           nullptr,
           bankChosen(&frmChkVoucherVerify1::cmdCashInBank, &frmChkVoucherVerify1::txtBank, "METRO BANK")}}},
        {"frmAPVEntry", booksOf<orltest_apvoucher::APVoucherTest>(),
         [](Books &) {
             auto w = std::make_unique<frmAPVEntry>();
             w->Form_Load();
             auto s = opened(std::move(w), QSize(1200, 760));
             bool cancel = false;
             // The voucher box is validated by hand, as leaving it would do, so that the window is
             // past its first box before a vendor or a department is typed. The pointer s keeps
             // owning the window; the cast only borrows it.
             static_cast<frmAPVEntry *>(s.get())->txtVoucher_Validate(cancel);
             return s;
         },
         // A vendor by its code, or by the beginning of its name from the
         // listing; a department likewise.
         {{QStringLiteral("txtVendorID"),
           text(&frmAPVEntry::txtPayee),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}}},
          {QStringLiteral("txtDefaultDept"),
           label(&frmAPVEntry::lblDefaultDept),
           {{QStringLiteral("D1"), {}, {}, QStringLiteral("D1"), QStringLiteral("PHARMACY")},
            {QStringLiteral("PHAR"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("D1")),
             QStringLiteral("D1"), QStringLiteral("PHARMACY")}}}}},
        {"frmChkVerify", booksOf<orltest_checks::CheckTest>(),
         [](Books &) { return opened(std::make_unique<frmChkVerify>(), QSize(600, 450)); },
         // A check by its number, whichever bank holds it.
         {{QStringLiteral("txtCheckNo"),
           text(&frmChkVerify::txtPayee),
           {{QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("NEW PAYEE")},
            {QStringLiteral("000101"), {}, {}, QStringLiteral("000101"), QStringLiteral("OLD PAYEE")}}}}},
        {"frmChkCancel", booksOf<orltest_checks::CheckTest>(),
         [](Books &) { return opened(std::make_unique<frmChkCancel>(), QSize(600, 450)); },
         {{QStringLiteral("txtCheckNum"),
           text(&frmChkCancel::txtPayee),
           {{QStringLiteral("000102"), {}, {}, QStringLiteral("000102"), QStringLiteral("NEW PAYEE")},
            {QStringLiteral("000101"), {}, {}, QStringLiteral("000101"), QStringLiteral("OLD PAYEE")}}}}},
        {"frmCheckRange", booksOf<orltest_checks::ChecksTest>(),
         [](Books &) {
             auto w = std::make_unique<frmCheckRange>();
             // ChosenBank is static and outlasts the window, so it is cleared for each new one; a
             // bank left from before would make the preparing function below skip its pick.
             frmCheckRange::ChosenBank = 0;
             w->Option = 1;
             w->Form_Load();
             return opened(std::move(w), QSize(500, 300));
         },
         // A bank box holding text is looked up by its "..." only: leaving
         // it keeps the bank chosen before (whose numbers the "From" box
         // holds, which it checks when left), and a print refuses a bank
         // box changed since.
         {{QStringLiteral("txtBank"),
           [](QWidget *) { return QString::number(frmCheckRange::ChosenBank); },
           {{QStringLiteral("Summit"), {}, {}, QStringLiteral("Summit"), QStringLiteral("7")},
            {QStringLiteral("Harbor"), {}, {}, QStringLiteral("Harbor"), QStringLiteral("7")}},
           nullptr,
           [](QWidget *window) {
               // The bank is picked only while none is chosen. The first call takes Harbor
               // Savings, whose id is 7; a later call finds 7 and leaves the box alone, so both
               // "Summit" and "Harbor" typed over it must still read 7. Picking again each time
               // would hide a change of bank made by leaving the box.
               if (frmCheckRange::ChosenBank == 0)
                   bankChosen(&frmCheckRange::cmdCashInBank, &frmCheckRange::txtBank, "Harbor Savings")(window);
           }}}},
        {"frmAPOthers", booksOf<orltest_ap_others::APOthersTest>(),
         [](Books &) {
             auto w = std::make_unique<frmAPOthers>();
             w->Form_Load();
             auto s = opened(std::move(w));
             auto *o = static_cast<frmAPOthers *>(s.get());
             // The account is selected before the lock is clicked, because the lock is what brings
             // in the vendor. Both steps then expect the payee CITY POWER CO to stay, whichever
             // code is typed over the vendor's.
             o->cboAccounts->setCurrentIndex(0);
             o->cmdLock_Click();
             return s;
         },
         // The vendor comes with the locked account; a vendor typed over it
         // is looked up by its "..." only, not by leaving the box.
         {{QStringLiteral("txtVendorID"),
           text(&frmAPOthers::txtPayee),
           {{QStringLiteral("V020"), {}, {}, QStringLiteral("V020"), QStringLiteral("CITY POWER CO")},
            {QStringLiteral("V010"), {}, {}, QStringLiteral("V010"), QStringLiteral("CITY POWER CO")}}}},
         nullptr,
         {QStringLiteral("cmdLock")}},
        {"frmCVCancel",
         [] {
             // The using-declaration makes the fixture's addCV callable from this lambda, which
             // stands outside the fixture class.
             struct CV : Held<orltest_cvpost::CVPostTest> {
                 using CVPostTest::addCV;
             };
             auto b = std::make_unique<CV>();
             // The vendor is left to addCV's default here and given as V002 in the next call, so
             // the two vouchers show different payees, ACME SUPPLY and BRIGHT MEDICAL, and a payee
             // left over from the first step is noticed in the second.
             b->addCV(QStringLiteral("000504"), QStringLiteral("2024-03-05"), 123456789);
             b->addCV(QStringLiteral("000505"), QStringLiteral("2024-03-06"), 5000000, QStringLiteral("V002"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &) { return opened(std::make_unique<frmCVCancel>(), QSize(600, 450)); },
         {{QStringLiteral("txtAPVoucher"),
           text(&frmCVCancel::txtPayee),
           {{QStringLiteral("000504"), {}, {}, QStringLiteral("000504"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("000505"), {}, {}, QStringLiteral("000505"), QStringLiteral("BRIGHT MEDICAL")}}}}},
        // The reference voucher's vendor box: Enter and Tab move to Cancel.
        {"frmVoucher", booksOf<orltest_vouchers_payable::VouchersPayableTest>(),
         [](Books &) {
             auto w = std::make_unique<frmVoucher>();
             w->Form_Load();
             auto s = opened(std::move(w), QSize(600, 400));
             // The search option goes on after the window is loaded and shown, so that nothing
             // done while opening can undo it before the vendor is typed.
             static_cast<frmVoucher *>(s.get())->optSearch->setChecked(true);
             return s;
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmVoucher::txtPayee),
           {{QStringLiteral("V010"), {}, {}, QStringLiteral("V010"), QStringLiteral("CITY SUPPLY CO")},
            {QStringLiteral("MED"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V020")),
             QStringLiteral("V020"), QStringLiteral("MED DEPOT")},
            {QStringLiteral("V010"), {}, {}, QStringLiteral("V010"), QStringLiteral("CITY SUPPLY CO")}}}}},
        {"frmInvVerify", booksOf<orltest_apverify::APVerifyTest>(),
         [](Books &) { return opened(std::make_unique<frmInvVerify>(), QSize(800, 500)); },
         {{QStringLiteral("txtVendorID"),
           text(&frmInvVerify::txtCompany),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}},
           nullptr,
           // The invoice box the vendor moves to keeps the focus while empty:
           // a text the vouchers of both vendors hold lets it go.
           [](QWidget *w) {
               auto *v = static_cast<frmInvVerify *>(w);
               // Only an empty box is filled, so a text already there stays as it is when this
               // runs again.
               if (v->txtInvoice->text().isEmpty())
                   v->txtInvoice->setText(QStringLiteral("SI"));
           }}}},
        {"frmAPVNum", booksOf<orltest_vouchers_payable::VouchersPayableTest>(),
         [](Books &) {
             auto w = std::make_unique<frmAPVNum>();
             w->Form_Load();
             auto s = opened(std::move(w), QSize(900, 600));
             auto *n = static_cast<frmAPVNum *>(s.get());
             // The vendor is typed for a voucher, so a number is entered first. Setting the text
             // does not leave the box, which is why the validation is called by hand.
             n->txtVoucher->setText(QStringLiteral("000199"));
             bool cancel = false;
             n->txtVoucher_Validate(cancel);
             // A refused number would set cancel. Checking it here tells a window that never got
             // its voucher apart from a vendor box that does not look up.
             EXPECT_FALSE(cancel);
             return s;
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmAPVNum::txtPayee),
           {{QStringLiteral("V010"), {}, {}, QStringLiteral("V010"), QStringLiteral("CITY SUPPLY CO")},
            {QStringLiteral("MED"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V020")),
             QStringLiteral("V020"), QStringLiteral("MED DEPOT")},
            {QStringLiteral("V010"), {}, {}, QStringLiteral("V010"), QStringLiteral("CITY SUPPLY CO")}}},
          {QStringLiteral("txtAPAcct"), {}, {}, "the payable account box is read-only: the account is picked with \"...\""}}},
        {"frmCreditMemoEntry", booksOf<orltest_creditmemo::CreditMemoTest>(),
         [](Books &) {
             auto w = std::make_unique<frmCreditMemoEntry>();
             w->Form_Load();
             auto s = opened(std::move(w), QSize(1000, 700));
             // click() sends the clicked signal as a person's click does; setChecked() would
             // change the box without it.
             static_cast<frmCreditMemoEntry *>(s.get())->chkNew->click();
             return s;
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmCreditMemoEntry::txtPayee),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}}}}},
        // The period dialog's entity box, of the option that takes a vendor.
        {"frmEntPeriod",
         [] {
             auto b = std::make_unique<Held<orltest_books::PeriodsTest>>();
             // Two vendors are enough to tell the ways apart: the code V001 is taken as typed,
             // while the name BETA has to lead through the listing to V002.
             b->db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Active) VALUES "
                                       "('V001', 'ACME SUPPLY', 1), ('V002', 'BETA TRADING', 1)"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &b) {
             // Set up by its opener, then kept on screen for the keys.
             auto w = std::make_unique<frmEntPeriod>();
             // ShowDialog opens the dialog modally and would wait for an answer, so the handler is
             // queued first. Hiding a dialog ends its modal loop, and ShowDialog returns with the
             // window set up for its option.
             b.driver().expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) { d->hide(); });
             w->ShowDialog(36, 0, QString());
             // Shown again without a modal loop, so that the keys can be sent from here. The
             // reader of this row is the entity box itself, so its steps expect the code twice:
             // BETA typed must end as V002 and V002.
             return opened(std::move(w), QSize(500, 300));
         },
         {{QStringLiteral("txtEntity"),
           text(&frmEntPeriod::txtEntity),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("V001")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("V002")}}}}},
        {"frmChkVoucherEntry",
         [] {
             auto b = std::make_unique<Held<orltest_checks::CheckTest>>();
             // The two payable types have different descriptions, TRADE and NON TRADE, so the
             // category box shows whether the second code typed really replaced the first.
             b->db.exec(QStringLiteral("INSERT INTO APTYPE (Code, Description, APAcct, Status) VALUES "
                                       "('1', 'TRADE', '2010', 'A'), ('2', 'NON TRADE', '2010', 'A')"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &) {
             auto w = std::make_unique<frmChkVoucherEntry>();
             // The entry is set to NEW before Form_Load, so the form loads for a new voucher and
             // not for one on file.
             w->setEntry(QStringLiteral("NEW"), QString(), 0, false);
             w->Form_Load();
             return opened(std::move(w));
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmChkVoucherEntry::txtCVPayee),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}}},
          // A bank by its id, or by the beginning of its name from the
          // listing; the check is drawn on the bank the box names.
          {QStringLiteral("txtBank"),
           [](QWidget *w) {
               // The bank's id and account are read from the window's fields and not from the box,
               // because a box showing the right name could still stand over another bank. Bank 1
               // gives "1 1020"; bank 2 gives an empty account, so its expected text is "2 " with
               // the trailing blank.
               auto *e = static_cast<frmChkVoucherEntry *>(w);
               return QString::number(e->CheckBankID) + u' ' + e->BankAcct;
           },
           {{QStringLiteral("CITY"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("CITY BANK")),
             QStringLiteral("CITY BANK"), QStringLiteral("2 ")},
            {QStringLiteral("1"), {}, {}, QStringLiteral("METRO BANK"), QStringLiteral("1 1020")},
            {QStringLiteral("CITY"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("CITY BANK")),
             QStringLiteral("CITY BANK"), QStringLiteral("2 ")}}},
          {QStringLiteral("txtCategoryID"),
           text(&frmChkVoucherEntry::txtCategory),
           {{QStringLiteral("1"), {}, {}, QStringLiteral("1"), QStringLiteral("TRADE")},
            {QStringLiteral("2"), {}, {}, QStringLiteral("2"), QStringLiteral("NON TRADE")}}}}},
        // The suppliers' voucher opened on no document: the vendor is typed.
        {"frmAPVEntryPurchase",
         [] {
             struct Purchase : Held<orltest_appurchase::APPurchaseTest> {
                 using APPurchaseTest::documents;
             };
             return std::unique_ptr<Books>(std::make_unique<Purchase>());
         },
         [](Books &b) {
             struct Purchase : Held<orltest_appurchase::APPurchaseTest> {
                 using APPurchaseTest::documents;
             };
             auto w = std::make_unique<frmAPVEntryPurchase>();
             // prepareNew comes before Form_Load, which then finds the voucher set up. The empty
             // braces ask for no documents, so no supplier comes with the voucher and the vendor
             // box is there to be typed into.
             w->prepareNew(static_cast<Purchase &>(b).documents(QStringLiteral("IN"), {}), QStringLiteral("IN"));
             w->Form_Load();
             return opened(std::move(w), QSize(1200, 800));
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmAPVEntryPurchase::txtPayee),
           {{QStringLiteral("V00001"), {}, {}, QStringLiteral("V00001"), QStringLiteral("MERCADO MEDICAL SUPPLY")},
            {QStringLiteral("NORTH"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V00002")),
             QStringLiteral("V00002"), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS")},
            {QStringLiteral("V00001"), {}, {}, QStringLiteral("V00001"), QStringLiteral("MERCADO MEDICAL SUPPLY")}}},
          {QStringLiteral("txtDefaultDept"),
           label(&frmAPVEntryPurchase::lblDefaultDept),
           {{QStringLiteral("LAB"), {}, {}, QStringLiteral("LAB"), QStringLiteral("Laboratory")},
            {QStringLiteral("PHAR"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("PHA")),
             QStringLiteral("PHA"), QStringLiteral("Pharmacy")}}}}},
        {"frmDebitMemo",
         [] {
             auto b = std::make_unique<Held<orltest_checks::CheckTest>>();
             // A voucher of the second vendor, for its memo to apply to.
             b->db.exec(QStringLiteral("UPDATE SYS SET DebitMemo = '4';"
                                       "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled) "
                                       "VALUES ('AP9', 'V002', 'BETA TRADING', '2026-01-08', 1000000, '2010', 0)"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &) {
             // Both switches are globals that another window may have left at other values, so
             // they are set here, before Form_Load.
             module1::sw_wDirect = QStringLiteral("0");
             module1::sw_ChkPrint = QStringLiteral("0");
             auto w = std::make_unique<frmDebitMemo>();
             w->Form_Load();
             auto s = opened(std::move(w));
             bool cancel = false;
             // Validating the number box opens the memo that the bank and the vendor are then
             // entered for. From there on the box is locked, which is why its own entry below has
             // a reason and no steps.
             static_cast<frmDebitMemo *>(s.get())->txtCVNO_Validate(cancel);
             return s;
         },
         // The bank listing opens whatever the box holds (the box's text
         // plays no part): the bank picked there is the one shown and taken.
         {{QStringLiteral("txtBank"),
           [](QWidget *w) { return QString::number(static_cast<frmDebitMemo *>(w)->SelectedBankId); },
           {{QStringLiteral("CITY"), QStringLiteral("frmSearch"), takeShowing(QStringLiteral("CITY BANK")),
             QStringLiteral("CITY BANK"), QStringLiteral("2")},
            {QStringLiteral("METRO"), QStringLiteral("frmSearch"), takeShowing(QStringLiteral("METRO BANK")),
             QStringLiteral("METRO BANK"), QStringLiteral("1")}}},
          {QStringLiteral("txtVendorID"),
           text(&frmDebitMemo::txtCVPayee),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}}},
          {QStringLiteral("txtCVNO"), {}, {}, nullptr, {},
           "the document box takes one number and is then locked for the memo it opened"}}},
        // The stale check without a voucher: its vendor is chosen here, by
        // code or by the beginning of its name.
        {"frmCheckStale", booksOf<orltest_checks::CheckTest>(),
         [](Books &) {
             // As the list of posted checks opens it, shown for the table
             // rather than modally.
             auto w = std::make_unique<frmCheckStale>();
             // These fields belong to the opener and have to be in place before Form_Load. The
             // bank id 1 and the name METRO BANK must stand for the same bank, and 000101 is a
             // check the fixture holds with it.
             w->AdjCheckNo = QStringLiteral("000101");
             w->AdjBankId = 1;
             w->AdjBankDesc = QStringLiteral("METRO BANK");
             w->AdjTransType = QStringLiteral("NEW");
             w->AdjKind = frmCheckStale::KindStale;
             w->Form_Load();
             return opened(std::move(w), QSize(760, 520));
         },
         {{QStringLiteral("txtVendorID"),
           text(&frmCheckStale::txtVendor),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")}}}}},
        // As the list of credits opens it, on one check voucher.
        {"frmChkVoucherVP2", booksOf<orltest_vouchers_payable::VouchersPayableTest>(),
         [](Books &) {
             auto w = std::make_unique<frmChkVoucherVP2>();
             // The number is given and manual entry is off, so the window opens on voucher 000777
             // with its vendor box read-only from the start. The test at the end covers the other
             // way, where the number is typed.
             w->CVNo = QStringLiteral("000777");
             w->IsManualEntry = false;
             w->Form_Load();
             return opened(std::move(w), QSize(900, 560));
         },
         {{QStringLiteral("txtVendorID"), {}, {},
           "the vendor box is read-only: another vendor is picked with \"...\""}}},
        // A return whose supplier is linked to no vendor: the vendor is typed,
        // and a new memo takes the vendor's payable type and terms with it.
        {"frmCreditMemoEntrySupplier",
         [] {
             auto b = std::make_unique<Held<orltest_creditmemo::CreditMemoTest>>();
             // Supplier S001 is written without a vendor, which leaves the vendor box to be typed.
             // The return has one line, whose cost of 300000 is also its net total because the VAT
             // is 0.
             b->db.exec(QStringLiteral(
                 "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S001', 'ACME SUPPLIERS');"
                 "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, "
                 "PONumber, RRNumber, LocationID, PU_ID, Status, Remarks, Voucher, CorrectionEntry) VALUES "
                 "(503, 'S001', 'RS', 'X-17', '2026-03-06', '', 'RS-45', 'CS', 1, 'P', '', NULL, 0);"
                 "INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemClassificationID, Quantity, "
                 "ListCost, VAT, TotalNetCost) VALUES (503, 1, 'MED', 1, 300000, 0, 300000)"));
             return std::unique_ptr<Books>(std::move(b));
         },
         [](Books &) {
             auto w = std::make_unique<frmCreditMemoEntrySupplier>();
             // NEW starts a memo for the return, and the record number must be the 503 inserted by
             // the maker above. Both are set before Form_Load, which has nothing else to tell it
             // which return to open.
             w->TransType = QStringLiteral("NEW");
             w->RecordNumber = QStringLiteral("503");
             w->Form_Load();
             return opened(std::move(w), QSize(1100, 720));
         },
         {{QStringLiteral("txtVendorID"),
           [](QWidget *w) {
               // Payee, type and terms are read together, so one comparison catches any of them
               // left from the vendor before. V001 must give "ACME SUPPLY|TRADE|30 DAYS", V002
               // "BETA TRADING|NON TRADE|COD", and V001 typed again must bring the first three
               // back.
               auto *m = static_cast<frmCreditMemoEntrySupplier *>(w);
               return m->txtPayee->text() + u'|' + m->cboType->currentText() + u'|' + m->cboTerms->currentText();
           },
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY|TRADE|30 DAYS")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING|NON TRADE|COD")},
            {QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY|TRADE|30 DAYS")}}}}},
    };
    return rows;
}

// Every book window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryBookWindowHoldingALookup, QStringLiteral("books"))

} // namespace orltest_test_lookup_ways

namespace orltest_lookup_ways_vp2 {

using ManualCheckVoucher = orltest_vouchers_payable::VouchersPayableTest;

// Check vouchers typed one after another: the vendor box of the next one
// takes no typing either (a typed code would reach the voucher unchecked),
// and its listing still changes the vendor.
TEST_F(ManualCheckVoucher, TheNextVoucherKeepsItsVendorToTheListing)
{
    // One window serves both vouchers: a new one would start afresh and could not show what the
    // first voucher leaves behind.
    frmChkVoucherVP2 w;
    w.IsManualEntry = true;
    w.Form_Load();
    w.resize(900, 560);
    w.show();
    // Key presses and focus changes need an active window; without one, leaving the number box
    // might not start its look-up.
    orltest::activate(&w);
    // Types the voucher number and leaves the box by the given key. Key presses are used because a
    // text set by code would not leave the box, and the wait lets the look-up finish before V010,
    // the voucher's vendor, is expected.
    const auto typeCV = [&w](Qt::Key key) {
        w.txtCVNO->setFocus();
        QTest::keyClicks(w.txtCVNO, QStringLiteral("000777"));
        QTest::keyClick(w.txtCVNO, key);
        orltest::settleLookup();
        EXPECT_EQ(w.txtVendorID->text().toStdString(), "V010");
    };
    typeCV(Qt::Key_Tab);
    // The answer is queued before the click, since the question is asked inside it. Yes drops the
    // first voucher, and the window is ready for the next number.
    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"), orl::forms::Yes);
    w.cmdOption1->click();
    // What follows means nothing unless the question was asked and answered, so the test stops
    // here if it was not.
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The second voucher goes in by Enter where the first went by Tab, so both ways of leaving the
    // number box are covered.
    typeCV(Qt::Key_Return);
    // The lock is checked twice, as a property and then by typing: the V999 below must leave no
    // letter in the box, which still holds V010.
    EXPECT_TRUE(w.txtVendorID->isReadOnly());
    w.txtVendorID->setFocus();
    QTest::keyClicks(w.txtVendorID, QStringLiteral("V999"));
    EXPECT_EQ(w.txtVendorID->text().toStdString(), "V010");
    // Read-only must not block the listing. Its handler is queued before the button is clicked,
    // because the listing is modal and the click returns only after a row is taken.
    ui.expectModal(QStringLiteral("frmSearchVend"), orltest::takeShowing(QStringLiteral("V020")));
    QTest::mouseClick(w.cmdVend, Qt::LeftButton);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Code and name are compared as one text, so a new code beside the former payee fails as well.
    EXPECT_EQ((w.txtVendorID->text() + u'|' + w.txtCVPayee->text()).toStdString(), "V020|MED DEPOT");
}

} // namespace orltest_lookup_ways_vp2
