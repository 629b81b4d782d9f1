/*
 * Maintains payroll codes, payroll departments and payable names on three tabs. Each fill reads
 * the table's save stamps and then its rows; each save opens a transaction, refuses if a stamp has
 * moved since the fill, writes, advances the stamps and commits. Code rows are edited in a dialog
 * and marked as changed, and the marked ones are saved. Department and name rows are edited in the
 * grid and saved by deleting and reinserting, with deptKeys_ and nameKeys_ remembering which
 * stored rows the grid was filled from.
 */
#include "hospital/frmBuildPayroll.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/SaveStamp.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "hospital/frmBuildPayroll_2.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsCostCenter.h"
#include "reports/modReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The latest window built, or null. The constructor sets it and the destructor clears it, so the
// payable-names entry can bring up a window that is already open.
frmBuildPayroll *g_open = nullptr;
// Marks a code row as edited but not yet saved, on column 0. Values above Qt::UserRole are free
// for applications, so it does not collide with Qt's own roles.
constexpr int kChanged = Qt::UserRole + 1;

int twips(int t) { return orl::forms::tx(t); }

QString text(const orl::db::Recordset &rs, const char *name) { return rs.text(QString::fromLatin1(name)); }

// Where each grid's rows are saved, which names their save stamps.
const QString kCodesTable = QStringLiteral("Payroll_Codes_Link");
const QString kDeptTable = QStringLiteral("Payroll_Dept_Link");
const QString kNamesTable = QStringLiteral("payroll_payableName");

// Read before a grid is filled, so a save made elsewhere while it is read still counts.
QHash<QString, qint64> readStamps(const QString &table)
{
    // Keys are trimmed and upper-cased here and again when savedElsewhere looks them up, so
    // padding and case do not matter: "ab1 " and "AB1" both become AB1.
    QHash<QString, qint64> out;
    const QHash<QString, qint64> all = module1::SaveStamp::readAll(table);
    for (auto it = all.begin(); it != all.end(); ++it)
        out.insert(it.key().trimmed().toUpper(), it.value());
    return out;
}

// Inside the save's transaction, before its writes: the refusal for the
// first row of keys saved at another workstation since its grid was filled.
QString savedElsewhere(const QString &table, const QString &label, const QHash<QString, qint64> &seen,
                       const QStringList &keys)
{
    for (const QString &key : keys) {
        module1::SaveStamp stamp(table, label);
        // A key that had no stamp when the grid was filled is passed as 0.
        stamp.loadSeen(key, seen.value(key.trimmed().toUpper(), 0));
        if (QString refusal = stamp.changedRefusal(); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// Inside the save's transaction, after its writes: the stamps of the rows
// written, which the grid holds once the save is committed.
QHash<QString, qint64> advanceStamps(const QString &table, const QStringList &keys)
{
    QHash<QString, qint64> now;
    for (const QString &key : keys) {
        // The label is blank because no refusal text is asked for here.
        module1::SaveStamp stamp(table, QString());
        stamp.advance(key);
        // This runs ahead of the real commit, so the returned stamps are provisional: a caller
        // that keeps them must wait until its transaction has committed.
        stamp.committed();
        // A stamp without a value is left out, so merging the result leaves the caller's older
        // entry for that key alone.
        if (const std::optional<qint64> held = stamp.held())
            now.insert(key.trimmed().toUpper(), *held);
    }
    return now;
}
} // namespace

frmBuildPayroll::frmBuildPayroll(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildPayroll"));
    setWindowTitle(QStringLiteral("Payroll Codes"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Payroll Link Maintenance")));
    auto *body = new QHBoxLayout;
    tabAcct = new QTabWidget;
    // Builds one tab page around a given list: search box, list, then the save and remove buttons.
    // The new widgets are handed back through the reference parameters into the members, so the
    // connects further down must come after the three calls.
    auto makeTab = [this](const QString &caption, QWidget *list, QLineEdit *&search, QPushButton *&save, const QString &saveText,
                          QPushButton *&remove, const QString &removeText) {
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        auto *frame = new QGroupBox(QStringLiteral("List"));
        auto *fl = new QVBoxLayout(frame);
        auto *sl = new QHBoxLayout;
        sl->addWidget(new QLabel(QStringLiteral("Search")));
        search = new QLineEdit;
        sl->addWidget(search);
        fl->addLayout(sl);
        fl->addWidget(list);
        auto *bl = new QHBoxLayout;
        bl->addStretch();
        save = new QPushButton(saveText);
        remove = new QPushButton(removeText);
        bl->addWidget(save);
        bl->addWidget(remove);
        fl->addLayout(bl);
        l->addWidget(frame);
        tabAcct->addTab(page, caption);
    };
    grdPPcode = new QTreeWidget;
    grdPPcode->setRootIsDecorated(false);
    grdPPcode->setColumnCount(7);
    grdPPcode->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Acctg. Code"),
                                QStringLiteral("Acctg. Description"), QStringLiteral("Use Departments"), QStringLiteral("Dept Code"),
                                QStringLiteral("Dept Desc")});
    // Widths are in twips, and 0 hides the column. The hidden columns 4 to 6 still matter: they
    // carry the rule, the department and its description between FillGrdPP, DisplayEntry and
    // cmdPsave_Click.
    const int widths[] = {1440, 2440, 1440, 2440, 0, 0, 0};
    for (int c = 0; c < 7; ++c) {
        if (widths[c] == 0)
            grdPPcode->setColumnHidden(c, true);
        else
            grdPPcode->setColumnWidth(c, twips(widths[c]));
    }
    grdPPcode->header()->setSectionsClickable(true);
    grdPDcode = new ctlGrid;
    grdPNcode = new ctlGrid;
    grdPDcode->setObjectName(QStringLiteral("grdPDcode"));
    grdPNcode->setObjectName(QStringLiteral("grdPNcode"));
    makeTab(QStringLiteral("Payroll Codes"), grdPPcode, txtPsearch, cmdPsave, QStringLiteral("Save"), cmdRemRowCode,
            QStringLiteral("Remove Row"));
    makeTab(QStringLiteral("Department Codes"), grdPDcode, txtDsearch, cmdSavePD, QStringLiteral("Save"), cmdDelPD,
            QStringLiteral("Remove Row"));
    makeTab(QStringLiteral("Payable Name"), grdPNcode, txtNsearch, cmdPN, QStringLiteral("&Save"), cmdDelPN,
            QStringLiteral("&Remove Row"));
    // The codes come from the payroll system and the departments' rows too:
    // neither list has a row to remove.
    cmdRemRowCode->hide();
    cmdDelPD->hide();
    body->addWidget(tabAcct, 1);
    auto *strip = new QVBoxLayout;
    const char *captions[] = {"&Add", "&Delete", "&Print", "&Help", "&Close"};
    // The position in captions is the index cmdOption_Click receives, so reordering the captions
    // changes what the buttons do. Print (2) and Close (4) are enabled; the others have no action.
    for (int i = 0; i < 5; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]));
        cmdOption[i]->setEnabled(i == 2 || i == 4);
        strip->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    strip->addStretch();
    body->addLayout(strip);
    top->addLayout(body);
    // Push buttons in a QDialog are auto-default, so Enter in a search box could press one. The
    // loop has to follow addLayout(body), which places the buttons under the dialog where
    // findChildren can see them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdOption[4], false);

    connect(tabAcct, &QTabWidget::currentChanged, this, orl::trail::guarded([this](int i) { tabAcct_Click(i); }));
    connect(grdPPcode->header(), &QHeaderView::sectionClicked, this,
            orl::trail::guarded([this](int c) { grdPPcode_ColumnClick(c); }));
    connect(grdPPcode, &QTreeWidget::itemDoubleClicked, this, orl::trail::guarded([this](auto &&...) { grdPPcode_DblClick(); }));
    connect(txtPsearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { txtPsearch_Change(); }));
    connect(cmdPsave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdPsave_Click(); }));
    // The handler answers through the bool reference, so the grid has its verdict as soon as the
    // signal returns.
    connect(grdPDcode, &ctlGrid::ValidateEntry, this, [this](bool &c) { grdPDcode_ValidateEntry(c); });
    connect(cmdSavePD, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSavePD_Click(); }));
    connect(txtDsearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { FillGrdPD(); }));
    connect(cmdPN, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdPN_Click(); }));
    connect(cmdDelPN, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdDelPN_Click(); }));
    connect(txtNsearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { FillGrdPN(); }));
    // Esc, the close box and Alt+F4 leave by Close.
    orl::forms::closeThrough(this, orl::trail::guarded([this](auto &&...) { cmdOption_Click(4); }));
    // Takes the smaller of the converted width and 900. At 15 twips to the pixel, 12600 gives 840
    // and is used as it is; a scale that gives 1050 is cut to 900.
    resize(twips(12600) > 900 ? 900 : twips(12600), 460);
    g_open = this;
    Form_Load();
}

frmBuildPayroll::~frmBuildPayroll()
{
    // The test keeps a closing window from clearing the pointer to another one built after it.
    if (g_open == this)
        g_open = nullptr;
}

frmBuildPayroll *frmBuildPayroll::openWindow() { return g_open; }

// A null row counts as unchanged, and so does a row that was never marked, since an unset QVariant
// converts to false.
bool frmBuildPayroll::isChanged(const QTreeWidgetItem *row) { return row && row->data(0, kChanged).toBool(); }

void frmBuildPayroll::Form_Load()
{
    ORL_PROC("frmBuildPayroll.Form_Load");
    InitgrdPDCode();
    InitgrdPNCode();
    // Raised so that a tab change signalled here does not make tabAcct_Click fill a grid too; the
    // three fills below load each grid once.
    filling_ = true;
    tabAcct->setCurrentIndex(0);
    filling_ = false;
    FillGrdPP();
    FillGrdPD();
    FillGrdPN();
    ORL_ENDS;
}

void frmBuildPayroll::InitgrdPDCode()
{
    ORL_PROC("frmBuildPayroll.InitgrdPDCode");
    grdPDcode->setCols(5);
    const int widths[] = {100, 1000, 4000, 1200, 4500};
    const char *heads[] = {"", "Dept Code", "Description", "Cost Center", "Description"};
    for (qint16 c = 0; c < 5; ++c) {
        grdPDcode->SetColWidth(c, qint16(widths[c]));
        grdPDcode->SetText(0, c, QString::fromLatin1(heads[c]));
    }
    // The cost center in column 3 stays open for typing. Its description in column 4 is locked
    // because grdPDcode_ValidateEntry writes it from the lookup.
    grdPDcode->SetColumnLock(1, true);
    grdPDcode->SetColumnLock(2, true);
    grdPDcode->SetColumnLock(4, true);
    ORL_ENDS;
}

void frmBuildPayroll::InitgrdPNCode()
{
    ORL_PROC("frmBuildPayroll.InitgrdPNCode");
    grdPNcode->setCols(3);
    const int widths[] = {100, 1300, 4000};
    const char *heads[] = {"", "Code", "Description"};
    for (qint16 c = 0; c < 3; ++c) {
        grdPNcode->SetColWidth(c, qint16(widths[c]));
        grdPNcode->SetText(0, c, QString::fromLatin1(heads[c]));
    }
    grdPNcode->SetColumnFilter(1, ctlGrid::FilterUpperCase);
    grdPNcode->SetColumnFilter(2, ctlGrid::FilterUpperCase);
    ORL_ENDS;
}

void frmBuildPayroll::tabAcct_Click(int index)
{
    ORL_PROC("frmBuildPayroll.tabAcct_Click");
    if (filling_)
        return;
    // Coming to a tab reloads its grid from the database. That picks up changes made elsewhere and
    // also drops edits on that tab that were not saved.
    if (index == 0)
        FillGrdPP();
    else if (index == 1)
        FillGrdPD();
    else
        FillGrdPN();
    ORL_ENDS;
}

void frmBuildPayroll::Show_PayableName_Tab()
{
    ORL_PROC("frmBuildPayroll.Show_PayableName_Tab");
    // A real change of tab signals tabAcct_Click, which refills the names. If the names tab is
    // already current, Qt sends no signal and the grid keeps its contents.
    tabAcct->setCurrentIndex(2);
    ORL_ENDS;
}

void frmBuildPayroll::FillGrdPP()
{
    ORL_PROC("frmBuildPayroll.FillGrdPP");
    // Clearing deletes the items together with their changed marks, so a refilled grid starts with
    // nothing to save.
    grdPPcode->clear();
    codeStamps_ = readStamps(kCodesTable);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Payroll_LoadCodes"), {QString()});
    for (; !rs.eof(); rs.MoveNext()) {
        auto *row = new QTreeWidgetItem(grdPPcode);
        row->setText(0, text(rs, "ppCode"));
        row->setText(1, text(rs, "pDescription").trimmed());
        row->setText(2, text(rs, "aCode"));
        row->setText(3, text(rs, "ADescription").trimmed());
        row->setText(4, text(rs, "Subsidiary"));
        row->setText(5, text(rs, "DefaultDept"));
        row->setText(6, text(rs, "DefaultDeptDesc"));
    }
    ORL_RAISES;
}

void frmBuildPayroll::grdPPcode_ColumnClick(int column)
{
    ORL_PROC("frmBuildPayroll.grdPPcode_ColumnClick");
    // One flag serves all columns, so a click on a different header reverses the direction as
    // well.
    ascending_ = !ascending_;
    grdPPcode->sortItems(column, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    ORL_ENDS;
}

void frmBuildPayroll::txtPsearch_Change()
{
    ORL_PROC("frmBuildPayroll.txtPsearch_Change");
    const QString t = txtPsearch->text().trimmed();
    if (t.isEmpty())
        return;
    // Looks for the first row, in the current sort order, whose description begins with the text,
    // ignoring case: "ov" finds "Overtime" but not "Holiday overtime". Without a match the
    // selection stays where it was.
    for (int i = 0; i < grdPPcode->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = grdPPcode->topLevelItem(i);
        if (row->text(1).startsWith(t, Qt::CaseInsensitive)) {
            grdPPcode->setCurrentItem(row);
            grdPPcode->scrollToItem(row);
            return;
        }
    }
    ORL_ENDS;
}

void frmBuildPayroll::grdPPcode_DblClick()
{
    ORL_PROC("frmBuildPayroll.grdPPcode_DblClick");
    QTreeWidgetItem *row = grdPPcode->currentItem();
    // Qt can keep a current item after its selection is gone, so both are tested before the dialog
    // opens.
    if (!row || !row->isSelected())
        return;
    DisplayEntry(row);
    ORL_ENDS;
}

void frmBuildPayroll::DisplayEntry(QTreeWidgetItem *row)
{
    ORL_PROC("frmBuildPayroll.DisplayEntry");
    module1::SaveUserLog(QStringLiteral("Selected Payroll: ") + row->text(0));
    // The dialog works on these copies. They go back into the row on a result of 1; any other
    // result leaves the row and its mark as they were.
    QString code = row->text(0), desc = row->text(1), acct = row->text(2), title = row->text(3);
    bool ok = false;
    qint16 rule = qint16(row->text(4).trimmed().toInt(&ok));
    // A blank or non-numeric rule cell counts as rule 0.
    if (!ok)
        rule = 0;
    QString dept = row->text(5), deptDesc = row->text(6);
    frmBuildPayroll_2 dlg(this);
    if (dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc) == 1) {
        // The edit so far lives in the grid alone; the mark is what makes cmdPsave_Click store it.
        row->setData(0, kChanged, true);
        row->setText(2, acct);
        row->setText(3, title);
        row->setText(4, QString::number(rule));
        row->setText(5, dept);
        row->setText(6, deptDesc);
    }
    ORL_RAISES;
}

bool frmBuildPayroll::mayEdit()
{
    // A missing UserAccess object counts as no access. The three save handlers ask this before
    // they open a transaction.
    if (module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("LINK3")))
        return true;
    orl::forms::MsgBox(QStringLiteral("You have no access to the Payroll Links."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation, QStringLiteral("Payroll Link"));
    return false;
}

void frmBuildPayroll::SaveBuildPayrollCodeAuditLog(const QString &code, const QString &acctCode)
{
    // Must run before the row is written: a row already present is logged as Edited, and after the
    // write a new code would look the same.
    const qint64 count = module1::Connection->Open(QStringLiteral("SELECT COUNT(*) AS PayrollCount FROM Payroll_Codes_Link WHERE PPCode = ?"),
                                                   {code}).Fields(QStringLiteral("PayrollCount")).toInt();
    module1::SaveUserLog((count > 0 ? QStringLiteral("Edited File Maintenance | Payroll: ")
                                    : QStringLiteral("Created File Maintenance | Payroll: ")) +
                         code + QStringLiteral(" | Acct Code: ") + acctCode);
}

void frmBuildPayroll::SavePayrolldDeptCodeAuditLog(const QString &deptCode, const QString &acctCode)
{
    // Has to come before the save's delete, after which an existing department would be logged as
    // Created.
    const bool had = !module1::Connection->Open(QStringLiteral("SELECT 1 FROM Payroll_Dept_Link WHERE pdCode = ?"), {deptCode}).eof();
    module1::SaveUserLog((had ? QStringLiteral("Edited File Maintenance | Payroll Dept: ")
                              : QStringLiteral("Created File Maintenance | Payroll Dept: ")) +
                         deptCode + QStringLiteral(" | Acct Code: ") + acctCode);
}

void frmBuildPayroll::SavePayableNameAuditLog(const QString &code)
{
    // A name retyped under a new code finds no row and is logged as Create.
    const bool had = !module1::Connection->Open(QStringLiteral("SELECT 1 FROM payroll_payableName WHERE PPNameCode = ?"), {code}).eof();
    module1::SaveUserLog((had ? QStringLiteral("Edit File Maintenance | Payable Name : ")
                              : QStringLiteral("Create File Maintenance | Payable Name: ")) +
                         code);
}

void frmBuildPayroll::cmdPsave_Click()
{
    ORL_PROC("frmBuildPayroll.cmdPsave_Click");
    if (!mayEdit())
        return;
    // Steers the whole save: while it is empty the work goes on, and once it holds text the loop
    // stops, the commit is skipped and the text is shown after the transaction's block.
    QString refusal;
    QHash<QString, qint64> saved;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        // The marked codes are gathered first so that the stamp check covers the whole batch
        // before the first write.
        QStringList codes;
        for (int i = 0; i < grdPPcode->topLevelItemCount(); ++i)
            if (isChanged(grdPPcode->topLevelItem(i)))
                codes << grdPPcode->topLevelItem(i)->text(0);
        // A code saved at another workstation since the grid was filled is
        // not written over by this older copy.
        refusal = savedElsewhere(kCodesTable, QStringLiteral("Payroll code"), codeStamps_, codes);
        // The save is all or nothing. If the third of five marked rows names an account that is
        // gone, the first two have already been sent, but the commit is not reached.
        for (int i = 0; i < grdPPcode->topLevelItemCount() && refusal.isEmpty(); ++i) {
            QTreeWidgetItem *row = grdPPcode->topLevelItem(i);
            if (!isChanged(row))
                continue;
            // The account and the department were picked when the row was
            // edited; either may have gone since.
            const QString acct = row->text(2).trimmed(), dept = row->text(5).trimmed();
            // An empty account skips the lookup, so a code can be saved without one.
            if (!acct.isEmpty() && cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {acct}).eof()) {
                refusal = QStringLiteral("Account ") + acct + QStringLiteral(" of payroll code ") + row->text(0) +
                          QStringLiteral(" no longer exists.");
                break;
            }
            // The department is looked up when the rule is 2 and a department is given; under
            // another rule it is passed on without a lookup.
            if (row->text(4).trimmed() == u"2" && !dept.isEmpty() &&
                cn.Open(QStringLiteral("SELECT 1 FROM CSTCTR WHERE CstCtr = ?"), {dept}).eof()) {
                refusal = QStringLiteral("Cost center ") + dept + QStringLiteral(" of payroll code ") + row->text(0) +
                          QStringLiteral(" no longer exists.");
                break;
            }
            SaveBuildPayrollCodeAuditLog(row->text(0), row->text(2));
            bool ok = false;
            // Read the same way as in DisplayEntry: text that is not a number is sent as 0.
            const int rule = row->text(4).trimmed().toInt(&ok);
            cn.Call(QStringLiteral("sp_Update_Payroll_Codes_Link"),
                    {row->text(0), row->text(1), row->text(2), row->text(3), QVariant(), QVariant(), QVariant(), ok ? rule : 0,
                     row->text(5)});
        }
        if (refusal.isEmpty()) {
            // Kept in a local until the commit has gone through, so a refused save leaves
            // codeStamps_ as the fill set it.
            saved = advanceStamps(kCodesTable, codes);
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation, QStringLiteral("Payroll Link"));
        return;
    }
    // This grid is not refilled after a save, so the new stamps are merged in here. Without them,
    // the next save of the same code would take this save for one made elsewhere.
    codeStamps_.insert(saved);
    // The marks go only once everything is stored.
    for (int i = 0; i < grdPPcode->topLevelItemCount(); ++i)
        grdPPcode->topLevelItem(i)->setData(0, kChanged, false);
    grdPPcode->viewport()->update();
    orl::forms::MsgBox(QStringLiteral("Payroll Code Link successfully saved..."), orl::forms::OKOnly, orl::forms::Icon::Exclamation,
                       QStringLiteral("Payroll Link"));
    ORL_ENDS;
}

void frmBuildPayroll::FillGrdPD()
{
    ORL_PROC("frmBuildPayroll.FillGrdPD");
    deptStamps_ = readStamps(kDeptTable);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Payroll_LoadDept"), {txtDsearch->text().trimmed()});
    deptKeys_.clear();
    if (rs.RecordCount() == 0) {
        // Shrinking to the heading row drops the old rows, and growing to 2 leaves one blank row.
        // deptKeys_ is already empty, so a save from here has no stored keys to delete.
        grdPDcode->setRows(1);
        grdPDcode->setRows(2);
        return;
    }
    grdPDcode->setRows(1);
    // Row 0 holds the headings, so 12 records need 13 rows and the first record goes to row 1.
    grdPDcode->setRows(qint16(rs.RecordCount() + 1));
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r) {
        grdPDcode->SetText(r, 1, text(rs, "pdCode"));
        grdPDcode->SetText(r, 2, text(rs, "PDept"));
        grdPDcode->SetText(r, 3, text(rs, "aCode"));
        grdPDcode->SetText(r, 4, text(rs, "aDept"));
        // Remembers the stored key apart from the grid cells, so the save can still delete a link
        // whose cost center has been blanked.
        deptKeys_ << text(rs, "pdCode").trimmed();
    }
    ORL_RAISES;
}

void frmBuildPayroll::grdPDcode_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmBuildPayroll.grdPDcode_ValidateEntry");
    // Only a non-empty cost center entry is checked. An empty one passes, which is how a
    // department's link is cleared at the next save.
    if (grdPDcode->Col() != 3 || grdPDcode->TextEntry().isEmpty())
        return;
    clsCostCenter cc;
    if (!cc.Validate(grdPDcode->TextEntry())) {
        cancel = true;
        return;
    }
    // The typed text is replaced by the code the lookup settled on, and the description follows
    // it. A refused entry returns earlier and changes neither cell.
    grdPDcode->setTextEntry(cc.Code);
    grdPDcode->SetText(grdPDcode->Row(), 4, cc.Description);
    ORL_ENDS;
}

void frmBuildPayroll::cmdSavePD_Click()
{
    ORL_PROC("frmBuildPayroll.cmdSavePD_Click");
    // Entries are validated before the access check and before the grid is read, so a failed entry
    // ends the save without a transaction being opened.
    if (!orl::forms::validateFields(this) || !mayEdit())
        return;
    QString refusal;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        struct Row { QString code, name, cc, ccName; };
        std::vector<Row> rows;
        QSet<QString> seen;
        for (qint16 r = 1; r < grdPDcode->Rows() && refusal.isEmpty(); ++r) {
            const QString cc = grdPDcode->GetText(r, 3).trimmed();
            const QString code = grdPDcode->GetText(r, 1).trimmed();
            // A row left out here is not inserted again, but if the grid was filled with it, its
            // key is still in deptKeys_ and its stored link is deleted.
            if (cc.isEmpty() || code.isEmpty())
                continue;
            // Codes are compared in upper case, so D1 and d1 in two rows count as the same
            // department.
            if (seen.contains(code.toUpper())) {
                refusal = QStringLiteral("'") + code + QStringLiteral("' already exists. Please select another code.");
                break;
            }
            seen.insert(code.toUpper());
            // The cost center may have gone since it was picked.
            orl::db::Recordset c = cn.Open(QStringLiteral("SELECT CstCtr, Description FROM CSTCTR WHERE CstCtr = ?"), {cc});
            if (c.eof()) {
                refusal = QStringLiteral("Cost center ") + cc + QStringLiteral(" no longer exists.");
                break;
            }
            rows.push_back({grdPDcode->GetText(r, 1), grdPDcode->GetText(r, 2), grdPDcode->GetText(r, 3), grdPDcode->GetText(r, 4)});
        }
        // The union of the keys the grid was filled with and the keys of the rows to insert. With
        // A, B and C loaded and B's cost center blanked, the rows are A and C but the keys remain
        // A, B and C: all three are checked, deleted and stamped, and A and C are put back.
        QStringList keys = deptKeys_;
        for (const Row &r : rows)
            keys << r.code.trimmed();
        keys.removeDuplicates();
        // Every row the save replaces, as the grid holds it, is the one stored.
        if (refusal.isEmpty())
            refusal = savedElsewhere(kDeptTable, QStringLiteral("Payroll department"), deptStamps_, keys);
        if (refusal.isEmpty()) {
            for (const Row &r : rows)
                SavePayrolldDeptCodeAuditLog(r.code.trimmed(), QString());
            for (const QString &k : keys)
                cn.Execute(QStringLiteral("DELETE FROM Payroll_Dept_Link WHERE pdCode = ?"), {k});
            for (const Row &r : rows)
                cn.Execute(QStringLiteral("INSERT INTO Payroll_Dept_Link (pdCode, PDept, aCode, aDept) VALUES (?, ?, ?, ?)"),
                           {r.code.trimmed(), r.name, r.cc.trimmed(), r.ccName});
            // The returned stamps are not needed, because FillGrdPD reads them afresh once the
            // save is through.
            advanceStamps(kDeptTable, keys);
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation, QStringLiteral("Payroll Link"));
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Payroll Department Link successfully saved..."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation, QStringLiteral("Payroll Link"));
    FillGrdPD();
    ORL_ENDS;
}

void frmBuildPayroll::FillGrdPN()
{
    ORL_PROC("frmBuildPayroll.FillGrdPN");
    nameStamps_ = readStamps(kNamesTable);
    QString p = txtNsearch->text().trimmed();
    // Makes the search a literal prefix. The backslash is doubled first so that those added for %
    // and _ are not doubled in turn: 5%_a becomes 5\%\_a, and the query appends its own % at the
    // end. An empty search gives just %, which matches every description that is not null.
    p.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT PPNameCode, PPDescription FROM payroll_payableName WHERE PPDescription LIKE ? ESCAPE '\\' "
                       "ORDER BY PPNameCode"),
        {p + u'%'});
    nameKeys_.clear();
    grdPNcode->setRows(1);
    if (rs.RecordCount() == 0) {
        // An empty result still leaves one blank row under the headings.
        grdPNcode->setRows(2);
        return;
    }
    grdPNcode->setRows(qint16(rs.RecordCount() + 1));
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r) {
        grdPNcode->SetText(r, 1, text(rs, "PPNameCode"));
        grdPNcode->SetText(r, 2, text(rs, "PPDescription"));
        // These are the stored rows the grid stands for. cmdPN_Click deletes by this list, so
        // names outside the current search are left alone.
        nameKeys_ << text(rs, "PPNameCode").trimmed();
    }
    ORL_RAISES;
}

void frmBuildPayroll::cmdDelPN_Click()
{
    ORL_PROC("frmBuildPayroll.cmdDelPN_Click");
    // Takes the row off the grid and leaves the table alone. The stored name goes at the next
    // save, which deletes every key in nameKeys_ and inserts the rows still in the grid.
    grdPNcode->RemoveRow(grdPNcode->Row());
    ORL_ENDS;
}

void frmBuildPayroll::cmdPN_Click()
{
    ORL_PROC("frmBuildPayroll.cmdPN_Click");
    if (!orl::forms::validateFields(this) || !mayEdit())
        return;
    QString refusal;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        std::vector<std::pair<QString, QString>> rows;
        // held is nameKeys_ in upper case, the codes this grid may replace; seen collects the
        // codes met in the rows above.
        QSet<QString> seen, held;
        for (const QString &k : nameKeys_)
            held.insert(k.toUpper());
        for (qint16 r = 1; r < grdPNcode->Rows(); ++r) {
            const QString code = grdPNcode->GetText(r, 1).trimmed();
            // Blanking the code of a loaded row therefore works like removing the row: it is
            // deleted by its old key and not inserted again.
            if (code.isEmpty())
                continue;
            // A code held twice in the grid, or stored by a row the grid does
            // not hold (narrowed, or added at another workstation).
            const bool elsewhere = !held.contains(code.toUpper()) &&
                                   !cn.Open(QStringLiteral("SELECT 1 FROM payroll_payableName WHERE PPNameCode = ?"), {code}).eof();
            // With the grid narrowed to AB1, a second row typed as AB1 is caught by seen, and a
            // typed ZZ9 that is stored but not listed is caught by the query.
            if (seen.contains(code.toUpper()) || elsewhere) {
                refusal = QStringLiteral("'") + code + QStringLiteral("' already exists. Please select another code.");
                break;
            }
            seen.insert(code.toUpper());
            rows.emplace_back(code, grdPNcode->GetText(r, 2));
        }
        // Loaded and typed codes together, for the stamp check and the stamp advance. Loaded codes
        // that were removed or renamed stay in the list, so their stamps are checked as well.
        QStringList keys = nameKeys_;
        for (const auto &r : rows)
            keys << r.first;
        keys.removeDuplicates();
        // Every row the save replaces or removes, as the grid holds it, is the one stored.
        if (refusal.isEmpty())
            refusal = savedElsewhere(kNamesTable, QStringLiteral("Payable name"), nameStamps_, keys);
        if (refusal.isEmpty()) {
            for (const auto &r : rows)
                SavePayableNameAuditLog(r.first);
            // Deletes by the loaded keys alone. A code the grid did not hold was found above to
            // have no stored row, so there is nothing to delete for it.
            for (const QString &k : nameKeys_)
                cn.Execute(QStringLiteral("DELETE FROM payroll_payableName WHERE PPNameCode = ?"), {k});
            for (const auto &r : rows)
                cn.Execute(QStringLiteral("INSERT INTO payroll_payableName (PPNameCode, PPDescription) VALUES (?, ?)"),
                           {r.first, r.second});
            // Includes the names just removed, so a removal also counts as a change for other
            // workstations.
            advanceStamps(kNamesTable, keys);
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation, QStringLiteral("Payroll Link"));
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Payable Names successfully saved..."), orl::forms::OKOnly, orl::forms::Icon::Exclamation,
                       QStringLiteral("Payroll Link"));
    // Reloads nameKeys_ and nameStamps_ along with the rows. The next save depends on both
    // matching what was just stored.
    FillGrdPN();
    ORL_ENDS;
}

void frmBuildPayroll::cmdOption_Click(int index)
{
    ORL_PROC("frmBuildPayroll.cmdOption_Click");
    if (index == 4) {
        // Not close(): run from the close box, a second close() is ignored.
        reject();
        return;
    }
    if (index != 2)
        return;
    const int tab = tabAcct->currentIndex();
    // The names tab has no report, so from here on tab is 0 or 1 and the choices below need no
    // third case.
    if (tab == 2)
        return;
    [tab] {
        ORL_PROC("frmBuildPayroll.Print");
        const QString file = tab == 0 ? QStringLiteral("ReportPayrollCodes.rpt") : QStringLiteral("ReportPayrollDepartments.rpt");
        module1::OpenMainReport(module1::ReportPath(file), {});
        module1::ShowReportViewer(false, tab == 0 ? QStringLiteral("Payroll Codes") : QStringLiteral("Payroll Departments"), false,
                                  QString(), QString(), 100, false, QString());
        ORL_RETURNS();
    }();
    ORL_ENDS;
}

namespace {
// The menu's "Payroll Links", and the payable-name listing's "New Payable",
// which brings the window up on its names tab.
const orl::forms::WindowDef payrollWindow("frmBuildPayroll", {"LINK3", "the Payroll Links"}, [](QWidget *parent) {
    frmBuildPayroll w(parent);
    orl::forms::ShowModal(&w);
});
const orl::forms::WindowDef payableNamesWindow("frmBuildPayroll.PayableNames", {"LINK3", "the Payroll Links"}, [](QWidget *parent) {
    // A window already open is switched to the names tab, raised and given the focus in its search
    // box, and no second one is built.
    if (frmBuildPayroll *open = frmBuildPayroll::openWindow()) {
        open->Show_PayableName_Tab();
        open->raise();
        open->activateWindow();
        open->txtNsearch->setFocus();
        return;
    }
    frmBuildPayroll w(parent);
    // The tab is chosen before ShowModal, which keeps control until the window is closed.
    w.Show_PayableName_Tab();
    orl::forms::ShowModal(&w);
});
} // namespace

void orl_register_hospital_frmBuildPayroll()
{
    // Both entries open the same window class under different names; the second one starts on the
    // names tab.
    orl::forms::registerWindow(payrollWindow);
    orl::forms::registerWindow(payableNamesWindow);
}
