// Every look-up box of the bank's windows, typed into and left by Enter and
// by Tab: the box and the window show what the window's lookup took. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "bank/frmBankRecon.h"
#include "bank/frmChkOutstanding.h"
#include "books/test_checks_fixture.h"
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_bank_lookup_ways {

using orltest::bankChosen;
using orltest::booksOf;
using orltest::opened;
using orltest_checks::ChecksTest;
using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // Typed text chooses no bank: the box shows the bank held, which
        // only "..." changes.
        {"frmChkOutstanding", booksOf<ChecksTest>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmChkOutstanding>();
             w->TransType = QStringLiteral("MANUAL");
             w->Form_Load();
             return opened(std::move(w), QSize(600, 400));
         },
         {{QStringLiteral("txtBank"),
           [](QWidget *w) { return QString::number(static_cast<frmChkOutstanding *>(w)->BankID_); },
           {{QStringLiteral("Summit"), {}, {}, QStringLiteral("Harbor Savings"), QStringLiteral("7")},
            {QStringLiteral("8"), {}, {}, QStringLiteral("Harbor Savings"), QStringLiteral("7")}},
           nullptr,
           bankChosen(&frmChkOutstanding::cmdCashInBank, &frmChkOutstanding::txtBank, "Harbor Savings")}}},
        // The reconciliation's two "..." stand beside totals and print the
        // lists behind them.
        {"frmBankRecon", booksOf<ChecksTest>(),
         [](orltest::Books &b) {
             auto w = std::make_unique<frmBankRecon>();
             b.driver().expectModal(QStringLiteral("frmBankRecon"), [](QDialog *d) { d->hide(); });
             w->ShowDialog(QStringLiteral("202403"), QStringLiteral("1020"));
             return opened(std::move(w), QSize(900, 600));
         },
         {{QStringLiteral("txtDeposit"), {}, {}, "a total: its \"...\" prints the deposits in transit"},
          {QStringLiteral("txtOutstanding"), {}, {}, "a total: its \"...\" prints the outstanding checks"}}},
    };
    return rows;
}

// Every bank window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryBankWindowHoldingALookup, QStringLiteral("bank"))

} // namespace orltest_bank_lookup_ways
