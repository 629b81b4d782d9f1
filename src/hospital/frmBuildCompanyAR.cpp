/*
 * Maintains the ARGL account of companies already stored in BUILD_FILE..tbCoCompany.
 * companyOptions configures the shared base, UpdateList lists the companies, LoadFile fills the
 * fields for the code in txtCode, and Save_Routine writes txtGL back to the row with that code.
 * There is no insert, so a code that matches no row is refused.
 */
#include "hospital/frmBuildCompanyAR.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options companyOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildCompanyAR";
    o.stampTable = QStringLiteral("tbCoCompany");
    o.caption = QStringLiteral("AR Company Codes");
    o.heading = QStringLiteral("A/R Company File");
    o.columns = {{QStringLiteral("Description"), 3600}, {QStringLiteral("Code"), 1500}, {QStringLiteral("GL"), 1500}};
    o.buttons = {1, 2, 3, 4, 0};
    o.saveName = QStringLiteral("cmdOpt0");
    o.cancelName = QStringLiteral("cmdOpt1");
    o.doubleClickEdits = false;
    o.upperCaseCode = true;
    o.refuseARCodes = true;
    o.savedMessage = QStringLiteral("Code updated.");
    return o;
}

const orl::forms::WindowDef frmBuildCompanyARWindow("frmBuildCompanyAR", [](QWidget *parent) {
    frmBuildCompanyAR w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildCompanyAR::frmBuildCompanyAR(QWidget *parent) : AccountLinkFrame(companyOptions(), true, parent)
{
    finishBuild();
}

void frmBuildCompanyAR::UpdateList()
{
    ORL_PROC("frmBuildCompanyAR.UpdateList");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("Select AccountNum, Company, ARGL, Status from BUILD_FILE..tbCoCompany order by Company"));
    clearList();
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = addRow(
            {rs.text(QStringLiteral("Company")), rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("ARGL"))});
        // The comparison is exact: a status other than a capital A ghosts the row but keeps it in
        // the list.
        if (rs.text(QStringLiteral("Status")) != QStringLiteral("A"))
            setGhosted(row);
    }
    rs.Close();
    ORL_RAISES;
}

bool frmBuildCompanyAR::LoadFile()
{
    ORL_PROC("frmBuildCompanyAR.LoadFile");
    // The procedure's row carries the account's title as Description next to ARGL, so no separate
    // account lookup is made here. The company's own name comes from Company.
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_CompanyARCode"), {txtCode->text()});
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("Company")));
    txtGL->setText(rs.text(QStringLiteral("ARGL")));
    txtGLName->setText(rs.text(QStringLiteral("Description")));
    return true;
    ORL_RAISES;
}

bool frmBuildCompanyAR::Save_Routine()
{
    ORL_PROC("frmBuildCompanyAR.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    {
        orl::db::Transaction tx(cn);
        // Checked ahead of the update, so an account stored at another workstation is not written
        // over by this copy.
        if (const QString elsewhere = savedElsewhere(); !elsewhere.isEmpty()) {
            tx.rollback();
            orl::forms::MsgBox(elsewhere, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // Only a company on file gets an account.
        if (cn.Execute(QStringLiteral("update BUILD_FILE..tbCoCompany set ARGL = ? where AccountNum = ?"),
                       {txtGL->text(), txtCode->text()}) == 0) {
            // The update doubles as the existence test: a result of 0 means no row has this
            // AccountNum, so no count query is needed beforehand.
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // Keyed by the same text as the update's where clause, so the stamp belongs to the row
        // just changed.
        stampSaved(txtCode->text());
        tx.commit();
    }
    return true;
    ORL_RAISES;
}

void orl_register_hospital_frmBuildCompanyAR()
{
    orl::forms::registerWindow(frmBuildCompanyARWindow);
}
