// PF Vouchers: fees fetched from the hospital, picked for one doctor by the
// mouse and the keys, and saved as one AP voucher, to the cent.
#include "books/disbursements/frmCDB.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "hospital/frmPFVDetail.h"
#include "hospital/frmRFVDetail.h"
#include "hospital/frmPFVEntry.h"
#include "controls/Formats.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <QTableView>

namespace {

using orltest::clickOn;

// The seed for each test. Doctor 1001 is tied to vendor V100 and 1002 to V200 through VENDDOCTOR,
// so tests may name a doctor by either code. Account 2030 comes from the MD revenue code and is
// the one the fees are debited to; 2010 takes the net of a PF voucher. WI 150 names 2105 as its
// account, while the tests expect 10% fees to withhold to 2150, the WTax of SYS. The counters of
// SYS start at zero, which the tests of voucher numbers count on.
const char *const kBooks = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'LABORATORY');
INSERT INTO ACCTCODE (Code, Description, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE', 0), ('2030', 'DOCTORS FEES PAYABLE', 0), ('2105', 'WTAX EXPANDED', 0),
  ('2150', 'WTAX DEFAULT', 0), ('6100', 'PF HANDLING INCOME', 0), ('5102', 'SERVICE CHARGES', 1);
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 150', 'PF 5%', 5, '2105'),
  ('WI 151', 'PF 10%', 10, '');
INSERT INTO VEND (VendorID, Company, Class) VALUES ('V100', 'ALCANTARA, BENIGNO S.', 'D'),
  ('V200', 'ALVARADO, CORAZON R.', 'D');
INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES
  ('1001', 'Alcantara', 'Benigno', 'Salas'), ('1002', 'Alvarado', 'Corazon', 'Reyes');
INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('1001', 'V100'), ('1002', 'V200');
INSERT INTO RevenueCode (RevenueID, CashAcct) VALUES ('MD', '2030');
UPDATE SYS SET WTax = '2150', sw_APVNo = '0', Voucher = '0', PFV = '';
)SQL";

// A fee the hospital collected: day offset before today, receipt, company
// (a company payment when typed "AR"), patient, amount, withheld, doctor,
// type, tax rate, handling.
struct Fee {
    // Counted backwards from today: 1 is yesterday. Most tests use 1, because picked() retrieves
    // that day and no other.
    int back;
    const char *ref, *company, *patient;
    // Whole cents. hospitalFees() multiplies them by 100, since the raw unit of Money is a
    // ten-thousandth: 123455 here is stored as 12345500 and shown as 1,234.55.
    qint64 amountCents, withheldCents;
    const char *doctor, *type;
    // A fraction, so 0.10 is ten percent. The readers' fees seeded further down hold their rates
    // as whole percents instead, 10 for ten percent.
    double taxRate;
    qint64 handlingCents;
};

// Drives the real fee windows by mouse and keys over a test database, then reads the tables to see
// what a save wrote. Googletest builds a new fixture for each test, so the seed runs once per
// test; a test that loops over cases has to clear the voucher tables itself between them. The
// usual order is hospitalFees(), retrieve(), loadAll(), pick(), tick, save, and picked() does all
// but the first and last.
class PFVoucherTest : public ::testing::Test {
protected:
    // Clears the program's globals before anything else, then lays down the books, the periods,
    // the numbering switch and the parameters that a window reads. A derived fixture calls this
    // first and overrides single settings afterwards.
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kBooks));
        const QDate today = QDate::currentDate();
        // Last month needs a period as well: one test dates a voucher there, and on the first of a
        // month yesterday's receipts fall in it. The last day of a period is found as the first
        // plus a month less a day, which holds for months of any length.
        for (QDate m : {today.addMonths(-1), today})
            db.cn().Execute(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, 0)"),
                            {m.toString(QStringLiteral("yyyyMM")), QDate(m.year(), m.month(), 1),
                             QDate(m.year(), m.month(), 1).addMonths(1).addDays(-1)});
        // The program's own copy of the switch kept in SYS. The seed sets SYS to the same value,
        // and tests that change the numbering change both.
        module1::sw_APVNo = QStringLiteral("0");
        module1::EmployeeCode = QStringLiteral("E01");
        // Optional features are switched off so that a test turns on just what it is about, and
        // voucher numbers, journals and boxes have one plain form by default.
        for (const char *code : {"USEPRINTVOUCHER", "USESEPARATEPFSERIES", "ENABLEPFHANDLING", "ENABLEPFBANKCHARGE",
                                 "ENABLEPFHOUSECASE", "ENABLEPFUPLOADDATERANGE", "ENABLEMODEOFPAYMENT"})
            setting(code, "N");
        setting("DRPAYABLECODE", "2010");
        setting("DRWTAXCODE", "");
        setting("PFHANDLINGCODE", "");
        setting("VOUCHERPREFIX", "");
        module1::Parameters().LoadParameters(module1::Client);
    }

    // Changes one program parameter for the rest of the test. Call it before opening the window or
    // starting the save that should see the value.
    void setting(const char *code, const char *value)
    {
        // The old row goes first so that a code has one row however often it is set, and the
        // reload after the insert brings the program's loaded parameters in line with the table.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
        module1::Parameters().LoadParameters(module1::Client);
    }

    // day(0) is today and day(1) yesterday. Both the seeded receipts and the dates typed into
    // dialogs come from here, so they agree with each other.
    static QDate day(int back) { return QDate::currentDate().addDays(-back); }

    // Puts fees on the hospital's side, in BILLING.tbPFTransactions. They are not yet in
    // PFVoucherDetails: that takes a retrieve() of their day. All of them get patient number P1
    // and a VAT rate of 0; tests that need other values there write their own insert.
    void hospitalFees(std::initializer_list<Fee> fees)
    {
        // One insert per fee, in the order given. The tests rely on that order for the rows of the
        // lists, as when they read row 1 as the second receipt.
        for (const Fee &f : fees)
            db.cn().Execute(
                QStringLiteral("INSERT INTO BILLING.tbPFTransactions (RefNum, ORDate, Company, IDNum, Patient, Amount, "
                               "Withheld, DoctorID, TransType, TaxRate, VatRate, SC, Handling) "
                               "VALUES (?, ?, ?, 'P1', ?, ?, ?, ?, ?, ?, 0, '', ?)"),
                {QString::fromLatin1(f.ref), day(f.back).toString(QStringLiteral("yyyy-MM-dd")),
                 QString::fromLatin1(f.company), QString::fromLatin1(f.patient),
                 QVariant::fromValue(orl::Money::fromRaw(f.amountCents * 100)),
                 QVariant::fromValue(orl::Money::fromRaw(f.withheldCents * 100)), QString::fromLatin1(f.doctor),
                 QString::fromLatin1(f.type), f.taxRate, QVariant::fromValue(orl::Money::fromRaw(f.handlingCents * 100))});
    }

    // Opens PF Vouchers ready for input; the caller owns the window and closes it by dropping the
    // pointer. Form_Load is called by hand before show(). The wait matters because key clicks and
    // focus checks depend on the window being the active one.
    std::unique_ptr<frmPFVDetail> open()
    {
        auto w = std::make_unique<frmPFVDetail>();
        w->Form_Load();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // "&Retrieve Transactions" for one day, confirmed in its dialog.
    void retrieve(frmPFVDetail &w, const QDate &d)
    {
        // Both answers are queued before the click, because the date dialog and the closing
        // message come up while the click is still being handled. The day is captured by value, so
        // the callback does not depend on the caller's variable.
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [d](QDialog *dlg) {
            dlg->findChild<QDateEdit *>(QStringLiteral("dtpReportDate"))->setDate(d);
            clickOn(dlg->findChild<QPushButton *>(QStringLiteral("cmdOption0")));
        });
        // The message must name the same day that was set in the dialog, so this also checks that
        // the chosen date reached the retrieval.
        ui.expectBox(QStringLiteral("Professional fee transactions for ") + d.toString(QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" retrieved and assigned with vouchers."));
        clickOn(w.cmdRetrieve);
        activate(w);
    }

    // The window active again after a dialog, as it is for the person at it.
    static void activate(QWidget &w)
    {
        // Dialogs take the activation away. Without this the next key click or hasFocus() check
        // could act on a window that is not active.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Lists what PFVoucherDetails already holds and is pending, on the three tabs. It fetches
    // nothing from the hospital, so a day has to be retrieved once beforehand, by this window or
    // an earlier one.
    void loadAll(frmPFVDetail &w)
    {
        ui.expectBox(QStringLiteral("PF Voucher Details has successfully loaded"));
        clickOn(w.cmdLoad);
    }

    // Where a row shows, once the list has laid out what changed in it.
    static QPoint rowPoint(QTreeWidget *list, QTreeWidgetItem *item)
    {
        // The layout is forced because Qt may postpone it after rows change, and the rectangle
        // would then be stale. Scrolling comes next, so that the row lies inside the visible part.
        // The point is in viewport coordinates, so the mouse event has to be sent to
        // list->viewport() and not to the list.
        QApplication::processEvents();
        list->doItemsLayout();
        list->scrollToItem(item);
        return list->visualItemRect(item).center();
    }

    // Finds a row by the vendor code, not the doctor's code, and gives the first match when the
    // vendor has several fees.
    static QTreeWidgetItem *rowOf(QTreeWidget *list, const QString &vendor)
    {
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(frmPFVDetail::colVendor) == vendor)
                return list->topLevelItem(r);
        // No row is a normal answer: pick() uses it to pass over a tab on which the doctor has no
        // fee.
        return nullptr;
    }

    // The doctor's rows of every tab into the assigned list: the vendor code
    // typed into the tab's doctor box, then "&Select This Doctor".
    void pick(frmPFVDetail &w, const QString &vendor)
    {
        // The tabs are 0 for cash fees, 1 for those typed "AR" and 2 for PHIC. A doctor's fees may
        // lie on several, and one voucher pays them together, so each tab holding a row for the
        // vendor is worked through.
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *item = rowOf(w.lvwUnallocated[i], vendor);
            if (!item)
                continue;
            // The tab is brought forward first, because its doctor box and button can take typing
            // and clicks only while they are visible.
            w.SSTab1->setCurrentIndex(i);
            QApplication::processEvents();
            orltest::typeInto(w.txtBatch[i], vendor);
            clickOn(w.cmdBatch[i]);
        }
    }

    // Space on a row of the assigned list ticks it, as a person does.
    static void tick(frmPFVDetail &w, int row)
    {
        // Space toggles the check, so a second call on the same row would untick it. The row
        // number refers to the assigned list as it stands now and shifts after a Remove.
        w.lvwAllocated->setFocus();
        w.lvwAllocated->setCurrentItem(w.lvwAllocated->topLevelItem(row));
        QTest::keyClick(w.lvwAllocated, Qt::Key_Space);
    }

    // Saves and declines the printout, so no report window follows. The caller must have ticked
    // rows already. The window is made active again afterwards because several tests go on typing
    // in it.
    void saveAnsweringNo(frmPFVDetail &w)
    {
        ui.expectBox(QStringLiteral("PF Voucher has been saved.\n\nDo you want to print the voucher now?"),
                     orl::forms::No);
        clickOn(w.cmdSave);
        activate(w);
    }

    // The voucher's journal as "code D debit C credit" lines in order.
    QStringList journal(const QString &voucher)
    {
        // Turns the voucher's APDT lines into text so that accounts, sides, amounts and order are
        // compared in one go. A cost center shows only on lines that have one, as in "5102/LAB D
        // 0.00 C 100.00". An unknown voucher gives an empty list.
        QStringList out;
        // SeqNo fixes the order. Without it a changed line order could pass or fail by chance.
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT Code, Dept, Debit, Credit FROM APDT WHERE Voucher = ? ORDER BY SeqNo"), {voucher});
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Code")) + (rs.text(QStringLiteral("Dept")).isEmpty()
                                                          ? QString()
                                                          : QStringLiteral("/") + rs.text(QStringLiteral("Dept"))) +
                       QStringLiteral(" D ") + rs.money(QStringLiteral("Debit")).toFixed(2) + QStringLiteral(" C ") +
                       rs.money(QStringLiteral("Credit")).toFixed(2);
        return out;
    }


    // Fills one grid cell through the grid's own entry box, so the value passes the same key
    // handling as a typed one. Return is what commits it; setting the text alone would leave the
    // cell as it was.
    static void enter(ctlGrid *g, qint16 row, qint16 col, const QString &text)
    {
        // Focus is moved only when neither the grid nor its entry box has it, so that filling
        // several cells in a row does not pull the focus back and forth between them.
        if (!g->grdGrid()->hasFocus() && !g->txtEntry()->hasFocus()) {
            g->grdGrid()->setFocus();
            QApplication::processEvents();
        }
        // Row and column have to be set before ShowEntry, which opens the entry box on the current
        // cell. The text then replaces whatever the box shows.
        g->setRow(row);
        g->setCol(col);
        g->ShowEntry(QString());
        g->txtEntry()->setText(text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // The voucher's withholding as the certificates and alphalists read it:
    // "code|rate|base|tax" per line.
    QStringList withholding(const QString &voucher)
    {
        // A 5% fee of 1,000.00 reads "WI 150|5.00|1000.00|50.00". A voucher without withholding
        // gives an empty list.
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT TaxCode, Rate, Base, Tax FROM vwWithholding WHERE DocNo = ? ORDER BY LineNo"), {voucher});
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("TaxCode")) + u'|' +
                       QString::number(rs.Fields(QStringLiteral("Rate")).toDouble(), 'f', 2) + u'|' +
                       rs.money(QStringLiteral("Base")).toFixed(2) + u'|' + rs.money(QStringLiteral("Tax")).toFixed(2);
        return out;
    }
    // The lines of this month's alphalist file.
    QStringList alphalist()
    {
        // The range is the whole of the current month, first to last day. A voucher dated last
        // month would not be in it.
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Report_Alphalist_Monthly_FILE"),
                                             {first.toString(QStringLiteral("yyyy-MM-dd")),
                                              first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))});
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
        return out;
    }

    // The usual road to a voucher: the day fetched and listed, the
    // doctor's rows picked and all of them ticked.
    std::unique_ptr<frmPFVDetail> picked(const QString &vendor = QStringLiteral("V100"))
    {
        // Returns a window with the vendor's fees assigned and ticked, ready for Save. Only
        // yesterday's fees are retrieved, so a fee seeded with another day is not in the lists. A
        // new window starts with the select-all box clear, and one click therefore ticks
        // everything.
        auto w = open();
        retrieve(*w, day(1));
        loadAll(*w);
        pick(*w, vendor);
        clickOn(w->chkSelectAll);
        return w;
    }

    // What a refused or failed save must leave untouched.
    QString written()
    {
        // One string of row counts and the last voucher number, taken before and after an action
        // and compared. Fee rows count only once they carry a voucher, so retrieving a day does
        // not change it. The readers' fee table and the user log are not part of it; tests that
        // care about those query them separately.
        return db.scalar(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM AP) || '/' || (SELECT COUNT(*) FROM APDT) || '/' || (SELECT COUNT(*) FROM AP2) "
            "|| '/' || (SELECT COUNT(*) FROM PFVoucher) || '/' || (SELECT COUNT(*) FROM PFVoucherDetails WHERE "
            "PFVoucher IS NOT NULL) || '/' || (SELECT COUNT(*) FROM tbAuditLog) || '/' || (SELECT Voucher FROM SYS)"));
    }

    // The year and month that begin a voucher number of the default numbering: the first voucher
    // of the month is this followed by 0001.
    QString period() const { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }

    // An amount the query reads, to the cent.
    QString amount(const QString &sql) { return orl::Money::fromRaw(db.scalar(sql).toLongLong()).toFixed(2); }

    // The keyed entry, opened as the menu opens it.
    std::unique_ptr<frmPFVEntry> openEntry()
    {
        // Owned by the caller, like the window of open(). Dropping it is how a test leaves the
        // entry without meeting the question about ignored changes.
        auto w = std::make_unique<frmPFVEntry>();
        w->Form_Load();
        w->show();
        activate(*w);
        return w;
    }
    // Tab leaves the box, and leaving is what makes the window look up or refuse the value. After
    // a refusal the focus is back in the box, which the tests check with hasFocus(). Expected
    // boxes must be queued before this call.
    void keyIn(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // One receipt line typed cell by cell.
    void line(frmPFVEntry &w, qint16 row, const QStringList &cells)
    {
        // The order in which the cells of a line are given. The net is left out because the grid
        // works it out: 1000 less a share of 300 and a tax of 70 shows 630.00. A shorter list
        // leaves the remaining columns untouched; more than seven cells would run past this array.
        const qint16 cols[7] = {frmPFVEntry::gcCompany, frmPFVEntry::gcOR,     frmPFVEntry::gcORDate, frmPFVEntry::gcPatient,
                                frmPFVEntry::gcAmount,  frmPFVEntry::gcShare, frmPFVEntry::gcTax};
        for (int i = 0; i < cells.size(); ++i)
            enter(w.grdEntry, row, cols[i], cells[i]);
    }

    // Declared before ui and therefore destroyed after it.
    orltest::TestDb db;
    // Answers the dialogs and boxes that the tests queue. Tests end with done(), which catches an
    // expected box that did not come up; pending() names it in the failure.
    orltest::UiDriver ui;
};

TEST_F(PFVoucherTest, RetrievedDayPickedByDoctorSavesOneAPVoucherToTheCent)
{
    hospitalFees({{1, "OR-1", "", "Dela Cruz, Juan", 500000, 0, "1001", "", 0.10, 0},
                  {1, "OR-2", "", "Santos, Ana", 250050, 0, "1001", "", 0.10, 0},
                  {1, "OR-3", "", "Reyes, Mario", 300000, 0, "1002", "", 0.05, 0},
                  {1, "CH-1", "HARBOR HMO", "Garcia, Liza", 400000, 0, "1001", "AR", 0.10, 0}});
    auto w = open();
    retrieve(*w, day(1));
    // Retrieving copies the fees of every doctor for that day, not just those of the one who will
    // be picked.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails")), QStringLiteral("4"));
    loadAll(*w);
    ASSERT_EQ(w->lvwUnallocated[0]->topLevelItemCount(), 3);
    ASSERT_EQ(w->lvwUnallocated[1]->topLevelItemCount(), 1);
    // Row 1 is the second receipt: 10% of 2,500.50 is 250.05. The percent column shows the stored
    // fraction 0.10 as 10.
    EXPECT_EQ(w->lvwUnallocated[0]->topLevelItem(1)->text(frmPFVDetail::colTax), QStringLiteral("250.05"));
    EXPECT_EQ(w->lvwUnallocated[0]->topLevelItem(0)->text(frmPFVDetail::colTaxPct), QStringLiteral("10"));

    // Doctor 1002 first by a double-click, then 1001: 1002's row goes back.
    QTreeWidget *cash = w->lvwUnallocated[0];
    // A voucher pays one doctor. The double-click assigns the fee of 1002, and picking 1001
    // afterwards must send it back: the assigned list then holds the three fees of 1001, and the
    // one row left on the cash tab is that of 1002.
    QTest::mouseDClick(cash->viewport(), Qt::LeftButton, {}, rowPoint(cash, rowOf(cash, QStringLiteral("V200"))));
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
    pick(*w, QStringLiteral("V100"));
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 3);
    EXPECT_EQ(cash->topLevelItemCount(), 1);
    // The last assigned row is the company fee, picked from tab 1, and the index column says so.
    // Remove needs such a note to know where a row goes back to.
    EXPECT_EQ(w->lvwAllocated->topLevelItem(2)->text(frmPFVDetail::colIndex), QStringLiteral("1"));
    // Two buttons were clicked, one on each tab, but three fees moved: the log has a line for each
    // fee.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Selected Doctor: 1001%'")),
              QStringLiteral("3"));

    // One ticked row counts alone: 5,000.00 less 500.00 is 4,500.00. Assigned but unticked rows do
    // not enter the totals. The select-all click that follows must add the others and not toggle
    // this one off.
    tick(*w, 0);
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("5,000.00"));
    EXPECT_EQ(w->txtNet->text(), QStringLiteral("4,500.00"));
    clickOn(w->chkSelectAll);
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("11,500.50"));
    EXPECT_EQ(w->txtNet->text(), QStringLiteral("10,350.45"));
    saveAnsweringNo(*w);

    // The first voucher of a month with no vouchers yet.
    const QString voucher = period() + QStringLiteral("0001");
    orl::db::Recordset ap = db.cn().Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    ASSERT_FALSE(ap.eof());
    EXPECT_EQ(ap.text(QStringLiteral("VendorID")), QStringLiteral("V100"));
    EXPECT_EQ(ap.text(QStringLiteral("Payee")), QStringLiteral("ALCANTARA, BENIGNO S."));
    EXPECT_EQ(ap.text(QStringLiteral("Particular")), QStringLiteral("PROFESSIONAL FEES"));
    EXPECT_EQ(ap.money(QStringLiteral("Amount")).toFixed(2), QStringLiteral("10350.45"));
    EXPECT_EQ(ap.Fields(QStringLiteral("Trade")).toInt(), 1);
    EXPECT_EQ(ap.Fields(QStringLiteral("APType")).toInt(), 0);
    EXPECT_EQ(ap.text(QStringLiteral("Acct")), QStringLiteral("2010"));
    // The cash fees share a debit of 7,500.50, and the company fee has its own of 4,000.00. The
    // withholding line stands second because the first fee already brings it in; it then collects
    // the tax of all three. Debits of 11,500.50 equal credits of 1,150.05 and 10,350.45.
    EXPECT_EQ(journal(voucher),
              (QStringList{"2030 D 7500.50 C 0.00", "2150 D 0.00 C 1150.05", "2030 D 4000.00 C 0.00",
                           "2010 D 0.00 C 10350.45"}));
    // The three fees paid now carry the voucher number, while the fee of 1002, which was assigned
    // for a moment, must still be free.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = ?"), {voucher}),
              QStringLiteral("3"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher IS NULL")),
              QStringLiteral("1"));
    // The audit log gets a line for each fee put on the voucher and one more for the voucher
    // itself.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Added on AP PF Voucher : ") + voucher}),
              QStringLiteral("3"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Added on AP Voucher : ") + voucher}),
              QStringLiteral("1"));
    // The last number is kept in two places, SYS and the month's row in PERIODS, and the save has
    // to move both.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM SYS")), voucher);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT APVoucher FROM PERIODS WHERE Period = ?"), {period()}), voucher);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ReportDate FROM PFVoucher WHERE PFVoucher = ?"), {voucher}),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The window starts again on a new voucher.
    EXPECT_EQ(w->txtVoucherNum->text(), QStringLiteral("NEW"));
    EXPECT_EQ(w->lvwAllocated->topLevelItemCount(), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PFVoucherTest, JournalLinesMergeByDrCodeAccountAndWithholdingRate)
{
    // One voucher per case: the fees that go in, the settings that matter, and the journal
    // expected line by line.
    struct Case {
        const char *name;
        std::vector<Fee> fees;
        const char *handlingCode;
        bool deduction;   // 100.00 to 5102 at cost center LAB on the deductions tab
        QStringList journal;
    };
    // In the first case 1,000.00 and 2,000.00 in cash merge, the two company fees stay apart, and
    // 10% of 6,500.00 is a single line of 650.00. In the third, the tax is 50.00 plus 16.67 (5% of
    // 333.33, rounded) and the handling is 20.00 plus 10.00; all of it goes to 2105, which makes
    // 96.67 and leaves 1,236.66.
    const Case cases[] = {
        {"same Dr Code and account merge, other accounts split",
         {{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}, {1, "C2", "", "B", 200000, 0, "1001", "", 0.10, 0},
          {1, "H1", "HMO A", "C", 300000, 0, "1001", "AR", 0.10, 0},
          {1, "H2", "HMO B", "D", 50000, 0, "1001", "AR", 0.10, 0}},
         "", false,
         {"2030 D 3000.00 C 0.00", "2150 D 0.00 C 650.00", "2030 D 3000.00 C 0.00", "2030 D 500.00 C 0.00",
          "2010 D 0.00 C 5850.00"}},
        {"withholding account by rate, a row without tax adds no line",
         {{1, "C1", "", "A", 100000, 0, "1001", "", 0.05, 0}, {1, "C2", "", "B", 200000, 0, "1001", "", 0.10, 0},
          {1, "C3", "", "C", 40000, 0, "1001", "", 0.0, 0}},
         "", false, {"2030 D 3400.00 C 0.00", "2105 D 0.00 C 50.00", "2150 D 0.00 C 200.00", "2010 D 0.00 C 3150.00"}},
        {"handling on the withholding account shares its line",
         {{1, "C1", "", "A", 100000, 0, "1001", "", 0.05, 2000}, {1, "C2", "", "B", 33333, 0, "1001", "", 0.05, 1000}},
         "2105", false, {"2030 D 1333.33 C 0.00", "2105 D 0.00 C 96.67", "2010 D 0.00 C 1236.66"}},
        {"a deduction keeps its cost center",
         {{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}}, "", true,
         {"2030 D 1000.00 C 0.00", "2150 D 0.00 C 100.00", "5102/LAB D 0.00 C 100.00", "2010 D 0.00 C 800.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying these tables gives each case the number 0001 again, although the counters in
        // SYS and PERIODS still hold the number of the case before.
        db.exec(QStringLiteral("DELETE FROM BILLING.tbPFTransactions; DELETE FROM PFVoucherDetails; DELETE FROM AP; "
                               "DELETE FROM APDT; DELETE FROM AP2; DELETE FROM PFVoucher;"));
        setting("PFHANDLINGCODE", c.handlingCode);
        // Inserted one by one because hospitalFees() takes a braced list, which cannot be made
        // from a vector.
        for (const Fee &f : c.fees)
            hospitalFees({f});
        auto w = picked();
        if (c.deduction) {
            // The deductions grid can take the focus only while its tab is in front. The cells
            // typed are column 1 for the account, 2 for the cost center and 4 for the amount.
            w->SSTab2->setCurrentIndex(1);
            QApplication::processEvents();
            enter(w->grdAccounts, 1, 1, QStringLiteral("5102"));
            enter(w->grdAccounts, 1, 2, QStringLiteral("LAB"));
            enter(w->grdAccounts, 1, 4, QStringLiteral("100"));
            EXPECT_EQ(w->txtExpenses->text(), QStringLiteral("100.00"));
        }
        saveAnsweringNo(*w);
        EXPECT_EQ(journal(period() + QStringLiteral("0001")), c.journal);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// Each fee's withholding is the voucher's own row, the base it was withheld
// on beside it, so the doctors' tax is in the alphalist of the voucher's month.
TEST_F(PFVoucherTest, SavedFeesWithholdingIsTheVouchersRowsInTheMonthsAlphalist)
{
    // Tax of 50.00 on 1,000.00 and of 123.46 on 1,234.55, where the exact 123.455 is rounded up.
    // The third fee is paid but not taxed, so it must give no withholding row.
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.05, 0}, {1, "C2", "", "B", 123455, 0, "1001", "", 0.10, 0},
                  {1, "C3", "", "C", 40000, 0, "1001", "", 0.0, 0}});
    auto w = picked();
    saveAnsweringNo(*w);
    const QString voucher = period() + QStringLiteral("0001");
    EXPECT_EQ(withholding(voucher), (QStringList{"WI 150|5.00|1000.00|50.00", "WI 151|10.00|1234.55|123.46"}));
    // Both withholding accounts of the journal together have to equal the rows just read: 50.00
    // plus 123.46 is 173.46. The sum comes back in raw Money units and is converted before the
    // comparison.
    EXPECT_EQ(orl::Money::fromRaw(db.scalar(QStringLiteral("SELECT sum(Credit - Debit) FROM APDT WHERE Voucher = ? AND "
                                                           "Code IN ('2105', '2150')"),
                                            {voucher})
                                      .toLongLong())
                  .toFixed(2),
              QStringLiteral("173.46"));
    const QStringList file = alphalist();
    ASSERT_EQ(file.size(), 4) << file.join(u'\n').toStdString();
    EXPECT_TRUE(file[1].endsWith(QStringLiteral(",WI 150,5.00,1000.00,50.00"))) << file[1].toStdString();
    EXPECT_TRUE(file[2].endsWith(QStringLiteral(",WI 151,10.00,1234.55,123.46"))) << file[2].toStdString();
    EXPECT_TRUE(file[3].endsWith(QStringLiteral(",2234.55,173.46"))) << file[3].toStdString();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PFVoucherTest, NewVoucherNumbersAndCountersFollowTheSettings)
{
    const QString mm = QDate::currentDate().toString(QStringLiteral("MM"));
    const QString yy = QDate::currentDate().toString(QStringLiteral("yy"));
    // The first three settings decide how a number is made; the rest is what must be found
    // afterwards in AP, AP2 and the two counters of SYS.
    struct Case {
        const char *name, *swAPVNo, *separate, *print;
        QString voucher, printed, sysVoucher, pfv;
    };
    const QString first = period() + QStringLiteral("0001");
    // With the switch at 0 the number is the month's next one and moves SYS.Voucher; the separate
    // series then merely records it in PFV as well. With the switch at 1 the number is PF000001,
    // PFV holds it without the prefix, and SYS.Voucher stays as it was. With printed numbers the
    // voucher keeps its own number and AP2 holds a second one built from month, running number and
    // year.
    const Case cases[] = {
        {"highest plus one", "0", "N", "N", first, first, first, ""},
        {"highest plus one, PF series kept", "0", "Y", "N", first, first, first, first},
        {"the server's PF series", "1", "Y", "N", "PF000001", "PF000001", "0", "000001"},
        {"printed numbers", "0", "N", "Y", first, "APD" + mm + "-001-" + yy, first, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are put back along with the tables, because this test compares them and a
        // number left by the case before would show up in the next.
        db.exec(QStringLiteral("DELETE FROM BILLING.tbPFTransactions; DELETE FROM PFVoucherDetails; DELETE FROM AP; "
                               "DELETE FROM APDT; DELETE FROM AP2; DELETE FROM PFVoucher; DELETE FROM tbBatchNumbers; "
                               "UPDATE SYS SET Voucher = '0', PFV = '';"));
        // Both the switch in SYS and the program's loaded copy are changed. Setting one of them
        // would leave the database and the windows with different ideas of who draws the number.
        db.cn().Execute(QStringLiteral("UPDATE SYS SET sw_APVNo = ?"), {QString::fromLatin1(c.swAPVNo)});
        module1::sw_APVNo = QString::fromLatin1(c.swAPVNo);
        setting("USESEPARATEPFSERIES", c.separate);
        setting("USEPRINTVOUCHER", c.print);
        hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
        auto w = picked();
        saveAnsweringNo(*w);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM AP")), c.voucher);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT PrintVoucher FROM AP2 WHERE Voucher = ?"), {c.voucher}), c.printed);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM SYS")), c.sysVoucher);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(PFV, '') FROM SYS")), c.pfv);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// Walks through the checks of a save. Each case prepares the window far enough to reach its own
// refusal, and afterwards written() must read as before.
TEST_F(PFVoucherTest, RefusedSavesNameTheReasonAndWriteNothing)
{
    // The fee carries 20.00 of handling, without which the case about the missing handling account
    // could not arise.
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 2000}});
    struct Case {
        const char *name;
        std::function<void(frmPFVDetail &)> prepare;
        const char *message;
    };
    const Case cases[] = {
        {"no voucher number", [](frmPFVDetail &w) {
             // Emptied as a person would: the cursor goes to the end and three backspaces take off
             // the word NEW.
             w.txtVoucherNum->setFocus();
             w.txtVoucherNum->end(false);
             for (int k = 0; k < 3; ++k)
                 QTest::keyClick(w.txtVoucherNum, Qt::Key_Backspace);
             ASSERT_TRUE(w.txtVoucherNum->text().isEmpty());
         },
         "Please enter PF Voucher number."},
        {"nothing allocated", [this](frmPFVDetail &w) { loadAll(w); }, "Nothing was allocated."},
        {"nothing ticked", [this](frmPFVDetail &w) { loadAll(w); pick(w, QStringLiteral("V100")); },
         "Nothing was selected."},
        {"handling without its account",
         [this](frmPFVDetail &w) { loadAll(w); pick(w, QStringLiteral("V100")); clickOn(w.chkSelectAll); },
         "Please set the account for PF handling under Program Settings."},
        {"month closed since the window opened",
         [this](frmPFVDetail &w) {
             // Has to stay in the last case. The setting outlives the case, and with it in place
             // the refusal for a missing handling account would no longer come.
             setting("PFHANDLINGCODE", "6100");
             loadAll(w);
             pick(w, QStringLiteral("V100"));
             clickOn(w.chkSelectAll);
             // A row in GL for the period with batch type AP is what marks the month as closed. It
             // is added with the fees already ticked, so it is the save that has to notice it, not
             // the opening of the window.
             db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES (?, 'AP')"), {period()});
         },
         "This month is already closed. Please use current date."},
    };
    // One retrieval serves every case, as the fees stay in the database. The window itself lasts
    // only until the end of this statement.
    retrieve(*open(), day(1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        // Taken after opening and before the case's own steps, so it also shows that loading,
        // picking and ticking write nothing that written() counts.
        const QString before = written();
        c.prepare(*w);
        ui.expectBox(QString::fromLatin1(c.message));
        clickOn(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The refusal must come with the exclamation icon and not as a plain message.
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_EQ(written(), before);
    }
}

TEST_F(PFVoucherTest, SavedVoucherReopensByNumberAndSavesAgainAsOneSetOfLines)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0},
                  {1, "C2", "", "B", 50000, 0, "1001", "", 0.10, 0}});
    auto w = picked();
    saveAnsweringNo(*w);
    const QString voucher = period() + QStringLiteral("0001");

    // A number that is not on file is refused as soon as the box is left, and the focus must come
    // back to it. After that the real number is typed into the same box.
    ui.expectBox(QStringLiteral("PF Voucher is not found on file."));
    orltest::typeInto(w->txtVoucherNum, QStringLiteral("999999"));
    QTest::keyClick(w->txtVoucherNum, Qt::Key_Tab);
    EXPECT_TRUE(w->txtVoucherNum->hasFocus());
    orltest::typeInto(w->txtVoucherNum, voucher);
    QTest::keyClick(w->txtVoucherNum, Qt::Key_Return);
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 2);
    // Once a voucher is loaded its number is locked, so the second save below cannot end up under
    // another number.
    EXPECT_TRUE(w->txtVoucherNum->isReadOnly());

    // The 500.00 fee goes back to its tab and leaves the voucher.
    tick(*w, 1);
    // Remove acts on ticked rows. Just the second fee is ticked here, so the first one stays
    // assigned.
    clickOn(w->cmdRemove);
    ASSERT_EQ(w->lvwUnallocated[0]->topLevelItemCount(), 1);
    // The row still shows the voucher's number although it is back on its tab. Remove changes the
    // lists alone; the fee is released in the database by the save that follows.
    EXPECT_EQ(w->lvwUnallocated[0]->topLevelItem(0)->text(frmPFVDetail::colVoucher), voucher);
    tick(*w, 0);
    saveAnsweringNo(*w);
    // The new lines take the place of the old ones and are not added to them: 1,000.00 less 100.00
    // pays 900.00, where the first save had 1,500.00 of fees.
    EXPECT_EQ(journal(voucher), (QStringList{"2030 D 1000.00 C 0.00", "2150 D 0.00 C 100.00", "2010 D 0.00 C 900.00"}));
    EXPECT_EQ(withholding(voucher), QStringList{"WI 151|10.00|1000.00|100.00"});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = ?"), {voucher}),
              QStringLiteral("1"));
    // Saving again keeps the AP row count at one, and the audit log says Edited where the first
    // save said Added.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Edited on AP PF Voucher : ") + voucher}),
              QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Edited on AP Voucher : ") + voucher}),
              QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT APVoucher FROM PERIODS WHERE Period = ?"), {period()}), voucher);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Two workstations reopen the same voucher: the copy older than the other's
// save is refused and keeps its fees; opened again, it saves.
TEST_F(PFVoucherTest, AnOlderCopyDoesNotReplaceALaterSave)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0},
                  {1, "C2", "", "B", 50000, 0, "1001", "", 0.10, 0}});
    {
        // The window of the first save is closed at the end of this block, so the two copies
        // opened next are the only ones.
        auto w = picked();
        saveAnsweringNo(*w);
    }
    const QString voucher = period() + QStringLiteral("0001");
    // Opens the voucher as another workstation would, in a window of its own. Its two rows come
    // back unticked.
    auto reopen = [&] {
        auto v = open();
        orltest::typeInto(v->txtVoucherNum, voucher);
        QTest::keyClick(v->txtVoucherNum, Qt::Key_Return);
        EXPECT_EQ(v->lvwAllocated->topLevelItemCount(), 2);
        return v;
    };
    // Both copies have to be open before either saves. A copy opened after the save of B would be
    // up to date and would not be refused.
    auto a = reopen();
    auto b = reopen();
    // B takes the 500.00 fee off the voucher.
    tick(*b, 1);
    clickOn(b->cmdRemove);
    tick(*b, 0);
    saveAnsweringNo(*b);
    const auto details = [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = ?"), {voucher});
    };
    ASSERT_EQ(details(), QStringLiteral("1"));
    activate(*a);
    // The box may already be checked from loading or from an earlier click. Clearing it first
    // makes sure that the next click ticks the rows and does not untick them.
    if (a->chkSelectAll->isChecked())
        clickOn(a->chkSelectAll);
    clickOn(a->chkSelectAll);
    ui.expectBox(QStringLiteral("PF Voucher %1 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again.")
                     .arg(voucher));
    clickOn(a->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The fee that B took off is still off the voucher, and A still lists both of its rows: a
    // refusal changes neither the database nor the window.
    EXPECT_EQ(details(), QStringLiteral("1"));
    EXPECT_EQ(a->lvwAllocated->topLevelItemCount(), 2);
    EXPECT_FALSE(ui.programEnded());
}

// A save calls several writers one after another. Letting each of these fail in turn shows that
// whatever the earlier ones wrote is rolled back with it.
TEST_F(PFVoucherTest, FailingSaveLeavesNothingWritten)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    for (const char *writer : {"sp_Update_AP", "sp_Insert_APDT", "sp_Insert_PFVoucher"}) {
        SCOPED_TRACE(writer);
        db.exec(QStringLiteral("DELETE FROM BILLING.tbPFTransactions; DELETE FROM PFVoucherDetails;"));
        hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
        auto w = picked();
        const QString before = written();
        // replaceProcedure puts in the new procedure and hands back the one it replaced, which is
        // kept to be put back. The error thrown stands for a disk failure in the middle of the
        // save.
        orl::db::Procedure held = orl::db::Registry::replaceProcedure(
            QString::fromLatin1(writer), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
                throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
            });
        ui.expectBox(QStringLiteral("disk I/O error"));
        // The handler is called directly and not through a click, because an exception must not
        // pass through Qt's event delivery. EXPECT_THROW can then see it arrive.
        EXPECT_THROW(w->cmdSave_Click(), orl::forms::ProgramEnded);
        // The registry is shared, so the real writer goes back before the loop moves on. Otherwise
        // the next case would fail at this writer and not at its own.
        orl::db::Registry::replaceProcedure(QString::fromLatin1(writer), held);
        EXPECT_TRUE(ui.programEnded());
        EXPECT_EQ(written(), before);
    }
}

// The window lists a free fee, then another connection vouchers it. The save has to look at the
// fee's present state in the database and not rely on what was listed.
TEST_F(PFVoucherTest, FeeVoucheredByAnotherWorkstationIsNotVoucheredTwice)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    auto first = picked();
    // Another workstation saves the same fee first.
    orl::db::Connection other(QStringLiteral("orl-pf-other"));
    // A second connection to the same database plays the other workstation.
    db.openAnother(other);
    {
        // The block ends the recordset, so it is not left open on the other connection while the
        // window saves.
        orl::db::Recordset rs = other.Open(QStringLiteral("SELECT SEQNO, ReceiptDate FROM PFVoucherDetails"));
        // The fee is put on PF000777 through the same kind of server procedure a workstation would
        // call, found by its receipt date and SEQNO. The amounts are zero because the refusal is
        // about the number alone.
        other.Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"),
                   {rs.text(QStringLiteral("ReceiptDate")), rs.text(QStringLiteral("SEQNO")), QStringLiteral("PF000777"),
                    QStringLiteral("2030"), QString(), QVariant::fromValue(orl::Money()),
                    QVariant::fromValue(orl::Money()), QVariant::fromValue(orl::Money()),
                    QVariant::fromValue(orl::Money()), QVariant::fromValue(orl::Money()),
                    QVariant::fromValue(orl::Money()), QVariant::fromValue(orl::Money())});
        other.Execute(QStringLiteral("INSERT INTO PFVoucher (PFVoucher, ReportDate, Encoder) VALUES ('PF000777', ?, 'OTHER')"),
                      {rs.text(QStringLiteral("ReceiptDate"))});
    }
    // Taken after the other workstation's work, since that must survive. The refused save may add
    // nothing to it.
    const QString before = written();
    ui.expectBox(QStringLiteral("The fee of A (receipt C1) was put on voucher PF000777 by another workstation. "
                                "Nothing was saved."));
    clickOn(first->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PFVoucher FROM PFVoucherDetails")), QStringLiteral("PF000777"));
    // Fetching the day again does not bring the vouchered fee back as pending.
    retrieve(*first, day(1));
    // The fee still exists at the hospital, so the retrieval meets it again. An empty cash tab
    // shows that it was recognized as already paid.
    loadAll(*first);
    EXPECT_EQ(first->lvwUnallocated[0]->topLevelItemCount(), 0);
    other.Close();
}

TEST_F(PFVoucherTest, DoctorsMenuOfTheDisbursementBookOpensPFVouchers)
{
    clsUserAccess access;
    // The right to the disbursement book is given before LoadSettings reads the table, and the
    // book is constructed after both.
    db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E01', 'CDB', 1)"));
    access.LoadSettings(QStringLiteral("E01"));
    // The global points at a variable of this test, so it has to be cleared again before the test
    // returns.
    module1::UserAccess = &access;
    setting("ENABLEPFVOUCHER", "Y");
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    frmCDB book;
    QAction *item = nullptr;
    // The menu entry is looked for by its caption, so a renamed caption fails at the assertion
    // below and not at a null pointer.
    for (QAction *a : book.findChildren<QAction *>())
        if (a->text() == u"Upload PF Voucher")
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    bool opened = false;
    // The window runs modally inside trigger(), so all work with it is done in this callback. It
    // has to end by closing the window, or trigger() would not return.
    ui.expectModal(QStringLiteral("frmPFVDetail"), [this, &opened](QDialog *d) {
        auto *w = static_cast<frmPFVDetail *>(d);
        opened = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("PF Vouchers"));
        EXPECT_EQ(w->txtVoucherNum->text(), QStringLiteral("NEW"));
        w->show();
        activate(*w);
        retrieve(*w, day(1));
        loadAll(*w);
        EXPECT_EQ(w->lvwUnallocated[0]->topLevelItemCount(), 1);
        clickOn(w->cmdClose);
    });
    item->trigger();
    module1::UserAccess = nullptr;
    // Set from inside the callback, so it tells a window that really opened from a menu entry that
    // did nothing.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Exit PF Voucher Entry'")),
              QStringLiteral("1"));
}

TEST_F(PFVoucherTest, PHICRangeStoresItsFeesWithTheirRowIDs)
{
    // A fee made to be awkward: spaces before the name, an apostrophe in it, and no value for the
    // VAT rate and the handling. Its amount is written in raw Money units, 35000000 for 3,500.00.
    // It is dated three days back, which decides which of the ranges below contains it.
    db.exec(QStringLiteral("INSERT INTO BILLING.tbPFTransactions (RefNum, ORDate, Company, IDNum, Patient, Amount, "
                           "Withheld, DoctorID, TransType, TaxRate, VatRate, SC, Handling, IsPHIC, PHICID) VALUES "
                           "('PH-1', '") + day(3).toString(QStringLiteral("yyyy-MM-dd")) +
            QStringLiteral("', 'PHILHEALTH', 'P9', '  O''Brien, Rosa', 35000000, 0, '1001', 'PH', 0.1, NULL, '', NULL, 1, "
                           "'9001');"));
    auto w = open();
    const QString start = day(5).toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        QDate end;
        QString message;
        int stored;
    };
    // The first range ends a day before the fee and finds nothing; the second reaches past it and
    // finds it. The window and the database stay the same for both, so the stored count is the
    // state after each step.
    const Case cases[] = {
        {day(4), QStringLiteral("No transactions for ") + start + QStringLiteral(" - ") +
                     day(4).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" retrieved."), 0},
        {day(2), QStringLiteral("Professional fee transactions for ") + start + QStringLiteral(" - ") +
                     day(2).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" retrieved."), 1},
    };
    for (const Case &c : cases) {
        ui.expectModal(QStringLiteral("frmSelectDate"), [&c](QDialog *dlg) {
            dlg->findChild<QDateEdit *>(QStringLiteral("dtpStartDate"))->setDate(day(5));
            dlg->findChild<QDateEdit *>(QStringLiteral("dtpEndDate"))->setDate(c.end);
            clickOn(dlg->findChild<QPushButton *>(QStringLiteral("cmdOption0")));
        });
        ui.expectBox(c.message);
        clickOn(w->cmdPHICTransactions);
        activate(*w);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Looked up by the hospital's PHICID, which shows that the identifier was stored with the
        // fee.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PHICID = '9001'")).toInt(),
                  c.stored);
    }
    {
        // The rates are read as numbers: their text form is the backend's.
        const orl::db::Recordset fee =
            db.cn().Open(QStringLiteral("SELECT Patient, TaxRate, VatRate, Handling FROM PFVoucherDetails"));
        ASSERT_EQ(fee.RecordCount(), 1);
        auto number = [&fee](const char *column) {
            const orl::db::Field f = fee.Fields(QString::fromLatin1(column));
            return f.IsNull() ? QStringLiteral("NULL") : QString::number(f.toDouble());
        };
        EXPECT_EQ(fee.text(QStringLiteral("Patient")) + u'|' + number("TaxRate") + u'|' + number("VatRate") + u'|' +
                      number("Handling"),
                  QStringLiteral("O'Brien, Rosa|0.1|0|0"));
    }
    // The range that found nothing is logged as well.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Retrieved PHIC Transactions'")),
              QStringLiteral("2"));
    loadAll(*w);
    // PHIC fees go to the third tab. At a rate of 0.1 the fee of 3,500.00 withholds 350.00 and
    // nets 3,150.00.
    ASSERT_EQ(w->lvwUnallocated[2]->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvwUnallocated[2]->topLevelItem(0)->text(frmPFVDetail::colNet), QStringLiteral("3,150.00"));
}

// ---- Readers' fees ---------------------------------------------------------------

class RFVoucherTest : public PFVoucherTest {
protected:
    // Adds two readers' fees to the common books. The base SetUp runs first, because it sets
    // DRWTAXCODE itself and would undo the value given here. The fee of 1001 is 1,120.00 with 12%
    // VAT inside and 10% tax; the one of 1002 is 800.00 without VAT at 5%. PF fees are not seeded,
    // so tests that use both windows add their own.
    void SetUp() override
    {
        PFVoucherTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Subsidiary) VALUES ('2060', 'READERS FEES "
                               "PAYABLE', 0);"));
        setting("READERSFEEAPCODE", "2060");
        setting("DRWTAXCODE", "2150");
        const QString d = day(1).toString(QStringLiteral("yyyy-MM-dd"));
        db.cn().Execute(QStringLiteral("INSERT INTO tbDailyReadersFee (IDNum, Patient, ResultDate, ReaderID, RefNum, "
                                       "ReadersFee, VatRate, TaxRate, SC_PWD) VALUES "
                                       "('P1', 'Cruz, Elena', ?, '1001', 'XR-1', ?, 12, 10, ''), "
                                       "('P2', 'Lim, Peter', ?, '1002', 'XR-2', ?, 0, 5, '')"),
                        {d, QVariant::fromValue(orl::Money::fromInt(1120)), d,
                         QVariant::fromValue(orl::Money::fromInt(800))});
    }
    // The counterpart of open() for RF Vouchers, with the same need to be loaded, shown and active
    // before any key is sent.
    std::unique_ptr<frmRFVDetail> openRF()
    {
        auto w = std::make_unique<frmRFVDetail>();
        w->Form_Load();
        w->show();
        activate(*w);
        return w;
    }
    // Marked, listed, doctor 1001's fee picked by a double-click and ticked.
    std::unique_ptr<frmRFVDetail> pickedRF()
    {
        // Here cmdRetrieve marks fees that are already in tbDailyReadersFee, and a message
        // follows; cmdLoad then lists them without one. Marking is needed first, or the list would
        // have nothing to show.
        auto w = openRF();
        ui.expectBox(QStringLiteral("Readers fee transactions are now marked for voucher preparation."));
        clickOn(w->cmdRetrieve);
        clickOn(w->cmdLoad);
        QTreeWidget *list = w->lvwUnallocated;
        QTreeWidgetItem *row = nullptr;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(frmRFVDetail::colCode) == u"1001")
                row = list->topLevelItem(r);
        // A fatal assertion cannot be used in a function that returns a value, so the missing row
        // is reported here and the double-click is guarded by the test below it.
        EXPECT_NE(row, nullptr);
        if (row)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
        clickOn(w->chkSelectAll);
        return w;
    }
};

TEST_F(RFVoucherTest, MarkedFeesOfOneReaderAreWrittenAsAnAPVoucher)
{
    auto w = pickedRF();
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvwUnallocated->topLevelItemCount(), 1);
    // The fee includes its VAT: 1,120.00 divided by 1.12 is 1,000.00, which leaves 120 of VAT. The
    // 10% is then taken from the 1,000.00 and not from the whole fee, giving 100.
    EXPECT_EQ(w->lvwAllocated->topLevelItem(0)->text(frmRFVDetail::colVat), QStringLiteral("120"));
    EXPECT_EQ(w->lvwAllocated->topLevelItem(0)->text(frmRFVDetail::colTax), QStringLiteral("100"));
    // One reader per voucher: another doctor's row stays where it is.
    orltest::typeInto(w->txtBatch, QStringLiteral("1002"));
    clickOn(w->cmdBatch);
    EXPECT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
    ui.expectBox(QStringLiteral("RF Voucher has been saved.\n\nDo you want to print the voucher now?"), orl::forms::No);
    clickOn(w->cmdSave);
    const QString voucher = period() + QStringLiteral("0001");
    // The debit is the full fee with its VAT. After 100.00 of tax, 1,020.00 is credited to 2060,
    // the account set in READERSFEEAPCODE, and not to the 2010 of PF vouchers.
    EXPECT_EQ(journal(voucher), (QStringList{"2030 D 1120.00 C 0.00", "2150 D 0.00 C 100.00", "2060 D 0.00 C 1020.00"}));
    // Its withholding row: on the fee net of its VAT, under the doctors' code of its rate.
    EXPECT_EQ(withholding(voucher), QStringList{"WI 151|10.00|1000.00|100.00"});
    // value(1) gives an empty string when the file is too short, so a missing line fails the
    // comparison and prints the file, where an index would stop the run.
    EXPECT_TRUE(alphalist().value(1).endsWith(QStringLiteral(",WI 151,10.00,1000.00,100.00")))
        << alphalist().join(u'\n').toStdString();
    // Read as stored, in raw Money units: 10200000 is 1,020.00.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = ?"), {voucher}), QStringLiteral("10200000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM tbDailyReadersFee WHERE ReaderID = '1001'")), voucher);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Added on AP Voucher : ") + voucher}),
              QStringLiteral("1"));
    EXPECT_EQ(w->txtVoucherNum->text(), QStringLiteral("NEW"));
    activate(*w);
    // The fee of 1002 is still unpaid, but it was marked together with the first one, so there is
    // nothing new to mark.
    ui.expectBox(QStringLiteral("No data to retrieve"));
    clickOn(w->cmdRetrieve);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// VAT is taken out of an amount that includes it: 100.00 less 100.00 / 1.12, or 89.2857, gives
// 10.7143. The text has up to four decimals and drops the zeros at the end, so 120 stands without
// decimals. Amounts are given as the list shows them, with thousands separators.
TEST_F(RFVoucherTest, VatIsTheAmountLessItsNetOfTheRate)
{
    const struct {
        const char *amount;
        double rate;
        const char *vat;
    } cases[] = {{"1,120.00", 12, "120"}, {"0.00", 12, "0"}, {"1,000.00", 0, "0"}, {"100.00", 12, "10.7143"},
                 {"", 12, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(frmRFVDetail::VatText(QString::fromLatin1(c.amount), c.rate), QString::fromLatin1(c.vat));
    }
}

// written() does not cover the readers' fee table, so the fees themselves are queried here. The
// same window is used for both halves, which also shows that it can still be worked after a failed
// save.
TEST_F(RFVoucherTest, FailingOrRefusedSaveLeavesNoFeeAssigned)
{
    auto w = pickedRF();
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_RFVoucher"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
        });
    ui.expectBox(QStringLiteral("disk I/O error"));
    // Called directly for the same reason as in the PF test: the exception has to reach the test
    // without crossing Qt's event delivery.
    EXPECT_THROW(w->cmdSave_Click(), orl::forms::ProgramEnded);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_RFVoucher"), held);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher IS NOT NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")), QStringLiteral("0"));

    // A closed month refuses before anything is written.
    activate(*w);
    // Closes the month under the open window. The rows are still ticked from before, so the save
    // gets as far as the check of the period.
    db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES (?, 'AP')"), {period()});
    ui.expectBox(QStringLiteral("This month is already closed. Please use current date."));
    clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher IS NOT NULL")),
              QStringLiteral("0"));
}

// Records, box by box, whether the busy cursor was up as the box came.
class CursorWatch : public orltest::UiDriver {
public:
    // One entry for each box, in the order they came; the test empties it between windows.
    std::vector<bool> busy;
    // Notes the cursor first and then lets the driver answer as usual, so expected boxes work as
    // with ui. overrideCursor() is null when no busy cursor is set.
    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override
    {
        busy.push_back(QApplication::overrideCursor() != nullptr);
        return UiDriver::messageBox(text, buttons, icon, title);
    }
};

// A box of a fee voucher's save waits for the user with the arrow, not the
// hourglass: a refusal found inside the transaction and the saved message
// alike; and the save leaves no busy cursor behind.
TEST_F(RFVoucherTest, FeeVoucherSaveBoxesNeverWaitUnderTheBusyCursor)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    // Both windows are prepared while the fixture's own driver is still the one answering, so the
    // boxes of retrieving and loading are not recorded.
    const std::unique_ptr<frmPFVDetail> pf = picked();
    const std::unique_ptr<frmRFVDetail> rf = pickedRF();
    const struct {
        const char *name;
        QWidget *window;
        QPushButton *save;
        const char *saved;
    } cases[] = {{"PF", pf.get(), pf->cmdSave, "PF Voucher has been saved."},
                 {"RF", rf.get(), rf->cmdSave, "RF Voucher has been saved."}};
    {
        // The watch answers all boxes while it lives. It gets a block of its own so that it is
        // gone before the fixture's driver is put back after it.
        CursorWatch watch;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            watch.busy.clear();
            activate(*c.window);
            // The same window is saved twice: first with the month closed, which is refused from
            // inside the save, then with the GL row taken away again, which succeeds. One box
            // comes from each.
            db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES (?, 'AP')"), {period()});
            watch.expectBox(QStringLiteral("This month is already closed. Please use current date."));
            clickOn(c.save);
            db.cn().Execute(QStringLiteral("DELETE FROM GL WHERE Period = ? AND BatchType = 'AP'"), {period()});
            activate(*c.window);
            // The opening words of the box are enough here; the question about printing that
            // follows them is answered with No.
            watch.expectBox(QString::fromLatin1(c.saved), orl::forms::No);
            clickOn(c.save);
            EXPECT_TRUE(watch.done()) << watch.pending().toStdString();
            // One entry for the refusal and one for the saved message, both without a busy cursor.
            EXPECT_EQ(watch.busy, (std::vector<bool>{false, false}));
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
    // The fixture's driver has to be named as the backend again, because the watch took its place
    // and no longer exists.
    orl::forms::setBackend(&ui);
}

// ---- Manual PF vouchers ------------------------------------------------------------

class PFEntryTest : public PFVoucherTest {
protected:
    // The keyed entry can hold a hospital share, which the later AP voucher credits to 6100. Both
    // accounts are therefore set for every test here.
    void SetUp() override
    {
        PFVoucherTest::SetUp();
        setting("DRWTAXCODE", "2150");
        setting("PFHANDLINGCODE", "6100");
    }
};

TEST_F(PFEntryTest, KeyedVoucherIsSavedLineByLineAndReopens)
{
    // The calls of the lines as the server receives them.
    std::vector<QStringList> sent;
    orl::db::Procedure original = orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_PFV_Details"), nullptr);
    // Put back however the test ends: the stand-in below holds this test's locals.
    struct Restore {
        // A reference is enough, because original is declared earlier and so outlives this object.
        const orl::db::Procedure &original;
        ~Restore() { orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_PFV_Details"), original); }
    } restore{original};
    // Notes the arguments and then passes them to the real procedure, so the lines are truly
    // stored and can be reopened later in the test.
    orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_PFV_Details"),
        [&sent, original](orl::db::Connection &cn, const orl::db::Args &a) -> orl::db::Recordset {
            // Arguments are turned into text by position: 2 is a date, 8 to 10 are amounts, and
            // the others are read as text.
            QStringList values;
            for (int i = 0; i < a.size(); ++i)
                values << (i == 2 ? a.date(i).toString(QStringLiteral("yyyy-MM-dd"))
                           : (i >= 8 && i <= 10) ? a.money(i).toFixed(2) : a.text(i));
            sent.push_back(values);
            return original(cn, a);
        });
    auto w = openEntry();
    // Typed in small letters on purpose: the window turns it into NEW.
    keyIn(w->txtVoucherNum, QStringLiteral("new"));
    EXPECT_EQ(w->txtVoucherNum->text(), QStringLiteral("NEW"));
    // A doctor who is not on file is refused on leaving the box, and the focus returns to it. The
    // valid code typed next also brings up the doctor's name and the vendor who will be paid.
    ui.expectBox(QStringLiteral("Item does not exists."));
    keyIn(w->txtDoctorID, QStringLiteral("ZZZ"));
    EXPECT_TRUE(w->txtDoctorID->hasFocus());
    keyIn(w->txtDoctorID, QStringLiteral("1001"));
    EXPECT_EQ(w->txtDoctor->text(), QStringLiteral("Dr. Alcantara, Benigno Salas"));
    EXPECT_EQ(w->DoctorVendorID, QStringLiteral("V100"));
    // Written in the date format of the current locale, as the grid expects it from a person. The
    // server gets it as a date.
    const QString orDate = orl::controls::shortDate(day(1));
    line(*w, 1, {"HARBOR HMO", "OR-9", orDate, "O'Neil, Ann", "1000", "300", "70"});
    EXPECT_EQ(w->grdEntry->GetText(1, frmPFVEntry::gcNet), QStringLiteral("630.00"));
    // A line without share and tax, to show that those cells may be left blank.
    line(*w, 2, {"", "OR-10", orDate, "Tan, Grace", "500", "", ""});
    ui.expectBox(QStringLiteral("PF Voucher has been saved.\nPF000001"));
    clickOn(w->cmdOption[0]);
    // Put back already at this point, so the second save below is not recorded. The guard doing it
    // once more at the end changes nothing.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_PFV_Details"), original);
    ASSERT_EQ(sent.size(), 2u);
    const QString iso = day(1).toString(QStringLiteral("yyyy-MM-dd"));
    // The tax comes before the share in the call, 70.00 then 300.00, although the grid has them
    // the other way round. Mixing them up would still leave the same net, so it would show here
    // and not in the totals.
    EXPECT_EQ(sent[0], (QStringList{"PF000001", "OR-9", iso, "V100", "1001", "HARBOR HMO", "", "O'Neil, Ann", "1000.00",
                                    "70.00", "300.00", "1", "0"}));
    // Lines are numbered from 1 in the order of the grid.
    EXPECT_EQ(sent[1][11], QStringLiteral("2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ReportDate FROM PFVoucher WHERE PFVoucher = 'PF000001'")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(w->txtVoucherNum->text().isEmpty());

    // Reopened: its lines and one empty line; saved again, the lines keep their rows.
    activate(*w);
    keyIn(w->txtVoucherNum, QStringLiteral("PF000001"));
    // Four rows: the heading, the two lines saved and the empty one for typing on.
    ASSERT_EQ(w->grdEntry->Rows(), 4);
    EXPECT_EQ(w->grdEntry->GetText(1, frmPFVEntry::gcPatient), QStringLiteral("O'Neil, Ann"));
    EXPECT_EQ(w->grdEntry->GetText(1, frmPFVEntry::gcNet), QStringLiteral("630.00"));
    EXPECT_TRUE(w->grdEntry->GetText(3, frmPFVEntry::gcAmount).isEmpty());
    EXPECT_EQ(w->txtDoctorID->text(), QStringLiteral("1001"));
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    // Deleting works on the current row, so the second line is made current before the button is
    // clicked. The row leaves the voucher in the database with the save after it.
    w->grdEntry->setRow(2);
    clickOn(w->cmdOption[3]);
    ui.expectBox(QStringLiteral("PF Voucher has been saved."));
    clickOn(w->cmdOption[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = 'PF000001'")),
              QStringLiteral("1"));

    // A number not on file is asked about; No keeps the focus in the box.
    activate(*w);
    // Asked only for a number that was typed and does not exist. Yes would start a voucher under
    // that number, as other tests do.
    ui.expectBox(QStringLiteral("PF Voucher is not found on file. Do you want to create a voucher with this number?"),
                 orl::forms::No);
    keyIn(w->txtVoucherNum, QStringLiteral("PF000555"));
    EXPECT_TRUE(w->txtVoucherNum->hasFocus());
    // Ignore's No keeps the window and what it holds.
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::No);
    clickOn(w->cmdOption[1]);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtVoucherNum->text(), QStringLiteral("PF000555"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PFEntryTest, KeyedVoucherBecomesItsAPVoucherInPFVouchers)
{
    auto e = openEntry();
    keyIn(e->txtVoucherNum, QStringLiteral("NEW"));
    keyIn(e->txtDoctorID, QStringLiteral("1001"));
    line(*e, 1, {"", "OR-9", orl::controls::shortDate(day(1)), "Reyes, Mario", "1000", "300", "70"});
    ui.expectBox(QStringLiteral("PF Voucher has been saved.\nPF000001"));
    clickOn(e->cmdOption[0]);
    // The entry is closed before PF Vouchers opens the same number.
    e.reset();

    auto w = open();
    orltest::typeInto(w->txtVoucherNum, QStringLiteral("PF000001"));
    QTest::keyClick(w->txtVoucherNum, Qt::Key_Return);
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
    clickOn(w->chkSelectAll);
    // The hospital's share and the tax keyed in the entry are both taken off: 1,000.00 less 300.00
    // less 70.00.
    EXPECT_EQ(w->txtNet->text(), QStringLiteral("630.00"));
    saveAnsweringNo(*w);
    // The voucher keeps the number given by the entry. The share of 300.00 goes to the handling
    // account 6100, the tax of 70.00 to 2150, and the rest is paid through 2010.
    EXPECT_EQ(journal(QStringLiteral("PF000001")),
              (QStringList{"2030 D 1000.00 C 0.00", "2150 D 0.00 C 70.00", "6100 D 0.00 C 300.00",
                           "2010 D 0.00 C 630.00"}));
    // Logged as Added even though the number was on file, because the keyed voucher had no AP
    // voucher until now.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = 'Added on AP Voucher : PF000001'")),
              QStringLiteral("1"));
    // From now on it is changed in PF Vouchers only.
    auto again = openEntry();
    ui.expectBox(QStringLiteral("PF Voucher is already an AP voucher. Change it in PF Vouchers."));
    keyIn(again->txtVoucherNum, QStringLiteral("PF000001"));
    EXPECT_TRUE(again->txtVoucherNum->hasFocus());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(RFVoucherTest, NumbersFollowTheSettingsAndRemovedFeesAreReleased)
{
    // The two numberings: the month's next number, and the server's PF series, which readers'
    // vouchers share.
    const struct {
        const char *swAPVNo, *separate;
        QString voucher;
    } cases[] = {{"0", "N", period() + QStringLiteral("0001")}, {"1", "Y", QStringLiteral("PF000001")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.swAPVNo);
        // Releases the fees as well as deleting the vouchers. ForPayment has to go back to 0, or
        // the next cmdRetrieve would find nothing to mark and its expected message would not come.
        db.exec(QStringLiteral("DELETE FROM AP; DELETE FROM AP2; DELETE FROM APDT; DELETE FROM PFVoucher; "
                               "UPDATE tbDailyReadersFee SET Voucher = NULL, ForPayment = 0, IsCash = NULL;"));
        db.cn().Execute(QStringLiteral("UPDATE SYS SET sw_APVNo = ?"), {QString::fromLatin1(c.swAPVNo)});
        module1::sw_APVNo = QString::fromLatin1(c.swAPVNo);
        setting("USESEPARATEPFSERIES", c.separate);
        auto w = pickedRF();
        ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
        clickOn(w->cmdSave);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM tbDailyReadersFee WHERE ReaderID = '1001'")), c.voucher);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The voucher reopened, its fee sent back with Remove and nothing else
    // ticked: the save is refused; with the fee ticked again it is kept.
    auto w = openRF();
    const QString voucher = QStringLiteral("PF000001");
    // The last case of the loop left PF000001 on file with the fee of 1001, and that is the
    // voucher reopened here.
    orltest::typeInto(w->txtVoucherNum, voucher);
    QTest::keyClick(w->txtVoucherNum, Qt::Key_Tab);
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
    clickOn(w->chkSelectAll);
    clickOn(w->cmdRemove);
    ASSERT_EQ(w->lvwUnallocated->topLevelItemCount(), 1);
    // As in PF Vouchers, the removed row keeps showing its voucher, since the database has not
    // changed yet.
    EXPECT_EQ(w->lvwUnallocated->topLevelItem(0)->text(frmRFVDetail::colVoucher), voucher);
    // A second fee of the same reader takes its place on the voucher.
    db.cn().Execute(QStringLiteral("INSERT INTO tbDailyReadersFee (IDNum, Patient, ResultDate, ReaderID, RefNum, "
                                   "ReadersFee, VatRate, TaxRate, Tax, SC_PWD, ForPayment, IsCash, IsPHIC, IsHospital) "
                                   "VALUES ('P3', 'Uy, Carla', ?, '1001', 'XR-3', ?, 0, 10, ?, '', 1, 1, 1, 1)"),
                    {day(1).toString(QStringLiteral("yyyy-MM-dd")), QVariant::fromValue(orl::Money::fromInt(500)),
                     QVariant::fromValue(orl::Money::fromInt(50))});
    // The new fee was inserted with ForPayment already 1, so listing it takes no further marking.
    clickOn(w->cmdLoad);
    QTreeWidgetItem *uy = nullptr;
    for (int r = 0; r < w->lvwUnallocated->topLevelItemCount(); ++r)
        if (w->lvwUnallocated->topLevelItem(r)->text(frmRFVDetail::colPatient) == u"Uy, Carla")
            uy = w->lvwUnallocated->topLevelItem(r);
    ASSERT_NE(uy, nullptr);
    // The fee taken off the voucher stays listed beside the reloaded ones.
    EXPECT_EQ(w->lvwUnallocated->topLevelItemCount(), 3);
    orltest::typeInto(w->txtBatch, QStringLiteral("1001"));
    clickOn(w->cmdBatch);
    // Only the unassigned fee of 1001 moves; the removed one stays to be released.
    ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 2);
    // Both fees of 1001 are now assigned, told apart by the voucher column: the removed one still
    // has the number and the new one has none. The one with a number is ticked and sent back,
    // which leaves the new fee alone in row 0.
    for (int r = w->lvwAllocated->topLevelItemCount() - 1; r >= 0; --r)
        if (!w->lvwAllocated->topLevelItem(r)->text(frmRFVDetail::colVoucher).isEmpty()) {
            w->lvwAllocated->topLevelItem(r)->setCheckState(0, Qt::Checked);
        }
    clickOn(w->cmdRemove);
    // The same steps as tick(), which takes the other window's type and cannot be used here.
    w->lvwAllocated->setFocus();
    w->lvwAllocated->setCurrentItem(w->lvwAllocated->topLevelItem(0));
    QTest::keyClick(w->lvwAllocated, Qt::Key_Space);
    ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
    clickOn(w->cmdSave);
    // The voucher now pays the new fee alone. The removed one has lost its number in the same
    // save.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Patient FROM tbDailyReadersFee WHERE Voucher = ?"), {voucher}),
              QStringLiteral("Uy, Carla"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher = ?"), {voucher}),
              QStringLiteral("1"));
    // The lines are those of the new fee: 500.00 less 10% pays 450.00, and nothing remains of the
    // earlier 1,120.00.
    EXPECT_EQ(journal(voucher), (QStringList{"2030 D 500.00 C 0.00", "2150 D 0.00 C 50.00", "2060 D 0.00 C 450.00"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Action = ?"),
                        {QStringLiteral("Edited on AP Voucher : ") + voucher}),
              QStringLiteral("1"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(RFVoucherTest, DoctorsMenuOpensRFVouchersAndTheHiddenDataEntry)
{
    clsUserAccess access;
    // Loaded without any rights given to the user, unlike the test of the PF Vouchers menu entry.
    access.LoadSettings(QStringLiteral("E01"));
    module1::UserAccess = &access;
    frmCDB book;
    ui.expectModal(QStringLiteral("frmRFVDetail"), [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("RF Vouchers"));
        d->reject();
    });
    book.mnuRFV_Click();
    ui.expectModal(QStringLiteral("frmPFVEntry"), [this](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Professional Fee Voucher Entry"));
        // Queued inside the callback, because the question comes up while the entry is being
        // rejected. Yes lets it close, and the menu handler can return.
        ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::Yes);
        d->reject();
    });
    book.mnuPFV0_Click();
    module1::UserAccess = nullptr;
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(RFVoucherTest, ScreenshotOfAReadersRows)
{
    // Makes a picture for people to look at and checks no figures. It runs only when the variable
    // names a folder, which must already exist for the file to be saved.
    const QByteArray dir = qgetenv("ORL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORL_SCREENSHOT_DIR not set";
    auto w = pickedRF();
    w->resize(1300, 760);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/rf_vouchers.png")));
}

TEST_F(PFEntryTest, AmountsTypedUnderFrenchSettingsKeepTheirCents)
{
    // Holds for the rest of the test, so typing, reading back and saving all happen with the comma
    // as the decimal sign.
    orltest::LocaleScope fr("fr_FR");
    auto w = openEntry();
    keyIn(w->txtVoucherNum, QStringLiteral("NEW"));
    keyIn(w->txtDoctorID, QStringLiteral("1002"));
    line(*w, 1, {"", "OR-1", orl::controls::shortDate(day(1)), "Reyes, Mario", "1000,50", "300,25", "70,10"});
    // 1000,50 less 300,25 less 70,10 is 630,15. The cell is read back through module1::Value,
    // since its text follows the locale.
    EXPECT_EQ(module1::Value(w->grdEntry->GetText(1, frmPFVEntry::gcNet)).toFixed(2), QStringLiteral("630.15"));
    ui.expectBox(QStringLiteral("PF Voucher has been saved."));
    clickOn(w->cmdOption[0]);
    // Stored values do not depend on the locale: raw Money units, so 1000,50 is 10005000, and an
    // ISO date. A comma misread as a thousands sign would give amounts a hundred times too large.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount || '/' || DrShare || '/' || Tax || '/' || Net || '/' || ReceiptDate "
                                       "FROM PFVoucherDetails")),
              QStringLiteral("10005000/3002500/701000/6301500/") + day(1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PFVoucherTest, ScreenshotOfADoctorsRows)
{
    const QByteArray dir = qgetenv("ORL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORL_SCREENSHOT_DIR not set";
    // The fee of 1002 stays unassigned, so the picture has rows in both lists.
    hospitalFees({{1, "OR-1", "", "Dela Cruz, Juan", 500000, 0, "1001", "", 0.10, 0},
                  {1, "OR-2", "", "Santos, Ana", 250050, 0, "1001", "", 0.10, 0},
                  {1, "OR-3", "", "Reyes, Mario", 300000, 0, "1002", "", 0.05, 0}});
    auto w = picked();
    w->resize(1400, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/pf_vouchers.png")));
}

// ---- One numbering, one kind per window, the rules of a saved voucher -------------

// The fee series with its own numbers: a keyed voucher (drawn or typed) holds
// its number, and PF Vouchers and RF Vouchers draw past it.
TEST_F(RFVoucherTest, FeeSeriesIsOneNumberingForEveryFeeWindow)
{
    db.exec(QStringLiteral("UPDATE SYS SET sw_APVNo = '1';"));
    module1::sw_APVNo = QStringLiteral("1");
    setting("USESEPARATEPFSERIES", "Y");
    setting("PFHANDLINGCODE", "6100");
    // Keys and saves one voucher under the given number, in a window that closes when the lambda
    // ends. The second argument is the message the save must show; a drawn number is named in it.
    auto keyed = [this](const QString &number, const QString &saved) {
        frmPFVEntry e;
        e.Form_Load();
        e.show();
        activate(e);
        // A typed number that is not on file is asked about and accepted with Yes. NEW draws a
        // number at the save and brings no question, and a box queued for it would be left
        // pending.
        if (number != u"NEW")
            ui.expectBox(QStringLiteral("PF Voucher is not found on file."), orl::forms::Yes);
        orltest::typeInto(e.txtVoucherNum, number);
        QTest::keyClick(e.txtVoucherNum, Qt::Key_Tab);
        orltest::typeInto(e.txtDoctorID, QStringLiteral("1002"));
        QTest::keyClick(e.txtDoctorID, Qt::Key_Tab);
        enter(e.grdEntry, 1, frmPFVEntry::gcOR, QStringLiteral("OR-") + number);
        enter(e.grdEntry, 1, frmPFVEntry::gcAmount, QStringLiteral("100"));
        ui.expectBox(saved);
        clickOn(e.cmdOption[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    };
    keyed(QStringLiteral("NEW"), QStringLiteral("PF Voucher has been saved.\nPF000001"));
    // Typed, not drawn, yet it is the very number the series would give next. The windows that
    // follow have to step over it to PF000003 and PF000004.
    keyed(QStringLiteral("PF000002"), QStringLiteral("PF Voucher has been saved."));

    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    saveAnsweringNo(*picked());
    auto rf = pickedRF();
    ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
    clickOn(rf->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PFVoucher FROM PFVoucherDetails WHERE DoctorID = '1001'")),
              QStringLiteral("PF000003"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM tbDailyReadersFee WHERE ReaderID = '1001'")),
              QStringLiteral("PF000004"));
    // Readers' vouchers have their header in PFVoucher too, so the two keyed, the PF and the RF
    // voucher make four.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucher")), QStringLiteral("4"));
}

// Two workstations type the same new number: the second save is refused and
// the first voucher keeps its lines.
TEST_F(PFEntryTest, TypedNumberCreatedAtAnotherWorkstationIsNotWrittenOver)
{
    // The number is accepted as new while it still is. The other workstation creates it
    // afterwards, so the check made on leaving the box is no longer enough and the save has to
    // make its own.
    auto w = openEntry();
    ui.expectBox(QStringLiteral("PF Voucher is not found on file."), orl::forms::Yes);
    keyIn(w->txtVoucherNum, QStringLiteral("PF000900"));
    keyIn(w->txtDoctorID, QStringLiteral("1001"));
    line(*w, 1, {"", "OR-A1", orl::controls::shortDate(day(1)), "Reyes, Mario", "1000"});

    orl::db::Connection other(QStringLiteral("orl-pf-entry-other"));
    db.openAnother(other);
    // The other workstation's save, done as one transaction: it clears the number's lines, inserts
    // its line, writes the header and commits.
    other.BeginTrans();
    other.Call(QStringLiteral("sp_Init_PFV_Details"), {QStringLiteral("PF000900")});
    other.Call(QStringLiteral("sp_Insert_PFV_Details"),
               {QStringLiteral("PF000900"), QStringLiteral("OR-B1"), day(1), QStringLiteral("V200"),
                QStringLiteral("1002"), QString(), QString(), QStringLiteral("Tan, Grace"),
                QVariant::fromValue(orl::Money::fromInt(2000)), QVariant::fromValue(orl::Money()),
                QVariant::fromValue(orl::Money()), QVariant::fromValue<qint64>(1), QVariant::fromValue<qint64>(0)});
    other.Call(QStringLiteral("sp_Insert_PFVoucher"),
               {QStringLiteral("PF000900"), day(0).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("E02")});
    other.CommitTrans();
    other.Close();

    ui.expectBox(QStringLiteral("PF000900 was created at another workstation. Nothing was saved."));
    clickOn(w->cmdOption[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The count and the receipt are joined, so "1OR-B1" says in one comparison that there is one
    // line and whose it is. The count over the whole table then shows that OR-A1 was not stored
    // under any other number.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || ReceiptNum FROM PFVoucherDetails WHERE PFVoucher = "
                                       "'PF000900' GROUP BY ReceiptNum")),
              QStringLiteral("1OR-B1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails")), QStringLiteral("1"));
    // The window keeps what was typed.
    EXPECT_EQ(w->grdEntry->GetText(1, frmPFVEntry::gcOR), QStringLiteral("OR-A1"));
    EXPECT_TRUE(w->isVisible());
}

// The fee table of the printed voucher: what each fee withheld, what the
// voucher deducted from it, and what it pays, adding up to the voucher's amount.
TEST_F(RFVoucherTest, PrintedFeeTableShowsWhatTheVoucherWithheldDeductedAndPays)
{
    setting("PFHANDLINGCODE", "6100");
    // The folder of the source tree stands in for the installed program while the voucher is
    // printed.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    struct Restore {
        // Runs at the end of the test even after a fatal assertion, so neither the report nor the
        // folder reaches the tests after this one.
        ~Restore()
        {
            module1::CurrentReport.reset();
            modReports::SetProgramFolder(QString());
        }
    } restore;
    // The printout's fee rows: "patient|amount|withheld|deducted|net" of each
    // line of the rendered text that names one of the patients.
    auto printedOnSave = [this](QPushButton *save, const QString &question) {
        // Saves, answers Yes to printing and returns the printout as text. The viewer is modal, so
        // the report is rendered inside its callback, after the save and while it is still the
        // current report, and then the viewer is closed.
        QString text;
        ui.expectBox(question, orl::forms::Yes);
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, &text](QDialog *d) {
            text = module1::CurrentReport->render(db.cn()).text();
            d->reject();
        });
        clickOn(save);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return text;
    };
    // The first line that names the patient and has a decimal point, which passes over lines with
    // the name but no amounts. Runs of spaces are reduced to one so the columns compare as plain
    // text. No such line gives an empty string, and the check on it fails.
    auto feeRow = [](const QString &text, const QString &patient) {
        for (const QString &l : text.split(u'\n'))
            if (l.contains(patient) && l.contains(u'.'))
                return l.simplified();
        return QString();
    };
    const QString saved = QStringLiteral("PF Voucher has been saved.\n\nDo you want to print the voucher now?");
    // Each case saves a voucher of its own in its print function; the rest is what the printout
    // and AP must then show.
    struct Case {
        const char *name;
        std::function<QString()> print;
        const char *patient, *row;
        const char *amount;   // the voucher's AP amount
        const char *total = nullptr;   // the table's total line, where it differs from the row
    };
    // The columns are amount, withheld, deducted and net. A share of 300.00 counts as deducted, so
    // the keyed fee pays 630.00. The typed deduction of 100.25 leaves the fee's own net at 900.00
    // and stands on a row with a net of -100.25; together they give the 799.75 of the voucher.
    const Case cases[] = {
        {"a fetched fee withheld at its rate",
         [&] {
             hospitalFees({{1, "C1", "", "Dela Cruz, Juan", 123455, 0, "1001", "", 0.10, 0}});
             auto w = picked();
             return printedOnSave(w->cmdSave, saved);
         },
         "Dela Cruz, Juan", "1,234.55 123.46 0.00 1,111.09", "1111.09"},
        {"a keyed fee with the hospital's share",
         [&] {
             auto e = openEntry();
             keyIn(e->txtVoucherNum, QStringLiteral("NEW"));
             keyIn(e->txtDoctorID, QStringLiteral("1001"));
             line(*e, 1, {"", "OR-9", orl::controls::shortDate(day(1)), "O'Neil, Ann", "1000", "300", "70"});
             ui.expectBox(QStringLiteral("PF Voucher has been saved.\nPF000001"));
             clickOn(e->cmdOption[0]);
             e.reset();
             auto w = open();
             orltest::typeInto(w->txtVoucherNum, QStringLiteral("PF000001"));
             QTest::keyClick(w->txtVoucherNum, Qt::Key_Return);
             clickOn(w->chkSelectAll);
             return printedOnSave(w->cmdSave, saved);
         },
         "O'Neil, Ann", "1,000.00 70.00 300.00 630.00", "630.00"},
        // A line of the deductions tab is the voucher's, not a fee's: it has
        // its own row, so that the table's net is what the voucher pays.
        {"a deduction typed on the deductions tab",
         [&] {
             hospitalFees({{1, "C1", "", "Dela Cruz, Juan", 100000, 0, "1001", "", 0.10, 0}});
             auto w = picked();
             w->SSTab2->setCurrentIndex(1);
             QApplication::processEvents();
             enter(w->grdAccounts, 1, 1, QStringLiteral("5102"));
             enter(w->grdAccounts, 1, 2, QStringLiteral("LAB"));
             enter(w->grdAccounts, 1, 4, QStringLiteral("100.25"));
             const QString text = printedOnSave(w->cmdSave, saved);
             EXPECT_TRUE(feeRow(text, QStringLiteral("Dela Cruz, Juan")).endsWith(QStringLiteral("1,000.00 100.00 0.00 900.00")))
                 << text.toStdString();
             return text;
         },
         "Deductions", "0.00 0.00 100.25 -100.25", "799.75", "1,000.00 100.00 100.25 799.75"},
        {"a readers' fee",
         [&] {
             auto w = pickedRF();
             return printedOnSave(w->cmdSave,
                                  QStringLiteral("RF Voucher has been saved.\n\nDo you want to print the voucher now?"));
         },
         "Cruz, Elena", "1,120.00 100.00 0.00 1,020.00", "1020.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied so that the AP query below finds the one voucher of the case, and
        // so that the keyed entry draws PF000001.
        db.exec(QStringLiteral("DELETE FROM AP; DELETE FROM APDT; DELETE FROM AP2; DELETE FROM PFVoucher; "
                               "DELETE FROM PFVoucherDetails; DELETE FROM BILLING.tbPFTransactions;"));
        const QString text = c.print();
        const QString row = feeRow(text, QString::fromLatin1(c.patient));
        EXPECT_TRUE(row.endsWith(QString::fromLatin1(c.row))) << row.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(amount(QStringLiteral("SELECT Amount FROM AP WHERE Particular <> ''")),
                  QString::fromLatin1(c.amount));
        // The total line: the sums of the columns, its net the voucher's amount.
        const QString total = QString::fromLatin1(c.total ? c.total : c.row);
        bool totalled = false;
        // The whole line has to be equal, not just its end. The fee's row begins with other text,
        // so it cannot pass for the total even where the figures are the same.
        for (const QString &l : text.split(u'\n'))
            totalled = totalled || l.simplified() == total;
        EXPECT_TRUE(totalled) << total.toStdString() << "\n" << text.toStdString();
    }
}

// "Load Specific" lists the doctor picked in its dialog, whichever form of
// the code reaches the listing.
TEST_F(PFVoucherTest, LoadSpecificListsTheDoctorOfTheDialog)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}, {1, "C2", "", "B", 50000, 0, "1002", "", 0.10, 0}});
    auto w = open();
    retrieve(*w, day(1));
    ui.expectModal(QStringLiteral("frmSelectDateEntity"), [](QDialog *d) {
        auto *f = static_cast<frmSelectDateEntity *>(d);
        // Starts the range three days back so that yesterday's fee lies inside it.
        f->dtpReportDate1->setDate(day(3));
        orltest::typeInto(f->txtCode, QStringLiteral("1001"));
        QTest::keyClick(f->txtCode, Qt::Key_Tab);
        QApplication::processEvents();
        // The dialog adds a D to the doctor's code on leaving the box. The listing still has to
        // find 1001, and both the row and the log below show the bare code.
        EXPECT_EQ(f->txtCode->text(), QStringLiteral("1001D"));
        clickOn(f->cmdOption[0]);
    });
    ui.expectBox(QStringLiteral("PF Voucher Details has successfully loaded"));
    clickOn(w->cmdLoadSpec);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(w->lvwUnallocated[0]->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvwUnallocated[0]->topLevelItem(0)->text(frmPFVDetail::colCode), QStringLiteral("1001"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE '%VendorID: 1001'")),
              QStringLiteral("1"));
    const QString from = day(3).toString(QStringLiteral("yyyy-MM-dd")), to = day(0).toString(QStringLiteral("yyyy-MM-dd"));
    // The server procedure is called directly with each form of the code, so it is checked apart
    // from what the window passes to it.
    for (const char *code : {"1001D", "1001", "D1001"}) {
        SCOPED_TRACE(code);
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_PFVoucherDetails"),
                                             {QStringLiteral("U"), QString(), QString(), from, to, QString::fromLatin1(code)});
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("DoctorID")), QStringLiteral("1001"));
    }
}

// Alt+S saves the ticked rows in both windows; Esc leaves PF Vouchers with
// its log line, and the keyed entry only after its question.
TEST_F(RFVoucherTest, AltSSavesAndEscLeavesAsTheCloseButtonDoes)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    auto pf = picked();
    ui.expectBox(QStringLiteral("PF Voucher has been saved."), orl::forms::No);
    QTest::keyClick(pf.get(), Qt::Key_S, Qt::AltModifier);
    // An access key clicks the button as a press shown a moment.
    QTest::qWait(300);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Particular = 'PROFESSIONAL FEES'")),
              QStringLiteral("1"));
    // Sent to the window after its save, when nothing is left in it, and it closes without a
    // question. The log line is the same one that the Close button writes.
    QTest::keyClick(pf.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(pf->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Exit PF Voucher Entry'")),
              QStringLiteral("1"));

    auto rf = pickedRF();
    ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
    QTest::keyClick(rf.get(), Qt::Key_S, Qt::AltModifier);
    // An access key clicks the button as a press shown a moment.
    QTest::qWait(300);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Particular = 'READERS FEES'")), QStringLiteral("1"));

    frmPFVEntry e;
    e.Form_Load();
    e.show();
    activate(e);
    // The order matters: No has to keep the window open so that Esc can be pressed again, and Yes
    // then closes it.
    for (const auto answer : {orl::forms::No, orl::forms::Yes}) {
        ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), answer);
        QTest::keyClick(&e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(e.isVisible(), answer == orl::forms::No);
    }
}

// A saved readers' fee voucher that another workstation posted, cancelled,
// paid, or whose month it closed, is neither rewritten nor redated.
TEST_F(RFVoucherTest, SavedVoucherThatChangedStateMeanwhileIsNotRewritten)
{
    const QString lastMonth = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
    // What the other workstation does to the voucher, when it does so, and the refusal that must
    // follow.
    struct Case {
        const char *name;
        bool datedLastMonth;
        const char *change;   // run by the other workstation after the reopen
        const char *message;  // after "Voucher <number> "
        bool beforeReopen = false;   // the change is made before the reopen instead
    };
    const Case cases[] = {
        {"posted", false, "UPDATE AP SET Posted = 1", "was posted by another user."},
        // Posted before this window opened it: nobody posted it meanwhile.
        {"posted before the reopen", false, "UPDATE AP SET Posted = 1", "has been posted and cannot be changed.", true},
        {"paid", false,
         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) SELECT Voucher, 'CV9', 100000, 'CV', 1 FROM AP",
         "was paid by another user."},
        // The other workstation closes last month's AP book.
        {"its month closed, redated to today", true, nullptr, "belongs to a closed month."},
        // Last: a cancellation is never undone, and a cancelled voucher stays.
        // The other workstation cancels it as the books do, its fees freed.
        {"cancelled", false, "sp_APVCancel", "was cancelled by another user."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The month reopened and the voucher unposted and unpaid first: the
        // books keep a posted voucher or one of a closed month from deletion.
        db.exec(QStringLiteral("DELETE FROM GL; DELETE FROM APCDB; UPDATE AP SET Posted = 0; "
                               "DELETE FROM AP; DELETE FROM APDT; DELETE FROM AP2; DELETE FROM PFVoucher; "
                               "UPDATE tbDailyReadersFee SET Voucher = NULL, ForPayment = 0, IsCash = NULL;"));
        // A fresh window for each case, used for the first save and again for the reopening.
        auto w = pickedRF();
        if (c.datedLastMonth)
            w->txtReportDate->setDate(QDate::currentDate().addMonths(-1));
        ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
        clickOn(w->cmdSave);
        // Read from AP rather than built from the period, because the case dated last month has
        // another number.
        const QString voucher = db.scalar(QStringLiteral("SELECT Voucher FROM AP"));
        ASSERT_FALSE(voucher.isEmpty());
        // Reopened, a new fee of the reader added beside its own, all ticked.
        db.cn().Execute(QStringLiteral("INSERT INTO tbDailyReadersFee (IDNum, Patient, ResultDate, ReaderID, RefNum, "
                                       "ReadersFee, VatRate, TaxRate, Tax, SC_PWD, ForPayment, IsCash, IsPHIC, IsHospital) "
                                       "VALUES ('P3', 'Uy, Carla', ?, '1001', 'XR-3', ?, 0, 10, ?, '', 1, 1, 1, 1)"),
                        {day(1).toString(QStringLiteral("yyyy-MM-dd")), QVariant::fromValue(orl::Money::fromInt(500)),
                         QVariant::fromValue(orl::Money::fromInt(50))});
        // The change made over a second connection, in one of three ways: the cancelling
        // procedure, the plain statement of the case, or, when there is none, posting last month's
        // AP book, which closes that month.
        const auto elsewhere = [&] {
            orl::db::Connection other(QStringLiteral("orl-rf-other"));
            db.openAnother(other);
            if (c.change && QLatin1String(c.change) == u"sp_APVCancel")
                other.Call(QStringLiteral("sp_APVCancel"), {voucher});
            else if (c.change)
                other.Execute(QString::fromLatin1(c.change));
            else
                other.Call(QStringLiteral("sp_PostAPtoGL"), {lastMonth, QStringLiteral("OTHER")});
            other.Close();
        };
        if (c.beforeReopen)
            elsewhere();
        activate(*w);
        orltest::typeInto(w->txtVoucherNum, voucher);
        QTest::keyClick(w->txtVoucherNum, Qt::Key_Tab);
        ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 1);
        // The new date lies in an open month, so checking the new date alone would let the save
        // through. The refusal has to come from the month the voucher is stored under.
        if (c.datedLastMonth)
            w->txtReportDate->setDate(QDate::currentDate());
        // The change comes between the reopening and the save, so the window still holds the
        // voucher as it was. In the case made before the reopening, the same state gets a
        // different message.
        if (!c.beforeReopen)
            elsewhere();
        // Taken after the other workstation's change, which must be kept. written() counts rows,
        // so the amount and the period are added to catch a voucher rewritten in place.
        const QString before = written() + u'|' + db.scalar(QStringLiteral("SELECT Amount || Period FROM AP"));
        if (w->chkSelectAll->isChecked())
            clickOn(w->chkSelectAll);
        clickOn(w->chkSelectAll);
        ui.expectBox(QStringLiteral("Voucher ") + voucher + u' ' + QString::fromLatin1(c.message) +
                     QStringLiteral(" Nothing was saved."));
        clickOn(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(written() + u'|' + db.scalar(QStringLiteral("SELECT Amount || Period FROM AP")), before);
        // The voucher keeps its fee; a cancelled one gave it back.
        const bool cancelledCase = c.change && QLatin1String(c.change) == u"sp_APVCancel";
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher = ?"), {voucher}),
                  cancelledCase ? QStringLiteral("0") : QStringLiteral("1"));
        // Otherwise the next case would start with two fees of this reader, and its voucher would
        // not have the single row asserted after reopening.
        db.exec(QStringLiteral("DELETE FROM tbDailyReadersFee WHERE IDNum = 'P3';"));
    }
}

// Two workstations reopen the same readers' voucher: the copy older than the
// other's save is refused.
TEST_F(RFVoucherTest, AnOlderCopyDoesNotReplaceALaterSave)
{
    {
        auto w = pickedRF();
        ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
        clickOn(w->cmdSave);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    const QString voucher = db.scalar(QStringLiteral("SELECT Voucher FROM AP"));
    ASSERT_FALSE(voucher.isEmpty());
    auto reopen = [&] {
        auto v = openRF();
        orltest::typeInto(v->txtVoucherNum, voucher);
        QTest::keyClick(v->txtVoucherNum, Qt::Key_Tab);
        EXPECT_EQ(v->lvwAllocated->topLevelItemCount(), 1);
        return v;
    };
    // Leaves all rows ticked whatever state the box was in, by clearing it first when it is
    // checked.
    auto selectAll = [&](frmRFVDetail &v) {
        if (v.chkSelectAll->isChecked())
            clickOn(v.chkSelectAll);
        clickOn(v.chkSelectAll);
    };
    auto a = reopen();
    auto b = reopen();
    // B saves the voucher with the same fee it had. A is refused all the same, so it is the later
    // save that counts and not a difference in the fees.
    selectAll(*b);
    ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
    clickOn(b->cmdSave);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    activate(*a);
    selectAll(*a);
    const QString before = written();
    ui.expectBox(QStringLiteral("RF Voucher %1 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again.")
                     .arg(voucher));
    clickOn(a->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(a->lvwAllocated->topLevelItemCount(), 1);
    EXPECT_FALSE(ui.programEnded());
}

// Each fee window opens only its own kind of voucher and names the other.
TEST_F(RFVoucherTest, EachWindowOpensOnlyItsOwnKindOfVoucher)
{
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    saveAnsweringNo(*picked());
    // Both kinds of voucher are AP vouchers and share the month's numbering, so the PF voucher is
    // 0001 and the RF voucher after it 0002.
    const QString pfVoucher = period() + QStringLiteral("0001");
    auto rf = pickedRF();
    ui.expectBox(QStringLiteral("RF Voucher has been saved."), orl::forms::No);
    clickOn(rf->cmdSave);
    const QString rfVoucher = period() + QStringLiteral("0002");
    // The particulars of the AP row differ by kind. This is asserted first so that the refusals
    // below are really tried on one voucher of each.
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT Particular FROM AP WHERE Voucher = ?"), {rfVoucher}),
              QStringLiteral("READERS FEES"));
    const QString before = written();

    activate(*rf);
    // The number is on file, but the window must name its kind and load nothing: the focus stays
    // in the box and the assigned list stays empty.
    ui.expectBox(pfVoucher + QStringLiteral(" is a PF voucher."));
    orltest::typeInto(rf->txtVoucherNum, pfVoucher);
    QTest::keyClick(rf->txtVoucherNum, Qt::Key_Tab);
    EXPECT_TRUE(rf->txtVoucherNum->hasFocus());
    EXPECT_EQ(rf->lvwAllocated->topLevelItemCount(), 0);

    auto pf = open();
    ui.expectBox(rfVoucher + QStringLiteral(" is an RF voucher."));
    orltest::typeInto(pf->txtVoucherNum, rfVoucher);
    QTest::keyClick(pf->txtVoucherNum, Qt::Key_Tab);
    EXPECT_TRUE(pf->txtVoucherNum->hasFocus());
    EXPECT_EQ(pf->lvwAllocated->topLevelItemCount(), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // The server's writer refuses as well, whichever window calls it.
    orl::db::Transaction tx(db.cn());
    // Called without any window, with the number of a PF voucher. The transaction around it undoes
    // whatever the call may have written before it threw.
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_Insert_RFVoucher"),
                              {pfVoucher, day(0).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("E01"),
                               QStringLiteral("2060"), QStringLiteral("2150")}),
                 orl::AppError);
    tx.rollback();
    EXPECT_EQ(written(), before);
}

// A reopened PF voucher pays only its ticked fees; a fee left unticked, or
// dropped from the lists by a reload, is released to be paid again.
TEST_F(PFVoucherTest, ReopenedVoucherReleasesEveryFeeItNoLongerPays)
{
    struct Case {
        const char *name;
        bool reload;   // B removed, then "&Load All Pending" lists again
    };
    // In one case B stays assigned but unticked; in the other it is removed and the reload takes
    // it off the screen altogether. Both must end in the same state, so the save cannot go by the
    // rows it still sees.
    for (const Case &c : {Case{"only A ticked", false}, Case{"B removed, the lists reloaded", true}}) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM BILLING.tbPFTransactions; DELETE FROM PFVoucherDetails; DELETE FROM AP; "
                               "DELETE FROM APDT; DELETE FROM AP2; DELETE FROM PFVoucher;"));
        hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0},
                      {1, "C2", "", "B", 50000, 0, "1001", "", 0.10, 0},
                      {1, "C3", "", "Z", 70000, 0, "1002", "", 0.10, 0}});
        auto w = picked();
        // Z is the other doctor's: saved with 1001's fees it is not.
        saveAnsweringNo(*w);
        const QString voucher = period() + QStringLiteral("0001");
        // A and B together are 1,500.00, less 10%.
        ASSERT_EQ(amount(QStringLiteral("SELECT Amount FROM AP")), QStringLiteral("1350.00"));
        orltest::typeInto(w->txtVoucherNum, voucher);
        QTest::keyClick(w->txtVoucherNum, Qt::Key_Return);
        ASSERT_EQ(w->lvwAllocated->topLevelItemCount(), 2);
        if (c.reload) {
            tick(*w, 1);
            clickOn(w->cmdRemove);
            // The reload builds the tabs anew from pending fees. B still has the voucher's number
            // in the database and so is not among them, which leaves the fee of Z as the one row.
            loadAll(*w);
            EXPECT_EQ(w->lvwUnallocated[0]->topLevelItemCount(), 1);
        }
        tick(*w, 0);
        saveAnsweringNo(*w);
        // A alone: 1,000.00 less 100.00.
        EXPECT_EQ(amount(QStringLiteral("SELECT Amount FROM AP")), QStringLiteral("900.00"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || MIN(Patient) FROM PFVoucherDetails WHERE PFVoucher = ?"),
                            {voucher}),
                  QStringLiteral("1A"));
        // Released means without a voucher number, so that B is pending again. The row itself has
        // to remain.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE Patient = 'B' AND "
                                           "COALESCE(PFVoucher, '') = ''")),
                  QStringLiteral("1"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// A view-only user opens none of the fee windows and saves in none of them.
TEST_F(RFVoucherTest, ViewOnlyUserNeitherOpensNorSavesTheFeeWindows)
{
    clsUserAccess access;
    db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E01', 'AV', 1)"));
    access.LoadSettings(QStringLiteral("E01"));
    hospitalFees({{1, "C1", "", "A", 100000, 0, "1001", "", 0.10, 0}});
    // All three windows are made ready while no user rights are in force, because afterwards they
    // could not be opened. That way the save buttons can be tried as well as the opening.
    auto pf = picked();
    auto rf = pickedRF();
    frmPFVEntry e;
    e.Form_Load();
    e.show();
    module1::UserAccess = &access;
    // Declared after access and so destroyed before it: the global is cleared while what it points
    // to still exists.
    struct Restore {
        ~Restore() { module1::UserAccess = nullptr; }
    } restore;
    for (const char *name : {"frmPFVEntry", "frmPFVDetail", "frmRFVDetail"}) {
        SCOPED_TRACE(name);
        // No window is expected here, so no answer for one is queued.
        orl::forms::openWindow(QString::fromLatin1(name));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    const QString before = written();
    // The refusal comes from the click on Save itself, whatever the window holds: two have ticked
    // fees and the entry is empty, and all three give the same message.
    for (QPushButton *save : {pf->cmdSave, rf->cmdSave, e.cmdOption[0]}) {
        ui.expectBox(QStringLiteral("You have view-only access. Nothing was saved."));
        clickOn(save);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(written(), before);
}

} // namespace
