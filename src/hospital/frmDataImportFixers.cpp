/*
 * Shows three small dialogs, each listing the records an import check reports as incomplete and
 * offering one button to deal with them. The shared base builds the list and the buttons; the
 * derived constructor then fills the list from its stored procedure, and the Fix button reaches
 * the derived class's own fix through a virtual call. The discharge window works on ticked rows,
 * the payroll and revenue windows on the current row. Each fix ends by closing its window, so a
 * list is not refreshed in place: opening the window again reads it anew.
 */
#include "hospital/frmDataImportFixers.h"

#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmBuildPayroll_2.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the window with an empty list. LoadIncompleteData is pure virtual at this level and
// cannot be called while the base is being constructed, so each derived constructor must call it
// itself.
DataImportFixer::DataImportFixer(const char *objectName, const QString &caption, const QString &label, const QString &first,
                                 const QString &second, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    auto *top = new QHBoxLayout(this);
    auto *left = new QGroupBox;
    auto *l = new QVBoxLayout(left);
    lblLabel1 = new QLabel(label);
    l->addWidget(lblLabel1);
    lvwList = new QTreeWidget;
    lvwList->setRootIsDecorated(false);
    lvwList->setColumnCount(2);
    lvwList->setHeaderLabels({first, second});
    lvwList->setColumnWidth(0, orl::forms::tx(3440));
    lvwList->setColumnWidth(1, orl::forms::tx(1440));
    l->addWidget(lvwList);
    auto *fixRow = new QHBoxLayout;
    fixRow->addStretch();
    cmdFix = new QPushButton(QStringLiteral("Fix incomplete data"));
    fixRow->addWidget(cmdFix);
    l->addLayout(fixRow);
    top->addWidget(left, 1);
    auto *frame2 = new QGroupBox;
    frame2->setObjectName(QStringLiteral("frame2"));
    auto *r = new QVBoxLayout(frame2);
    cmdExit = new QPushButton(QStringLiteral("E&xit"));
    r->addWidget(cmdExit);
    r->addStretch();
    top->addWidget(frame2);
    // Neither button may become the dialog's automatic default, or Enter in the list could start a
    // fix that writes to the database.
    for (QPushButton *b : {cmdFix, cmdExit})
        b->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdExit, false);
    // The call is resolved when the button is clicked, by which time the object is complete and
    // the derived class's fix is the one that runs.
    connect(cmdFix, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { FixIncompleteData(); }));
    connect(cmdExit, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { close(); }));
    resize(orl::forms::tx(13095) > 800 ? 800 : orl::forms::tx(13095), 380);
}

void DataImportFixer::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves the window; a fix that writes runs from its own button only.
    if (event->key() == Qt::Key_Escape) {
        // Going through the Exit button keeps one way out, with the same guard around it, instead
        // of QDialog's own handling of Esc.
        cmdExit->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Column 1 must hold the identifier, since the fixes read it back from there. Qt draws a tick box
// only once a check state has been set, so rows added with checkable false show none.
void DataImportFixer::addRow(const QString &first, const QString &second, bool checkable)
{
    auto *row = new QTreeWidgetItem(lvwList);
    row->setText(0, first);
    row->setText(1, second);
    if (checkable)
        row->setCheckState(0, Qt::Unchecked);
}

frmDataImportDischarges::frmDataImportDischarges(QWidget *parent)
    : DataImportFixer("frmDataImportDischarges", QStringLiteral("Data Import: Discharged Patients"),
                      QStringLiteral("Patients with incomplete data"), QStringLiteral("Patient Name"), QStringLiteral("Adm. #"), parent)
{
    // Called here rather than in the base because only now does the virtual call reach this
    // class's override.
    LoadIncompleteData();
}

void frmDataImportDischarges::LoadIncompleteData()
{
    ORL_PROC("frmDataImportDischarges.LoadIncompleteData");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_DischargesUpload_IncompleteData"));
    for (; !rs.eof(); rs.MoveNext())
        addRow(rs.text(QStringLiteral("PatientName")), rs.text(QStringLiteral("IDNum")), true);
    ORL_ENDS;
}

void frmDataImportDischarges::FixIncompleteData()
{
    ORL_PROC("frmDataImportDischarges.FixIncompleteData");
    // Decides which recompute procedure a row gets: an identifier made only of digits, such as
    // 10452, goes to the in-patient one, while anything else, such as OP10452 or an empty text,
    // goes to the out-patient one.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    int sent = 0;
    // Works through the ticked rows one call at a time with no transaction opened here. The count
    // only chooses between the two closing messages; the window closes in either case.
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const QString id = row->text(1);
        module1::Connection->Call(digits.match(id).hasMatch() ? QStringLiteral("BILLING..sp_MOLT_RecomputeInPatient")
                                                              : QStringLiteral("BILLING..sp_MOLT_RecomputeOutPatient"),
                                  {id});
        ++sent;
    }
    orl::forms::MsgBox(sent > 0 ? QStringLiteral("Incomplete data has been fixed.") : QStringLiteral("No patient selected."),
                       orl::forms::OKOnly, orl::forms::Icon::Information);
    close();
    ORL_ENDS;
}

frmDataImportMissingCodesPayroll::frmDataImportMissingCodesPayroll(QWidget *parent)
    : DataImportFixer("frmDataImportMissingCodesPayroll", QStringLiteral("Data Import: Payroll"),
                      QStringLiteral("Payroll codes with missing general ledger codes"), QStringLiteral("Description"),
                      QStringLiteral("Code"), parent)
{
    LoadIncompleteData();
}

// Rows come without tick boxes because the fix takes the one selected row. The kind of row is kept
// as hidden data on the code column, so that the fix can tell a department from a payroll code
// without asking the database again.
void frmDataImportMissingCodesPayroll::LoadIncompleteData()
{
    ORL_PROC("frmDataImportMissingCodesPayroll.LoadIncompleteData");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_CheckUploadPayroll"));
    for (; !rs.eof(); rs.MoveNext()) {
        addRow(rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("Code")), false);
        // A payroll department, not a code: its cost center is linked in the Payroll Links.
        lvwList->topLevelItem(lvwList->topLevelItemCount() - 1)
            ->setData(1, Qt::UserRole, rs.text(QStringLiteral("Kind")) == u"DEPT");
    }
    ORL_ENDS;
}

// Code and description go in as the dialog's starting values, and all the reference parameters may
// come back changed. Only a dialog result of 1 counts as accepted; the caller must not save on
// false.
bool frmDataImportMissingCodesPayroll::LoadEntry(QString &code, QString &description, QString &acct, QString &title, qint16 &rule,
                                                 QString &dept)
{
    ORL_PROC("frmDataImportMissingCodesPayroll.LoadEntry");
    QString deptDesc;
    frmBuildPayroll_2 dlg(this);
    return dlg.ShowDialog(code, description, acct, title, rule, dept, deptDesc) == 1;
    ORL_ENDS_OR(false);
}

// Writes one link. Under rule 2 the chosen department is stored with it; under any other rule an
// empty department is sent, even if the dialog returned one.
void frmDataImportMissingCodesPayroll::SaveEntry(const QString &code, const QString &description, const QString &acct,
                                                 const QString &title, qint16 rule, const QString &dept)
{
    ORL_PROC("frmDataImportMissingCodesPayroll.SaveEntry");
    // The default department goes with the rule that uses it.
    module1::Connection->Call(QStringLiteral("sp_Update_Payroll_Codes_Link"),
                              {code, description, acct, title, QVariant(), QVariant(), QVariant(), int(rule),
                               rule == 2 ? dept : QString()});
    ORL_RAISES;
}

void frmDataImportMissingCodesPayroll::FixIncompleteData()
{
    ORL_PROC("frmDataImportMissingCodesPayroll.FixIncompleteData");
    // A tree can have a current row that is not selected, so both are tested. With no selected row
    // nothing is asked or written and the window just closes.
    QTreeWidgetItem *row = lvwList->currentItem();
    if (row && row->isSelected()) {
        QString code = row->text(1), description = row->text(0), acct, title, dept;
        qint16 rule = 0;
        // The link is the one the Payroll Links window keeps, under its right:
        // told before anything is asked.
        if (!module1::UserAccess || !module1::UserAccess->CanAccess(QStringLiteral("LINK3"))) {
            orl::forms::MsgBox(QStringLiteral("You have no access to the Payroll Links."), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation);
        } else if (row->data(1, Qt::UserRole).toBool()) {
            orl::forms::MsgBox(QStringLiteral("Payroll department ") + code +
                                   QStringLiteral(" has no cost center. Link it in the Payroll Links."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
        } else if (LoadEntry(code, description, acct, title, rule, dept)) {
            SaveEntry(code, description, acct, title, rule, dept);
            orl::forms::MsgBox(QStringLiteral("Incomplete data has been fixed."), orl::forms::OKOnly, orl::forms::Icon::Information);
        }
    }
    close();
    ORL_ENDS;
}

frmDataImportMissingCodesRevenue::frmDataImportMissingCodesRevenue(QWidget *parent)
    : DataImportFixer("frmDataImportMissingCodesRevenue", QStringLiteral("Data Import: Revenue"),
                      QStringLiteral("Revenue codes with missing general ledger codes"), QStringLiteral("Description"),
                      QStringLiteral("Code"), parent)
{
    LoadIncompleteData();
}

void frmDataImportMissingCodesRevenue::LoadIncompleteData()
{
    ORL_PROC("frmDataImportMissingCodesRevenue.LoadIncompleteData");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_CheckUpload"));
    // The check can report the same revenue code and item more than once. The pair is the key:
    // code R1 with items 7, 7 and 8 gives two rows, not three and not one.
    QSet<std::pair<QString, QString>> seen;
    for (; !rs.eof(); rs.MoveNext()) {
        const auto key = std::pair{rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemID"))};
        (void)rs.text(QStringLiteral("ItemName"));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        addRow(rs.text(QStringLiteral("Description")), key.first, false);
    }
    ORL_ENDS;
}

bool frmDataImportMissingCodesRevenue::LoadEntry(QString &, QString &) { return false; }

void frmDataImportMissingCodesRevenue::FixIncompleteData()
{
    ORL_PROC("frmDataImportMissingCodesRevenue.FixIncompleteData");
    // Without a current row there is nothing to look up, and the window closes as it does
    // otherwise.
    if (QTreeWidgetItem *row = lvwList->currentItem()) {
        QString code = row->text(1), description = row->text(0);
        LoadEntry(code, description);
    }
    close();
    ORL_ENDS;
}
