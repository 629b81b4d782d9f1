// Every look-up box of the windows under src/hospital, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "hospital/frmBuildAR.h"
#include "hospital/frmBuildBankDeposit.h"
#include "hospital/frmBuildCard.h"
#include "hospital/frmBuildChargeSlip.h"
#include "hospital/frmBuildCompanyAR.h"
#include "hospital/frmBuildCompanyClass.h"
#include "hospital/frmBuildDoctor.h"
#include "hospital/frmBuildPayroll_2.h"
#include "hospital/frmBuildSupplier.h"
#include "hospital/frmPFVEntry.h"
#include "hospital/frmRevenueCodes.h"
#include "hospital/frmRevenueCodesQEX.h"
#include "hospital/frmRevenueItems.h"
#include "hospital/frmRevenueItemsQEX.h"
#include "platform/db/Connection.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_hospital_lookup_ways {

// The books of a row: a hospital's books with `Sql` run on them, and the
// site's settings read again.
template <const char *Sql>
class SqlBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromUtf8(Sql));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override {}

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// A link window on its edit tab, holding the listed row `code`.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(const char *code)
{
    return [code](orltest::Books &) {
        auto s = orltest::opened(std::make_unique<W>(), QSize(900, 600));
        auto *w = static_cast<W *>(s.get());
        EXPECT_TRUE(w->selectCode(QString::fromLatin1(code)));
        w->tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(w->txtCode->text(), QString::fromLatin1(code));
        return s;
    };
}

// The code links: the hospital's tables with one row each to open, the
// accounts and cost centers their boxes look up.
namespace codelinks {

using orltest::LookupStep;
using orltest::opened;
using orltest::takeFirstShowing;

inline constexpr char kLinkBooks[] =
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Cash in Bank'),"
            " ('1110', 'AR - HMO'), ('1130', 'AR - Employees');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory'), ('RAD', 'Radiology');"
            "INSERT INTO BUILD_FILE.tbCoARCode (ARCode, ARDescription, DebitCode, CreditCode, Income) VALUES"
            " ('HMO', 'HMO CHARGES', '1110', '1020', 'I');"
            "INSERT INTO BUILD_FILE.tbCoCard (CardID, Card, Status) VALUES ('1', 'VISA', 1);"
            "INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES ('01', 'ZETA BANK', '1020', 'A');"
            "INSERT INTO BUILD_FILE.tbCoChargeSlipSuffix (Suffix, Location, CstCtr) VALUES ('L', 'LABORATORY', 'LAB');"
            "INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, ARGL, Status) VALUES"
            " ('C001', 'MERIDIAN HEALTH', '1110', 'A');";
using LinkBooks = SqlBooks<kLinkBooks>;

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

// The fee voucher's doctor and the revenue windows' links: what their boxes
// look up.
namespace fees_and_revenue {

using orltest::LookupStep;
using orltest::takeFirstShowing;

inline constexpr char kBooks[] = R"SQL(
INSERT INTO VEND (VendorID, Company, Class) VALUES ('V100', 'ALCANTARA, BENIGNO S.', 'D'),
  ('V200', 'ALVARADO, CORAZON R.', 'D');
INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES
  ('1001', 'Alcantara', 'Benigno', 'Salas'), ('1002', 'Alvarado', 'Corazon', 'Reyes');
INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('1001', 'V100'), ('1002', 'V200');
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory'), ('RAD', 'Radiology');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('4030', 'Laboratory Fees'),
  ('4040', 'Radiology Fees'), ('4090', 'Discounts');
INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, RecordStatus, GLCode) VALUES
  ('XR', 'X-RAY', 'A', '4040');
INSERT INTO BUILD_FILE.tbCoRevenueItem (RevenueID, ItemID, Description, Status, IncomeCode) VALUES
  ('XR', 'XR001', 'CHEST PA', 'A', '4040');
INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept, DiscAcct) VALUES
  ('XR', '', '4040', '4040', '1010', 'RAD', '4090'), ('XR', 'XR001', '4040', '4040', '1010', 'RAD', '4090');
-- The discount account's box shows only with its setting.
INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('JOINTVENTUREDISCOUNT', 'Y');
)SQL";

using Books = SqlBooks<kBooks>;

// A keyed PF voucher of one line, as the entry window saves it.
void keyedVoucher(orl::db::Connection &cn, const char *voucher, const char *doctor, const char *patient)
{
    const QString number = QString::fromLatin1(voucher);
    cn.Call(QStringLiteral("sp_Insert_PFV_Details"),
            {number, QStringLiteral("OR-1"), QDate(2026, 3, 2), QString(), QString::fromLatin1(doctor),
             QStringLiteral("HARBOR HMO"), QString(), QString::fromLatin1(patient),
             QVariant::fromValue(orl::Money::fromInt(1000)), QVariant::fromValue(orl::Money()),
             QVariant::fromValue(orl::Money()), QVariant::fromValue<qint64>(1), QVariant::fromValue<qint64>(0)});
    cn.Call(QStringLiteral("sp_Insert_PFVoucher"), {number, QStringLiteral("2026-03-02"), QStringLiteral("TESTER")});
}

// An account box of the link windows: a code is taken as typed, the
// beginning of a title goes through the account listing.
std::vector<LookupStep> accountSteps()
{
    return {{QStringLiteral("4030"), {}, {}, QStringLiteral("4030"), QStringLiteral("Laboratory Fees")},
            {QStringLiteral("Radio"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4040")),
             QStringLiteral("4040"), QStringLiteral("Radiology Fees")},
            {QStringLiteral("4030"), {}, {}, QStringLiteral("4030"), QStringLiteral("Laboratory Fees")}};
}

std::vector<LookupStep> costCenterSteps()
{
    return {{QStringLiteral("LAB"), {}, {}, QStringLiteral("LAB"), QStringLiteral("Laboratory")},
            {QStringLiteral("Radio"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("RAD")),
             QStringLiteral("RAD"), QStringLiteral("Radiology")},
            {QStringLiteral("LAB"), {}, {}, QStringLiteral("LAB"), QStringLiteral("Laboratory")}};
}

// The title box of a link box, of the window W.
template <class W>
std::function<QString(QWidget *)> title(QLineEdit *hospital::revenue::LinkEditor::*box)
{
    return [box](QWidget *w) { return (static_cast<W *>(w)->*box)->text(); };
}

// The rows of the five link boxes of the hospital's code or item window;
// the title of the discount account is the window's own box.
template <class W>
std::vector<orltest::LookupRow> linkRows(QLineEdit *W::*discTitle)
{
    using E = hospital::revenue::LinkEditor;
    return {{QStringLiteral("txtCode"), title<W>(&E::txtDesc), accountSteps()},
            {QStringLiteral("txtCode2"), title<W>(&E::txtDesc2), accountSteps()},
            {QStringLiteral("txtCode3"), title<W>(&E::txtDesc3), accountSteps()},
            {QStringLiteral("txtDept"), title<W>(&E::txtDeptName), costCenterSteps()},
            {QStringLiteral("txtDisc"), orltest::text(discTitle), accountSteps()}};
}

// The window with the list's row `key` opened for editing.
template <class W>
std::unique_ptr<QWidget> editing(std::unique_ptr<W> w, QTreeWidget *W::*list, const char *key)
{
    auto s = orltest::opened(std::move(w), QSize(1100, 700));
    auto *e = static_cast<W *>(s.get());
    QTreeWidgetItem *row = e->rowOf(QString::fromLatin1(key));
    EXPECT_NE(row, nullptr) << key;
    if (row)
        (e->*list)->setCurrentItem(row);
    e->cmdEdit->click();
    QApplication::processEvents();
    return s;
}

// The site windows' account box looks up what was typed on Enter only; Tab
// leaves the text as typed, for Save to look up. Each key has its own
// steps, typed one after the other.
struct KeyedStep {
    orltest::LookupKey key;
    LookupStep step;
};

void driveByKey(QWidget *window, QLineEdit *box, const std::function<QString(QWidget *)> &shows,
                orltest::UiDriver &ui, const std::vector<KeyedStep> &steps)
{
    for (const KeyedStep &k : steps) {
        SCOPED_TRACE(k.key.name);
        SCOPED_TRACE(k.step.typed.toStdString());
        orltest::activate(window);
        box->setFocus();
        orltest::settleLookup();
        ASSERT_EQ(QApplication::focusWidget(), box) << "the box takes no focus";
        QMap<QLineEdit *, QString> before;
        for (QLineEdit *e : window->findChildren<QLineEdit *>())
            before[e] = e->text();
        box->selectAll();
        QTest::keyClicks(box, k.step.typed);
        ASSERT_EQ(box->text(), k.step.typed);
        for (const QString &text : k.step.boxes)
            ui.expectBox(text);
        if (!k.step.listing.isEmpty())
            ui.expectModal(k.step.listing, k.step.answer);
        QTest::keyClick(box, k.key.key);
        orltest::settleLookup();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(box->text().toStdString(), k.step.box.toStdString());
        EXPECT_EQ(shows(window).toStdString(), k.step.shown.toStdString());
        for (QLineEdit *e : window->findChildren<QLineEdit *>())
            if (e != box && e->text() != before[e] && e->text().endsWith(k.step.typed))
                ADD_FAILURE() << "typed into " << e->objectName().toStdString() << ": " << e->text().toStdString();
    }
}

} // namespace fees_and_revenue

// The class, doctor, supplier and payroll links: what their boxes look up.
namespace payees_and_payroll {

using orltest::opened;
using orltest::takeFirstShowing;

// A chart with receivables, cost centers and vendors, and a class, a doctor
// and a supplier to link; names in capitals, as the payroll dialog's boxes
// turn what is typed into capitals.
inline constexpr char kLinkBooks[] =
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1110', 'HMO RECEIVABLE'),"
            " ('1120', 'INSURANCE RECEIVABLE'), ('2150', 'DISCHARGE CLEARING');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('RAD', 'RADIOLOGY'), ('LAB', 'LABORATORY');"
            "INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'CALDERON DRUG DISTRIBUTORS'),"
            " ('V02', 'HARBOR MEDICAL SUPPLY');"
            "INSERT INTO BUILD_FILE.tbCoBusinessClass (Code, Description, Status) VALUES ('CORP', 'CORPORATE', 1);"
            "INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES"
            " ('D01', 'Navarro', 'Lucia', 'Santos');"
            "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S01', 'NORTHWIND PHARMA');"
            "INSERT INTO PARAMETERS (Client, Code, ParamValue) VALUES ('', 'DISCHARGECODE', '2150');";
using LinkBooks = SqlBooks<kLinkBooks>;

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
        // Each account by its code or the beginning of its title; the
        // title shows beside the box.
        {"frmBuildAR", orltest::booksOf<codelinks::LinkBooks>(), editing<frmBuildAR>("HMO"),
         {{QStringLiteral("txtDr"), orltest::text(&frmBuildAR::txtDrName), codelinks::accountSteps()},
          {QStringLiteral("txtCr"), orltest::text(&frmBuildAR::txtCrName), codelinks::accountSteps()}}},
        {"frmBuildBankDeposit", orltest::booksOf<codelinks::LinkBooks>(), editing<frmBuildBankDeposit>("01"),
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
         editing<frmBuildCard>("1"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCard::txtGLName), codelinks::accountSteps()}}},
        {"frmBuildChargeSlip", orltest::booksOf<codelinks::LinkBooks>(), editing<frmBuildChargeSlip>("L"),
         {{QStringLiteral("txtCstCtr"), orltest::text(&frmBuildChargeSlip::txtCstCtrDesc),
           codelinks::lookupSteps(QStringLiteral("frmSearch"), QStringLiteral("RAD"), QStringLiteral("Radiology"),
                                  QStringLiteral("Labor"), QStringLiteral("LAB"), QStringLiteral("Laboratory"))}}},
        {"frmBuildCompanyAR", orltest::booksOf<codelinks::LinkBooks>(), editing<frmBuildCompanyAR>("C001"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCompanyAR::txtGLName), codelinks::accountSteps()}}},
        // The account is looked up when its box is left; its "..." has no
        // action of its own.
        {"frmBuildCompanyClass", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         editing<frmBuildCompanyClass>("CORP"),
         {{QStringLiteral("txtGL"), orltest::text(&frmBuildCompanyClass::txtGLName),
           payees_and_payroll::accountSteps()}}},
        {"frmBuildDoctor", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         editing<frmBuildDoctor>("D01"),
         {{QStringLiteral("txtVendorID"), orltest::text(&frmBuildDoctor::txtVendor),
           payees_and_payroll::vendorSteps()}}},
        {"frmBuildPayroll_2", orltest::booksOf<payees_and_payroll::LinkBooks>(), payees_and_payroll::linkDetails,
         {{QStringLiteral("txtAcct"), orltest::text(&frmBuildPayroll_2::txtAcctDesc),
           payees_and_payroll::accountSteps("INSURANCE")},
          {QStringLiteral("txtDept"), orltest::text(&frmBuildPayroll_2::txtDeptDesc),
           payees_and_payroll::steps("frmSearch", "RAD", "RADIOLOGY", "LABOR", "LAB", "LABORATORY")}}},
        {"frmBuildSupplier", orltest::booksOf<payees_and_payroll::LinkBooks>(),
         editing<frmBuildSupplier>("S01"),
         {{QStringLiteral("txtVendorID"), orltest::text(&frmBuildSupplier::txtVendor),
           payees_and_payroll::vendorSteps()}}},
        // The doctor by code, or by the beginning of a last name in any case
        // through the listing; the doctor's vendor comes with the doctor.
        {"frmPFVEntry",
         [] {
             auto b = std::make_unique<orltest::Held<fees_and_revenue::Books>>();
             fees_and_revenue::keyedVoucher(b->db.cn(), "PF000001", "1001", "Tan, Grace");
             fees_and_revenue::keyedVoucher(b->db.cn(), "PF000002", "1002", "Cruz, Ana");
             return std::unique_ptr<orltest::Books>(std::move(b));
         },
         [](orltest::Books &) {
             auto w = std::make_unique<frmPFVEntry>();
             w->Form_Load();
             return orltest::opened(std::move(w), QSize(1000, 600));
         },
         {{QStringLiteral("txtDoctorID"),
           [](QWidget *w) {
               auto *e = static_cast<frmPFVEntry *>(w);
               return e->txtDoctor->text() + QStringLiteral(" / ") + e->DoctorVendorID;
           },
           {{QStringLiteral("1001"), {}, {}, QStringLiteral("1001"), QStringLiteral("Dr. Alcantara, Benigno Salas / V100")},
            {QStringLiteral("alva"), QStringLiteral("frmSearch"), orltest::takeFirstShowing(QStringLiteral("1002")),
             QStringLiteral("1002"), QStringLiteral("Dr. Alvarado, Corazon Reyes / V200")},
            // Refused, the text stays for mending; the next code is looked up.
            {QStringLiteral("ZZZ"), {}, {}, QStringLiteral("ZZZ"), QStringLiteral("Dr. Alvarado, Corazon Reyes / V200"),
             {QStringLiteral("Item does not exists.")}},
            {QStringLiteral("1001"), {}, {}, QStringLiteral("1001"),
             QStringLiteral("Dr. Alcantara, Benigno Salas / V100")}}},
          // A voucher by its number, with its doctor and its lines.
          {QStringLiteral("txtVoucherNum"),
           [](QWidget *w) {
               auto *e = static_cast<frmPFVEntry *>(w);
               return e->txtDoctorID->text() + QStringLiteral(" / ") +
                      e->grdEntry->GetText(1, frmPFVEntry::gcPatient);
           },
           {{QStringLiteral("PF000001"), {}, {}, QStringLiteral("PF000001"), QStringLiteral("1001 / Tan, Grace")},
            {QStringLiteral("PF000002"), {}, {}, QStringLiteral("PF000002"), QStringLiteral("1002 / Cruz, Ana")},
            {QStringLiteral("PF000001"), {}, {}, QStringLiteral("PF000001"), QStringLiteral("1001 / Tan, Grace")}}}}},
        {"frmRevenueCodes", orltest::booksOf<fees_and_revenue::Books>(),
         [](orltest::Books &) {
             return fees_and_revenue::editing(std::make_unique<frmRevenueCodes>(), &frmRevenueCodes::lvwCodes, "XR");
         },
         fees_and_revenue::linkRows<frmRevenueCodes>(&frmRevenueCodes::txtDiscName)},
        {"frmRevenueCodesQEX", orltest::booksOf<fees_and_revenue::Books>(),
         [](orltest::Books &) {
             return fees_and_revenue::editing(std::make_unique<frmRevenueCodesQEX>(), &frmRevenueCodesQEX::lvwCodes,
                                              "XR");
         },
         {{QStringLiteral("txtCode"), {}, {}, nullptr, {},
           "Enter looks up the typed account, Tab keeps it as typed: driven key by key by SiteLookupWays"}}},
        {"frmRevenueItems", orltest::booksOf<fees_and_revenue::Books>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmRevenueItems>();
             w->setRevenueID(QStringLiteral("XR"));
             w->Description = QStringLiteral("X-RAY");
             return fees_and_revenue::editing(std::move(w), &frmRevenueItems::lvwCodes, "XR001");
         },
         fees_and_revenue::linkRows<frmRevenueItems>(&frmRevenueItems::txtDiscDesc)},
        {"frmRevenueItemsQEX", orltest::booksOf<fees_and_revenue::Books>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmRevenueItemsQEX>();
             w->setRevenueID(QStringLiteral("XR"));
             return fees_and_revenue::editing(std::move(w), &frmRevenueItemsQEX::lvwItemCodes, "XR001");
         },
         {{QStringLiteral("txtCode"), {}, {}, nullptr, {},
           "Enter looks up the typed account, Tab keeps it as typed: driven key by key by SiteLookupWays"}}},
    };
    return rows;
}

namespace fees_and_revenue {

class SiteLookupWays : public Books {};

// The site windows' account box: Enter takes a code typed, or a title's
// beginning through the listing, every time; Tab keeps what was typed and
// looks nothing up, whatever came before.
TEST_F(SiteLookupWays, EnterLooksUpTheTypedAccountAndTabKeepsIt)
{
    const orltest::LookupKey enter{"Enter", Qt::Key_Return}, tab{"Tab", Qt::Key_Tab};
    const std::vector<KeyedStep> steps = {
        {enter, {QStringLiteral("4030"), {}, {}, QStringLiteral("4030"), QStringLiteral("Laboratory Fees")}},
        {enter, {QStringLiteral("Radio"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4040")),
                 QStringLiteral("4040"), QStringLiteral("Radiology Fees")}},
        {tab, {QStringLiteral("4030"), {}, {}, QStringLiteral("4030"), QStringLiteral("Radiology Fees")}},
        {enter, {QStringLiteral("4030"), {}, {}, QStringLiteral("4030"), QStringLiteral("Laboratory Fees")}},
        {tab, {QStringLiteral("Radio"), {}, {}, QStringLiteral("Radio"), QStringLiteral("Laboratory Fees")}},
        {enter, {QStringLiteral("Radio"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("4040")),
                 QStringLiteral("4040"), QStringLiteral("Radiology Fees")}},
    };
    const struct {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> open;
    } windows[] = {
        {"frmRevenueCodesQEX",
         [] { return editing(std::make_unique<frmRevenueCodesQEX>(), &frmRevenueCodesQEX::lvwCodes, "XR"); }},
        {"frmRevenueItemsQEX",
         [] {
             auto w = std::make_unique<frmRevenueItemsQEX>();
             w->setRevenueID(QStringLiteral("XR"));
             return editing(std::move(w), &frmRevenueItemsQEX::lvwItemCodes, "XR001");
         }},
    };
    for (const auto &row : windows) {
        SCOPED_TRACE(row.window);
        std::unique_ptr<QWidget> w = row.open();
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtCode"));
        auto *title = w->findChild<QLineEdit *>(QStringLiteral("txtDesc"));
        ASSERT_TRUE(box && title);
        ASSERT_EQ(box->text(), QStringLiteral("4040")) << "not opened for editing";
        driveByKey(w.get(), box, [title](QWidget *) { return title->text(); }, ui, steps);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

} // namespace fees_and_revenue

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryHospitalWindowHoldingALookup, QStringLiteral("hospital"))

} // namespace orltest_hospital_lookup_ways
