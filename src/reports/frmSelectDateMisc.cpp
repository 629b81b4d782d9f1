/*
 * Asks for a date range and a user id and returns them as text. ShowDialogUser seeds the working
 * fields from the caller's dates, Form_Load turns them into picker positions, and cmdOption0_Click
 * checks the entry and stores the results. confirmed_ ties these together: it is cleared at
 * loading, set only after every check has passed, and decides whether the caller's arguments are
 * overwritten.
 */
#include "reports/frmSelectDateMisc.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kMiscDateOut = QStringLiteral("MM-dd-yyyy");
}

frmSelectDateMisc::frmSelectDateMisc(QWidget *parent)
    : DateRangeDialog(QStringLiteral("frmSelectDateMisc"), parent)
{
    lblParameter = new QLabel(QStringLiteral("Parameter"), fraFrame1);
    lblParameter->setObjectName(QStringLiteral("lblParameter"));
    txtParameter = new QLineEdit(fraFrame1);
    txtParameter->setObjectName(QStringLiteral("txtParameter"));
    // The date rows start at row 1 because row 0 is for the parameter added just below.
    addDateRows(1);
    frameGrid_->addWidget(lblParameter, 0, 0);
    frameGrid_->addWidget(txtParameter, 0, 1);
    finishBuild({txtParameter, dtpStartDate, dtpEndDate});
}

bool frmSelectDateMisc::ShowDialogUser(QString &startDate, QString &endDate, QString &userId)
{
    ORL_PROC("frmSelectDateMisc.ShowDialogUser");
    startDate_ = startDate;
    endDate_ = endDate;
    // Form_Load compares this text to choose the label, so it has to be set before that call.
    parameterKind_ = QStringLiteral("UserID");
    parameterValue_.clear();
    Form_Load();
    orl::forms::ShowModal(this);
    if (confirmed_) {
        startDate = startDate_;
        endDate = endDate_;
        userId = parameterValue_;
    }
    return confirmed_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDateMisc::Form_Load()
{
    ORL_PROC("frmSelectDateMisc.Form_Load");
    confirmed_ = false;
    txtParameter->clear();
    modDialogDates::SetRangePickers(startDate_, endDate_, dtpStartDate, dtpEndDate);
    lblParameter->setText(parameterKind_ == QStringLiteral("UserID") ? QStringLiteral("User ID")
                                                                      : QStringLiteral("Parameter"));
    ORL_RAISES;
}

void frmSelectDateMisc::cmdOption0_Click()
{
    ORL_PROC("frmSelectDateMisc.cmdOption0_Click");
    if (refuseStartAfterEnd())
        return;
    // Formatted before the year check because the refusal message shows this text. A refused value
    // stays inside the dialog, as confirmed_ is still false.
    startDate_ = dtpStartDate->date().toString(kMiscDateOut);
    // 12-31-1999 is refused and 01-01-2000 passes. The end date needs no such test, since the
    // start has already been found not to lie after it.
    if (dtpStartDate->date().year() < 2000) {
        modDialogDates::dateNotValidForReport(startDate_);
        return;
    }
    endDate_ = dtpEndDate->date().toString(kMiscDateOut);
    if (txtParameter->text().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please do not leave the field blank."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        txtParameter->setFocus(Qt::OtherFocusReason);
        return;
    }
    parameterValue_ = module1::ATrim(txtParameter->text());
    confirmed_ = true;
    accept();
    ORL_ENDS;
}
