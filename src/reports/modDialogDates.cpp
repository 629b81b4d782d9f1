/*
 * Turns dates into the workstation's texts and back, and builds the date pickers and notes the
 * report dialogs share. The writing and reading sides belong together: what shortDateText writes,
 * pickerDate must read as the same day, and SetRangePickers depends on that when it fills in a
 * missing date and then parses it. The texts and pickers take their region from module1::Regional,
 * so a change of format there shows in both.
 */
#include "reports/modDialogDates.h"
#include "controls/Formats.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QLocale>

namespace modDialogDates {

QString shortDateFormat()
{
    QString fmt = module1::Regional().dateFormat(QLocale::ShortFormat);
    // The check keeps a four-digit form from being doubled: "M/d/yy" becomes "M/d/yyyy", while
    // "dd/MM/yyyy" is left as it is.
    if (!fmt.contains(QStringLiteral("yyyy")))
        fmt.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return fmt;
}

QString shortDateText(const QDate &date)
{
    return module1::Regional().toString(date, shortDateFormat());
}

QString monthFormat()
{
    return QStringLiteral("MMM yyyy");
}

QString monthText(const QDate &date)
{
    return module1::Regional().toString(date, monthFormat());
}

QString dayMonthText(const QDate &date)
{
    return module1::Regional().toString(date, QStringLiteral("dd ") + monthFormat());
}

QDate pickerDate(const QString &text)
{
    const QString t = text.trimmed();
    // The texts the dialogs write into their boxes and hand back are in the
    // workstation's own form, so that form is read before any month-first
    // one (see orl::controls::readDate): 1 March written under a day-first
    // locale comes back as 1 March, not 3 January.
    if (const QDate d = orl::controls::readDate(t); d.isValid())
        return d;
    if (const QDate d = QDate::fromString(t, QStringLiteral("MM-dd-yyyy")); d.isValid())
        return d;
    // A stored date with its time ("yyyy-MM-dd hh:mm:ss...") is still a date.
    if (t.size() > 10 && t.at(10) == u' ') {
        // For "2026-03-01 00:00:00" the blank at position 10 marks the end of the date, and the
        // time is dropped.
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d;
    }
    throw orl::AppError(13, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
}

QDateEdit *newDatePicker(QWidget *parent, const QString &objectName, const QString &displayFormat)
{
    auto *p = new QDateEdit(parent);
    p->setObjectName(objectName);
    p->setCalendarPopup(true);
    p->setLocale(module1::Regional());
    p->setDisplayFormat(displayFormat.isEmpty() ? shortDateFormat() : displayFormat);
    // The picker accepts no date before this one.
    p->setMinimumDate(QDate(1753, 1, 1));
    orl::forms::enterMovesNext(p);
    return p;
}

void dateNotValidForReport(const QString &dateText)
{
    orl::forms::MsgBox(QStringLiteral("The date ") + dateText +
                           QStringLiteral(" is not valid for this report. Select a different date."),
                       orl::forms::OKOnly, orl::forms::Icon::Information);
}

// Compares with the server's day, not the workstation's clock. If the server is at 10 March, 9
// March passes silently; 10 March or later first shows the refusal and then asks whether to go on.
bool AcceptDateBeforeToday(const QDate &date)
{
    if (date < module1::ServerDate().date())
        return true;
    dateNotValidForReport(module1::Regional().toString(date, QStringLiteral("dd MMM yyyy")));
    return orl::forms::MsgBox(QStringLiteral("Do you still want to proceed?"), orl::forms::YesNo,
                              orl::forms::Icon::Information) == orl::forms::Yes;
}

void SetRangePickers(QString &start, QString &end, QDateEdit *startPicker, QDateEdit *endPicker)
{
    // The start is completed before the end, so two empty texts both become today. Filling them
    // also spares pickerDate an empty text. A start that is no date throws before either picker is
    // changed; a bad end throws after the start picker has been set.
    if (start.isEmpty())
        start = shortDateText(QDate::currentDate());
    if (end.isEmpty())
        end = start;
    startPicker->setDate(pickerDate(start));
    endPicker->setDate(pickerDate(end));
}

// The last three arguments are outputs that receive the new widgets. Qt parentage ties them to the
// dialog, so the caller must not delete them separately.
void addNoteFrame(QDialog *dialog, QBoxLayout *layout, const QString &title, const QString &text, QGroupBox *&frame,
                  QLabel *&image, QLabel *&label)
{
    frame = new QGroupBox(title, dialog);
    frame->setObjectName(QStringLiteral("fraFrame2"));
    auto *note = new QHBoxLayout(frame);
    image = new QLabel(frame);
    image->setObjectName(QStringLiteral("imgImage1"));
    image->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    label = new QLabel(text, frame);
    label->setObjectName(QStringLiteral("lblLabel3"));
    label->setWordWrap(true);
    note->addWidget(image);
    // The stretch gives the spare width to the text, which wraps, and leaves the icon at its own
    // size.
    note->addWidget(label, 1);
    layout->addWidget(frame);
}

void addDateNote(QDialog *dialog, QVBoxLayout *layout, QGroupBox *&frame, QLabel *&image, QLabel *&label)
{
    addNoteFrame(dialog, layout, QString(),
                 QStringLiteral("NOTE: The Date Entered Determines  the date of transaction to be  included in the report."),
                 frame, image, label);
}

} // namespace modDialogDates
