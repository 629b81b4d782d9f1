// Every look-up box of the windows under src/reports, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "core/module1.h"
#include "reports/frmRepVend.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectDateVend.h"
#include "reports/frmSelectPeriodAccount.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/frmSelectQuarter.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_reports_lookup_ways {

using orltest::booksOf;
using orltest::label;
using orltest::opened;
using orltest::takeFirstShowing;
using orltest::text;
using WindowRow = orltest::LookupWindow;

// The masters the dialogs look up: accounts (one with cost centers), cost
// centers, banks and vendors whose names share a beginning.
class Masters : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral(R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('NUR', 'Nursing Service'), ('LAB', 'Laboratory');
INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Subsidiary) VALUES
 ('1020', 'Cash in Bank - Harbor', 'AS', 'C', 'CIB', 0),
 ('1030', 'Cash in Bank - Other', 'AS', 'C', 'CIB', 0),
 ('4010', 'Room and Board', 'IN', 'O', 'REV', 0),
 ('5010', 'Salaries - Nursing', 'EX', 'O', 'EXP', 1),
 ('5020', 'Supplies Expense', 'EX', 'O', 'EXP', 0);
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'Harbor Current', '1020', 'A'), (2, 'Other Bank', '1030', 'A');
INSERT INTO VEND (VendorID, Company, Active) VALUES
 ('V001', 'ACME SUPPLY', 1), ('V002', 'BETA TRADING', 1), ('V020', 'MEDISUPPLY', 1);
)SQL"));
    }
    void TearDown() override
    {
        module1::PendingTask = {};
        module1::GLPeriod.clear();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// A modal dialog set up by its opener, then kept on screen for the keys.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> shownBy(const char *name,
                                                                  std::function<void(W &)> show,
                                                                  QSize size = QSize(520, 320))
{
    return [name, show, size](orltest::Books &b) {
        auto w = std::make_unique<W>();
        b.driver().expectModal(QString::fromLatin1(name), [](QDialog *d) { d->hide(); });
        show(*w);
        return opened(std::move(w), size);
    };
}

// A label the window's shared code row names through a constant member.
template <class W>
std::function<QString(QWidget *)> shownIn(QLabel *const W::*l)
{
    return [l](QWidget *w) { return (static_cast<W *>(w)->*l)->text(); };
}

// The bank field of the bank dialogs is filled by its "..." only.
orltest::LookupRow bankUntyped()
{
    return {QStringLiteral("txtBank"), {}, {}, "the bank is chosen through its listing; the field takes no typing"};
}

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // The vendor of the AP book's vouchers per vendor (its pending task).
        {"frmRepVend", booksOf<Masters>(),
         [](orltest::Books &) {
             module1::PendingTask = {8, 1};
             return opened(std::make_unique<frmRepVend>(), QSize(520, 320));
         },
         {{QStringLiteral("txtEntity"),
           text(&frmRepVend::txtEntity),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("V001")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("V002")},
            {QStringLiteral("V020"), {}, {}, QStringLiteral("V020"), QStringLiteral("V020")}}}}},
        {"frmSelectDateBank", booksOf<Masters>(),
         shownBy<frmSelectDateBank>("frmSelectDateBank",
                                    [](frmSelectDateBank &w) {
                                        QString date, desc, acct;
                                        qint16 id = 0;
                                        w.ShowDialog(date, id, desc, acct);
                                    }),
         {bankUntyped()}},
        // The account kind, as its callers open it: a code, or the
        // beginning of a title through the listing.
        {"frmSelectDateEntity", booksOf<Masters>(),
         shownBy<frmSelectDateEntity>("frmSelectDateEntity",
                                      [](frmSelectDateEntity &w) {
                                          QString start, end, code, desc;
                                          w.ShowDialogAccount(start, end, code, desc);
                                      }),
         {{QStringLiteral("txtCode"),
           shownIn(&frmSelectDateEntity::lblDescription),
           {{QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("Supplies Expense")},
            {QStringLiteral("ROOM"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4010")),
             QStringLiteral("4010"), QStringLiteral("Room and Board")},
            {QStringLiteral("1020"), {}, {}, QStringLiteral("1020"), QStringLiteral("Cash in Bank - Harbor")}}}}},
        {"frmSelectDateRangeBank", booksOf<Masters>(),
         shownBy<frmSelectDateRangeBank>("frmSelectDateRangeBank",
                                         [](frmSelectDateRangeBank &w) {
                                             QString start, end;
                                             qint16 id = 0;
                                             w.ShowDialog(start, end, id);
                                         }),
         {bankUntyped()}},
        // A vendor's code, or the beginning of its name through the listing.
        {"frmSelectDateVend", booksOf<Masters>(),
         shownBy<frmSelectDateVend>("frmSelectDateVend",
                                    [](frmSelectDateVend &w) {
                                        QString start, end, vend;
                                        w.ShowDialog(start, end, vend);
                                    }),
         {{QStringLiteral("txtVendorID"),
           shownIn(&frmSelectDateVend::lblVendor),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V020"), {}, {}, QStringLiteral("V020"), QStringLiteral("MEDISUPPLY")}}}}},
        // Any account: its code, or the beginning of its title.
        {"frmSelectPeriodAccount", booksOf<Masters>(),
         shownBy<frmSelectPeriodAccount>("frmSelectPeriodAccount",
                                         [](frmSelectPeriodAccount &w) {
                                             module1::GLPeriod = QStringLiteral("202405");
                                             w.Show();
                                         }),
         {{QStringLiteral("txtEntity"),
           text(&frmSelectPeriodAccount::txtEntity),
           {{QStringLiteral("1020"), {}, {}, QStringLiteral("1020"), QStringLiteral("1020")},
            {QStringLiteral("ROOM"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4010")),
             QStringLiteral("4010"), QStringLiteral("4010")},
            {QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("5020")}}}}},
        // The account, then the cost center that an account kept by cost
        // center unlocks: a code, or the beginning of a description.
        {"frmSelectPeriodAccountCstCtr", booksOf<Masters>(),
         shownBy<frmSelectPeriodAccountCstCtr>("frmSelectPeriodAccountCstCtr",
                                               [](frmSelectPeriodAccountCstCtr &w) {
                                                   QString start, end, acct, cc;
                                                   w.ShowDialog(start, end, acct, cc);
                                               }),
         {{QStringLiteral("txtAccount"),
           text(&frmSelectPeriodAccountCstCtr::txtAccount),
           {{QStringLiteral("5020"), {}, {}, QStringLiteral("5020"), QStringLiteral("5020")},
            {QStringLiteral("ROOM"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4010")),
             QStringLiteral("4010"), QStringLiteral("4010")},
            {QStringLiteral("5010"), {}, {}, QStringLiteral("5010"), QStringLiteral("5010")}}},
          {QStringLiteral("txtCstCtr"),
           text(&frmSelectPeriodAccountCstCtr::txtCstCtr),
           {{QStringLiteral("NUR"), {}, {}, QStringLiteral("NUR"), QStringLiteral("NUR")},
            {QStringLiteral("Labo"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("LAB")),
             QStringLiteral("LAB"), QStringLiteral("LAB")},
            {QStringLiteral("NUR"), {}, {}, QStringLiteral("NUR"), QStringLiteral("NUR")}},
           nullptr,
           [](QWidget *window) {
               auto *w = static_cast<frmSelectPeriodAccountCstCtr *>(window);
               if (w->txtAccount->text() == QLatin1String("5010"))
                   return;
               w->txtAccount->setFocus();
               w->txtAccount->setText(QStringLiteral("5010"));
               QTest::keyClick(w->txtAccount, Qt::Key_Tab);
           }}}},
        {"frmSelectPeriodBank", booksOf<Masters>(),
         shownBy<frmSelectPeriodBank>("frmSelectPeriodBank",
                                      [](frmSelectPeriodBank &w) {
                                          QString period, acct;
                                          qint16 id = 0;
                                          w.ShowDialog(period, acct, id);
                                      }),
         {bankUntyped()}},
        // The supplier of option 1.
        {"frmSelectQuarter", booksOf<Masters>(),
         shownBy<frmSelectQuarter>("frmSelectQuarter", [](frmSelectQuarter &w) { w.ShowDialog(1); }),
         {{QStringLiteral("txtSupplierID"),
           label(&frmSelectQuarter::lblSupplierName),
           {{QStringLiteral("V001"), {}, {}, QStringLiteral("V001"), QStringLiteral("ACME SUPPLY")},
            {QStringLiteral("BETA"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V002")),
             QStringLiteral("V002"), QStringLiteral("BETA TRADING")},
            {QStringLiteral("V020"), {}, {}, QStringLiteral("V020"), QStringLiteral("MEDISUPPLY")}}}}},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryDialogWindowHoldingALookup, QStringLiteral("reports"))

} // namespace orltest_reports_lookup_ways
