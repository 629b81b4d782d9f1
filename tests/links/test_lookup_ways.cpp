// Every look-up box of the windows under src/links, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include "controls/SearchListing.h"
#include "core/module1.h"
#include "links/frmBuildFixedAssetCategory.h"
#include "links/frmBuildFixedAssetDepartment.h"
#include "links/frmBuildSupplierFA.h"
#include "records/CodeField.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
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

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildFixedAssetCategory", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetCategory>("office"), fa::accountRows()},
        {"frmBuildFixedAssetDepartment", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetDepartment>("admin"), fa::costCenterRows()},
        {"frmBuildFixedAssetMajorCategory", orltest::booksOf<fa::FixedAssetBooks>(),
         fa::editing<frmBuildFixedAssetMajorCategory>("build"), fa::accountRows()},
        {"frmBuildInvClass", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildInvClassMatrix", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildInvLocation", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildSupplierFA", orltest::booksOf<fa::FixedAssetBooks>(), fa::editing<frmBuildSupplierFA>("city"),
         fa::vendorRows()},
        {"frmSetInvClassPurchase", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryLinkWindowHoldingALookup, QStringLiteral("links"))

} // namespace orltest_links_lookup_ways
