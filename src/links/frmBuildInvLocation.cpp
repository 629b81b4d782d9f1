/*
 * Offers a list of inventory locations and edits the cost center and accounts linked to the chosen
 * one. invLocationShape gives the base window its columns and texts, and the constructor adds the
 * fields. fillList and openRow then carry a location from the query through its list row into
 * those fields. changedMeanwhile tells whether the location still exists, and writeLink sends the
 * codes to the stored procedure. One setting, kept in byLocation_, decides for the query, the
 * fields and the save alike whether the accounts take part.
 */
#include "links/frmBuildInvLocation.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
LinkWindow::Shape invLocationShape(bool byLocation)
{
    // Width 0 hides the account columns but keeps them in the list, so column numbers are the same
    // in both modes: Purchase is 4 and Input Tax is 10 either way.
    const int w = byLocation ? 1500 : 0;
    LinkWindow::Shape s;
    s.name = "frmBuildInvLocation";
    s.caption = QStringLiteral("Inventory Location");
    s.heading = QStringLiteral("Inventory Location");
    s.columns = {{QStringLiteral("ID"), 1000},       {QStringLiteral("Location"), 2500},
                 {QStringLiteral("Code"), 1000},     {QStringLiteral("Cost Center"), 2500},
                 {QStringLiteral("Purchase"), w},    {QStringLiteral("Retail"), w},
                 {QStringLiteral("Expense"), w},     {QStringLiteral("Cost"), w},
                 {QStringLiteral("Free Goods"), w},  {QStringLiteral("Donation"), w},
                 {QStringLiteral("Input Tax"), w}};
    s.search = LinkWindow::Search::LastContaining;
    s.searchColumn = 1;
    s.print = LinkWindow::Print::Report;
    s.report = QStringLiteral("ReportInvClassLocation.rpt");
    s.logRoutine = QStringLiteral("SaveBuildInvLocLog");
    s.logHasOwnBox = true;
    s.keyColumn = 0;
    s.linkTable = QStringLiteral("CSTCTRLOCATION");
    s.linkKey = QStringLiteral("LocationID");
    s.logSubject = QStringLiteral("Inv Location: ");
    return s;
}

// The window lives on this callback's stack for as long as ShowModal runs, so each opening builds
// a new one and asks for the setting again.
const orl::forms::WindowDef frmBuildInvLocationWindow("frmBuildInvLocation", [](QWidget *parent) {
    frmBuildInvLocation w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

// The setting is asked for twice because the base class is built before byLocation_, which
// therefore cannot be used in the argument to LinkWindow. The member is const, so a setting
// changed while the window is open counts from the next opening.
frmBuildInvLocation::frmBuildInvLocation(QWidget *parent)
    : LinkWindow(invLocationShape(module1::Parameters().IsInventoryBasedOnLocation()), parent),
      byLocation_(module1::Parameters().IsInventoryBasedOnLocation())
{
    const int r = nextRow();
    auto *l = new QLabel(QStringLiteral("Location :"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setEnabled(false);
    txtCode->setReadOnly(true);
    txtCode->setMaximumWidth(orl::forms::tx(1400));
    txtDescription = new QLineEdit;
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    orl::forms::enterMovesNext(txtDescription);
    auto *line = new QHBoxLayout;
    line->addWidget(txtCode);
    line->addWidget(txtDescription, 1);
    fields()->addWidget(l, r, 0);
    fields()->addLayout(line, r, 1);
    using K = CodeField::Kind;
    cstCtr = addCodeField(K::CostCenter, QStringLiteral("Cost Center :"), QStringLiteral("txtCstCtr"),
                          QStringLiteral("cmdCstCtr"), QStringLiteral("txtDescription2"));
    // The account pointers are filled here; accounts() would hand out nulls if it were called any
    // earlier.
    addInventoryAccounts(purchase, retail, expense, cost, freeGoods, donation, inputTax);
    for (CodeField *f : accounts())
        f->setShown(byLocation_);

    // The name box; the code and title of each row, its "..." a stop only
    // in the last three rows.
    std::vector<QWidget *> order{txtDescription};
    // With the name box this gives 1 + 5 * 2 + 3 * 3 = 20 entries. Hidden accounts are listed as
    // well.
    for (CodeField *f : {cstCtr, purchase, retail, expense, cost}) {
        f->button->setFocusPolicy(Qt::ClickFocus);
        order.push_back(f->box);
        order.push_back(f->description);
    }
    for (CodeField *f : {freeGoods, donation, inputTax}) {
        order.push_back(f->box);
        order.push_back(f->button);
        order.push_back(f->description);
    }
    finishBuild(order);
}

std::vector<CodeField *> frmBuildInvLocation::accounts() const
{
    // The order is that of list columns 4 to 10, which openRow relies on. A new account has to
    // take the same place here, in the shape's columns and in fillList's names.
    return {purchase, retail, expense, cost, freeGoods, donation, inputTax};
}

void frmBuildInvLocation::fillList()
{
    QString sql = QStringLiteral("SELECT L.LocationID, L.Location, X.CstCtr AS CSTCTR, A.Description AS DESCRIPTION");
    if (byLocation_)
        sql += QStringLiteral(", X.PurchaseCode AS INVCODE, X.GLCODE, X.COSTCODE, X.FreeGoodsCode, X.DonationCode, "
                              "X.InputTaxCode, X.RetailCode");
    // The left joins keep a location that has no link row yet, or whose cost center is not in
    // CSTCTR, so it can still be opened and linked.
    sql += QStringLiteral(" FROM INVENTORY.tbInvLocation L LEFT JOIN CSTCTRLOCATION X ON L.LocationID = X.LocationID"
                          " LEFT JOIN CSTCTR A ON X.CstCtr = A.CstCtr ORDER BY L.Location");
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(sql);
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        const char *names[] = {"LocationID", "Location", "CstCtr", "Description", "InvCode", "RetailCode",
                               "GLCode", "CostCode", "FreeGoodsCode", "DonationCode", "InputTaxCode"};
        // A name's position in the array is the list column it fills. Without byLocation_ the
        // query has no account fields, so HasField skips them and columns 4 to 10 stay blank.
        // InvCode is the query's alias for PurchaseCode and lands under Purchase; GLCode lands
        // under Expense.
        for (int c = 0; c < 11; ++c) {
            const QString name = QString::fromLatin1(names[c]);
            if (rs.HasField(name))
                row->setText(c, rs.text(name));
        }
    }
    rs.Close();
}

void frmBuildInvLocation::openRow(QTreeWidgetItem *row)
{
    module1::SaveUserLog(QStringLiteral("Selected Inventory Location: ") + row->text(0));
    txtCode->setText(row->text(0));
    txtDescription->setText(row->text(1));
    cstCtr->load(row->text(2));
    // LoadFile: the titles of the accounts.
    const std::vector<CodeField *> fields = accounts();
    // i = 0 reads column 4 for purchase and i = 6 reads column 10 for inputTax. When the accounts
    // are not shown each field is loaded with an empty code.
    for (int i = 0; i < 7; ++i)
        fields[i]->load(byLocation_ ? row->text(4 + i) : QString());
}

std::optional<QString> frmBuildInvLocation::changedMeanwhile()
{
    // No row means the location has been removed since the list was read, and the text returned
    // says so; nullopt stands for no objection.
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvLocation WHERE LocationID = ?"),
                                  {txtCode->text()})
            .eof())
        return QStringLiteral("The location '%1' is no longer in the inventory: nothing was saved.")
            .arg(txtCode->text());
    return std::nullopt;
}

QString frmBuildInvLocation::logDetails()
{
    return QStringLiteral(" | Cost Center: ") + cstCtr->code() + QStringLiteral(" | Expense Code: ") +
           expense->code() + QStringLiteral(" | Free Goods Code: ") + freeGoods->code() +
           QStringLiteral(" | Donation Code: ") + donation->code() + QStringLiteral(" | Purchase Code: ") +
           purchase->code() + QStringLiteral(" | Cost Code: ") + cost->code() + QStringLiteral(" | Input Tax Code: ") +
           inputTax->code() + QStringLiteral(" | Retail Code: ") + retail->code();
}

void frmBuildInvLocation::writeLink()
{
    // Accounts this window does not show are left as they are stored.
    auto account = [this](const CodeField *f) { return byLocation_ ? QVariant(f->code()) : QVariant(); };
    // The arguments go by position, in an order that differs from accounts(): expense comes first
    // and retail last. They are all codes of one type, so the compiler would not notice two of
    // them swapped.
    module1::Connection->Call(QStringLiteral("sp_Update_CSTCTRLOC"),
                              {txtCode->text(), cstCtr->code(), account(expense), account(freeGoods), account(donation),
                               account(purchase), account(cost), account(inputTax), account(retail)});
}

void orl_register_links_frmBuildInvLocation()
{
    orl::forms::registerWindow(frmBuildInvLocationWindow);
}
