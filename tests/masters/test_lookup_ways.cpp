// Every look-up box of the windows under src/masters, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmBuildAcct_2.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildVendors.h"
#include "masters/frmTaxAccountCode.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_masters_lookup_ways {

using orltest::booksOf;
using orltest::label;
using orltest::opened;
using orltest::takeFirstShowing;
using orltest::text;
using WindowRow = orltest::LookupWindow;

// What the windows look up: a small chart with its groups, payees, cost
// centers, a bank and a tax code.
class MasterBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QStringLiteral(
            "INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES"
            " ('SPARE', 'Spare group', 'AS', 'C', ''), ('RADG', 'Radiology supplies group', 'AS', 'C', '');"
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'),"
            " ('5100', 'Laboratory Supplies');"
            "INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup) VALUES"
            " ('1990', 'Unused asset', 'AS', 'C', 'SPARE');"
            "INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'Calderon Drug Distributors'),"
            " ('V02', 'Harbor Medical Supply');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D77', 'Radiology Wing'), ('LAB', 'Laboratory');"
            "INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName)"
            " VALUES (7, 'ONLY BANK', '1020', 'A', 1, '');"
            "INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 999', 'Test code', 2, '');"
            // A tax code's account is shown only while codes carry their own.
            "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableMultipleTaxCodes', 'Y');"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override {}

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// An account box of a code window: a code is taken as typed, the beginning
// of a title goes through the account listing; the title shows beside it.
std::vector<orltest::LookupStep> accountSteps()
{
    return {{QStringLiteral("5100"), {}, {}, QStringLiteral("5100"), QStringLiteral("Laboratory Supplies")},
            {QStringLiteral("CASH"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("1020")),
             QStringLiteral("1020"), QStringLiteral("Cash in Bank - Harbor")},
            {QStringLiteral("5100"), {}, {}, QStringLiteral("5100"), QStringLiteral("Laboratory Supplies")}};
}

// The window opened on the record `code`, on its entry tab.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(const char *code)
{
    return [code](orltest::Books &) {
        auto w = std::make_unique<W>();
        auto s = opened(std::move(w), QSize(900, 600));
        auto *m = static_cast<W *>(s.get());
        EXPECT_TRUE(m->selectCode(QString::fromLatin1(code)));
        m->tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        return s;
    };
}

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // Named by the sources of its account dialog, whose files share its
        // name: the chart window itself has no look-up box.
        // An account opened from the chart: its group, its vendor and its
        // department each by code, or by the beginning of a name through
        // the listing, with the name beside the box.
        {"frmBuildAcct_2", booksOf<MasterBooks>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmBuildAcct_2>();
             w->Code = QStringLiteral("1990");
             return opened(std::move(w), QSize(800, 420));
         },
         {{QStringLiteral("txtGroup"),
           label(&frmBuildAcct_2::lblSchedule),
           {{QStringLiteral("RADG"), {}, {}, QStringLiteral("RADG"), QStringLiteral("Radiology supplies group")},
            {QStringLiteral("Spare gr"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("SPARE")),
             QStringLiteral("SPARE"), QStringLiteral("Spare group")},
            {QStringLiteral("RADG"), {}, {}, QStringLiteral("RADG"), QStringLiteral("Radiology supplies group")}}},
          {QStringLiteral("txtVendorID"),
           label(&frmBuildAcct_2::lblCompany),
           {{QStringLiteral("V02"), {}, {}, QStringLiteral("V02"), QStringLiteral("Harbor Medical Supply")},
            {QStringLiteral("Calderon"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V01")),
             QStringLiteral("V01"), QStringLiteral("Calderon Drug Distributors")},
            {QStringLiteral("V02"), {}, {}, QStringLiteral("V02"), QStringLiteral("Harbor Medical Supply")}}},
          {QStringLiteral("txtDefaultDept"),
           label(&frmBuildAcct_2::lblDefaultDept),
           {{QStringLiteral("D77"), {}, {}, QStringLiteral("D77"), QStringLiteral("Radiology Wing")},
            {QStringLiteral("Labor"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("LAB")),
             QStringLiteral("LAB"), QStringLiteral("Laboratory")},
            {QStringLiteral("D77"), {}, {}, QStringLiteral("D77"), QStringLiteral("Radiology Wing")}}}}},
        {"frmBuildBank", booksOf<MasterBooks>(), editing<frmBuildBank>("7"),
         {{QStringLiteral("txtGLBank"), text(&frmBuildBank::txtGLBankDesc), accountSteps()},
          // The check printing layout is typed freely: no lookup.
          {QStringLiteral("txtFileName"), text(&frmBuildBank::txtFileName),
           {{QStringLiteral("CHECKS.rpt"), {}, {}, QStringLiteral("CHECKS.rpt"), QStringLiteral("CHECKS.rpt")}}}}},
        // The tax code of a payee's certificate is chosen only through its
        // "...", which stands before the code's read-only box.
        {"frmBuildVendors", booksOf<MasterBooks>(),
         [](orltest::Books &) { return opened(std::make_unique<frmBuildVendors>(), QSize(1100, 700)); },
         {{QStringLiteral("txtAtc"), {}, {}, "the tax code box is always read-only: its \"...\" chooses the code"}},
         nullptr,
         {QStringLiteral("cmdAtc")}},
        {"frmTaxAccountCode", booksOf<MasterBooks>(), editing<frmTaxAccountCode>("WI 999"),
         {{QStringLiteral("txtGLCode"), text(&frmTaxAccountCode::txtGLDesc), accountSteps()}}},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryMasterWindowHoldingALookup, QStringLiteral("masters"))

} // namespace orltest_masters_lookup_ways
