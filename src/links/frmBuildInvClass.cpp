/*
 * Keeps the seven accounts of each inventory classification in tbinvclass_Link. The list shows all
 * classifications, linked or not; opening one takes its ID and description from the row, and
 * LoadFile reads the codes again from the database. A save checks that the classification still
 * exists, and writeLink then inserts or updates its row. The codes travel by position through
 * codeFields_, kInvClassCodes and the SQL texts, so one order must hold in all of them: purchase,
 * retail, expense, cost, free goods, donation, input tax.
 */
#include "links/frmBuildInvClass.h"

#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
// The ID comes first and the description second, the reverse of the fixed-asset windows, which is
// why keyColumn is 0. The seven account columns follow from 2 on.
LinkWindow::Shape invClassShape()
{
    LinkWindow::Shape s;
    s.name = "frmBuildInvClass";
    s.caption = QStringLiteral("Inventory Classification");
    s.heading = QStringLiteral("Inventory Classification");
    s.columns = {{QStringLiteral("Classification ID"), 1000}, {QStringLiteral("Description"), 2500},
                 {QStringLiteral("Purchase"), 1500},          {QStringLiteral("Retail"), 1500},
                 {QStringLiteral("Expense"), 1500},           {QStringLiteral("Cost"), 1500},
                 {QStringLiteral("Free Goods"), 1500},        {QStringLiteral("Donation"), 1500},
                 {QStringLiteral("Input Tax"), 1500}};
    s.print = LinkWindow::Print::NoAction;
    s.savedMessage = QStringLiteral("Inventory Class successfully linked.");
    s.logRoutine = QStringLiteral("SaveBuildInvClassLog");
    s.keyColumn = 0;
    s.linkTable = QStringLiteral("tbinvclass_Link");
    s.linkKey = QStringLiteral("ClassID");
    s.logSubject = QStringLiteral("Inv Class: ");
    return s;
}

// Entry c names the database column for list column 2 + c and for codeFields_[c]: entry 4,
// FreeGoodsCode, goes to list column 6 and to the fifth field. Moving a name here without moving
// the field would show accounts under the wrong label.
const char *const kInvClassCodes[] = {"PurchaseCode", "RetailCode",    "ExpenseCode", "CostCode",
                                      "FreeGoodsCode", "DonationCode", "InputTaxCode"};

// The right is asked wherever the window is opened from.
const orl::forms::WindowDef frmBuildInvClassWindow(
    "frmBuildInvClass", orl::forms::WindowRight{"LINK7", "the Inventory Classification links"}, [](QWidget *parent) {
        frmBuildInvClass w(parent);
        orl::forms::ShowModal(&w);
    });
} // namespace

frmBuildInvClass::frmBuildInvClass(QWidget *parent) : LinkWindow(invClassShape(), parent)
{
    addCodeRows(QStringLiteral("Code"), QStringLiteral("Description"));
    // The seven pointers are null until this call, and the code below compares with them and uses
    // cost, so it has to come first.
    addInventoryAccounts(purchase, retail, expense, cost, freeGoods, donation, inputTax);
    std::vector<QWidget *> order{txtDescription};
    for (CodeField *f : codeFields_) {
        // Free goods, donation and input tax keep their button in the Tab order, between box and
        // title; the other four buttons take focus by a click alone. The seven fields give 1 + 7 x
        // 2 + 3 = 18 entries.
        const bool buttonStops = f == freeGoods || f == donation || f == inputTax;
        if (!buttonStops)
            f->button->setFocusPolicy(Qt::ClickFocus);
        order.push_back(f->box);
        if (buttonStops)
            order.push_back(f->button);
        order.push_back(f->description);
    }
    // The cost title is the one title box Enter leaves as Tab does.
    orl::forms::enterMovesNext(cost->description);
    finishBuild(order);
}

void frmBuildInvClass::fillList()
{
    // The LEFT JOIN keeps a classification that has no link yet in the list, so that it can be
    // opened and given one.
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(QStringLiteral(
        "SELECT a.ItemClassificationID, a.ItemClassificationName, L.PurchaseCode, L.RetailCode, L.ExpenseCode, "
        "L.CostCode, L.FreeGoodsCode, L.DonationCode, L.InputTaxCode FROM INVENTORY.tbInvClassification a "
        "LEFT JOIN tbinvclass_Link L ON a.ItemClassificationID = L.ClassID"));
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(QStringLiteral("ItemClassificationID")));
        row->setText(1, rs.text(QStringLiteral("ItemClassificationName")));
        for (int c = 0; c < 7; ++c)
            row->setText(2 + c, rs.text(QString::fromLatin1(kInvClassCodes[c])));
    }
    rs.Close();
}

void frmBuildInvClass::openRow(QTreeWidgetItem *row)
{
    // LoadFile looks up the ID it finds in txtCode, so the box must be filled before the call.
    txtCode->setText(row->text(0));
    txtDescription->setText(row->text(1));
    LoadFile();
    module1::SaveUserLog(QStringLiteral("Selected Inventory Class: ") + txtCode->text());
}

// A classification without a link still returns a row here, with Null codes, because of the LEFT
// JOIN; no row at all means the classification itself is gone. The result is true in either case.
bool frmBuildInvClass::LoadFile()
{
    // The codes as stored now, not as the list showed them; a classification
    // gone from the inventory leaves no code of another in the boxes.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT a.ItemClassificationID, B.PurchaseCode, B.RetailCode, B.ExpenseCode, B.CostCode, "
                       "B.FreeGoodsCode, B.DonationCode, B.InputTaxCode FROM INVENTORY.tbInvClassification a "
                       "LEFT JOIN tbinvclass_Link B ON a.ItemClassificationID = B.ClassID "
                       "WHERE a.ItemClassificationID = ?"),
        {txtCode->text()});
    // The record is not moved in the loop, so the seven codes come from the same row. With no row,
    // each field is loaded with an empty code, which replaces what the previous classification
    // left there.
    for (int c = 0; c < 7; ++c)
        codeFields_[c]->load(rs.eof() ? QString() : rs.text(QString::fromLatin1(kInvClassCodes[c])));
    rs.Close();
    return true;
}

// Asks about the classification, not its link: a missing link is no reason to refuse, since
// writeLink inserts one.
std::optional<QString> frmBuildInvClass::changedMeanwhile()
{
    if (module1::Connection
            ->Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvClassification WHERE ItemClassificationID = ?"),
                   {txtCode->text()})
            .eof())
        return QStringLiteral("The classification '%1' is no longer in the inventory: nothing was saved.")
            .arg(txtCode->text());
    return std::nullopt;
}

// Takes the codes from the fields, so the log holds what is being saved and not what was stored
// before. The text starts with " | " so that it can follow other text on the same line.
QString frmBuildInvClass::logDetails()
{
    return QStringLiteral(" | Description: ") + txtDescription->text() +
           QStringLiteral(" | Purchase Code: ") + purchase->code() + QStringLiteral(" | Retail Code: ") +
           retail->code() + QStringLiteral(" | Expense Code: ") + expense->code() + QStringLiteral(" | Cost Code: ") +
           cost->code() + QStringLiteral(" | Free Goods Code: ") + freeGoods->code() +
           QStringLiteral(" | Donation Code: ") + donation->code() + QStringLiteral(" | Input Tax Code: ") +
           inputTax->code();
}

// Whether to insert or update is decided by a query at the moment of writing, so a link added
// since the row was opened is updated and not inserted a second time.
void frmBuildInvClass::writeLink()
{
    orl::db::Connection &cn = *module1::Connection;
    QVariantList codes;
    for (CodeField *f : codeFields_)
        codes << f->code();
    const bool exists = !cn.Open(QStringLiteral("SELECT 1 FROM tbinvclass_Link WHERE ClassID = ?"), {txtCode->text()})
                             .eof();
    if (!exists) {
        // The nine placeholders take the ID, the description and the seven codes; Code and
        // CodeDesc are stored as empty texts. ClassDesc is written here alone: the update below
        // leaves it as it is.
        cn.Execute(QStringLiteral("INSERT INTO tbinvclass_Link (ClassID, ClassDesc, Code, CodeDesc, PurchaseCode, "
                                  "RetailCode, ExpenseCode, CostCode, FreeGoodsCode, DonationCode, InputTaxCode) "
                                  "VALUES (?, ?, '', '', ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{txtCode->text(), txtDescription->text()} + codes);
        return;
    }
    // The ID is bound last here, after the codes, because the WHERE clause stands at the end of
    // the statement.
    const int changed = cn.Execute(QStringLiteral("UPDATE tbinvclass_Link SET PurchaseCode = ?, RetailCode = ?, "
                                                  "ExpenseCode = ?, CostCode = ?, FreeGoodsCode = ?, "
                                                  "DonationCode = ?, InputTaxCode = ? WHERE ClassID = ?"),
                                   codes + QVariantList{txtCode->text()});
    // A count of 0, as when the link is deleted between the query above and the update, must not
    // pass for a save; the exception reports it. More than one row with the same ClassID raises it
    // too.
    if (changed != 1)
        throw orl::AppError(50000, QStringLiteral("Orlanbrooke"),
                            QStringLiteral("The link of classification '%1' was not written.").arg(txtCode->text()));
}

void orl_register_links_frmBuildInvClass()
{
    orl::forms::registerWindow(frmBuildInvClassWindow);
}
