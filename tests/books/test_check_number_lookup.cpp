// A check number typed on the check voucher is refused when it is the number
// of a live check of the same bank, compared by value for numbers of digits
// and as text otherwise; the number proposed for a bank is the first value
// from its next number on that no check of the bank holds. Asked of the
// bank's key, each answer is the one the reading of every check of the bank
// gave.
#include "books/disbursements/frmChkVoucherEntry.h"
#include "controls/Formats.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace orltest_test_check_number_lookup {

const char *const kBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0), ('1020', 'CASH IN BANK', 'ASSET', 0);
INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (1, 'METRO BANK', '1020', 100), (2, 'CITY BANK', '1020', NULL),
  (3, 'RIVER BANK', '1020', 1);
UPDATE SYS SET APAcct = '2010', CVNo = 1, CheckNo = 1, sw_wDirect = '0';
INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled, ChkDate) VALUES
  ('A1', '000100', 1, 1, '2026-02-01'), ('A2', '101', 1, 0, '2026-02-02'), ('A3', '0000102', 1, 0, '2026-02-03'),
  ('A4', 'CHK-7', 1, 0, '2026-02-04'), ('A5', 'abc9', 1, 0, NULL), ('A6', '00', 1, 0, '2026-02-06'),
  ('A7', '1234567890123', 1, 0, '2026-02-07'), ('A8', '000000000000000000105', 1, 0, '2026-02-08'),
  ('A9', '101', 1, 1, '2026-02-09'), ('A10', '7A', 1, 0, '2026-02-10'), ('A11', '0101', 1, 0, '2026-02-11'),
  ('B1', '000103', 2, 0, '2026-03-01'), ('B2', '100', 2, 0, '2026-03-02'),
  ('C0', '0001501', 3, 0, '2026-04-01');
WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 1500)
INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled, ChkDate) SELECT 'C', CAST(v AS TEXT), 3, 0, '2026-04-02' FROM n;
)SQL";

bool digits(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// The refusal as it was found before: every live check of the bank read and
// compared in turn, in the order they were written.
QString everyCheckRefusal(orl::db::Connection &cn, qint64 bank, const QString &except, const QString &number)
{
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT CheckNo, CVNo, ChkDate FROM CHECKS WHERE BankId = ? AND "
                                                   "Cancelled = 0 AND COALESCE(CVNo, '') <> ? ORDER BY CheckId"),
                                    {bank, except});
    for (; !rs.eof(); rs.MoveNext()) {
        const QString used = rs.text(QStringLiteral("CheckNo")).trimmed();
        const bool same = digits(used) && digits(number) ? used.toLongLong() == number.toLongLong()
                                                         : used.compare(number, Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        const QDate d = orl::controls::readDate(rs.text(QStringLiteral("ChkDate")).left(10));
        return QStringLiteral("Check Number ") + number + QStringLiteral(" was already used by CV No. ") +
               rs.text(QStringLiteral("CVNo")) + QStringLiteral(" last ") +
               (d.isValid() ? orl::controls::shortDate(d) : QString()) + QStringLiteral(".");
    }
    return QString();
}

TEST(CheckNumberLookup, ARefusedNumberIsTheOneEveryCheckOfTheBankGave)
{
    orltest::TestDb db;
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    db.exec(QString::fromLatin1(kBooks));
    module1::APAcct = QStringLiteral("2010");
    module1::sw_wDirect = QStringLiteral("0");
    module1::EmployeeCode = QStringLiteral("E01");
    module1::CheckFormat = QStringLiteral("000000");
    // Numbers kept as typed, leading zeros and all.
    module1::Client = QStringLiteral("JOVT");
    auto w = std::make_unique<frmChkVoucherEntry>();
    w->setEntry(QStringLiteral("NEW"), QString(), 0, false);
    w->Form_Load();
    w->show();
    QApplication::processEvents();

    struct Case { qint16 bank; const char *except; const char *typed; bool refused; };
    const Case cases[] = {
        // A cancelled check's number is free; the same number on the other bank counts there only.
        {1, "", "100", false}, {2, "", "100", true}, {2, "", "0100", true}, {1, "", "000100", false},
        // Leading zeros either side; the first check written of two of one value is named.
        {1, "", "101", true}, {1, "", "000101", true}, {1, "", "102", true}, {1, "", "00102", true},
        {1, "A2", "101", true}, {1, "A11", "101", true}, {1, "", "103", false}, {2, "", "103", true},
        // Zero in any width; long numbers; one stored wider than twenty characters.
        {1, "", "0", true}, {1, "", "000", true}, {1, "", "1234567890123", true}, {1, "", "01234567890123", true},
        {1, "", "105", true}, {1, "", "0000000000000000000000105", true}, {1, "", "123456789012", false},
        // Letters: as text, in either case, never by value.
        {1, "", "chk-7", true}, {1, "", "CHK-7", true}, {1, "", "CHK-07", false}, {1, "", "ABC9", true},
        {1, "", "abc09", false}, {1, "", "7", false}, {1, "", "7a", true}, {1, "A10", "7A", false}, {2, "", "CHK-7", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("bank ") + std::to_string(c.bank) + ", typed " + c.typed + ", except " + c.except);
        const QString typed = QString::fromLatin1(c.typed);
        const QString expected = everyCheckRefusal(db.cn(), c.bank, QString::fromLatin1(c.except), typed);
        EXPECT_EQ(!expected.isEmpty(), c.refused) << expected.toStdString();
        w->CheckBankID = c.bank;
        w->EditCVNo = QString::fromLatin1(c.except);
        w->txtCheckNo->setText(typed);
        if (!expected.isEmpty())
            ui.expectBox(expected);
        bool cancel = false;
        w->txtCheckNo_Validate(cancel);
        EXPECT_EQ(cancel, !expected.isEmpty());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    w.reset();
    module1::Client = QString();
}

// The next number as it was found before: every check of the bank read, and
// the first value from the start that none of them holds.
qint64 everyCheckNext(orl::db::Connection &cn, qint64 bank, qint64 start)
{
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT CheckNo FROM CHECKS WHERE BankId = ?"), {bank});
    std::set<qint64> used;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString t = rs.text(QStringLiteral("CheckNo")).trimmed();
        if (digits(t) && t.size() <= 18)
            used.insert(t.toLongLong());
    }
    while (used.count(start))
        ++start;
    return start;
}

TEST(CheckNumberLookup, TheNextNumberIsTheOneEveryCheckOfTheBankGave)
{
    orltest::TestDb db;
    module1::ResetGlobalVariables();
    db.exec(QString::fromLatin1(kBooks));
    module1::CheckFormat = QStringLiteral("000000");

    struct Case { qint16 bank; qint64 start; qint64 next; };
    const Case cases[] = {
        // Cancelled checks count, leading zeros either side; the other bank's numbers do not.
        {1, 100, 103}, {1, 101, 103}, {1, 0, 1}, {2, 100, 101}, {2, 103, 104}, {2, 0, 0},
        // The highest number was written before lower ones; wider than 18 digits or with letters, no value.
        {1, 1234567890123, 1234567890124}, {1, 1234567890122, 1234567890122}, {1, 105, 105}, {1, 7, 7},
        // Numbers of one to four digits in a run past many lookups, closed by a wider form of 1501.
        {3, 1, 1502}, {3, 999, 1502}, {3, 0, 0}, {3, 1502, 1502},
        // A bank without checks.
        {4, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("bank " + std::to_string(c.bank) + ", from " + std::to_string(c.start));
        EXPECT_EQ(everyCheckNext(db.cn(), c.bank, c.start), c.next);
        EXPECT_EQ(frmChkVoucherEntry::GetNextCheckNo(c.bank, double(c.start)), module1::FormatCheckNo(c.next));
    }
}

} // namespace orltest_test_check_number_lookup
