/*
 * Sets up the maintenance window for the MODESOFPAYMENT table. Listing and editing come from
 * FileMaintenanceWindow, which mopShape tells the captions, columns, query and log texts; this
 * class adds the tab order and the procedure call that stores a record.
 */
#include "masters/frmBuildMOP.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

FileMaintenanceWindow::Shape mopShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildMOP";
    s.caption = QStringLiteral("Mode of Payment");
    s.heading = QStringLiteral("MOP File Maintenance");
    s.codeLabel = QStringLiteral("Code :");
    s.descriptionLabel = QStringLiteral("Description :");
    s.buttonOrder = {1, 2, 3, 4, 0};
    s.saveButtonName = QStringLiteral("cmdOpt_2");
    s.cancelButtonName = QStringLiteral("cmdOpt_3");
    // Column order matters: codeColumn below is an index into this list, so 1 points at PaymentID.
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Modes")},
                 {QStringLiteral("Code"), 800, QStringLiteral("PaymentID")}};
    s.codeColumn = 1;
    // The cast sorts the codes as numbers; as text, "10" would come before "2".
    s.listQuery = [] {
        return QStringLiteral("SELECT PaymentID, Modes, Status FROM MODESOFPAYMENT ORDER BY CAST(PaymentID as int) ASC");
    };
    s.addOnList = true;
    s.table = QStringLiteral("MODESOFPAYMENT");
    s.codeField = QStringLiteral("PaymentID");
    s.descriptionField = QStringLiteral("Modes");
    s.statusField = QStringLiteral("Status");
    s.savedMessage = QStringLiteral("Mode of Payment updated.");
    s.createdLog = QStringLiteral("Created File Maintenance | MOP: ");
    s.editedLog = QStringLiteral("Edited File Maintenance | MOP: ");
    s.selectedLog = QStringLiteral("Selected MOP: ");
    return s;
}

// The window lives on the stack: ShowModal returns when it is closed, and it is then destroyed.
const orl::forms::WindowDef frmBuildMOPWindow("frmBuildMOP", [](QWidget *parent) {
    frmBuildMOP w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildMOP::frmBuildMOP(QWidget *parent) : FileMaintenanceWindow(mopShape(), parent)
{
    finishBuild();
    // "&Add", the tabs, the search box, then "&Active", the description and
    // the code, the list, "&Close", "&Save", "&Cancel".
    const QList<QWidget *> order{cmdOption[1], tabAcct, txtSearch, chkActive, txtDescription,
                                 txtCode,      lvwList, cmdOption[0], cmdSave, cmdCancel};
    // Starts at 1 to link each widget with the one before it, so ten widgets take nine calls.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Answers the PaymentID from the procedure's result row rather than the code passed in, so the
// caller works with the key the procedure reports.
QString frmBuildMOP::saveRecord(const QString &code, const QString &status)
{
    ORL_PROC("frmBuildMOP.Save_Routine");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Update_MOP"), {code, description(), status});
    return rs.text(QStringLiteral("PaymentID"));
    ORL_RAISES;
}

void orl_register_masters_frmBuildMOP()
{
    orl::forms::registerWindow(frmBuildMOPWindow);
}
