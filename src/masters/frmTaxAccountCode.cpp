/*
 * Maintains withholding tax codes on top of FileMaintenanceWindow, which is configured by the
 * Shape built here and extended with a percentage and a GL account. The constructor adds these
 * rows and their validators; the overrides then load, clear, check and save the extra fields.
 * EnableMultipleTaxCodes decides whether the account is shown and edited. While it is off, the
 * account read with a code is kept in storedGLCode_ and written back unchanged. Saving relies on
 * the rate having passed both the completeness check and the range check.
 */
#include "masters/frmTaxAccountCode.h"

#include "core/Command.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Registry.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "masters/AccountBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shared by the save and by the length limits, so the boxes are measured against the same
// procedure that receives their text.
const QString kTaxAcctProcedure = QStringLiteral("sp_Update_TaxAcctCode");

FileMaintenanceWindow::Shape taxAccountShape()
{
    const bool multiple = module1::Parameters().EnableMultipleTaxCodes();
    FileMaintenanceWindow::Shape s;
    s.name = "frmTaxAccountCode";
    s.caption = QStringLiteral("Tax Account Codes");
    s.heading = QStringLiteral("Tax Account Codes");
    s.editTab = QStringLiteral("Edit/Add");
    s.searchLabel = QStringLiteral("SEARCH :");
    s.codeLabel = QStringLiteral("Code :");
    s.descriptionLabel = QStringLiteral("Description :");
    s.buttonsCaption = QStringLiteral("Options");
    s.buttonOrder = {0, 1, 3, 4};
    // A null percentage shows as blank, so it can be told from a rate of zero. The GL column is
    // declared in both modes and only its width differs, though the list query returns GLCode only
    // when codes carry accounts.
    s.columns = {{QStringLiteral("Code"), 1000, QStringLiteral("TaxCode")},
                 {QStringLiteral("Description"), 3600, QStringLiteral("TaxDesc")},
                 {QStringLiteral("Percentage"), 1000, QStringLiteral("TaxPercent"),
                  [](const orl::db::Field &f) { return f.IsNull() ? QString() : module1::GeneralNumber(f.toDouble()); }},
                 {QStringLiteral("GL"), multiple ? -1 : 0, QStringLiteral("GLCode")}};
    s.codeColumn = 0;
    // The code's part after its first three characters orders the list.
    s.listQuery = [] {
        // The sort part starts at the fourth character and runs for up to ten: XYZ100 sorts by
        // "100" and so comes before ABC123, which sorts by "123". Codes with equal parts are
        // ordered by description.
        return QStringLiteral("select Taxcode, TaxDesc, TaxPercent") +
               (module1::Parameters().EnableMultipleTaxCodes() ? QStringLiteral(", GLCode") : QString()) +
               QStringLiteral(" from WTaxCode order by SUBSTRING(TaxCode, 4, 10), CAST(TaxDesc AS TEXT)");
    };
    s.sorted = false;
    s.icons = false;
    s.multiLineDescription = true;
    s.hasActive = false;
    s.codeEntry = FileMaintenanceWindow::CodeEntry::TypedOnAdd;
    s.table = QStringLiteral("WTAXCODE");
    s.codeField = QStringLiteral("TaxCode");
    s.descriptionField = QStringLiteral("TaxDesc");
    s.savedMessage = QStringLiteral("Withholding Tax Account file updated.");
    s.createdLog = QStringLiteral("Created File Maintenance | Tax Acct: ");
    s.editedLog = QStringLiteral("Edited File Maintenance | Tax Acct: ");
    s.selectedLog = QStringLiteral("Selected Tax Accountt: ");
    s.duplicateMessage = QStringLiteral("Tax Account Code already exists!");
    return s;
}

// A box holds no more than the procedure's parameter takes.
void taxAccountLimit(QLineEdit *box, const char *parameter)
{
    // Names are matched without regard to case. If the procedure is not declared, or the parameter
    // has no positive size, the box keeps its default limit. A declared size of 10 stops typing at
    // ten characters.
    if (const orl::db::ParameterList *params = orl::db::declaredParameters(kTaxAcctProcedure))
        for (const orl::db::ParameterDecl &p : *params)
            if (p.name.compare(QString::fromLatin1(parameter), Qt::CaseInsensitive) == 0 && p.size > 0)
                box->setMaxLength(p.size);
}

const orl::forms::WindowDef frmTaxAccountCodeWindow("frmTaxAccountCode", [](QWidget *parent) {
    frmTaxAccountCode w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmTaxAccountCode::frmTaxAccountCode(QWidget *parent) : FileMaintenanceWindow(taxAccountShape(), parent)
{
    // Read once and kept, so that visibility, loading and saving agree for as long as the window
    // is open.
    multipleCodes_ = module1::Parameters().EnableMultipleTaxCodes();

    txtPercent = new QLineEdit;
    txtPercent->setObjectName(QStringLiteral("txtPercent"));
    txtPercent->setMaximumWidth(orl::forms::tx(1200));
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(txtPercent);
    rateRow->addWidget(new QLabel(QStringLiteral("%")));
    rateRow->addStretch();
    addFieldRow(QStringLiteral("Percentage :"), rateRow, txtPercent);

    txtGLCode = new QLineEdit;
    txtGLCode->setObjectName(QStringLiteral("txtGLCode"));
    txtGLCode->setMaximumWidth(orl::forms::tx(1500));
    cmdGL = new QPushButton(QStringLiteral("..."));
    cmdGL->setObjectName(QStringLiteral("cmdGL"));
    cmdGL->setMaximumWidth(orl::forms::tx(400));
    txtGLDesc = new QLineEdit;
    txtGLDesc->setObjectName(QStringLiteral("txtGLDesc"));
    txtGLDesc->setFocusPolicy(Qt::NoFocus);
    module1::LockTextBox(txtGLDesc, true);
    auto *glRow = new QHBoxLayout;
    glRow->addWidget(txtGLCode);
    glRow->addWidget(cmdGL);
    glRow->addWidget(txtGLDesc, 1);
    addFieldRow(QStringLiteral("GL Code :"), glRow, txtGLCode);
    // Looked up by name after the GL row has been added, because the row's label is not created
    // here. It is needed below, to be hidden together with its box.
    lblGLCode = findChild<QLabel *>(QStringLiteral("lblGLCode"));

    lblDefault = new QLabel;
    lblDefault->setObjectName(QStringLiteral("lblDefault"));
    addFieldBelow(lblDefault);

    taxAccountLimit(txtCode, "@TAXCODE");
    // An empty box: the code posts to the default account.
    glAccount_ = new AccountBox(txtGLCode, cmdGL, txtGLDesc, AccountBox::Empty::NoAccount, QString(), this);
    taxAccountLimit(txtGLCode, "@GLCODE");
    orl::forms::enterMovesNext(txtPercent);
    orl::forms::setValidator(txtPercent, [this](bool &cancel) { txtPercent_Validate(cancel); });

    // The account of a code is kept only while codes carry accounts of their own.
    for (QWidget *w : std::initializer_list<QWidget *>{lblGLCode, txtGLCode, cmdGL, txtGLDesc, lblDefault})
        w->setVisible(multipleCodes_);
    // The default account's name is looked up only when the label is visible.
    if (multipleCodes_)
        lblDefault->setText(QStringLiteral("Default: ") + module1::WTax + QStringLiteral(" - ") +
                            module1::GetAcctName(module1::WTax, QString()));
    // The boxes start with a single space, not empty. Both rate checks trim the text first, so the
    // percentage still counts as not filled in.
    txtCode->setText(QStringLiteral(" "));
    setDescription(QStringLiteral(" "));
    txtPercent->setText(QStringLiteral(" "));
    txtSearch->setText(QStringLiteral(" "));
    resize(orl::forms::tx(9600), orl::forms::ty(5400));
    finishBuild();
    setTabOrder(txtPercent, txtGLCode);
    setTabOrder(txtGLCode, cmdGL);
}

void frmTaxAccountCode::loadFields(const orl::db::Recordset &row)
{
    // The code identifies the record being edited, so it cannot be changed once loaded.
    module1::LockTextBox(txtCode, true);
    const orl::db::Field rate = row.Fields(QStringLiteral("TaxPercent"));
    txtPercent->setText(rate.IsNull() ? QString() : module1::GeneralNumber(rate.toDouble()));
    // Remembered even while the GL box is hidden, because saveRecord sends it back. Without it,
    // editing just the description would lose the stored account.
    storedGLCode_ = row.text(QStringLiteral("GLCode"));
    // A stored account the chart lacks shows empty.
    if (multipleCodes_)
        glAccount_->load(storedGLCode_);
}

void frmTaxAccountCode::clearForNewEntry()
{
    // Must be cleared as well as the visible boxes: while the GL box is hidden, a new code would
    // otherwise be saved with the account of the code loaded before it.
    storedGLCode_.clear();
    txtPercent->clear();
    glAccount_->clear();
}

bool frmTaxAccountCode::ownFieldsComplete() const
{
    // Covers the case rateRefused lets through, an empty percentage. Zero is a valid rate, but it
    // has to be typed.
    return !txtPercent->text().trimmed().isEmpty();
}

// A rate is a number from 0 to 100; an empty box is left to the completeness check.
bool frmTaxAccountCode::rateRefused()
{
    if (txtPercent->text().trimmed().isEmpty())
        return false;
    // Text that is not a number gives no value and is refused like a number out of range. Both
    // ends are allowed: 0, 12.5 and 100 pass, while -1, 100.5 and "abc" bring up the message.
    const std::optional<double> rate = module1::NumericValue(txtPercent->text());
    if (rate && *rate >= 0 && *rate <= 100)
        return false;
    orl::forms::MsgBox(QStringLiteral("Invalid number."), orl::forms::OKOnly, orl::forms::Icon::Critical);
    return true;
}

void frmTaxAccountCode::txtPercent_Validate(bool &cancel)
{
    ORL_PROC("frmTaxAccountCode.txtPercent_Validate");
    // Refusing here holds the user in the box until the rate is valid or empty.
    cancel = rateRefused();
    ORL_ENDS;
}

bool frmTaxAccountCode::confirmSave()
{
    // Repeats the range check at save time, so a save does not depend on the box having been left
    // first. On refusal the focus goes back to the rate to be corrected.
    if (!rateRefused())
        return true;
    txtPercent->setFocus();
    return false;
}

// The status argument is left unnamed and unused, since these codes have no active flag (hasActive
// is false in the shape).
QString frmTaxAccountCode::saveRecord(const QString &code, const QString &)
{
    ORL_PROC("frmTaxAccountCode.Save_Routine");
    // The rate is dereferenced without a test, so the box must hold a number by now. Both
    // ownFieldsComplete and confirmSave have to have passed: the range check alone accepts an
    // empty box, which would give no value here.
    module1::NamedCommand(kTaxAcctProcedure,
                          {{QStringLiteral("@TAXCODE"), code},
                           {QStringLiteral("@DESCRIPTION"), description()},
                           {QStringLiteral("@TAXPERCENT"), *module1::NumericValue(txtPercent->text())},
                           // While codes carry no accounts of their own the box is
                           // hidden: the account stored stays as it is.
                           {QStringLiteral("@GLCODE"), multipleCodes_ ? glAccount_->code() : storedGLCode_}})
        .Execute();
    // The code is returned as it came in, because it is typed by the user and not assigned by the
    // procedure.
    return code;
    ORL_RAISES;
}

// Gives the registry access to the definition above, which has no linkage outside this source
// file.
void orl_register_masters_frmTaxAccountCode()
{
    orl::forms::registerWindow(frmTaxAccountCodeWindow);
}
