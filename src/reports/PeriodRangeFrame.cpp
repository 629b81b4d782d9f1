#include "reports/PeriodRangeFrame.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace modDialogDates {

PeriodRangeFrame newPeriodRangeFrame(QDialog *dialog, const QString &title, QLabel **labels,
                                     std::initializer_list<const char *> labelTexts, int pickerColumns)
{
    PeriodRangeFrame range;
    range.frame = new QGroupBox(title, dialog);
    range.frame->setObjectName(QStringLiteral("fraPeriod"));
    range.grid = new QGridLayout(range.frame);
    int i = 0;
    for (const char *text : labelTexts) {
        labels[i] = new QLabel(QString::fromLatin1(text), range.frame);
        labels[i]->setObjectName(QStringLiteral("lblRep%1").arg(i));
        range.grid->addWidget(labels[i], i, 0);
        ++i;
    }
    range.start = newDatePicker(range.frame, QStringLiteral("dtpStart"), QStringLiteral("MMM yyyy"));
    range.end = newDatePicker(range.frame, QStringLiteral("dtpEnd"), QStringLiteral("MMM yyyy"));
    range.grid->addWidget(range.start, 0, 1, 1, pickerColumns);
    range.grid->addWidget(range.end, 1, 1, 1, pickerColumns);
    return range;
}

void addEntityRow(const PeriodRangeFrame &range, QLineEdit *&entity, QPushButton *&browse)
{
    entity = new QLineEdit(range.frame);
    entity->setObjectName(QStringLiteral("txtEntity"));
    browse = new QPushButton(QStringLiteral("..."), range.frame);
    browse->setObjectName(QStringLiteral("cmdEntity"));
    browse->setAutoDefault(false);
    range.grid->addWidget(entity, 2, 1);
    range.grid->addWidget(browse, 2, 2);
}

} // namespace modDialogDates
