/*
 * Edits the bank accounts in BANK by filling in the points that a shared maintenance window leaves
 * open. bankShape describes the list, its texts and its columns, and the constructor adds the GL
 * account, an active box and the check layout name. The overrides then carry a bank between its
 * row and the boxes: loadFields fills them, ownFieldsComplete and confirmSave judge them, and
 * saveRecord sends them to the stored procedure. deleteRefusal looks for uses of a bank, which
 * deleteRecord itself does not do.
 */
#include "masters/frmBuildBank.h"
#include "server/core/CodeColumns.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_windows.h"
#include "masters/AccountBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The file dialog starts at this layout when the box holds no name that LayoutNameAllowed accepts.
const QString kBankDefaultLayout = QStringLiteral("ChkPrinting_Bank.rpt");

FileMaintenanceWindow::Shape bankShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildBank";
    s.caption = QStringLiteral("Bank Accounts");
    s.heading = QStringLiteral("Bank Accounts File");
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Description")},
                 {QStringLiteral("Code"), 800, QStringLiteral("BankID")},
                 {QStringLiteral("Account"), 1800, QStringLiteral("Acct")}};
    s.listQuery = [] { return QStringLiteral("Select BankID, Description, Acct, Status from BANK order by BankID"); };
    s.table = QStringLiteral("BANK");
    s.codeField = QStringLiteral("BankID");
    s.descriptionField = QStringLiteral("Description");
    s.statusField = QStringLiteral("Status");
    s.hasActive = false;   // the window's own box, between the account and the layout
    s.enterLeavesDescription = true;
    s.savedMessage = QStringLiteral("Banks updated.");
    s.createdLog = QStringLiteral("Create Bank : ");
    s.editedLog = QStringLiteral("Edit Bank : ");
    s.selectedLog = QStringLiteral("Selected Bank Acct: ");
    s.deleteMode = FileMaintenanceWindow::DeleteMode::AfterEdit;
    s.deleteQuestion = [](const QString &) { return QStringLiteral("Are you sure you want to delete this Bank Account?"); };
    s.deleteTitle = QStringLiteral("Bank Accounts");
    s.deleteLog = QStringLiteral("Delete File Maintenance | Bank: ");
    return s;
}

// The window lives on the stack of this call, so each opening builds a fresh one, and the modal
// loop must end before it goes away.
const orl::forms::WindowDef frmBuildBankWindow("frmBuildBank", [](QWidget *parent) {
    frmBuildBank w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildBank::frmBuildBank(QWidget *parent) : FileMaintenanceWindow(bankShape(), parent)
{
    txtGLBank = new QLineEdit;
    txtGLBank->setObjectName(QStringLiteral("txtGLBank"));
    cmdGLBank = new QPushButton(QStringLiteral("..."));
    cmdGLBank->setObjectName(QStringLiteral("cmdGLBank"));
    txtGLBankDesc = new QLineEdit;
    txtGLBankDesc->setObjectName(QStringLiteral("txtGLBankDesc"));
    // saveRecord sends the account code but not this description, so the box is locked against
    // typing.
    module1::LockTextBox(txtGLBankDesc, true);
    txtGLBankDesc->setMinimumWidth(orl::forms::tx(3600));
    txtGLBank->setFixedWidth(orl::forms::tx(1400));
    auto *glRow = new QHBoxLayout;
    glRow->addWidget(txtGLBank);
    glRow->addWidget(cmdGLBank);
    glRow->addWidget(txtGLBankDesc, 1);
    addFieldRow(QStringLiteral("GL Code"), glRow, txtGLBank);

    auto *active = new QCheckBox(QStringLiteral("&Active"));
    active->setObjectName(QStringLiteral("chkActive"));
    active->setChecked(true);
    addField(QString(), active);

    txtFileName = new QLineEdit;
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    cmdFileName = new QPushButton(QStringLiteral("..."));
    cmdFileName->setObjectName(QStringLiteral("cmdFileName"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtFileName, 1);
    fileRow->addWidget(cmdFileName);
    addFieldRow(QStringLiteral("Check printing file"), fileRow, txtFileName);

    // Click focus takes these out of the Tab path, while the mouse still reaches them.
    for (QWidget *w : {static_cast<QWidget *>(cmdGLBank), static_cast<QWidget *>(cmdFileName),
                       static_cast<QWidget *>(txtGLBankDesc)})
        w->setFocusPolicy(Qt::ClickFocus);
    for (QPushButton *b : {cmdGLBank, cmdFileName}) {
        b->setFixedWidth(orl::forms::tx(450));
        // In a dialog, Enter can press an auto-default button; without this, it could open a
        // lookup while a field is being filled in.
        b->setAutoDefault(false);
    }
    // The layout's "..." leaves the account's check for the save; the
    // account's own "..." is its lookup.
    orl::forms::setCausesValidation(cmdFileName, false);
    glAccount_ = new AccountBox(txtGLBank, cmdGLBank, txtGLBankDesc, AccountBox::Empty::NoAccount,
                                QStringLiteral("<< Invalid Code >>"), this);
    connect(cmdFileName, &QPushButton::clicked, this, [this] { cmdFileName_Click(); });
    finishBuild();
    // The base keeps the status through its "&Active" box.
    chkActive = active;
    // Description, account, "&Active", Save, Cancel, the buttons, and only
    // then the check printing file.
    QList<QWidget *> order{txtSearch, lvwList, txtDescription, txtGLBank, chkActive, cmdSave, cmdCancel};
    for (QPushButton *b : cmdOption)
        order << b;
    order << txtFileName;
    // setTabOrder links two widgets at a time, so the list is walked in neighbouring pairs: widget
    // 1 follows widget 0, widget 2 follows widget 1, and so on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool frmBuildBank::LayoutNameAllowed(const QString &name)
{
    // Either slash or a ".." refuses the name, so neither a folder nor a step upwards gets
    // through. A size above 4 rules out a bare ".rpt": "a.rpt" has 5 characters and passes, as
    // does "CHECK.RPT", while "sub/a.rpt" and "a..rpt" fail.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && name.size() > 4 &&
           name.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive);
}

void frmBuildBank::loadFields(const orl::db::Recordset &row)
{
    glAccount_->load(row.text(QStringLiteral("Acct")));
    txtFileName->setText(row.text(QStringLiteral("ChkReportName")));
}

// A new bank starts with the check layout of the bank shown before.
void frmBuildBank::clearForNewEntry()
{
    glAccount_->clear();
}

bool frmBuildBank::ownFieldsComplete() const
{
    // Spaces alone count as no account, so such an entry is incomplete.
    return !glAccount_->code().trimmed().isEmpty();
}

// The check printing opens the layout by its name from the report folders
// only, so a name that could lead elsewhere is not stored.
bool frmBuildBank::confirmSave()
{
    // An empty name passes, so a bank can be stored without a layout. The trimmed text is judged
    // here and also sent by saveRecord; the two must keep trimming alike.
    const QString name = txtFileName->text().trimmed();
    if (name.isEmpty() || LayoutNameAllowed(name))
        return true;
    orl::forms::MsgBox(QStringLiteral("The check printing file must be the name of a report file (\".rpt\") "
                                      "of the report folders, without a folder."),
                       orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    txtFileName->setFocus();
    return false;
}

QString frmBuildBank::saveRecord(const QString &code, const QString &status)
{
    // The arguments go by position: code, description, account, status, layout. The code in the
    // returned row is handed back instead of the one passed in, because a new bank gets its number
    // from the procedure.
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Update_Bank"),
        {code, description(), glAccount_->code(), status, txtFileName->text().trimmed()});
    return rs.text(QStringLiteral("BankID"));
}

// Every declared column that holds a bank (checks, disbursements, receipts,
// deposit slips, ...) keeps it, and so do the reconciliations of its account.
std::optional<FileMaintenanceWindow::Refusal> frmBuildBank::deleteRefusal(const QString &code)
{
    orl::db::Connection &cn = *module1::Connection;
    QStringList uses;
    // The empty check is needed because splitting an empty text gives a list with one empty entry.
    // uses would then never be empty, and every delete would be refused.
    if (const QString held = orl::server::codeUseList(cn, orl::server::CodeKind::Bank, code.trimmed()); !held.isEmpty())
        uses = held.split(QStringLiteral(", "));
    // Reconciliations hold the GL account and not the bank code, so they are reached through the
    // bank's Acct. The coalesce test keeps a bank with a blank account from matching
    // reconciliations whose account is blank too.
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT COUNT(*) AS RecNum FROM BANKRECON r JOIN BANK b ON b.Acct = r.GLBank "
                                                   "WHERE b.BankId = ? AND coalesce(b.Acct, '') <> ''"),
                                    {code.trimmed()});
    const QString reconciliations = QStringLiteral("Bank Reconciliation Entry");
    // The list above may already name the reconciliations; this keeps them from appearing twice in
    // the message.
    if (!rs.eof() && rs.Fields(QStringLiteral("RecNum")).toInt() != 0 && !uses.contains(reconciliations))
        uses << reconciliations;
    if (uses.isEmpty())
        return std::nullopt;
    return Refusal{QStringLiteral("Bank Account is already used. Cannot delete Bank Account. It is named in ") +
                       uses.join(QStringLiteral(", ")) + QStringLiteral("."),
                   QStringLiteral("Bank Accounts")};
}

// Deletes without looking for uses, so deleteRefusal has to be asked first.
void frmBuildBank::deleteRecord(const QString &code)
{
    module1::Connection->Execute(QStringLiteral("delete from BANK where BankId = ?"), {code.trimmed()});
}

void frmBuildBank::cmdFileName_Click()
{
    ORL_PROC("frmBuildBank.cmdFileName_Click");
    const QString typed = txtFileName->text().trimmed();
    // An acceptable name in the box decides where the dialog opens and which file is preselected.
    // An empty or refused one, such as "sub/a.rpt", gives way to the default layout.
    const QFileInfo start(module1::ReportPath(LayoutNameAllowed(typed) ? typed : kBankDefaultLayout));
    QFileDialog dialog(this, QStringLiteral("Check file name"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("*.rpt"));
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (orl::forms::ShowModal(&dialog) != QDialog::Accepted)
        return;
    // Drops the folder, since confirmSave would refuse a name that has one. value(0) gives an
    // empty text when nothing is selected, and the box then keeps what it had.
    const QString chosen = QFileInfo(dialog.selectedFiles().value(0)).fileName();
    if (!chosen.isEmpty())
        txtFileName->setText(chosen);
    ORL_ENDS;
}

// The definition above is local to this source, so other code gets the window registered through
// this function.
void orl_register_masters_frmBuildBank()
{
    orl::forms::registerWindow(frmBuildBankWindow);
}
