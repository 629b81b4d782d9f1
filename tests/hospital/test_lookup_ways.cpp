// Every look-up box of the windows under src/hospital, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "hospital/frmBuildAR.h"
#include "hospital/frmBuildBankDeposit.h"
#include "hospital/frmBuildCard.h"
#include "hospital/frmBuildChargeSlip.h"
#include "hospital/frmBuildCompanyAR.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_hospital_lookup_ways {

// The code links: the hospital's tables with one row each to open, the
// accounts and cost centers their boxes look up.
namespace codelinks {

using orltest::LookupStep;
using orltest::opened;
using orltest::takeFirstShowing;

class LinkBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Cash in Bank'),"
            " ('1110', 'AR - HMO'), ('1130', 'AR - Employees');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory'), ('RAD', 'Radiology');"
            "INSERT INTO BUILD_FILE.tbCoARCode (ARCode, ARDescription, DebitCode, CreditCode, Income) VALUES"
            " ('HMO', 'HMO CHARGES', '1110', '1020', 'I');"
            "INSERT INTO BUILD_FILE.tbCoCard (CardID, Card, Status) VALUES ('1', 'VISA', 1);"
            "INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES ('01', 'ZETA BANK', '1020', 'A');"
            "INSERT INTO BUILD_FILE.tbCoChargeSlipSuffix (Suffix, Location, CstCtr) VALUES ('L', 'LABORATORY', 'LAB');"
            "INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, ARGL, Status) VALUES"
            " ('C001', 'MERIDIAN HEALTH', '1110', 'A');"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override {}

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// The window on its edit tab, holding the listed row `code`.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(const char *code)
{
    return [code](orltest::Books &) {
        auto s = opened(std::make_unique<W>(), QSize(900, 600));
        auto *w = static_cast<W *>(s.get());
        EXPECT_TRUE(w->selectCode(QString::fromLatin1(code)));
        w->tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(w->txtCode->text(), QString::fromLatin1(code));
        return s;
    };
}

// The steps of a box over the account lookup or the cost centers': a code is
// taken as typed, the beginning of a name through the listing, a text that
// matches nothing is refused and kept in the box for mending, and a code
// after it is taken again.
std::vector<LookupStep> lookupSteps(const QString &listing, const QString &first, const QString &firstName,
                                    const QString &beginning, const QString &second, const QString &secondName)
{
    const QString refused = QStringLiteral("Item does not exists.");
    return {{first, {}, {}, first, firstName},
            {beginning, listing, takeFirstShowing(second), second, secondName},
            {QStringLiteral("ZZZ"), {}, {}, QStringLiteral("ZZZ"), secondName, {refused}},
            {first, {}, {}, first, firstName}};
}

std::vector<LookupStep> accountSteps()
{
    return lookupSteps(QStringLiteral("frmSearchAcct"), QStringLiteral("1010"), QStringLiteral("Cash on Hand"),
                       QStringLiteral("AR - E"), QStringLiteral("1130"), QStringLiteral("AR - Employees"));
}

} // namespace codelinks

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // Each account by its code or the beginning of its title; the
        // title shows beside the box.
        {"frmBuildAR", orltest::booksOf<codelinks::LinkBooks>(), codelinks::editing<frmBuildAR>("HMO"),
         {{QStringLiteral("txtDr"), orltest::text(&frmBuildAR::txtDrName), codelinks::accountSteps()},
          {QStringLiteral("txtCr"), orltest::text(&frmBuildAR::txtCrName), codelinks::accountSteps()}}},
        {"frmBuildBankDeposit", orltest::booksOf<codelinks::LinkBooks>(), codelinks::editing<frmBuildBankDeposit>("01"),
         {{QStringLiteral("txtGLBank"), orltest::text(&frmBuildBankDeposit::txtGLBankDesc), codelinks::accountSteps()}}},
        // The card's "..." has no action; the box is looked up when left.
        {"frmBuildCard",
         [] {
             auto b = std::make_unique<orltest::Held<codelinks::LinkBooks>>();
             // The hospital's site makes the table; the program never does.
             b->db.exec(QStringLiteral("CREATE TABLE CardLink (CardID TEXT, GLCode TEXT);"
                                       "INSERT INTO CardLink (CardID, GLCode) VALUES ('1', '1020');"));
             return std::unique_ptr<orltest::Books>(std::move(b));
         },
         codelinks::editing<frmBuildCard>("1"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCard::txtGLName), codelinks::accountSteps()}}},
        {"frmBuildChargeSlip", orltest::booksOf<codelinks::LinkBooks>(), codelinks::editing<frmBuildChargeSlip>("L"),
         {{QStringLiteral("txtCstCtr"), orltest::text(&frmBuildChargeSlip::txtCstCtrDesc),
           codelinks::lookupSteps(QStringLiteral("frmSearch"), QStringLiteral("RAD"), QStringLiteral("Radiology"),
                                  QStringLiteral("Labor"), QStringLiteral("LAB"), QStringLiteral("Laboratory"))}}},
        {"frmBuildCompanyAR", orltest::booksOf<codelinks::LinkBooks>(), codelinks::editing<frmBuildCompanyAR>("C001"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCompanyAR::txtGLName), codelinks::accountSteps()}}},
        {"frmBuildCompanyClass", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildDoctor", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildPayroll_2", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildSupplier", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmPFVEntry", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueCodes", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueCodesQEX", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueItems", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueItemsQEX", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryHospitalWindowHoldingALookup, QStringLiteral("hospital"))

} // namespace orltest_hospital_lookup_ways
