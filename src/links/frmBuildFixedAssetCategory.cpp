/*
 * Links the categories of the fixed-asset system to three accounts each, with one class serving
 * both the plain and the major categories: major_ picks the captions, procedures and tables.
 * fillList reads the links into the list, openRow copies a row's cells into the boxes, and
 * writeLink sends the boxes to a stored procedure. The check, the count, the log line and the
 * write take their key from txtCode, so a row has to be opened before them.
 */
#include "links/frmBuildFixedAssetCategory.h"

#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
// The column order is a contract with fillList and openRow, which address cells by number: 0
// description, 1 code, 2 to 4 the accounts. stampTable has to stay the same table that linkExists
// counts in.
LinkWindow::Shape faCategoryShape(bool major)
{
    LinkWindow::Shape s;
    s.name = major ? "frmBuildFixedAssetMajorCategory" : "frmBuildFixedAssetCategory";
    s.caption = QStringLiteral("Fixed Assets Category");
    s.heading = major ? QStringLiteral("F.A. Major Category File") : QStringLiteral("F.A. Category File");
    s.searchLabel = major ? QStringLiteral("Search :") : QStringLiteral("SEARCH :");
    s.frameCaption = major ? QStringLiteral("File") : QString();
    s.columns = {{QStringLiteral("Description"), 3600},
                 {QStringLiteral("Code"), 1500},
                 {QStringLiteral("Purchase"), 1500},
                 {QStringLiteral("Depreciation"), 1500},
                 {QStringLiteral("Acc. Depreciation"), 1500}};
    s.logRoutine = QStringLiteral("SaveBuildFACatLog");
    s.stampTable = major ? QStringLiteral("FAMajorCategoryLink") : QStringLiteral("FACategoryLink");
    return s;
}

// The window lives on the stack and is destroyed when the lambda returns, so nothing may keep a
// pointer to it afterwards.
const orl::forms::WindowDef frmBuildFixedAssetCategoryWindow("frmBuildFixedAssetCategory", [](QWidget *parent) {
    frmBuildFixedAssetCategory w(parent);
    orl::forms::ShowModal(&w);
});
const orl::forms::WindowDef frmBuildFixedAssetMajorCategoryWindow("frmBuildFixedAssetMajorCategory",
                                                                  [](QWidget *parent) {
                                                                      frmBuildFixedAssetMajorCategory w(parent);
                                                                      orl::forms::ShowModal(&w);
                                                                  });
} // namespace

// The base class is built before major_ gets its value, so the shape is chosen from the parameter
// and not from the member.
frmBuildFixedAssetCategory::frmBuildFixedAssetCategory(bool major, QWidget *parent)
    : LinkWindow(faCategoryShape(major), parent), major_(major)
{
    addCodeRows(QStringLiteral("Code :"), QStringLiteral("Description :"));
    const CodeField::Kind account = CodeField::Kind::Account;
    purchase = addCodeField(account, QStringLiteral("Purchase :"), QStringLiteral("txtPurchaseCode"),
                            QStringLiteral("cmdPurchase"), QStringLiteral("txtPurchaseDesc"));
    dep = addCodeField(account, QStringLiteral("Depreciation :"), QStringLiteral("txtDepCode"), QStringLiteral("cmdDep"),
                       QStringLiteral("txtDepDesc"));
    accDep = addCodeField(account, QStringLiteral("Acc. Depreciation :"), QStringLiteral("txtAccDepCode"),
                          QStringLiteral("cmdAccDep"), QStringLiteral("txtAccDepDesc"));
    // Tab goes from the description to each field's box and title. Three fields give 1 + 3 x 2 = 7
    // entries; the buttons are left out and take focus by a click alone.
    std::vector<QWidget *> order{txtDescription};
    for (CodeField *f : codeFields_) {
        f->button->setFocusPolicy(Qt::ClickFocus);
        order.push_back(f->box);
        order.push_back(f->description);
    }
    finishBuild(order);
}

void frmBuildFixedAssetCategory::fillList()
{
    // Both procedures are read under the same column names, so the one for major categories must
    // return CategoryID too, although its table calls the key MajorCategoryID.
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(
        major_ ? QStringLiteral("sp_Load_FAMajorCategories") : QStringLiteral("sp_Load_FACategories"));
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(QStringLiteral("Category")));
        row->setText(1, rs.text(QStringLiteral("CategoryID")));
        row->setText(2, rs.text(QStringLiteral("PurchaseCode")));
        row->setText(3, rs.text(QStringLiteral("DepCode")));
        row->setText(4, rs.text(QStringLiteral("AccDepCode")));
        // A Null in Active counts as inactive, just as 0 does.
        const QVariant active = rs.Fields(QStringLiteral("Active")).Value();
        if (active.isNull() || !active.toBool())
            MasterList::setImage(row, false);
    }
    rs.Close();
}

// The accounts come from the cells of the list, not from a new query, so they are as old as the
// last fillList.
void frmBuildFixedAssetCategory::openRow(QTreeWidgetItem *row)
{
    txtCode->setText(row->text(1));
    txtDescription->setText(row->text(0));
    // LoadFile: a stored code the chart no longer holds stays, marked, for the save to refuse.
    purchase->load(row->text(2));
    dep->load(row->text(3));
    accDep->load(row->text(4));
    // Opening a major category writes no such entry.
    if (!major_)
        module1::SaveUserLog(QStringLiteral("Selected Fixed Asset Category: ") + txtCode->text());
}

// Tests that the category's own row still exists, whether or not it has a link yet. A text is the
// reason for refusing the save; nullopt means there is no objection.
std::optional<QString> frmBuildFixedAssetCategory::changedMeanwhile()
{
    const QString sql = major_
                            ? QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFAMajorCategory WHERE MajorCategoryID = ?")
                            : QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFACategory WHERE CategoryID = ?");
    if (module1::Connection->Open(sql, {txtCode->text()}).eof())
        return QStringLiteral("The category '%1' is no longer in the fixed-asset system: nothing was saved.")
            .arg(txtCode->text());
    return std::nullopt;
}

// The table name is put in with arg() because SQL placeholders stand for values, not for tables;
// the code itself is bound. COUNT gives one row even when nothing matches, so the answer rests on
// the number being above 0.
bool frmBuildFixedAssetCategory::linkExists()
{
    // Each window counts the links of its own table.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS FACatCount FROM %1 WHERE CategoryID = ?")
            .arg(major_ ? QStringLiteral("FAMajorCategoryLink") : QStringLiteral("FACategoryLink")),
        {txtCode->text()});
    return !rs.eof() && rs.Fields(QStringLiteral("FACatCount")).toInt() > 0;
}

// The two windows word their entries differently. For an existing link of code A1 the plain window
// gives "Edited File Maintenance | Fixed Asset Category: A1", the major one "Edited Build FA Cat
// Code: A1".
QString frmBuildFixedAssetCategory::logLine(bool existed)
{
    if (major_)
        return (existed ? QStringLiteral("Edited Build FA Cat Code: ") : QStringLiteral("Created Build FA Cat Code: ")) +
               txtCode->text();
    return (existed ? QStringLiteral("Edited File Maintenance | Fixed Asset Category: ")
                    : QStringLiteral("Created File Maintenance | Fixed Asset Category: ")) +
           txtCode->text();
}

// The call is the same for a new and an existing link. The arguments go by position: category,
// purchase, depreciation, accumulated depreciation.
void frmBuildFixedAssetCategory::writeLink()
{
    module1::Connection->Call(major_ ? QStringLiteral("sp_Update_FAMajorCategoryLink")
                                     : QStringLiteral("sp_Update_FACategoryLink"),
                              {txtCode->text(), purchase->code(), dep->code(), accDep->code()});
}

void orl_register_links_frmBuildFixedAssetCategory()
{
    orl::forms::registerWindow(frmBuildFixedAssetCategoryWindow);
    orl::forms::registerWindow(frmBuildFixedAssetMajorCategoryWindow);
}
