// Every look-up box of the windows under src/hospital, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "hospital/frmBuildCompanyClass.h"
#include "hospital/frmBuildDoctor.h"
#include "hospital/frmBuildPayroll_2.h"
#include "hospital/frmBuildSupplier.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_hospital_lookup_ways {

using WindowRow = orltest::LookupWindow;

// The class, doctor, supplier and payroll links: what their boxes look up.
namespace payees_and_payroll {

using orltest::opened;
using orltest::takeFirstShowing;

// A chart with receivables, cost centers and vendors, and a class, a doctor
// and a supplier to link; names in capitals, as the payroll dialog's boxes
// turn what is typed into capitals.
class LinkBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1110', 'HMO RECEIVABLE'),"
            " ('1120', 'INSURANCE RECEIVABLE'), ('2150', 'DISCHARGE CLEARING');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('RAD', 'RADIOLOGY'), ('LAB', 'LABORATORY');"
            "INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'CALDERON DRUG DISTRIBUTORS'),"
            " ('V02', 'HARBOR MEDICAL SUPPLY');"
            "INSERT INTO BUILD_FILE.tbCoBusinessClass (Code, Description, Status) VALUES ('CORP', 'CORPORATE', 1);"
            "INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES"
            " ('D01', 'Navarro', 'Lucia', 'Santos');"
            "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S01', 'NORTHWIND PHARMA');"
            "INSERT INTO PARAMETERS (Client, Code, ParamValue) VALUES ('', 'DISCHARGECODE', '2150');"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override {}

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// A code is taken as typed, the beginning of a name through the listing,
// then another code: the name shows beside the box each time.
std::vector<orltest::LookupStep> steps(const char *listing, const char *code, const char *name, const char *typedName,
                                       const char *otherCode, const char *otherName)
{
    const QString c = QString::fromLatin1(code), o = QString::fromLatin1(otherCode);
    return {{c, {}, {}, c, QString::fromLatin1(name)},
            {QString::fromLatin1(typedName), QString::fromLatin1(listing), takeFirstShowing(o), o,
             QString::fromLatin1(otherName)},
            {c, {}, {}, c, QString::fromLatin1(name)}};
}

// A name is typed as a clerk types it, except where the box takes only capitals.
std::vector<orltest::LookupStep> accountSteps(const char *typedName = "Insurance")
{
    return steps("frmSearchAcct", "1110", "HMO RECEIVABLE", typedName, "1120", "INSURANCE RECEIVABLE");
}

std::vector<orltest::LookupStep> vendorSteps()
{
    return steps("frmSearchVend", "V02", "HARBOR MEDICAL SUPPLY", "Calderon", "V01", "CALDERON DRUG DISTRIBUTORS");
}

// The link window opened on the entry of `code`.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(const char *code)
{
    return [code](orltest::Books &) {
        auto s = opened(std::make_unique<W>(), QSize(900, 600));
        auto *w = static_cast<W *>(s.get());
        EXPECT_TRUE(w->selectCode(QString::fromLatin1(code)));
        w->tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        return s;
    };
}

// Link Details as its caller shows it, for a code with no link yet: loaded
// by its showing, then left on screen to be typed into.
std::unique_ptr<QWidget> linkDetails(orltest::Books &books)
{
    auto w = std::make_unique<frmBuildPayroll_2>();
    QString code = QStringLiteral("HAZ"), description = QStringLiteral("HAZARD PAY"), acct, title, dept, deptDesc;
    qint16 rule = 0;
    books.driver().expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) { d->hide(); });
    w->ShowDialog(code, description, acct, title, rule, dept, deptDesc);
    EXPECT_TRUE(books.driver().done()) << books.driver().pending().toStdString();
    return opened(std::move(w), QSize(700, 260));
}

} // namespace payees_and_payroll

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildAR", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildBankDeposit", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildCard", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildChargeSlip", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildCompanyAR", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        // The account is looked up when its box is left; its "..." has no
        // action of its own.
        {"frmBuildCompanyClass", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         payees_and_payroll::editing<frmBuildCompanyClass>("CORP"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCompanyClass::txtGLName),
           payees_and_payroll::accountSteps()}}},
        {"frmBuildDoctor", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         payees_and_payroll::editing<frmBuildDoctor>("D01"),
         {{QStringLiteral("txtVendorID"), orltest::text(&frmBuildDoctor::txtVendor),
           payees_and_payroll::vendorSteps()}}},
        // The codes' list has no look-up box: each code's account and
        // department are chosen in Link Details, whose files share its name.
        {"frmBuildPayroll", {}, {}, {},
         "no look-up box of its own: its Link Details dialog frmBuildPayroll_2 has the rows"},
        {"frmBuildPayroll_2", orltest::booksOf<payees_and_payroll::LinkBooks>(), payees_and_payroll::linkDetails,
         {{QStringLiteral("txtAcct"), orltest::text(&frmBuildPayroll_2::txtAcctDesc),
           payees_and_payroll::accountSteps("INSURANCE")},
          {QStringLiteral("txtDept"), orltest::text(&frmBuildPayroll_2::txtDeptDesc),
           payees_and_payroll::steps("frmSearch", "RAD", "RADIOLOGY", "LABOR", "LAB", "LABORATORY")}}},
        {"frmBuildSupplier", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         payees_and_payroll::editing<frmBuildSupplier>("S01"),
         {{QStringLiteral("txtVendorID"), orltest::text(&frmBuildSupplier::txtVendor),
           payees_and_payroll::vendorSteps()}}},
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
