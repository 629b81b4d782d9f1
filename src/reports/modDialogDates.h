#pragma once
// What the report-parameter dialogs share for their dates: the picker, the
// texts a caller may hand in, and the forms the dates go back in.
#include <QDate>
#include <QString>
// The buttons every dialog with these pickers lays out.
#include "reports/DialogButtons.h"

class QDateEdit;
class QWidget;
class QDialog;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QBoxLayout;

namespace modDialogDates {

// A date picker with a drop-down calendar; Enter in it moves to the next
// field. An empty `displayFormat` means the workstation's short date form.
QDateEdit *newDatePicker(QWidget *parent, const QString &objectName, const QString &displayFormat = QString());

// The workstation's short date form, always with a four-digit year so that
// the text reads back as the same day.
QString shortDateFormat();
QString shortDateText(const QDate &date);

// A month as the month pickers show it ("Dec 2026", "déc. 2026") and a day
// in the same words ("31 Dec 2026", "31 déc. 2026"), in the workstation's
// region: a question or heading that names the month picked repeats it as
// the picker showed it.
QString monthFormat();
QString monthText(const QDate &date);
QString dayMonthText(const QDate &date);

// A text a caller hands a picker: "yyyy-MM-dd", the short date form (read
// first, so that what shortDateText wrote is the same day under any locale),
// then "MM/dd/yyyy" or "MM-dd-yyyy". A text that is no date fails with "Type
// mismatch" (error 13), as putting it into a picker would.
QDate pickerDate(const QString &text);

// The two pickers of a date range set from the texts a caller handed in: an
// empty start is today (as a short date), an empty end the start. The texts
// are completed in place.
void SetRangePickers(QString &start, QString &end, QDateEdit *startPicker, QDateEdit *endPicker);

// The box that refuses a date (written as the dialog shows it) for a report.
void dateNotValidForReport(const QString &dateText);

// The except-today question: true when the date may be used (before the
// server's day, or the user answered Yes).
bool AcceptDateBeforeToday(const QDate &date);

// The frame "fraFrame2" with the information icon "imgImage1" and the note
// "lblLabel3" beside it.
void addNoteFrame(QDialog *dialog, QBoxLayout *layout, const QString &title, const QString &text, QGroupBox *&frame,
                  QLabel *&image, QLabel *&label);
// The frame with the note on which dates a report includes.
void addDateNote(QDialog *dialog, QVBoxLayout *layout, QGroupBox *&frame, QLabel *&image, QLabel *&label);

} // namespace modDialogDates
