/*
 * Builds the common body of the year dialogs and ties their loading and unloading to showing and
 * closing. A derived constructor first gives the window its layout, then calls addYearBox and
 * finally addButtons; Form_Load and Form_Unload are its own share of the cycle. Leaving the year
 * box runs txtYear_Validate, which hands the verdict back through cancel.
 */
#include "reports/ReportYearDialog.h"
#include "reports/modDialogDates.h"
#include "core/NamedTrail.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace modDialogYears {

// Two-digit or one-digit texts would pass as dates too, and then reach the
// reports as years of the first century; only a four-digit year is taken.
bool IsValidYear(const QString &trimmedText)
{
    // "2024" passes both tests; "0000" fits the pattern but is turned away by the second, since
    // QDate has no year 0.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(trimmedText).hasMatch() && QDate(trimmedText.toInt(), 1, 1).isValid();
}

void ValidateYearBox(QLineEdit *box, bool &cancel)
{
    if (IsValidYear(box->text().trimmed()))
        return;
    orl::forms::MsgBox(box->text() + QStringLiteral(" is not a valid year."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    // Only ever raised here, so it must come in false; an accepted year leaves it untouched.
    cancel = true;
}

} // namespace modDialogYears

ReportYearDialog::ReportYearDialog(const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    fraFrame1 = new QGroupBox(this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
}

void ReportYearDialog::addYearBox(const QString &labelName)
{
    lblLabel2 = new QLabel(QStringLiteral("Year"), fraFrame1);
    lblLabel2->setObjectName(labelName);
    txtYear = new QLineEdit(fraFrame1);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    orl::forms::setValidator(txtYear, [this](bool &cancel) { txtYear_Validate(cancel); });
    orl::forms::enterMovesNext(txtYear);
}

void ReportYearDialog::addButtons()
{
    // The cast checks nothing, so layout() must already return a box layout.
    modDialogDates::addButtonColumn(this, static_cast<QBoxLayout *>(layout()), cmdOption,
                                    {{0, "&Ok"}, {1, "&Cancel", false}, {3, "&Help"}},
                                    [this](int i) { cmdOption_Click(i); });
}

void ReportYearDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Load();
}

void ReportYearDialog::done(int result)
{
    // Runs before the base hides the window and reports the result; accept() and reject() both
    // pass through here.
    Form_Unload();
    QDialog::done(result);
}

void ReportYearDialog::txtYear_Validate(bool &cancel)
{
    ORL_LIST_PROC(objectName().toLatin1(), "txtYear_Validate");
    modDialogYears::ValidateYearBox(txtYear, cancel);
    ORL_LIST_ENDS;
}
