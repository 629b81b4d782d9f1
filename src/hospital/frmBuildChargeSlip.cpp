/*
 * Assigns a cost center to a charge-slip suffix that is already stored in
 * BUILD_FILE..tbCoChargeSlipSuffix. slipOptions gives the shared LinkFrame base its texts, columns
 * and buttons, and the constructor adds the cost center field. The overrides supply the data:
 * UpdateList fills the list, LoadFile reads one suffix into the fields, and Save_Routine writes
 * the cost center back. The suffix in txtCode is the key that ties loading to saving.
 */
#include "hospital/frmBuildChargeSlip.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsCostCenter.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options slipOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildChargeSlip";
    o.stampTable = QStringLiteral("tbCoChargeSlipSuffix");
    o.caption = QStringLiteral("Chage Slip");
    o.heading = QStringLiteral("Charge Slips File");
    o.editTab = QStringLiteral("Edit");
    o.columns = {{QStringLiteral("Description"), 3600}, {QStringLiteral("Code"), 800}, {QStringLiteral("Cost Center"), 1800}};
    o.buttons = {0, 3, 4};
    o.legend = true;
    o.selectedLog = QStringLiteral("Selected Charge Slip: ");
    o.cancelLog = QStringLiteral("Ignore changes in File Maintenance | Charge Slip: ");
    o.savedMessage = QStringLiteral("Charge Slip File updated.");
    return o;
}

const orl::forms::WindowDef frmBuildChargeSlipWindow("frmBuildChargeSlip", [](QWidget *parent) {
    frmBuildChargeSlip w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildChargeSlip::frmBuildChargeSlip(QWidget *parent) : LinkFrame(slipOptions(), parent)
{
    // The three members are handles on the widgets addLinkField returns, and they are set ahead of
    // finishBuild because LoadFile, clearFields and Save_Routine dereference them.
    CodeField *const c = addLinkField(QStringLiteral("Cost Center"), QStringLiteral("txtCstCtr"), QStringLiteral("cmdCstCtr"),
                                     QStringLiteral("txtCstCtrDesc"), Lookup::CostCenter, true, true);
    txtCstCtr = c->box;
    cmdCstCtr = c->button;
    txtCstCtrDesc = c->description;
    finishBuild();
}

void frmBuildChargeSlip::UpdateList()
{
    ORL_PROC("frmBuildChargeSlip.UpdateList");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("Select Suffix, Location, CstCtr from BUILD_FILE..tbCoChargeSlipSuffix order by Suffix"));
    clearList();
    // Cells follow the column order of slipOptions, so Location comes first although the query
    // selects Suffix first.
    for (; !rs.eof(); rs.MoveNext())
        addRow({rs.text(QStringLiteral("Location")), rs.text(QStringLiteral("Suffix")), rs.text(QStringLiteral("CstCtr"))});
    rs.Close();
    ORL_RAISES;
}

bool frmBuildChargeSlip::LoadFile()
{
    ORL_PROC("frmBuildChargeSlip.LoadFile");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select * from BUILD_FILE..tbCoChargeSlipSuffix where Suffix = ?"), {txtCode->text()});
    // A suffix with no row returns false before a field is touched.
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("Location")));
    txtCstCtr->setText(rs.text(QStringLiteral("CstCtr")));
    // The title is looked up afresh at each load. A stored code that is not found stays in its
    // box, with << Invalid Code >> beside it.
    clsCostCenter center;
    center.Search(txtCstCtr->text());
    txtCstCtrDesc->setText(center.Found ? center.Description : QStringLiteral("<< Invalid Code >>"));
    return true;
    ORL_RAISES;
}

void frmBuildChargeSlip::clearFields()
{
    txtCstCtr->clear();
    txtCstCtrDesc->clear();
}

bool frmBuildChargeSlip::Save_Routine()
{
    ORL_PROC("frmBuildChargeSlip.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    // Trimmed once and used for the count, the log, the update and the stamp, so all four name the
    // same suffix.
    const QString code = module1::ATrim(txtCode->text());
    {
        orl::db::Transaction tx(cn);
        orl::db::Recordset counted = cn.Open(
            QStringLiteral("select count(*) as ChrgSlipCount from BUILD_FILE..tbCoChargeSlipSuffix where Suffix = ?"),
            {code});
        // A suffix the hospital's table no longer holds gets no cost center.
        if (counted.Fields(QStringLiteral("ChrgSlipCount")).toInt() == 0) {
            // The transaction is undone before the message, so it is not held open while the user
            // reads.
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // Asked before the update is sent: a non-empty text is the reason for refusing, and the
        // save ends with the stored cost center as it was.
        if (const QString elsewhere = savedElsewhere(); !elsewhere.isEmpty()) {
            tx.rollback();
            orl::forms::MsgBox(elsewhere, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        module1::SaveUserLog(QStringLiteral("Edited File Maintenance | Charge Slip: ") + code);
        cn.Execute(QStringLiteral("update BUILD_FILE..tbCoChargeSlipSuffix set CstCtr = ? where Suffix = ?"),
                   {module1::ATrim(txtCstCtr->text()), code});
        // The stamp is tied to this save: it follows the update and comes before the commit.
        stampSaved(code);
        tx.commit();
    }
    return true;
    ORL_RAISES;
}

void orl_register_hospital_frmBuildChargeSlip()
{
    orl::forms::registerWindow(frmBuildChargeSlipWindow);
}
