/*
 * Builds the maintenance dialog for payable types on top of the shared FileMaintenanceWindow:
 * payablesShape supplies the list, table and log texts, and this class adds four account boxes.
 * Each box is paired with an AccountBox kept in accounts_, and loading, clearing and saving all go
 * through those objects rather than through the visible text. Their order in accounts_ is the
 * order of the accountBox calls in the constructor, and loadFields depends on it.
 */
#include "masters/frmBuildPayables.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "masters/AccountBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

FileMaintenanceWindow::Shape payablesShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildPayables";
    s.caption = QStringLiteral("Payable Type");
    s.heading = QStringLiteral("Payable Type File Maintenance");
    // The list shows the account codes without their titles.
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Description")},
                 {QStringLiteral("Code"), 800, QStringLiteral("Code")},
                 {QStringLiteral("GL"), -1, QStringLiteral("AcctCode")},
                 {QStringLiteral("AP Account"), -1, QStringLiteral("APAcct")},
                 {QStringLiteral("Input Tax Code"), -1, QStringLiteral("ITxAcctCode")},
                 {QStringLiteral("Discount Code"), -1, QStringLiteral("DisAcctCode")}};
    s.codeColumn = 1;
    // The codes are cast so that they sort as numbers: 2 comes before 10, where a text sort would
    // put 10 first.
    s.listQuery = [] {
        return QStringLiteral("Select Code,Description,Status,VATClass, AcctCode,APAcct,ITxAcctCode,DisAcctCode "
                              "from APTYPE order by CAST(Code as int)");
    };
    s.table = QStringLiteral("APTYPE");
    s.codeField = QStringLiteral("Code");
    s.descriptionField = QStringLiteral("Description");
    s.statusField = QStringLiteral("Status");
    s.savedMessage = QStringLiteral("Payable Type updated.");
    s.createdLog = QStringLiteral("Created AP Type : ");
    s.editedLog = QStringLiteral("Edited AP Type : ");
    s.selectedLog = QStringLiteral("Selected Payable Type: ");
    return s;
}

const orl::forms::WindowDef frmBuildPayablesWindow("frmBuildPayables", [](QWidget *parent) {
    frmBuildPayables w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

// The accountBox calls fix the order of accounts_, so moving one means moving its column in
// loadFields too.
frmBuildPayables::frmBuildPayables(QWidget *parent) : FileMaintenanceWindow(payablesShape(), parent)
{
    txtGL = accountBox("txtGL", QStringLiteral("GL/Purchase Code"));
    txtAP = accountBox("txtAP", QStringLiteral("AP Code"));
    txtInputTax = accountBox("txtInputTax", QStringLiteral("Input Tax Code"));
    txtDiscount = accountBox("txtDiscount", QStringLiteral("Discount Code"));
    finishBuild();
    // The description, the purchase account and "&Active", Save and Cancel,
    // the buttons, and only then the other three accounts.
    QList<QWidget *> order{txtSearch, lvwList, txtDescription, txtGL, chkActive, cmdSave, cmdCancel};
    for (QPushButton *b : cmdOption)
        order << b;
    order << txtAP << txtInputTax << txtDiscount;
    // Links each widget to the one before it, so the list above reads as the tab order from first
    // to last.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The AccountBox gets this window as its parent and is deleted with it; accounts_ only borrows the
// pointer.
QLineEdit *frmBuildPayables::accountBox(const char *name, const QString &label)
{
    auto *box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    addField(label, box);
    accounts_.push_back(new AccountBox(box, nullptr, nullptr, AccountBox::Empty::NoAccount, QString(), this));
    return box;
}

// Static, so it has no accounts_ to look in: it finds the AccountBox among the children of the
// box's window. That works because accountBox makes the window their parent. A box without one
// gives a null string.
QString frmBuildPayables::storedCode(const QLineEdit *box)
{
    for (const AccountBox *a : box->window()->findChildren<AccountBox *>())
        if (a->box() == box)
            return a->code();
    return QString();
}

QString frmBuildPayables::code(const QLineEdit *box) const
{
    for (const AccountBox *a : accounts_)
        if (a->box() == box)
            return a->code();
    return QString();
}

// The column names pair with accounts_ by position. The loop runs over accounts_, so a fifth box
// needs a fifth name here, or the read goes past the end of the array.
void frmBuildPayables::loadFields(const orl::db::Recordset &row)
{
    const char *columns[] = {"AcctCode", "APAcct", "ITxAcctCode", "DisAcctCode"};
    for (std::size_t i = 0; i < accounts_.size(); ++i)
        accounts_[i]->load(row.text(QString::fromLatin1(columns[i])));
}

void frmBuildPayables::clearForNewEntry()
{
    for (AccountBox *a : accounts_)
        a->clear();
}

// Only a missing purchase account is questioned; the other three may be empty without a word.
bool frmBuildPayables::confirmSave()
{
    if (!code(txtGL).isEmpty())
        return true;
    // Yes is the button Enter presses.
    return orl::forms::MsgBox(QStringLiteral("Purchase GL Code was not specified. Is this correct?"),
                              orl::forms::YesNo, orl::forms::Icon::Information) == orl::forms::Yes;
}

// The values are passed by position, in the order the procedure takes them. The parameter named
// code hides the member function, hence this->code for the accounts. The code returned is read
// from the procedure's row.
QString frmBuildPayables::saveRecord(const QString &code, const QString &status)
{
    ORL_PROC("frmBuildPayables.Save_Routine");
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Update_PayableType"),
        {code, description(), status, QStringLiteral("0"), this->code(txtGL), this->code(txtAP),
         this->code(txtInputTax), this->code(txtDiscount)});
    return rs.text(QStringLiteral("Code"));
    ORL_RAISES;
}

void orl_register_masters_frmBuildPayables()
{
    orl::forms::registerWindow(frmBuildPayablesWindow);
}
