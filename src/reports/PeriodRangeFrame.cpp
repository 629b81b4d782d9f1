/*
 * Builds the period frame: a column of captions with two month pickers beside the first two.
 * newPeriodRangeFrame returns the grid so that more rows can be added, and buildPeriodRange uses
 * it to put an entity box and its "..." button on the third row. Placing the frame in the dialog's
 * layout is left to the caller.
 */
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

QGridLayout *newPeriodRangeFrame(QDialog *dialog, const QString &title, QLabel **labels,
                                 std::initializer_list<const char *> labelTexts, int pickerColumns, QGroupBox *&frame,
                                 QDateEdit *&start, QDateEdit *&end)
{
    frame = new QGroupBox(title, dialog);
    frame->setObjectName(QStringLiteral("fraPeriod"));
    auto *grid = new QGridLayout(frame);
    // i is at once the array position, the number in the name and the grid row: the third text
    // becomes lblRep2 on row 2. The labels array must have room for every text.
    int i = 0;
    for (const char *text : labelTexts) {
        labels[i] = new QLabel(QString::fromLatin1(text), frame);
        labels[i]->setObjectName(QStringLiteral("lblRep%1").arg(i));
        grid->addWidget(labels[i], i, 0);
        ++i;
    }
    start = newDatePicker(frame, QStringLiteral("dtpStart"), modDialogDates::monthFormat());
    end = newDatePicker(frame, QStringLiteral("dtpEnd"), modDialogDates::monthFormat());
    // The pickers always take rows 0 and 1, so the first two texts caption the start and the end.
    grid->addWidget(start, 0, 1, 1, pickerColumns);
    grid->addWidget(end, 1, 1, 1, pickerColumns);
    return grid;
}

void PeriodRangeParts::buildPeriodRange(QDialog *dialog, const QString &title,
                                        std::initializer_list<const char *> labelTexts)
{
    // The pickers span two columns to cover the width of the entity box and its button below; a
    // third label text would caption that row.
    QGridLayout *grid = newPeriodRangeFrame(dialog, title, lblRep, labelTexts, 2, fraPeriod, dtpStart, dtpEnd);
    txtEntity = new QLineEdit(fraPeriod);
    txtEntity->setObjectName(QStringLiteral("txtEntity"));
    cmdEntity = new QPushButton(QStringLiteral("..."), fraPeriod);
    cmdEntity->setObjectName(QStringLiteral("cmdEntity"));
    cmdEntity->setAutoDefault(false);
    grid->addWidget(txtEntity, 2, 1);
    grid->addWidget(cmdEntity, 2, 2);
}

} // namespace modDialogDates
