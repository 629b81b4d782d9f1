#include "reports/frmSelectDateMisc.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/DateRangeFrame.h"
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

frmSelectDateMisc::frmSelectDateMisc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDateMisc"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);

    QGridLayout *grid = modDialogDates::newDateRangeFrame(this, fraFrame1);
    lblParameter = new QLabel(QStringLiteral("Parameter"), fraFrame1);
    lblParameter->setObjectName(QStringLiteral("lblParameter"));
    txtParameter = new QLineEdit(fraFrame1);
    txtParameter->setObjectName(QStringLiteral("txtParameter"));
    modDialogDates::addDateRangeRows(fraFrame1, grid, 1, lblStartDate, dtpStartDate, lblEndDate, dtpEndDate);
    grid->addWidget(lblParameter, 0, 0);
    grid->addWidget(txtParameter, 0, 1);
    layout->addWidget(fraFrame1);

    modDialogDates::addDateNote(this, layout, fraFrame2, imgImage1, lblLabel3);

    modDialogDates::addOkClose(this, layout, cmdOption0, cmdOption1);

    setTabOrder(txtParameter, dtpStartDate);
    setTabOrder(dtpStartDate, dtpEndDate);
    setTabOrder(dtpEndDate, cmdOption0);
    setTabOrder(cmdOption0, cmdOption1);

    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
}

bool frmSelectDateMisc::ShowDialogUser(QString &startDate, QString &endDate, QString &userId)
{
    ORL_PROC("frmSelectDateMisc.ShowDialogUser");
    startDate_ = startDate;
    endDate_ = endDate;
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
    if (modDialogDates::refuseStartAfterEnd(dtpStartDate, dtpEndDate))
        return;
    startDate_ = dtpStartDate->date().toString(kMiscDateOut);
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

void frmSelectDateMisc::cmdOption1_Click()
{
    ORL_PROC("frmSelectDateMisc.cmdOption1_Click");
    reject();
    ORL_ENDS;
}

void frmSelectDateMisc::reject()
{
    // Close, Escape and the close box all end without a confirmation.
    confirmed_ = false;
    QDialog::reject();
}
