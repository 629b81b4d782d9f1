// The demo books' opening position for the year the folder is made in: the
// yearly beginning balances, balanced, not yet forwarded, and the budget of
// salaries for two cost centers, spread over the twelve months.
#include "platform/base/Money.h"
#include "platform/server/Schema.h"

#include <QDate>

namespace {
const orl::server::MigrationDef ledgerDemo(
    "2150_demo_ledger_begbal",
    [](orl::db::Connection &cn) {
        const QString year = QString::number(QDate::currentDate().year());
        const struct {
            const char *code;
            qint64 debit, credit;
        } balances[] = {{"1010", 150000, 0},   {"1020", 2350000, 0},   {"1510", 12500000, 0},
                        {"2010", 0, 850000},   {"3010", 0, 10000000},  {"3100", 0, 4150000}};
        for (const auto &b : balances)
            cn.Execute(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Dept, Debit, Credit) "
                                      "VALUES ('', ?, ?, ?, '', ?, ?)"),
                       {year, QString::fromLatin1(b.code), QString::fromLatin1(b.code),
                        QVariant::fromValue(orl::Money::fromInt(b.debit)),
                        QVariant::fromValue(orl::Money::fromInt(b.credit))});
        const struct {
            const char *dept;
            qint64 month;
        } salaries[] = {{"ADM", 250000}, {"NUR", 420000}};
        for (const auto &s : salaries) {
            QVariantList values{QStringLiteral("5010"), QString::fromLatin1(s.dept), year};
            for (int m = 0; m < 12; ++m)
                values << QVariant::fromValue(orl::Money::fromInt(s.month));
            values << QVariant::fromValue(orl::Money::fromInt(s.month * 12));
            cn.Execute(QStringLiteral("INSERT INTO BUDGET (Code, Dept, BYear, PD1, PD2, PD3, PD4, PD5, PD6, PD7, PD8, PD9, "
                                      "PD10, PD11, PD12, Budget) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values);
        }
    },
    true);

// The demo year opens in the ledger: the current account at Calderon with
// the 500,000.00 its reconciliation starts from (against retained
// earnings), and the year's beginning balances forwarded into its first
// month, so that the first balance sheet shows the hospital's position.
const orl::server::MigrationDef ledgerDemoForwarded(
    "2620_demo_ledger_forwarded",
    [](orl::db::Connection &cn) {
        const int year = QDate::currentDate().year();
        const QVariant opening = QVariant::fromValue(orl::Money::fromInt(500000));
        cn.Execute(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Dept, Debit, Credit) "
                                  "VALUES ('', ?, '1022', '1022', '', ?, 0)"),
                   {QString::number(year), opening});
        cn.Execute(QStringLiteral("UPDATE BegBalance SET Credit = Credit + ? WHERE Period = '' AND Year = ? AND Code = '3100'"),
                   {opening, QString::number(year)});
        cn.Call(QStringLiteral("sp_PostForwardedBal"), {year, QStringLiteral("DEMO")});
    },
    true);
} // namespace

void orl_register_ledger_demo_begbal()
{
    orl::server::addMigration(ledgerDemo);
    orl::server::addMigration(ledgerDemoForwarded);
}
