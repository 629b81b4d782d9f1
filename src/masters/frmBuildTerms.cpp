/*
 * Builds the payment terms dialog on top of FileMaintenanceWindow, adding a box for the number of
 * days and a check box for post-dated checks. The days pass two tests, one for being filled in and
 * one for being a number, and saveRecord relies on both having passed. A null number of days shows
 * as an empty box, not as 0.
 */
#include "masters/frmBuildTerms.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

FileMaintenanceWindow::Shape termsShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildTerms";
    s.caption = QStringLiteral("Terms");
    s.heading = QStringLiteral("Terms File Maintenance");
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Terms")},
                 {QStringLiteral("Code"), 800, QStringLiteral("TermsID")},
                 {QStringLiteral("Days"), 1800, QStringLiteral("NoDays"),
                  [](const orl::db::Field &f) { return f.IsNull() ? QString() : module1::GeneralNumber(f.toDouble()); }}};
    s.codeColumn = 1;
    // The cast sorts the codes as numbers, so 9 comes before 10.
    s.listQuery = [] {
        return QStringLiteral("Select TermsID, Terms, NoDays, Status from TERMS order by CAST(TermsID as int)");
    };
    s.table = QStringLiteral("TERMS");
    s.codeField = QStringLiteral("TermsID");
    s.descriptionField = QStringLiteral("Terms");
    s.statusField = QStringLiteral("Status");
    s.savedMessage = QStringLiteral("Terms updated.");
    s.createdLog = QStringLiteral("Create Terms : ");
    s.editedLog = QStringLiteral("Edit Terms : ");
    s.selectedLog = QStringLiteral("Selected Terms: ");
    return s;
}

const orl::forms::WindowDef frmBuildTermsWindow("frmBuildTerms", [](QWidget *parent) {
    frmBuildTerms w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

// Both fields are created and added before finishBuild, and the width is worked out after it, when
// the list has its columns to measure.
frmBuildTerms::frmBuildTerms(QWidget *parent) : FileMaintenanceWindow(termsShape(), parent)
{
    txtDays = new QLineEdit;
    txtDays->setObjectName(QStringLiteral("txtDays"));
    addField(QStringLiteral("Number of Days"), txtDays);
    chkPDC = new QCheckBox(QStringLiteral("&For Post Dated Check"));
    chkPDC->setObjectName(QStringLiteral("chkPDC"));
    addCheck(chkPDC);
    orl::forms::enterMovesNext(txtDays);
    orl::forms::setValidator(txtDays, [this](bool &cancel) { txtDays_Validate(cancel); });
    finishBuild();
    // The list shows its three columns whole, "Days" included, beside its scroll bar.
    int columns = 0;
    // Adds up the column widths; the scroll bar, the frame on both sides and a few spare pixels
    // are added below. Without the bar's share, a long list would cover part of the last column.
    for (int i = 0; i < lvwList->columnCount(); ++i)
        columns += lvwList->columnWidth(i);
    lvwList->setMinimumWidth(columns + lvwList->verticalScrollBar()->sizeHint().width() + 2 * lvwList->frameWidth() + 4);
}

// Null days are tested first, so that they load as an empty box, just as the list shows them.
void frmBuildTerms::loadFields(const orl::db::Recordset &row)
{
    const orl::db::Field days = row.Fields(QStringLiteral("NoDays"));
    txtDays->setText(days.IsNull() ? QString() : module1::GeneralNumber(days.toDouble()));
    chkPDC->setChecked(row.Fields(QStringLiteral("PDC")).toBool());
}

void frmBuildTerms::clearForNewEntry()
{
    txtDays->clear();
    chkPDC->setChecked(false);
}

// Blanks alone count as empty here, while daysRefused treats them as text that is no number.
bool frmBuildTerms::ownFieldsComplete() const
{
    return !txtDays->text().trimmed().isEmpty();
}

// Any text, blanks included, that is no number; an empty box is left to the
// completeness check.
bool frmBuildTerms::daysRefused()
{
    // An empty box passes without a message, so the user can leave it and come back.
    if (txtDays->text().isEmpty() || module1::IsNumeric(txtDays->text()))
        return false;
    orl::forms::MsgBox(QStringLiteral("Invalid number."), orl::forms::OKOnly, orl::forms::Icon::Critical);
    return true;
}

// Cancel is set either way, so a box put right clears an earlier refusal.
void frmBuildTerms::txtDays_Validate(bool &cancel)
{
    ORL_PROC("frmBuildTerms.txtDays_Validate");
    cancel = daysRefused();
    ORL_ENDS;
}

// The days box is checked when it is left; this catches days that were never
// left towards a control that checks them.
bool frmBuildTerms::confirmSave()
{
    // daysRefused has already shown its message by the time it returns true, so only the focus is
    // moved, back to the box to be corrected.
    if (!daysRefused())
        return true;
    txtDays->setFocus();
    return false;
}

QString frmBuildTerms::saveRecord(const QString &code, const QString &status)
{
    ORL_PROC("frmBuildTerms.Save_Routine");
    // NumericValue is dereferenced without a test, so this may run only after ownFieldsComplete
    // has turned away an empty box and confirmSave a text that is no number. The check box is sent
    // as 1 or 0.
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Update_Terms"),
        {code, description(), *module1::NumericValue(txtDays->text()), status,
         QVariant::fromValue<qint64>(chkPDC->isChecked() ? 1 : 0)});
    return rs.text(QStringLiteral("TermsID"));
    ORL_RAISES;
}

void orl_register_masters_frmBuildTerms()
{
    orl::forms::registerWindow(frmBuildTermsWindow);
}
