/*
 * Links business classes to a receivable account, with the discharge code from the parameters
 * standing in where a class has none. The constructor reads that code, and UpdateList and LoadFile
 * share it. Save_Routine checks the entry, decides inside one transaction whether it may be
 * stored, and hands code, description, account and title to sp_Update_CompanyARClass. New classes
 * and existing ones take the same path and differ in the test that can refuse them.
 */
#include "hospital/frmBuildCompanyClass.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "hospital/clsARCode.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options classOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildCompanyClass";
    o.stampTable = QStringLiteral("tbMOLT_Acct_CodeLink");
    o.caption = QStringLiteral("AR Company Codes");
    o.heading = QStringLiteral("A/R Company Class File");
    o.columns = {{QStringLiteral("Description"), 3600}, {QStringLiteral("Code"), 1500}, {QStringLiteral("GL"), 1500}};
    o.buttons = {0, 1, 2, 3, 4};
    o.upperCaseCode = true;
    o.refuseARCodes = true;
    o.selectedLog = QStringLiteral("Selected AR Company: ");
    o.cancelLog = QStringLiteral("Ignore changes in File Maintenance | AR Company : ");
    o.savedMessage = QStringLiteral("Code updated.");
    return o;
}

const orl::forms::WindowDef frmBuildCompanyClassWindow("frmBuildCompanyClass", [](QWidget *parent) {
    frmBuildCompanyClass w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildCompanyClass::frmBuildCompanyClass(QWidget *parent) : AccountLinkFrame(classOptions(), false, parent)
{
    // The parameters are loaded before the discharge code is taken from them, and both steps come
    // before finishBuild so the fallback account is ready when the list or a class is shown.
    module1::Parameters().LoadParameters(module1::Client);
    dischargeCode_ = module1::Parameters().DischargeCode();
    finishBuild();
}

void frmBuildCompanyClass::UpdateList()
{
    ORL_PROC("frmBuildCompanyClass.UpdateList");
    // The left join keeps classes that have no link row; their AcctCode comes back null and the
    // loop below fills in the fallback. A class with two link rows would be listed twice.
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral(
        "select b.Code, b.Description, b.Status, l.ACode as AcctCode from BUILD_FILE..tbCoBusinessClass b "
        "left join tbMOLT_Acct_CodeLink l on b.Code = l.PCode order by b.Description"));
    clearList();
    for (; !rs.eof(); rs.MoveNext()) {
        // A class without an account of its own shows the discharge account.
        QString account = rs.text(QStringLiteral("AcctCode"));
        if (account.trimmed().isEmpty())
            account = dischargeCode_;
        QTreeWidgetItem *row =
            addRow({rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("Code")), account});
        const orl::db::Field status = rs.Fields(QStringLiteral("Status"));
        // A null status ghosts the row just as a false one does.
        if (status.IsNull() || !status.toBool())
            setGhosted(row);
    }
    rs.Close();
    ORL_RAISES;
}

bool frmBuildCompanyClass::LoadFile()
{
    ORL_PROC("frmBuildCompanyClass.LoadFile");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_CompanyARClass"), {module1::ATrim(txtCode->text())});
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("BusinessClass")));
    QString account = rs.text(QStringLiteral("ARGL"));
    // The fallback goes into the account box itself, so saving the class without changing it sends
    // the discharge account as the class's own.
    if (account.isEmpty())
        account = dischargeCode_;
    txtGL->setText(account);
    clsAccount lookup;
    lookup.Search(account, QStringLiteral("ALL"));
    // An account the lookup does not find keeps its code on screen and gets a blank title.
    txtGLName->setText(lookup.Found ? lookup.AccountTitle : QString());
    return true;
    ORL_RAISES;
}

bool frmBuildCompanyClass::Save_Routine()
{
    ORL_PROC("frmBuildCompanyClass.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = module1::ATrim(txtCode->text());
    if (code.isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please type the code."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        txtCode->setFocus();
        return false;
    }
    const QString account = module1::ATrim(txtGL->text());
    // The title sent is the one of the account sent.
    QString title;
    // An empty account is allowed and goes out with an empty title.
    if (!account.isEmpty()) {
        clsAccount lookup;
        lookup.Search(account, QStringLiteral("ALL"));
        if (lookup.Found)
            title = lookup.AccountTitle;
    }
    // Filled inside the transaction's block and shown after it, so no message box waits while the
    // transaction is open. Empty means the save may go on.
    QString refusal;
    {
        orl::db::Transaction tx(cn);
        orl::db::Recordset held = cn.Open(
            QStringLiteral("select count(*) as N from BUILD_FILE..tbCoBusinessClass where Code = ?"), {code});
        const bool classHeld = held.Fields(QStringLiteral("N")).toInt() > 0;
        // Three cases: a new entry is refused if clsARCode finds its code, an existing one if its
        // class row is gone, and otherwise if it was saved elsewhere. A new ABC that is found
        // gives "'ABC' already exists."
        if (newEntry()) {
            clsARCode ar;
            ar.Search(txtCode->text());
            if (ar.Found)
                refusal = QStringLiteral("'") + txtCode->text() + QStringLiteral("' already exists. Please select another code.");
        } else if (!classHeld) {
            refusal = QStringLiteral("'") + code + QStringLiteral("' is no longer on file: it has been deleted. Nothing was saved.");
        } else {
            refusal = savedElsewhere();
        }
        if (refusal.isEmpty()) {
            orl::db::Recordset links =
                cn.Open(QStringLiteral("select count(*) as N from tbMOLT_Acct_CodeLink where PCode = ?"), {code});
            // Counted before the procedure runs, because the log wording depends on the state
            // before this save. A class on file that has no link yet is logged as Created.
            const bool linked = links.Fields(QStringLiteral("N")).toInt() > 0;
            module1::SaveUserLog((linked ? QStringLiteral("Edited File Maintenance | AR Company: ")
                                         : QStringLiteral("Created File Maintenance | AR Company: ")) +
                                 code);
            cn.Call(QStringLiteral("sp_Update_CompanyARClass"),
                    {code, module1::ATrim(txtDescription->text()), account, title});
            stampSaved(code);
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Shows the trimmed account and the title that were stored, in place of what was typed.
    txtGL->setText(account);
    txtGLName->setText(title);
    return true;
    ORL_RAISES;
}

void orl_register_hospital_frmBuildCompanyClass()
{
    orl::forms::registerWindow(frmBuildCompanyClassWindow);
}
