/*
 * Keeps the ledger account and the active status of each depository bank. The constructor adds an
 * account row and a tick box to the shared link frame, and UpdateList and LoadFile fill the list
 * and the fields from the bank table. Save_Routine checks the bank, calls the procedure, then logs
 * and stamps under the code that comes back, all in one transaction. Each of its refusals rolls
 * back before the message appears.
 */
#include "hospital/frmBuildBankDeposit.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options bankOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildBankDeposit";
    o.stampTable = QStringLiteral("tbCoBank");
    o.caption = QStringLiteral("Bank Accounts");
    o.heading = QStringLiteral("Bank Accounts File");
    o.columns = {{QStringLiteral("Description"), 3600}, {QStringLiteral("Code"), 800}, {QStringLiteral("Account"), 1800}};
    o.buttons = {0, 1, 2, 3, 4};
    o.legend = true;
    o.newCodeIsNew = true;
    o.cancelLog = QStringLiteral("Ignore changes in File Maintenance | Depository Bank: ");
    o.savedMessage = QStringLiteral("Banks updated.");
    return o;
}

const orl::forms::WindowDef frmBuildBankDepositWindow("frmBuildBankDeposit", [](QWidget *parent) {
    frmBuildBankDeposit w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildBankDeposit::frmBuildBankDeposit(QWidget *parent) : LinkFrame(bankOptions(), parent)
{
    CodeField *const gl = addLinkField(QStringLiteral("GL Code"), QStringLiteral("txtGLBank"), QStringLiteral("cmdGLBank"),
                                      QStringLiteral("txtGLBankDesc"), Lookup::Account, true, true);
    txtGLBank = gl->box;
    cmdGLBank = gl->button;
    txtGLBankDesc = gl->description;
    chkActive = new QCheckBox(QStringLiteral("&Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    // A new bank starts as active; clearFields restores the same default.
    chkActive->setChecked(true);
    addRowWidget(QString(), chkActive);
    watch(chkActive);
    finishBuild();
}

void frmBuildBankDeposit::UpdateList()
{
    ORL_PROC("frmBuildBankDeposit.UpdateList");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("Select BankID, Description, Acct, Status from BUILD_FILE..tbCoBank order by BankID"));
    clearList();
    for (; !rs.eof(); rs.MoveNext()) {
        // The cells follow the column order of bankOptions, which puts the description before the
        // code, unlike the select.
        QTreeWidgetItem *row = addRow(
            {rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("BankID")), rs.text(QStringLiteral("Acct"))});
        // Only "A" counts as active; "I", an empty status or any other value shows the bank as
        // inactive. LoadFile applies the same test to the tick box.
        setActiveImage(row, rs.text(QStringLiteral("Status")) == QStringLiteral("A"));
    }
    rs.Close();
    ORL_RAISES;
}

bool frmBuildBankDeposit::LoadFile()
{
    ORL_PROC("frmBuildBankDeposit.LoadFile");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select * from BUILD_FILE..tbCoBank where BankID = ?"), {txtCode->text()});
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("Description")));
    txtGLBank->setText(rs.text(QStringLiteral("Acct")));
    // The table holds only the account's code, so its title is looked up here. When there is no
    // such account the code stays in its box with the marker beside it, which lets the user see
    // what is on file.
    clsAccount account;
    account.Search(txtGLBank->text(), QStringLiteral("ALL"));
    txtGLBankDesc->setText(account.Found ? account.AccountTitle : QStringLiteral("<< Invalid Code >>"));
    chkActive->setChecked(rs.text(QStringLiteral("Status")) == QStringLiteral("A"));
    return true;
    ORL_RAISES;
}

// Resets just the rows this window added to the frame.
void frmBuildBankDeposit::clearFields()
{
    txtGLBank->clear();
    txtGLBankDesc->clear();
    chkActive->setChecked(true);
}

bool frmBuildBankDeposit::Save_Routine()
{
    ORL_PROC("frmBuildBankDeposit.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = txtCode->text();
    const QString account = txtGLBank->text();
    {
        orl::db::Transaction tx(cn);
        // The count serves twice: it shows whether an edited bank still exists, and it picks the
        // word in the log. With one row for the code BankCount is 1 and the line begins "Edited";
        // a new entry without a row gives 0 and "Created".
        orl::db::Recordset counted =
            cn.Open(QStringLiteral("select count(*) as BankCount from BUILD_FILE..tbCoBank where BankID = ?"), {code});
        const bool held = counted.Fields(QStringLiteral("BankCount")).toInt() > 0;
        // A listed bank removed at another workstation is not written again.
        if (!newEntry() && !held) {
            // Ended before the message box, so that no transaction waits for the user to answer.
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("'") + code +
                                   QStringLiteral("' is no longer on file: it has been deleted. Nothing was saved."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // The returned text is both test and message: an empty string lets the save go on.
        if (const QString elsewhere = savedElsewhere(); !elsewhere.isEmpty()) {
            tx.rollback();
            orl::forms::MsgBox(elsewhere, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // The procedure answers with the BankID it used, which for a new bank may differ from the
        // code sent. The log line and the stamp therefore read it from saved and not from code.
        orl::db::Recordset saved = cn.Call(
            QStringLiteral("spCash_UpdateBank"),
            {code, txtDescription->text(), account, chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I")});
        // The line names the code the bank was saved under.
        module1::SaveUserLog((held ? QStringLiteral("Edited File Maintenance | Depository Bank: ")
                                   : QStringLiteral("Created File Maintenance | Depository Bank: ")) +
                             saved.text(QStringLiteral("BankID")) + QStringLiteral(" | Acct Code: ") + account);
        // A stamp under the typed code could mark another bank when the procedure has chosen a
        // different one. The log line and the stamp both precede the commit, so an error in either
        // keeps the bank from being committed without them.
        stampSaved(saved.text(QStringLiteral("BankID")));
        tx.commit();
    }
    return true;
    ORL_RAISES;
}

// Hands the window's definition to the registry, so the window can be opened by its name.
void orl_register_hospital_frmBuildBankDeposit()
{
    orl::forms::registerWindow(frmBuildBankDepositWindow);
}
