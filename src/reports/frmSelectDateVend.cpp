/*
 * Asks for a date range and a vendor, whose name is looked up beside the typed code. The lookup
 * can start from the browse button, from Enter in the field or from leaving the field, and
 * LookUpVendor serves them all; its argument says whether the focus should return to the field.
 * ShowDialog keeps the caller's texts in members, which OK replaces, and writes them back in
 * either case. The lookup never blocks the way out, so the name is a help to the user and not a
 * condition for OK.
 */
#include "reports/frmSelectDateVend.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "reports/VendorBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectDateVend::frmSelectDateVend(QWidget *parent)
    : DateCodeDialog({QStringLiteral("frmSelectDateVend"), QStringLiteral("lblLabel1"), QStringLiteral("txtVendorID"),
                      QStringLiteral("cmdSearchVendorID")},
                     QStringLiteral("lblVendor"), QStringLiteral("Vendor ID:"), 2, parent)
{
    auto *layout = new QVBoxLayout(this);
    frameGrid_->addWidget(lblLabel1, 0, 0);
    frameGrid_->addWidget(txtVendorID, 0, 1);
    frameGrid_->addWidget(cmdSearchVendorID, 0, 2);
    frameGrid_->addWidget(lblVendor, 1, 1, 1, 2);
    layout->addWidget(fraFrame1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    modDialogDates::addOptionButtons(this, buttons, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}},
                                     [this](int i) { cmdOption_Click(i); });
    layout->addLayout(buttons);

    // Tab leaves a typed vendor for the date picker, which looks it up; a
    // "..." in between takes the focus without looking up what was typed.
    cmdSearchVendorID->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(txtVendorID, dtpReportDate1);
    setTabOrder(dtpReportDate1, dtpReportDate2);
    setTabOrder(dtpReportDate2, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);

    connect(cmdSearchVendorID, &QPushButton::clicked, this, [this] { cmdSearchVendorID_Click(); });
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) { txtVendorID_Validate(cancel); });
    // The filter sees Enter and Backspace before the line edit does, which the validator, bound to
    // leaving the field, cannot offer.
    txtVendorID->installEventFilter(this);
}

bool frmSelectDateVend::ShowDialog(QString &startDate, QString &endDate, QString &vendorId)
{
    ORL_PROC("frmSelectDateVend.ShowDialog");
    // These hold the caller's texts for the way back if OK is not chosen; the pickers are not set
    // from them.
    ReportDate1 = startDate;
    ReportDate2 = endDate;
    vendorId_ = vendorId;
    Form_Load();
    txtVendorID->setFocus(Qt::OtherFocusReason);
    orl::forms::ShowModal(this);
    startDate = ReportDate1;
    endDate = ReportDate2;
    vendorId = vendorId_;
    return Valid;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDateVend::Form_Load()
{
    ORL_PROC("frmSelectDateVend.Form_Load");
    clearEntry();
    ORL_RAISES;
}

void frmSelectDateVend::LookUpVendor(bool keepFocus)
{
    ORL_PROC("frmSelectDateVend.LookUpVendor");
    // The order of the two tests matters: findVendor must run even when keepFocus is false,
    // because filling in the field and the name is its purpose here.
    if (modDialogVendor::findVendor(txtVendorID, lblVendor) && keepFocus)
        txtVendorID->setFocus(Qt::OtherFocusReason);
    ORL_RAISES;
}

// A failure in these handlers (a failed vendor query) is shown in the
// "Application Error" box and the dialog stays open.
void frmSelectDateVend::cmdSearchVendorID_Click()
{
    ORL_PROC("frmSelectDateVend.cmdSearchVendorID_Click");
    LookUpVendor(true);
    ORL_RETURNS();
}

void frmSelectDateVend::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmSelectDateVend.txtVendorID_Validate");
    // Leaving always goes on, whatever the lookup found.
    cancel = false;
    // An empty field is left without a lookup, as with Enter; the browse button does run one on an
    // empty field.
    if (!txtVendorID->text().isEmpty())
        LookUpVendor(false);
    ORL_RETURNS();
}

bool frmSelectDateVend::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtVendorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ORL_PROC("frmSelectDateVend.txtVendorID_KeyPress");
            if (!txtVendorID->text().isEmpty())
                LookUpVendor(true);
            ORL_RETURNS(true);
            // Consuming Enter keeps it from reaching QDialog, where it would press the default
            // button and could close the dialog instead of looking up the vendor.
            return true;
        }
        // The name belongs to the code before the edit, so it goes as soon as a character is
        // deleted. The key itself is passed on and still does its work in the field.
        if (key == Qt::Key_Backspace)
            lblVendor->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectDateVend::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectDateVend.cmdOption_Click");
    // The lambda makes no check of its own: the vendor is whatever the field holds, trimmed, so "
    // 123 " goes back as "123".
    modDialogDates::answerOkCancel(this, index, Valid, [this] {
        ReportDate1 = pickedStart();
        ReportDate2 = pickedEnd();
        vendorId_ = txtVendorID->text().trimmed();
        return true;
    });
    ORL_RETURNS();
}
