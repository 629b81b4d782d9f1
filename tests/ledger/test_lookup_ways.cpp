// Every look-up box of the ledger's windows, typed into and left by Enter and
// by Tab, an account's code and the beginning of its title, then another:
// the box and the window show the account typed, every time. The windows
// are found in the sources and their boxes by their "..." buttons.
#include "ledger/LedgerFixture.h"

#include "ledger/frmBegBalance.h"
#include "ledger/frmRepYear.h"
#include "support/Keys.h"
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_ledger_lookup_ways {

using orltest::booksOf;
using orltest::opened;
using orltest::takeFirstShowing;
using orltest::text;
using orltest_ledger::LedgerTest;
using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // The account of a year's beginning balance: its code, or the
        // beginning of its title through the listing (typed letters are capitals).
        {"frmBegBalance", booksOf<LedgerTest>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmBegBalance>();
             w->Form_Load();
             auto s = opened(std::move(w), QSize(900, 520));
             auto *b = static_cast<frmBegBalance *>(s.get());
             orltest::typeInto(b->txtYear, QStringLiteral("2024"));
             QTest::keyClick(b->txtYear, Qt::Key_Tab);
             QApplication::processEvents();
             return s;
         },
         {{QStringLiteral("txtAcct"),
           text(&frmBegBalance::txtAcctName),
           {{QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("Supplies Expense")},
            {QStringLiteral("ROOM"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4010")),
             QStringLiteral("4010"), QStringLiteral("Room and Board")},
            {QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("Supplies Expense")}}}}},
        // The year dialog of the reports that name an account.
        {"frmRepYear", booksOf<LedgerTest>(),
         [](orltest::Books &b) {
             auto w = std::make_unique<frmRepYear>();
             b.driver().expectModal(QStringLiteral("frmRepYear"), [](QDialog *d) { d->hide(); });
             w->ShowDialog(1, 0);
             auto s = opened(std::move(w), QSize(500, 300));
             auto *y = static_cast<frmRepYear *>(s.get());
             orltest::typeInto(y->txtYear, QStringLiteral("2024"));
             QTest::keyClick(y->txtYear, Qt::Key_Tab);
             QApplication::processEvents();
             return s;
         },
         {{QStringLiteral("txtAcct"),
           text(&frmRepYear::txtAcct),
           {{QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("5020")},
            {QStringLiteral("ROOM"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4010")),
             QStringLiteral("4010"), QStringLiteral("4010")}}}}},
    };
    return rows;
}

// Every ledger window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryLedgerWindowHoldingALookup, QStringLiteral("ledger"))

} // namespace orltest_ledger_lookup_ways
