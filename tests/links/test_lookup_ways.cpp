// Every look-up box of the windows under src/links, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "controls/SearchListing.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "links/frmBuildFixedAssetCategory.h"
#include "links/frmBuildFixedAssetDepartment.h"
#include "links/frmBuildInvClass.h"
#include "links/frmBuildInvClassMatrix.h"
#include "links/frmBuildInvLocation.h"
#include "links/frmBuildSupplierFA.h"
#include "links/frmSetInvClassPurchase.h"
#include "records/CodeField.h"
#include "support/Keys.h"
#include "support/LookupWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

// The fixed-asset links: categories, major categories, departments and
// suppliers, each opened on one of the demo books' rows.
namespace orltest_links_lookup_ways_fixed_assets {

using orltest::takeFirstShowing;

class FixedAssetBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
    }
    void TearDown() override {}

    orltest::TestDb db{true};
    orltest::UiDriver ui;
};

// The window on its "Edit" tab with the row whose description begins with
// `search`, found and opened by keys.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(const char *search)
{
    return [search](orltest::Books &) {
        auto s = orltest::opened(std::make_unique<W>(), QSize(1000, 600));
        auto *w = static_cast<W *>(s.get());
        orltest::activate(w);
        orltest::typeInto(w->txtSearch, QString::fromLatin1(search));
        QTest::keyClick(w->txtSearch, Qt::Key_Down);
        QTest::keyClick(w->lvwList, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w->tabAcct->currentIndex(), 1) << "no row opened for " << search;
        return s;
    };
}

// What a code field shows of the code it took: its title.
std::function<QString(QWidget *)> titleOf(CodeField *frmBuildFixedAssetCategory::*field)
{
    return [field](QWidget *w) { return (static_cast<frmBuildFixedAssetCategory *>(w)->*field)->description->text(); };
}

// A text the lookup finds nothing for is refused by its message and stays
// in the box for mending, beside the title of the code taken before.
orltest::LookupStep refused(const char *typed, const char *titleBefore)
{
    return {QString::fromLatin1(typed), {}, {}, QString::fromLatin1(typed), QString::fromLatin1(titleBefore),
            {QStringLiteral("Item does not exists.")}};
}

// A listing closed without a pick: no message, and the typed text stays in
// the box beside the title of the code taken before.
orltest::LookupStep givenUp(const char *typed, const char *listing, const char *titleBefore)
{
    return {QString::fromLatin1(typed), QString::fromLatin1(listing),
            [](QDialog *d) { static_cast<SearchListing *>(d)->cmdCancel->click(); }, QString::fromLatin1(typed),
            QString::fromLatin1(titleBefore)};
}

// An account box takes a code, with blanks around it too, or the beginning
// of a title through the account listing.
std::vector<orltest::LookupStep> accountSteps()
{
    return {{QStringLiteral("1620"), {}, {}, QStringLiteral("1620"),
             QStringLiteral("Accumulated Depreciation - Furniture and Fixtures")},
            refused("9876", "Accumulated Depreciation - Furniture and Fixtures"),
            givenUp("Hospital", "frmSearchAcct", "Accumulated Depreciation - Furniture and Fixtures"),
            {QStringLiteral("Furniture"), QStringLiteral("frmSearchAcct"), takeFirstShowing(QStringLiteral("1530")),
             QStringLiteral("1530"), QStringLiteral("Furniture and Fixtures")},
            {QStringLiteral(" 6640 "), {}, {}, QStringLiteral("6640"), QStringLiteral("Depreciation Expense")}};
}

std::vector<orltest::LookupRow> accountRows()
{
    return {{QStringLiteral("txtPurchaseCode"), titleOf(&frmBuildFixedAssetCategory::purchase), accountSteps()},
            {QStringLiteral("txtDepCode"), titleOf(&frmBuildFixedAssetCategory::dep), accountSteps()},
            {QStringLiteral("txtAccDepCode"), titleOf(&frmBuildFixedAssetCategory::accDep), accountSteps()}};
}

// The cost center of a department: its code, or the beginning of its
// description through the cost-center listing.
std::vector<orltest::LookupRow> costCenterRows()
{
    return {{QStringLiteral("txtVendorID"),
             [](QWidget *w) { return static_cast<frmBuildFixedAssetDepartment *>(w)->cstCtr->description->text(); },
             {{QStringLiteral("RAD"), {}, {}, QStringLiteral("RAD"), QStringLiteral("Radiology")},
              refused("XRAY", "Radiology"),
              {QStringLiteral("Pharm"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("PHA")),
               QStringLiteral("PHA"), QStringLiteral("Pharmacy")},
              {QStringLiteral("LAB"), {}, {}, QStringLiteral("LAB"), QStringLiteral("Laboratory")}}}};
}

// The vendor a supplier is paid as: its ID, or the beginning of its name
// through the vendor listing.
std::vector<orltest::LookupRow> vendorRows()
{
    return {{QStringLiteral("txtVendorID"),
             [](QWidget *w) { return static_cast<frmBuildSupplierFA *>(w)->vendor->description->text(); },
             {{QStringLiteral("V00006"), {}, {}, QStringLiteral("V00006"), QStringLiteral("OLD CITY OFFICE SUPPLIES")},
              refused("V09999", "OLD CITY OFFICE SUPPLIES"),
              givenUp("Bayview", "frmSearchVend", "OLD CITY OFFICE SUPPLIES"),
              {QStringLiteral("Northstar"), QStringLiteral("frmSearchVend"), takeFirstShowing(QStringLiteral("V00002")),
               QStringLiteral("V00002"), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS")},
              {QStringLiteral("V00001"), {}, {}, QStringLiteral("V00001"), QStringLiteral("MERCADO MEDICAL SUPPLY")}}}};
}

} // namespace orltest_links_lookup_ways_fixed_assets

namespace orltest_links_lookup_ways {

using WindowRow = orltest::LookupWindow;
namespace fa = orltest_links_lookup_ways_fixed_assets;

// The inventory's locations, classifications and their pairs.
namespace inventory_links {

// The demo books, with the accounts of each location shown, so that every
// code field of the location window is there to type into.
class InventoryLinkBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ISINVENTORYBASEDONLOCATION';"
                               "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ISINVENTORYBASEDONLOCATION', 'Y');"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override {}

    orltest::TestDb db{true};
    orltest::UiDriver ui;
};

// An account field: a code is taken as typed, the beginning of a title in
// any case goes through the account listing; the title shows in the
// field's own box.
std::vector<orltest::LookupStep> accountSteps()
{
    return {{QStringLiteral("6310"), {}, {}, QStringLiteral("6310"), QStringLiteral("Laboratory Reagents Used")},
            {QStringLiteral("inventory - lab"), QStringLiteral("frmSearchAcct"),
             orltest::takeFirstShowing(QStringLiteral("1220")), QStringLiteral("1220"),
             QStringLiteral("Inventory - Laboratory Reagents")},
            {QStringLiteral("4020"), {}, {}, QStringLiteral("4020"), QStringLiteral("Pharmacy Sales - Medicines")}};
}

// The cost center of a location: its code, typed in small letters too and
// then shown as filed, or the beginning of its description through the
// listing.
std::vector<orltest::LookupStep> costCenterSteps()
{
    return {{QStringLiteral("rad"), {}, {}, QStringLiteral("RAD"), QStringLiteral("Radiology")},
            {QStringLiteral("labor"), QStringLiteral("frmSearch"), orltest::takeFirstShowing(QStringLiteral("LAB")),
             QStringLiteral("LAB"), QStringLiteral("Laboratory")},
            {QStringLiteral("ADM"), {}, {}, QStringLiteral("ADM"), QStringLiteral("Administration")}};
}

template <class W>
std::function<QString(QWidget *)> title(CodeField *W::*field)
{
    return [field](QWidget *w) { return (static_cast<W *>(w)->*field)->description->text(); };
}

template <class W>
struct Field {
    const char *box;
    CodeField *W::*field;
};

// A row for each account field, named by its code box.
template <class W>
std::vector<orltest::LookupRow> accountRows(std::initializer_list<Field<W>> fields)
{
    std::vector<orltest::LookupRow> rows;
    for (const Field<W> &f : fields)
        rows.push_back({QString::fromLatin1(f.box), title(f.field), accountSteps()});
    return rows;
}

// The link window opened on its edit tab with the listed row whose columns
// hold `keys`, as a double click on it does.
template <class W>
std::function<std::unique_ptr<QWidget>(orltest::Books &)> editing(std::vector<std::pair<int, const char *>> keys)
{
    return [keys](orltest::Books &) {
        auto s = orltest::opened(std::make_unique<W>(), QSize(1000, 640));
        auto *w = static_cast<W *>(s.get());
        QTreeWidgetItem *found = nullptr;
        for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = w->lvwList->topLevelItem(i);
            bool mine = true;
            for (const auto &[column, key] : keys)
                mine = mine && row->text(column) == QLatin1String(key);
            if (mine)
                found = row;
        }
        EXPECT_NE(found, nullptr) << "the row is not listed";
        if (found) {
            w->lvwList->clearSelection();
            w->lvwList->setCurrentItem(found);
            found->setSelected(true);
        }
        w->tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        return s;
    };
}

} // namespace inventory_links

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildFixedAssetCategory", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetCategory>("office"), fa::accountRows()},
        {"frmBuildFixedAssetDepartment", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetDepartment>("admin"), fa::costCenterRows()},
        {"frmBuildFixedAssetMajorCategory", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetMajorCategory>("build"), fa::accountRows()},
        // A classification's seven accounts, each by code or by the beginning
        // of its title.
        {"frmBuildInvClass", orltest::booksOf<inventory_links::InventoryLinkBooks>(),
         inventory_links::editing<frmBuildInvClass>({{0, "SUP"}}),
         inventory_links::accountRows<frmBuildInvClass>({{"txtPurchase", &frmBuildInvClass::purchase},
                                                         {"txtRetail", &frmBuildInvClass::retail},
                                                         {"txtExpense", &frmBuildInvClass::expense},
                                                         {"txtCost", &frmBuildInvClass::cost},
                                                         {"txtFree", &frmBuildInvClass::freeGoods},
                                                         {"txtDonation", &frmBuildInvClass::donation},
                                                         {"txtInputTax", &frmBuildInvClass::inputTax}})},
        // The five accounts of one classification at one location.
        {"frmBuildInvClassMatrix", orltest::booksOf<inventory_links::InventoryLinkBooks>(),
         inventory_links::editing<frmBuildInvClassMatrix>({{0, "PH"}, {2, "MED"}}),
         inventory_links::accountRows<frmBuildInvClassMatrix>({{"txtPurchase", &frmBuildInvClassMatrix::purchase},
                                                               {"txtRetail", &frmBuildInvClassMatrix::retail},
                                                               {"txtExpense", &frmBuildInvClassMatrix::expense},
                                                               {"txtCost", &frmBuildInvClassMatrix::cost},
                                                               {"txtInputTax", &frmBuildInvClassMatrix::inputTax}})},
        // A location's cost center and, the inventory following the
        // location, its seven accounts.
        {"frmBuildInvLocation", orltest::booksOf<inventory_links::InventoryLinkBooks>(),
         inventory_links::editing<frmBuildInvLocation>({{0, "LB"}}),
         [] {
             using inventory_links::title;
             std::vector<orltest::LookupRow> rows{
                 {QStringLiteral("txtCstCtr"), title(&frmBuildInvLocation::cstCtr), inventory_links::costCenterSteps()}};
             for (orltest::LookupRow &r : inventory_links::accountRows<frmBuildInvLocation>(
                      {{"txtPurchase", &frmBuildInvLocation::purchase},
                       {"txtRetail", &frmBuildInvLocation::retail},
                       {"txtExpense", &frmBuildInvLocation::expense},
                       {"txtCost", &frmBuildInvLocation::cost},
                       {"txtFree", &frmBuildInvLocation::freeGoods},
                       {"txtDonation", &frmBuildInvLocation::donation},
                       {"txtInputTax", &frmBuildInvLocation::inputTax}}))
                 rows.push_back(std::move(r));
             return rows;
         }()},
        {"frmBuildSupplierFA", orltest::booksOf<fa::FixedAssetBooks>(), fa::editing<frmBuildSupplierFA>("city"),
         fa::vendorRows()},
        // The purchase account of one pair, as a caller hands it over.
        {"frmSetInvClassPurchase", orltest::booksOf<inventory_links::InventoryLinkBooks>(),
         [](orltest::Books &) {
             auto w = std::make_unique<frmSetInvClassPurchase>();
             w->load(QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("MED"), QStringLiteral("MEDICINES"),
                     QStringLiteral("1200"));
             return orltest::opened(std::move(w), QSize(640, 200));
         },
         inventory_links::accountRows<frmSetInvClassPurchase>({{"txtPurchase", &frmSetInvClassPurchase::purchaseField}})},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryLinkWindowHoldingALookup, QStringLiteral("links"))

} // namespace orltest_links_lookup_ways
