#include "reports/frmSelectDateWType.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/DateRangeFrame.h"
#include "reports/modDialogDates.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWTypeDateOut = QStringLiteral("yyyy-MM-dd");
}

frmSelectDateWType::frmSelectDateWType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDateWType"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);

    QGridLayout *grid = modDialogDates::newDateRangeFrame(this, fraFrame1);
    modDialogDates::addDateRangeRows(fraFrame1, grid, 0, lblStartDate, dtpStartDate, lblEndDate, dtpEndDate);
    Label1 = new QLabel(QStringLiteral("AP Type"), fraFrame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbAPType = new QComboBox(fraFrame1);
    cmbAPType->setObjectName(QStringLiteral("cmbAPType"));
    cmbAPType->setEditable(true);
    cmbAPType->setInsertPolicy(QComboBox::NoInsert);
    cmbAPType->setCompleter(nullptr);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(cmbAPType, 2, 1);
    layout->addWidget(fraFrame1);

    // Text typed into the box is no item of the list; picking one is.
    connect(cmbAPType->lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(cmbAPType, &QComboBox::activated, this, [this] { typed_ = false; });

    modDialogDates::addDateNote(this, layout, fraFrame2, imgImage1, lblLabel3);
    modDialogDates::addOkClose(this, layout, cmdOption0, cmdOption1);

    setTabOrder(dtpStartDate, dtpEndDate);
    setTabOrder(dtpEndDate, cmbAPType);
    setTabOrder(cmbAPType, cmdOption0);
    setTabOrder(cmdOption0, cmdOption1);

    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
}

bool frmSelectDateWType::ShowDialog(QString &startDate, QString &endDate, QString &apType, bool exceptToday)
{
    ORL_PROC("frmSelectDateWType.ShowDialog");
    startDate_ = startDate;
    endDate_ = endDate;
    apType_ = apType;
    exceptToday_ = exceptToday;
    Form_Load();
    dtpStartDate->setFocus(Qt::OtherFocusReason);
    orl::forms::ShowModal(this);
    startDate = startDate_;
    endDate = endDate_;
    apType = apType_;
    return confirmed_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDateWType::Form_Load()
{
    ORL_PROC("frmSelectDateWType.Form_Load");
    confirmed_ = false;
    modDialogDates::SetRangePickers(startDate_, endDate_, dtpStartDate, dtpEndDate);
    cmbAPType->clear();
    if (module1::Client == QStringLiteral("OXB") || module1::Client == QStringLiteral("JOVT")) {
        for (const char *item : {"All", "Trade (COD)", "Trade (Terms)", "Non-Trade", "Doctors"})
            cmbAPType->addItem(QString::fromLatin1(item));
    } else {
        for (const char *item : {"All", "Trade", "Non-Trade", "Prof Fee"})
            cmbAPType->addItem(QString::fromLatin1(item));
    }
    cmbAPType->setCurrentIndex(0);
    typed_ = false;
    ORL_RAISES;
}

bool frmSelectDateWType::NotTodayOrLater(const QString &dateText, const QDate &date)
{
    if (!exceptToday_ || dateText < module1::ServerDate().date().toString(kWTypeDateOut))
        return true;
    modDialogDates::dateNotValidForReport(module1::Regional().toString(date, QStringLiteral("dd MMM yyyy")));
    return false;
}

void frmSelectDateWType::cmdOption0_Click()
{
    ORL_PROC("frmSelectDateWType.cmdOption0_Click");
    if (modDialogDates::refuseStartAfterEnd(dtpStartDate, dtpEndDate))
        return;
    startDate_ = dtpStartDate->date().toString(kWTypeDateOut);
    if (!NotTodayOrLater(startDate_, dtpStartDate->date()))
        return;
    endDate_ = dtpEndDate->date().toString(kWTypeDateOut);
    if (!NotTodayOrLater(endDate_, dtpEndDate->date()))
        return;
    const int position = typed_ ? -1 : cmbAPType->currentIndex();
    apType_ = QString::number(position);
    confirmed_ = true;
    accept();
    ORL_ENDS;
}

void frmSelectDateWType::cmdOption1_Click()
{
    ORL_PROC("frmSelectDateWType.cmdOption1_Click");
    reject();
    ORL_ENDS;
}

void frmSelectDateWType::reject()
{
    confirmed_ = false;
    QDialog::reject();
}
