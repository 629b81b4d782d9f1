/*
 * Lets the user choose a vendor and print that vendor's vouchers as often as wanted. The window is
 * registered under a name, with a factory that builds a dialog and runs it modally.
 * module1::PendingTask steers it: the opener sets it beforehand, and it is read again at each
 * click. The vendor lookup and check work for tasks 8 and 35, while Ok prints only for task 8 with
 * subtask 1.
 */
#include "reports/frmRepVend.h"
#include "reports/DialogWidth.h"
#include "reports/modDialogDates.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "records/clsVendor.h"
#include "reports/VendorBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Read from the shared pending task on each call and not stored in the dialog, so the task must
// stay unchanged while the window is open.
bool vendorTask()
{
    return module1::PendingTask.task == 8 || module1::PendingTask.task == 35;
}

// The AP book's "APV per Vendor" sets the pending task and opens the window
// by this name.
const orl::forms::WindowDef frmRepVendWindow("frmRepVend", [](QWidget *parent) {
    // The dialog lives on the stack and goes when the modal loop returns, so each opening starts
    // with an empty box and optAll checked.
    frmRepVend dialog(parent);
    orl::forms::ShowModal(&dialog);
});
} // namespace

frmRepVend::frmRepVend(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRepVend"));
    setWindowTitle(QStringLiteral("Select Vendor"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    fraVend = new QGroupBox(this);
    fraVend->setObjectName(QStringLiteral("fraVend"));
    auto *row = new QHBoxLayout(fraVend);
    // Only place 2 of lblRep is filled; places 0 and 1 stay null.
    lblRep[2] = new QLabel(QStringLiteral("Vendor ID"), fraVend);
    lblRep[2]->setObjectName(QStringLiteral("lblRep2"));
    txtEntity = new QLineEdit(fraVend);
    txtEntity->setObjectName(QStringLiteral("txtEntity"));
    cmdEntity = new QPushButton(QStringLiteral("..."), fraVend);
    cmdEntity->setObjectName(QStringLiteral("cmdEntity"));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // open the vendor lookup instead of pressing Ok.
    cmdEntity->setAutoDefault(false);
    row->addWidget(lblRep[2]);
    row->addWidget(txtEntity, 1);
    row->addWidget(cmdEntity);
    left->addWidget(fraVend);

    modDialogVendor::addAllOrBalance(this, left, fraAll, optAll, optBalance);
    left->addStretch(1);
    layout->addLayout(left, 1);

    picPicture1 = new QGroupBox(this);
    picPicture1->setObjectName(QStringLiteral("picPicture1"));
    auto *buttons = new QVBoxLayout(picPicture1);
    lblLabel1 = new QLabel(QStringLiteral("Options"), picPicture1);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    buttons->addWidget(lblLabel1);
    modDialogDates::addOptionButtons(picPicture1, buttons, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}},
                                     [this](int i) { cmdOption_Click(i); });
    buttons->addStretch(1);
    layout->addWidget(picPicture1);

    modDialogVendor::wireCodeBox(
        this, txtEntity, cmdEntity, [this](bool &cancel) { txtEntity_Validate(cancel); },
        [this] { cmdEntity_Click(); });

    setTabOrder(optAll, optBalance);
    setTabOrder(optBalance, cmdEntity);
    setTabOrder(cmdEntity, txtEntity);
    setTabOrder(txtEntity, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    optAll->setChecked(true);
    optAll->setFocus();
}

void frmRepVend::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) {
        // Returning before the base handler is what keeps the window open, because QDialog rejects
        // on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmRepVend::cmdOption_Click(int index)
{
    ORL_PROC("frmRepVend.cmdOption_Click");
    modDialogDates::printOrCancel(this, index, [this] {
        if (module1::PendingTask.task == 8 && module1::PendingTask.subtask == 1)
            rptAPVRegVendor();
    });
    ORL_ENDS;
}

void frmRepVend::cmdEntity_Click()
{
    ORL_PROC("frmRepVend.cmdEntity_Click");
    if (vendorTask() && modDialogVendor::findVendor(txtEntity))
        txtEntity->setFocus();
    ORL_ENDS;
}

// A blank box is not exempt here: its text goes to findVendor like any other, and a failed lookup
// refuses the change.
void frmRepVend::txtEntity_Validate(bool &cancel)
{
    ORL_PROC("frmRepVend.txtEntity_Validate");
    if (vendorTask() && !modDialogVendor::findVendor(txtEntity))
        cancel = true;
    ORL_ENDS;
}

// An unknown code still prints, with an empty vendor name. The values go by position, so the two
// empty ones at the end hold their places.
void frmRepVend::rptAPVRegVendor()
{
    ORL_PROC("frmRepVend.rptAPVRegVendor");
    const QString code = txtEntity->text();
    clsVendor vendor;
    vendor.Search(code);
    const QString vendorName = vendor.Found ? vendor.Company : QString();
    const QString option = optAll->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("APVPerVendorOnly.rpt")),
                            {module1::Company, module1::Address1, vendorName, code, option, QString(), QString()});
    module1::ShowReportViewer(false, QStringLiteral("AP Voucher Per Vendor"), false, QString(), QString(), 100, false,
                              QString());
    ORL_RETURNS();
}

// The window can be opened by name only after this has run. The definition it passes has static
// storage and so outlives every opening.
void orl_register_reports_frmRepVend()
{
    orl::forms::registerWindow(frmRepVendWindow);
}
