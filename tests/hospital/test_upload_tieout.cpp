// A day of every upload type posted through the console, each batch's lines
// tied by account and cost center to what the link tables say the hospital's
// records come to, worked out here from the records and the links alone; and
// each batch opened in the journal entry window saves again.
#include "books/journals/frmJournEntry.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmDataImport.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace orltest_upload_tieout {

using Lines = QMap<QString, qint64>; // "account/cost center" -> debit less credit

// Posts ten upload types through the import window and compares each batch with totals computed
// separately from the source records and the link tables. SetUp completes the links, fixes the
// dates and copies the account and revenue links into maps; the helpers below turn records into
// Lines, a signed sum per account and cost center. The test builds all expected Lines first, then
// uploads case by case and reads each batch back with booked. Links must be in place before
// readLinks runs, and the expected sums must not be taken from the upload procedures, or the
// comparison would prove nothing.
class UploadTieOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::ARAcct = QStringLiteral("1100");
        module1::CRBAcct = QStringLiteral("1010");
        QString grants;
        for (int i = 1; i <= 14; ++i)
            grants += QStringLiteral("('E01', 'IS%1', 1), ").arg(i);
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES %1 ('E01', 'HLINK', 1);").arg(grants));
        // What the demo leaves unlinked, linked as a clerk would.
        db.exec(QStringLiteral(
            "INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept) VALUES ('PT', '', '4070', '4070', '1105', 'NUR');"
            "INSERT INTO tbInvClass_Matrix (LocationID, ItemClassificationID, PurchaseCode, RetailCode, ExpenseCode, CostCode) "
            "VALUES ('LB', 'DIE', '1240', '', '6510', '6510');"
            "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
            "VALUES ('HAZ', 'HAZARD PAY', '5020', 'Employee Benefits', 1, '');"
            "DELETE FROM PARAMETERS WHERE Code IN ('READERSFEEAPCODE', 'ENABLEREADERSFEE', 'DEPRECIATIONCODE', "
            "'ENABLEPHARMACYCOLLECTIONUPLOAD');"
            "INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('READERSFEEAPCODE', '2030', NULL), "
            "('ENABLEREADERSFEE', 'Y', NULL), ('DEPRECIATIONCODE', '6640', NULL), ('ENABLEPHARMACYCOLLECTIONUPLOAD', 'Y', NULL);"));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        // The three dates hang together. If day is 2024-03-15, prev is 2024-02-16, so payday is
        // February 15 and monthEnd February 29. If day is 2024-03-31, prev is 2024-03-01 and both
        // fall in March.
        day = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(ChargeDate) FROM BILLING..tbUploadCharges")),
                                QStringLiteral("yyyy-MM-dd"));
        const QDate prev = day.addDays(1).addMonths(-1);
        payday = QDate(prev.year(), prev.month(), 15);
        monthEnd = QDate(prev.year(), prev.month(), prev.daysInMonth());
        // Billing completes the short bill before the day is closed.
        db.cn().Call(QStringLiteral("sp_MOLT_RecomputeInPatient"), {QStringLiteral("24002")});
        // The maps are a snapshot, so this comes after the inserts above; a link added later would
        // not reach the expected sums.
        readLinks();
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    // Subsidiary 1 marks an account kept by cost center; the zero default therefore means a line
    // without one.
    struct Account { int subsidiary = 0; QString defaultDept; };
    struct RevenueLink { QString in, out, cash, dept; };
    QMap<QString, Account> accounts;
    QMap<QString, RevenueLink> revenue; // "RB/" code rows, "LB/CBC" item rows, upper case

    // Upper case on both sides makes the lookup blind to letter case: "lb" and "cbc" give
    // "LB/CBC". An empty item gives the code's own key, such as "RB/".
    static QString key(const QString &a, const QString &b) { return a.toUpper() + u'/' + b.toUpper(); }
    // The raw integer of the money value keeps the sums exact, so they can be compared for
    // equality.
    static qint64 units(const orl::db::Recordset &rs, const char *col) { return rs.money(QString::fromLatin1(col)).raw(); }
    QString text(const orl::db::Recordset &rs, const char *col) { return rs.text(QString::fromLatin1(col)).trimmed(); }

    void readLinks()
    {
        for (auto rs = db.cn().Open(QStringLiteral("SELECT Code, Subsidiary, DefaultDept FROM ACCTCODE")); !rs.eof(); rs.MoveNext())
            accounts[text(rs, "Code")] = {int(rs.Fields(QStringLiteral("Subsidiary")).toInt()), text(rs, "DefaultDept")};
        for (auto rs = db.cn().Open(QStringLiteral("SELECT RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept FROM RevenueCode"));
             !rs.eof(); rs.MoveNext())
            revenue[key(text(rs, "RevenueID"), text(rs, "ItemID"))] = {text(rs, "ChargeInAcct"), text(rs, "ChargeOutAcct"),
                                                                       text(rs, "CashAcct"), text(rs, "Dept")};
    }
    // The cost center an account's line carries: the link's, else the
    // account's default, and only on an account kept by cost center.
    QString deptOf(const QString &acct, const QString &linkDept)
    {
        // An account not in the map comes back as a default Account with subsidiary 0, so its line
        // is expected without a cost center.
        const Account a = accounts.value(acct);
        if (a.subsidiary != 1)
            return QString();
        return linkDept.isEmpty() ? a.defaultDept : linkDept;
    }
    // Positive amounts are debits and negative ones credits. Records on the same account and cost
    // center fall together, since a new key starts at zero: 300 and then -100 on 1100 leave
    // "1100/" at 200.
    void add(Lines &l, const QString &acct, const QString &linkDept, qint64 amount)
    {
        l[acct + u'/' + deptOf(acct, linkDept)] += amount;
    }
    // The item's own row, else its code's; the code row's cost center when the item row names none.
    RevenueLink linkOf(const QString &rev, const QString &item)
    {
        // A code without a row yields a link of empty strings. Its amount then lands under the key
        // "/", which shows up in the comparison instead of vanishing.
        RevenueLink code = revenue.value(key(rev, QString()));
        if (!item.isEmpty() && revenue.contains(key(rev, item))) {
            RevenueLink own = revenue.value(key(rev, item));
            // Only the cost center is borrowed from the code's row. An account left blank in the
            // item's row stays blank.
            if (own.dept.isEmpty())
                own.dept = code.dept;
            return own;
        }
        return code;
    }
    // An ID made of digits alone, such as "24002", is an admission and selects the inpatient
    // account. The test for empty is needed because all_of is true on an empty range.
    static bool admission(const QString &id)
    {
        return !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
    }

    // The charges chosen, credited to income, their whole debited to AR.
    Lines charges(const std::function<bool(const QString &idNum)> &take)
    {
        Lines l;
        qint64 total = 0;
        for (auto rs = db.cn().Open(QStringLiteral("SELECT IDNum, RevenueID, ItemID, Amount FROM BILLING..tbUploadCharges")); !rs.eof();
             rs.MoveNext()) {
            if (!take(text(rs, "IDNum")))
                continue;
            const RevenueLink link = linkOf(text(rs, "RevenueID"), text(rs, "ItemID"));
            add(l, admission(text(rs, "IDNum")) ? link.in : link.out, link.dept, -units(rs, "Amount"));
            total += units(rs, "Amount");
        }
        // With no charges the result stays empty, as booked drops zero sums and would have no AR
        // entry to match.
        if (total != 0)
            add(l, QStringLiteral("1100"), QString(), total);
        return l;
    }
    // The flag splits the receipts into two uploads. Each receipt is credited to its link's cash
    // account, and the whole is debited once to 1010, the account SetUp puts in CRBAcct.
    Lines collections(bool pharmacy)
    {
        Lines l;
        qint64 total = 0;
        for (auto rs = db.cn().Open(QStringLiteral("SELECT RevenueID, ItemID, Amount FROM BILLING..tbUploadCollections WHERE Pharmacy = ?"),
                                    {pharmacy ? 1 : 0});
             !rs.eof(); rs.MoveNext()) {
            const RevenueLink link = linkOf(text(rs, "RevenueID"), text(rs, "ItemID"));
            add(l, link.cash, link.dept, -units(rs, "Amount"));
            total += units(rs, "Amount");
        }
        add(l, QStringLiteral("1010"), QString(), total);
        return l;
    }
    // By location and classification: the pair's own account, else the
    // classification's, else the location's (the settings' default).
    QString invAccount(const QString &loc, const QString &cls, const char *column)
    {
        const QString col = QString::fromLatin1(column);
        // The location table names two of the columns differently, ExpenseCode as GLCODE and
        // CostCode as COSTCODE; PurchaseCode is the same in both.
        const QString locCol = col == u"ExpenseCode" ? QStringLiteral("GLCODE") : col == u"CostCode" ? QStringLiteral("COSTCODE") : col;
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // constants in this class, while the location and class are bound.
        const QString pair = db.scalar(QStringLiteral("SELECT %1 FROM tbInvClass_Matrix WHERE LocationID = ? AND ItemClassificationID = ?")
                                           .arg(col), {loc, cls}).trimmed();
        if (!pair.isEmpty())
            return pair;
        const QString ofClass = db.scalar(QStringLiteral("SELECT %1 FROM tbinvclass_Link WHERE ClassID = ?").arg(col), {cls}).trimmed();
        if (!ofClass.isEmpty())
            return ofClass;
        return db.scalar(QStringLiteral("SELECT %1 FROM CSTCTRLOCATION WHERE LocationID = ?").arg(locCol), {loc}).trimmed();
    }
    QString locationDept(const QString &loc)
    {
        return db.scalar(QStringLiteral("SELECT CstCtr FROM CSTCTRLOCATION WHERE LocationID = ?"), {loc}).trimmed();
    }
    // The query must return LocationID, ClassID and Amount and take the day as its one parameter.
    // Each row debits the chosen account and credits the purchase account by the same amount, so
    // the batch balances row by row.
    Lines inventory(const QString &sql, const char *debitColumn)
    {
        Lines l;
        for (auto rs = db.cn().Open(sql, {day.toString(QStringLiteral("yyyy-MM-dd"))}); !rs.eof(); rs.MoveNext()) {
            const QString loc = text(rs, "LocationID"), cls = text(rs, "ClassID");
            add(l, invAccount(loc, cls, debitColumn), locationDept(loc), units(rs, "Amount"));
            add(l, invAccount(loc, cls, "PurchaseCode"), locationDept(loc), -units(rs, "Amount"));
        }
        return l;
    }
    // Payroll bypasses add because the pay code's link, not the account, decides the cost center.
    // The inner joins drop a line whose pay code has no link, while the left join keeps a line
    // whose department has none.
    Lines payroll()
    {
        Lines l;
        for (auto rs = db.cn().Open(QStringLiteral(
                 "SELECT p.DeptCode, p.Amount, c.Side, k.ACode, k.Subsidiary, k.DefaultDept, d.aCode AS DeptLink "
                 "FROM PAYROLL..tbPayrollLines p JOIN PAYROLL..tbPayCodes c ON c.PayCode = p.PayCode "
                 "JOIN Payroll_Codes_Link k ON k.PPCode = p.PayCode LEFT JOIN Payroll_Dept_Link d ON d.pdCode = p.DeptCode "
                 "WHERE p.PayDate = ?"),
                 {payday.toString(QStringLiteral("yyyy-MM-dd"))});
             !rs.eof(); rs.MoveNext()) {
            const int rule = rs.Fields(QStringLiteral("Subsidiary")).toInt();
            // Rule 1 takes the department's linked cost center, rule 2 the pay code's default, and
            // other values give none. HAZ is seeded with rule 1, so its amount goes to 5020 under
            // the employee's department.
            const QString dept = rule == 1 ? text(rs, "DeptLink") : rule == 2 ? text(rs, "DefaultDept") : QString();
            const qint64 amount = text(rs, "Side") == u"D" ? units(rs, "Amount") : -units(rs, "Amount");
            l[text(rs, "ACode") + u'/' + dept] += amount;
        }
        return l;
    }
    // The fee is taken back out of income, so the income account is debited here where charges
    // credits it. The empty item makes linkOf use the code's own row, and the total is credited to
    // 2030, the seeded READERSFEEAPCODE.
    Lines readersFees()
    {
        Lines l;
        qint64 total = 0;
        for (auto rs = db.cn().Open(QStringLiteral("SELECT RevenueID, Amount FROM BILLING..tbUploadReadersFee")); !rs.eof(); rs.MoveNext()) {
            const RevenueLink link = linkOf(text(rs, "RevenueID"), QString());
            add(l, link.out, link.dept, units(rs, "Amount"));
            total += units(rs, "Amount");
        }
        add(l, QStringLiteral("2030"), QString(), -total);
        return l;
    }
    // Both sides are given the department's cost center, and add drops it from an account not kept
    // by cost center. An asset department without a link still counts through the left join,
    // falling back on the account's default.
    Lines depreciation()
    {
        Lines l;
        for (auto rs = db.cn().Open(QStringLiteral("SELECT s.Amount, k.DepCode, k.AccDepCode, f.CstCtr FROM FIXEDASSET..tbUploadDepreciation s "
                                                   "JOIN FACategoryLink k ON k.CategoryID = s.CategoryID "
                                                   "LEFT JOIN FADepartmentCstCtr f ON f.DeptID = s.DeptID"));
             !rs.eof(); rs.MoveNext()) {
            add(l, text(rs, "DepCode"), text(rs, "CstCtr"), units(rs, "Amount"));
            add(l, text(rs, "AccDepCode"), text(rs, "CstCtr"), -units(rs, "Amount"));
        }
        return l;
    }

    // The batch's lines as the books hold them.
    Lines booked(const QString &book, int type, const QDate &d)
    {
        Lines l;
        for (auto rs = db.cn().Open(QStringLiteral("SELECT d.Code, COALESCE(d.Dept, '') AS Dept, d.Debit, d.Credit FROM %1DT d "
                                                   "JOIN %1 h ON h.Batch = d.Batch WHERE h.BatchType = ? AND h.BatchDate = ?")
                                        .arg(book),
                                    {QString::number(type), d.toString(QStringLiteral("yyyy-MM-dd"))});
             !rs.eof(); rs.MoveNext())
            l[text(rs, "Code") + u'/' + text(rs, "Dept")] += units(rs, "Debit") - units(rs, "Credit");
        // Lines that cancel out are removed so that they do not count as a difference. erase
        // returns the next position, so the loop advances only once per entry.
        for (auto it = l.begin(); it != l.end();)
            it = it.value() == 0 ? l.erase(it) : std::next(it);
        return l;
    }
    // QMap iterates in key order, so equal maps give equal strings, and a mismatch prints the
    // accounts and amounts of both sides.
    static std::string shown(const Lines &l)
    {
        QStringList out;
        for (auto it = l.begin(); it != l.end(); ++it)
            out << it.key() + u'=' + QString::number(it.value());
        return out.join(u' ').toStdString();
    }

    // Retrieves and saves one type for one date, expecting no question along the way. The save
    // button must be enabled after the retrieval, which is how a missing link shows here, under
    // the caption of its case.
    void upload(frmDataImport *w, const QString &caption, const QDate &d)
    {
        w->cmbParameters->setFocus();
        const int target = w->cmbParameters->findText(caption);
        ASSERT_GE(target, 0) << caption.toStdString();
        // Stepping off an entry that is already current makes the loops select it anew, so the
        // window sees a change.
        if (w->cmbParameters->currentIndex() == target)
            QTest::keyClick(w->cmbParameters, target > 0 ? Qt::Key_Up : Qt::Key_Down);
        while (w->cmbParameters->currentIndex() < target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Down);
        while (w->cmbParameters->currentIndex() > target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Up);
        QApplication::processEvents();
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(d);
        QApplication::processEvents();
        orltest::clickOn(w->cmdUpload[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_TRUE(w->cmdUpload[1]->isEnabled()) << caption.toStdString();
        ui.expectBox(QStringLiteral("Files were successfully saved."));
        orltest::clickOn(w->cmdUpload[1]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }

    // The locale is built first and destroyed last, so the database and the access object live
    // wholly inside it.
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    QDate day, payday, monthEnd;
};

TEST_F(UploadTieOut, EveryBatchOfADayTiesToItsLinksByAccountAndCostCenter)
{
    // Read before the cases are built, because the first two filter the charges by this list: one
    // takes the IDs in it, the other the rest, so no charge is counted twice.
    QStringList discharged;
    for (auto rs = db.cn().Open(QStringLiteral("SELECT IDNum FROM BILLING..tbUploadDischarges")); !rs.eof(); rs.MoveNext())
        discharged << text(rs, "IDNum");
    // Builds the query inventory expects. For retail issues it ends in "WHERE IssueDate = ? AND
    // Retail = 1"; extra follows the parameter directly, so it must be empty or begin with a
    // space.
    const auto stock = [](const char *table, const char *date, const char *extra) {
        return QStringLiteral("SELECT LocationID, ClassID, Amount FROM INVENTORY..%1 WHERE %2 = ?%3")
            .arg(QLatin1StringView(table), QLatin1StringView(date), QLatin1StringView(extra));
    };
    // The expected Lines are held by value and worked out while the array is filled, before the
    // first upload, so posting a batch cannot influence them.
    struct Case { const char *caption; const char *book; int type; QDate on; Lines expected; };
    // The discharge road goes first: the daily road then books only the outpatients.
    const Case cases[] = {
        {"Discharged Patient", "AR", 2, day, charges([&](const QString &id) { return discharged.contains(id); })},
        {"Daily Charges", "AR", 1, day, charges([&](const QString &id) { return !discharged.contains(id); })},
        {"Cashier Collection", "CRB", 4, day, collections(false)},
        {"Pharmacy Cash Collection", "CRB", 15, day, collections(true)},
        {"Inventory Stock Issuance (Retail)", "JV", 13, day,
         inventory(stock("tbUploadStockIssues", "IssueDate", " AND Retail = 1"), "CostCode")},
        {"Inventory Stock Issuance (Consumption)", "JV", 14, day,
         inventory(stock("tbUploadStockIssues", "IssueDate", " AND Retail = 0"), "ExpenseCode")},
        {"Cost of Sales", "JV", 11, day, inventory(stock("tbUploadCostOfSales", "SaleDate", ""), "CostCode")},
        {"Payroll", "JV", 10, payday, payroll()},
        {"Readers Fee", "JV", 21, day, readersFees()},
        {"Depreciation", "JV", 25, monthEnd, depreciation()},
    };
    auto w = orltest::openActive<frmDataImport>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // A fatal failure inside upload does not stop this loop; the comparison below then fails
        // too, under the same caption.
        upload(w.get(), QString::fromLatin1(c.caption), c.on);
        EXPECT_EQ(shown(booked(QString::fromLatin1(c.book), c.type, c.on)), shown(c.expected));
        // Every line of an account kept by cost center carries one.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1DT d JOIN %1 h ON h.Batch = d.Batch JOIN ACCTCODE a ON a.Code = d.Code "
                                           "WHERE h.BatchType = ? AND a.Subsidiary = 1 AND COALESCE(d.Dept, '') = ''")
                                .arg(QString::fromLatin1(c.book)),
                            {QString::number(c.type)}),
                  QStringLiteral("0"));
    }

    // Opened in the journal entry window, each batch is saved again as it stands.
    for (const Case &c : cases) {
        // This second pass starts only when all batches are booked, so reopening one cannot
        // disturb the tie-out of another.
        SCOPED_TRACE(c.caption);
        const QString book = QString::fromLatin1(c.book);
        // The cash receipts book goes by the code CR while its tables keep the name CRB, so the
        // code and the table names are set apart.
        module1::BookCode = book == u"CRB" ? QStringLiteral("CR") : book;
        module1::BookHeaderTable = book;
        module1::BookDetailTable = book + QStringLiteral("DT");
        // Both periods follow the batch's own date, since payroll and depreciation can fall in the
        // month before the day's.
        module1::GLPeriod = module1::BookPeriod = c.on.toString(QStringLiteral("yyyyMM"));
        const QString batch = db.scalar(QStringLiteral("SELECT Batch FROM %1 WHERE BatchType = ? AND BatchDate = ?").arg(book),
                                        {QString::number(c.type), c.on.toString(QStringLiteral("yyyy-MM-dd"))});
        // The lines are sorted by account, cost center and debit before they are joined, so the
        // text does not depend on the order in which saving writes them.
        const QString lines = QStringLiteral("SELECT group_concat(Line, ',') FROM (SELECT Code || '/' || COALESCE(Dept, '') || ':' || "
                                             "Debit || ':' || Credit AS Line FROM %1DT WHERE Batch = ? ORDER BY Code, Dept, Debit) x")
                                  .arg(book);
        const QString before = db.scalar(lines, {batch});
        // A new window for each batch keeps entries of one batch from carrying over into the next.
        frmJournEntry entry;
        entry.prepareEdit(batch);
        // The batch has to open for editing, or the save below would not be a test of saving.
        ASSERT_FALSE(entry.isViewOnly());
        ui.expectBox(QStringLiteral(" is successfully saved."));
        // The handler is called directly, as the window is never shown; the box it raises is
        // queued just before.
        entry.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Saving without an edit must leave accounts, cost centers and amounts exactly as the
        // upload booked them.
        EXPECT_EQ(db.scalar(lines, {batch}), before);
    }
}

} // namespace orltest_upload_tieout
