/*
 * Asks for a date range and a payable type, and returns the type as a list position in text form.
 * ShowDialog stores the arguments, Form_Load rebuilds the list and the pickers from them, and
 * cmdOption0_Click checks the dates before it sets confirmed_. The working texts are copied back
 * whatever the outcome, so a caller has to go by the return value.
 */
#include "reports/frmSelectDateWType.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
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
// Year first with fixed widths, so comparing two such texts as strings orders them by date;
// NotTodayOrLater depends on this.
const QString kWTypeDateOut = QStringLiteral("yyyy-MM-dd");
}

frmSelectDateWType::frmSelectDateWType(QWidget *parent)
    : DateRangeDialog(QStringLiteral("frmSelectDateWType"), parent)
{
    addDateRows(0);
    Label1 = new QLabel(QStringLiteral("AP Type"), fraFrame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbAPType = new QComboBox(fraFrame1);
    cmbAPType->setObjectName(QStringLiteral("cmbAPType"));
    cmbAPType->setEditable(true);
    // Typed text never becomes a list item, which keeps the positions returned to the caller
    // fixed.
    cmbAPType->setInsertPolicy(QComboBox::NoInsert);
    cmbAPType->setCompleter(nullptr);
    frameGrid_->addWidget(Label1, 2, 0);
    frameGrid_->addWidget(cmbAPType, 2, 1);

    // Text typed into the box is no item of the list; picking one is.
    connect(cmbAPType->lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // activated is emitted for a choice by the user even if the item is unchanged, so picking the
    // same item again after typing counts as a pick.
    connect(cmbAPType, &QComboBox::activated, this, [this] { typed_ = false; });

    finishBuild({dtpStartDate, dtpEndDate, cmbAPType});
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
    // A position has meaning only together with the client: "Non-Trade" is 3 in this list and 2 in
    // the other. Reordering either list changes what callers receive.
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
    // With a server date of 2024-05-10, "2024-05-09" passes and "2024-05-10" is refused. The
    // server's date is not asked for when exceptToday_ is off.
    if (!exceptToday_ || dateText < module1::ServerDate().date().toString(kWTypeDateOut))
        return true;
    modDialogDates::dateNotValidForReport(module1::Regional().toString(date, QStringLiteral("dd MMM yyyy")));
    return false;
}

void frmSelectDateWType::cmdOption0_Click()
{
    ORL_PROC("frmSelectDateWType.cmdOption0_Click");
    if (refuseStartAfterEnd())
        return;
    startDate_ = dtpStartDate->date().toString(kWTypeDateOut);
    if (!NotTodayOrLater(startDate_, dtpStartDate->date()))
        return;
    endDate_ = dtpEndDate->date().toString(kWTypeDateOut);
    if (!NotTodayOrLater(endDate_, dtpEndDate->date()))
        return;
    // An editable combo box keeps its current index while text is typed, so the index alone would
    // still report the item picked earlier.
    const int position = typed_ ? -1 : cmbAPType->currentIndex();
    apType_ = QString::number(position);
    confirmed_ = true;
    accept();
    ORL_ENDS;
}
