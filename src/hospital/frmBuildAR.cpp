/*
 * Maintains receivable codes, each with a debit account, a credit account and an income report
 * type. arOptions sets up the shared link frame, and the constructor adds the two account rows and
 * the type list to it. UpdateList reads the table directly, while LoadFile and Save_Routine go
 * through server procedures for one code. Save_Routine gathers any refusal inside its transaction
 * and shows it only after that block has closed.
 */
#include "hospital/frmBuildAR.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "hospital/clsARCode.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options arOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildAR";
    o.stampTable = QStringLiteral("tbCoARCode");
    o.caption = QStringLiteral("AR Codes");
    o.heading = QStringLiteral("AR Code File");
    o.editTab = QStringLiteral("Edit");
    o.columns = {{QStringLiteral("Description"), 3600},
                 {QStringLiteral("Code"), 1000},
                 {QStringLiteral("Debit"), 1000},
                 {QStringLiteral("Credit"), 1000}};
    o.buttons = {1, 2, 3, 4, 0};
    o.saveName = QStringLiteral("cmdOpt0");
    o.cancelName = QStringLiteral("cmdOpt1");
    o.legend = true;
    o.doubleClickEdits = false;
    o.upperCaseCode = true;
    o.refuseARCodes = true;
    o.savedMessage = QStringLiteral("Code updated.");
    return o;
}

// The window lives on the stack of this call, so it and its child widgets are destroyed once the
// modal display ends, and each opening starts afresh.
const orl::forms::WindowDef frmBuildARWindow("frmBuildAR", [](QWidget *parent) {
    frmBuildAR w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildAR::frmBuildAR(QWidget *parent) : LinkFrame(arOptions(), parent)
{
    CodeField *const dr = addLinkField(QStringLiteral("Debit Code"), QStringLiteral("txtDr"), QStringLiteral("cmdGLBank"),
                                      QStringLiteral("txtDrName"), Lookup::Account, true, false);
    txtDr = dr->box;
    cmdGLBank = dr->button;
    txtDrName = dr->description;
    CodeField *const cr = addLinkField(QStringLiteral("Credit Code"), QStringLiteral("txtCr"), QStringLiteral("Command1"),
                                      QStringLiteral("txtCrName"), Lookup::Account, true, false);
    txtCr = cr->box;
    Command1 = cr->button;
    txtCrName = cr->description;
    cmbIncome = new QComboBox;
    cmbIncome->setObjectName(QStringLiteral("cmbIncome"));
    // The positions matter: LoadFile and Save_Routine take 1 as INCOME and 2 as DEDUCTION, so a
    // new type belongs at the end.
    cmbIncome->addItems({QString(), QStringLiteral("INCOME"), QStringLiteral("DEDUCTION")});
    // Starts with no entry selected; Save_Routine treats -1 like the blank entry at 0.
    cmbIncome->setCurrentIndex(-1);
    addRowWidget(QStringLiteral("Income Report"), cmbIncome);
    watch(cmbIncome);
    finishBuild();
}

void frmBuildAR::UpdateList()
{
    ORL_PROC("frmBuildAR.UpdateList");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral(
        "Select ARCode, ARDescription, DebitCode, CreditCode from BUILD_FILE..tbCoARCode order by ARDescription"));
    // The query runs before the list is cleared, so an error raised by it leaves the old rows in
    // place.
    clearList();
    for (; !rs.eof(); rs.MoveNext())
        addRow({rs.text(QStringLiteral("ARDescription")), rs.text(QStringLiteral("ARCode")),
                rs.text(QStringLiteral("DebitCode")), rs.text(QStringLiteral("CreditCode"))});
    rs.Close();
    ORL_RAISES;
}

bool frmBuildAR::LoadFile()
{
    ORL_PROC("frmBuildAR.LoadFile");
    // The procedure also returns the account names, and its columns are DrCode and CrCode, not the
    // DebitCode and CreditCode of the table.
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_ARCode"), {txtCode->text()});
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("ARDescription")));
    txtDr->setText(rs.text(QStringLiteral("DrCode")));
    txtDrName->setText(rs.text(QStringLiteral("DrName")));
    txtCr->setText(rs.text(QStringLiteral("CrCode")));
    txtCrName->setText(rs.text(QStringLiteral("CrName")));
    const QString type = rs.text(QStringLiteral("Income"));
    // A type other than "I" or "D", an empty one included, shows the blank entry.
    cmbIncome->setCurrentIndex(type == QStringLiteral("I") ? 1 : type == QStringLiteral("D") ? 2 : 0);
    return true;
    ORL_RAISES;
}

// The type list keeps its entry for the next code.
void frmBuildAR::clearFields()
{
    for (QLineEdit *b : {txtDr, txtDrName, txtCr, txtCrName})
        b->clear();
}

bool frmBuildAR::Save_Routine()
{
    ORL_PROC("frmBuildAR.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = txtCode->text();
    const int type = cmbIncome->currentIndex();
    // Reverses the mapping of LoadFile: 1 gives "I", 2 gives "D", and both 0 and -1 give no type.
    const QString income = type == 1 ? QStringLiteral("I") : type == 2 ? QStringLiteral("D") : QString();
    QString refusal;
    {
        orl::db::Transaction tx(cn);
        clsARCode held;
        // Looked up at each save, as the code may have been added or removed at another
        // workstation since it was typed or listed.
        held.Search(code);
        // A new code must be filled in and not yet held, while an edited one must still be held.
        // savedElsewhere is asked only when these tests pass. A new entry "A1" that is already in
        // the table is refused as existing; the same "A1" opened for editing goes on to
        // savedElsewhere.
        if (newEntry() && code.trimmed().isEmpty())
            refusal = QStringLiteral("Please type the code.");
        else if (newEntry() && held.Found)
            refusal = QStringLiteral("'") + code + QStringLiteral("' already exists. Please select another code.");
        else if (!newEntry() && !held.Found)
            refusal = QStringLiteral("Item does not exists.");
        else
            refusal = savedElsewhere();
        if (refusal.isEmpty()) {
            cn.Call(QStringLiteral("sp_Update_ARCode"), {code, txtDescription->text(), txtDr->text(), txtCr->text(), income});
            // Stamped before the commit, so that the stamp belongs to the same transaction as the
            // code.
            stampSaved(code);
            tx.commit();
        }
    }
    // The message waits until the transaction's block is left, so no transaction stays open while
    // the user reads. The focus goes to the code box only for a new entry, where the code can
    // still be retyped.
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        if (newEntry())
            txtCode->setFocus();
        return false;
    }
    return true;
    ORL_RAISES;
}

void orl_register_hospital_frmBuildAR()
{
    orl::forms::registerWindow(frmBuildARWindow);
}
