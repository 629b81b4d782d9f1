/*
 * Asks for a month range and, in book "JV", a batch type. ShowDialog stores the caller's periods,
 * Form_Load turns them into picker dates and decides whether the type row is shown, and the OK
 * callback writes the choices into the private fields that ShowDialog copies out. The list order
 * in InitBatchTypes and the switch in GetBatchType depend on each other.
 */
#include "reports/frmSelectPeriodRangeType.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/PeriodRangeFrame.h"
#include "reports/modDialogDates.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectPeriodRangeType::frmSelectPeriodRangeType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriodRangeType"));
    setWindowTitle(QStringLiteral("Select Period"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    QGridLayout *grid = modDialogDates::newPeriodRangeFrame(this, QStringLiteral("Report Range"), lblRep,
                                                            {"Starting Month", "Ending Month"}, 1, fraPeriod, dtpStart,
                                                            dtpEnd);
    lblBatchType = new QLabel(QStringLiteral("Type"), fraPeriod);
    lblBatchType->setObjectName(QStringLiteral("lblBatchType"));
    cboBatchType = new QComboBox(fraPeriod);
    cboBatchType->setObjectName(QStringLiteral("cboBatchType"));
    cboBatchType->setEditable(false);
    grid->addWidget(lblBatchType, 2, 0);
    grid->addWidget(cboBatchType, 2, 1);
    layout->addWidget(fraPeriod, 1);

    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "OK"}, {3, "&Help"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });

    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, cboBatchType);
    setTabOrder(cboBatchType, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[3]);
    setTabOrder(cmdOption[3], cmdOption[1]);
}

bool frmSelectPeriodRangeType::ShowDialog(QString &startPeriod, QString &endPeriod, QString &batchType)
{
    ORL_PROC("frmSelectPeriodRangeType.ShowDialog");
    startPeriod_ = startPeriod;
    endPeriod_ = endPeriod;
    // Cleared up front, so a cancelled window or another book gives back an empty type without a
    // special case.
    batchType_.clear();
    Form_Load();
    dtpStart->setFocus(Qt::OtherFocusReason);
    orl::forms::ShowModal(this);
    startPeriod = startPeriod_;
    endPeriod = endPeriod_;
    batchType = batchType_;
    return confirmed_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectPeriodRangeType::Form_Load()
{
    ORL_PROC("frmSelectPeriodRangeType.Form_Load");
    confirmed_ = false;
    dtpStart->setDate(module1::GetPeriodStartDate(startPeriod_));
    dtpEnd->setDate(module1::GetPeriodEndDate(endPeriod_));
    // The book is noted once per opening, so that showing the type list and reading it on OK rest
    // on the same value even if module1::BookCode changes in between.
    bookCode_ = module1::BookCode;
    // In other books the list is neither filled nor shown, and cmdOption_Click does not read it.
    const bool journal = bookCode_ == QStringLiteral("JV");
    if (journal)
        InitBatchTypes();
    lblBatchType->setVisible(journal);
    cboBatchType->setVisible(journal);
    ORL_RAISES;
}

void frmSelectPeriodRangeType::InitBatchTypes()
{
    // Emptied first, or a second ShowDialog on the same window would add the three entries again.
    cboBatchType->clear();
    cboBatchType->addItem(QStringLiteral("GENERAL JOURNAL"));
    cboBatchType->addItem(QStringLiteral("YEAR END ADJUSTMENT"));
    cboBatchType->addItem(QStringLiteral("(ALL TRANSACTIONS)"));
    // Starts on "(ALL TRANSACTIONS)", which GetBatchType reports as an empty text.
    cboBatchType->setCurrentIndex(2);
}

// Translates by position, so an entry added or moved in InitBatchTypes needs the matching change
// here. Index 1, "YEAR END ADJUSTMENT", gives "YE"; index 2, and -1 for no selection, fall to the
// default.
QString frmSelectPeriodRangeType::GetBatchType() const
{
    switch (cboBatchType->currentIndex()) {
    case 0:
        return QStringLiteral("JV");
    case 1:
        return QStringLiteral("YE");
    default:
        return QString();
    }
}

void frmSelectPeriodRangeType::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectPeriodRangeType.cmdOption_Click");
    modDialogDates::answerOkCancel(this, index, confirmed_, [this] {
        // The fields change only in this callback, which is why the caller's periods survive a
        // Cancel.
        startPeriod_ = module1::GetPeriod(dtpStart->date());
        endPeriod_ = module1::GetPeriod(dtpEnd->date());
        if (bookCode_ == QStringLiteral("JV"))
            batchType_ = GetBatchType();
        return true;
    });
    ORL_ENDS;
}

// Escape and the close box also reach this through QDialog, so confirmed_ is false for them too.
void frmSelectPeriodRangeType::reject()
{
    confirmed_ = false;
    QDialog::reject();
}
