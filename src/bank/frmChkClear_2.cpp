/*
 * Records which transactions of one bank account the bank has cleared as of a report date. The
 * opener at the end asks for the date and the bank, finds or creates the window beside the book
 * and calls ShowDialog, which fills the list through LoadReportDetails and LoadOrders. Each row
 * keeps the clearing date and the tick it was read with: Save compares the first with the database
 * before it writes, and hasUnsavedTicks compares the second with the tick now shown. loading_
 * keeps the item handler quiet while code, not the user, changes ticks.
 */
#include "bank/frmChkClear_2.h"

#include "bank/ChkClearList.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectDateBank.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::Money;

namespace {
// Builds the key by which Save matches a listed row to the account's present transactions. The
// control character between the parts keeps rows apart: document 12 with sequence 3 and document 1
// with sequence 23 would otherwise both end in 123. Only the source is put in capitals, so a
// difference of case there does not break the match.
QString clearingKey(const QString &source, const QString &doc, const QString &seq)
{
    return source.toUpper() + u'\x1f' + doc + u'\x1f' + seq;
}
} // namespace

frmChkClear_2::frmChkClear_2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChkClear_2"));
    setWindowTitle(QStringLiteral("Cleared Checks Data Entry"));
    auto *top = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    Frame2 = new QGroupBox;
    auto *f2 = new QGridLayout(Frame2);
    dtpPeriodDate = new QDateEdit;
    dtpPeriodDate->setCalendarPopup(true);
    txtBank = new QLineEdit;
    f2->addWidget(new QLabel(QStringLiteral("Report Date")), 0, 0);
    f2->addWidget(dtpPeriodDate, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("Account")), 1, 0);
    f2->addWidget(txtBank, 1, 1);
    left->addWidget(Frame2);
    left->addWidget(sstabRecon);
    top->addLayout(left, 1);
    addSaveCancel(top);
    orl::forms::setCausesValidation(cmdCancel, false);
    orl::forms::enterMovesNext(txtBank);
    orl::forms::enterMovesNext(dtpPeriodDate);

    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(lvwChecks, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        orl::trail::guarded([this, item, column](auto &&...) { lvwChecks_ItemChanged(item, column); })();
    });
    connect(lvwChecks->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { orl::trail::guarded([this, column](auto &&...) { lvwChecks_ColumnClick(column); })(); });
    connect(lvwChecks, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
        lvwChecks->setToolTip(current ? current->toolTip(ColParticular) : QString());
    });
    Form_Load();
    resize(orl::forms::tx(10560), orl::forms::ty(6810));
}

namespace {
// The tick a row was read with, beside the clearing date it was read with.
constexpr int kLoadedTick = Qt::UserRole + 1;
} // namespace

// May be called again on a window already open. The rows are then read anew and their ticks
// replaced, so the opener has to ask about unsaved ticks beforehand.
void frmChkClear_2::ShowDialog(const QString &reportDate, const QString &glBank)
{
    ORL_PROC("frmChkClear_2.ShowDialog");
    reportDate_ = QDate::fromString(reportDate, chkclear::kIso);
    glBank_ = glBank;
    module1::LockDatePicker(dtpPeriodDate, false);
    dtpPeriodDate->setDate(reportDate_);
    txtBank->setText(module1::GetCodeAndDescription(glBank_, QStringLiteral("ACCT")));
    // The list is read when the window is given its date and bank, not on
    // every return to it, so ticks not yet saved survive a look elsewhere.
    LoadReportDetails();
    show();
    raise();
    activateWindow();
    ORL_ENDS;
}

// Runs from the constructor, before a row is added. The headings and widths have to follow the
// order of the Column enum. The columns of width 0 are out of sight but still carry values: Save
// identifies a transaction by Doc No, Source and Seq #.
void frmChkClear_2::Form_Load()
{
    ORL_PROC("frmChkClear_2.Form_Load");
    chkclear::setColumns(lvwChecks,
                         {"", "Payee / Memo", "Doc. Date", "Doc No", "Outflow", "Inflow", "Date Cleared", "Source",
                          "Document", "Seq #", "Bank ID"},
                         {300, 5900, 1300, 0, 1700, 1700, 1440, 0, 2000, 0, 0});
    lvwChecks->headerItem()->setTextAlignment(ColOutflow, Qt::AlignRight | Qt::AlignVCenter);
    lvwChecks->headerItem()->setTextAlignment(ColInflow, Qt::AlignRight | Qt::AlignVCenter);
    ORL_RAISES;
}

// Locks the date and the account once the rows are read, so that neither can differ from what the
// list was loaded for.
void frmChkClear_2::LoadReportDetails()
{
    ORL_PROC("frmChkClear_2.LoadReportDetails");
    LoadOrders();
    module1::LockDatePicker(dtpPeriodDate, true);
    module1::LockTextBox(txtBank, true);
    ORL_RAISES;
}

// Rebuilds the list with loading_ set, because changing a row that is already in the tree raises
// itemChanged, and the handler could then ask the user about ticks set by the loading.
void frmChkClear_2::LoadOrders()
{
    ORL_PROC("frmChkClear_2.LoadOrders");
    const orl::forms::Hourglass hourglass;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("fn_BankTransactions"),
                                                      {glBank_, reportDate_.toString(chkclear::kIso), QVariant(), 0});
    loading_ = true;
    chkclear::fillList(lvwChecks, rs, {ColTick, ColOutflow, ColInflow, ColSeq, ColBankId}, [&](QTreeWidgetItem *item) {
        const QString particular = rs.text(QStringLiteral("Particular"));
        item->setText(ColParticular, particular);
        item->setText(ColDocDate, chkclear::dateText(rs.Fields(QStringLiteral("DocDate"))));
        // Holds OrigDocNum, the number that Save keys by and passes to sp_ClearTransaction. The
        // visible Document column is built from DocNum instead and serves to name the row in
        // messages.
        item->setText(ColDocNo, rs.text(QStringLiteral("OrigDocNum")));
        item->setText(ColCleared, chkclear::dateText(rs.Fields(QStringLiteral("Date_Cleared"))));
        item->setText(ColSource, rs.text(QStringLiteral("DocSource")));
        item->setText(ColDocument, rs.text(QStringLiteral("DocSource")) + u'/' + rs.text(QStringLiteral("DocNum")));
        for (int c = 0; c < ColumnCount; ++c)
            item->setToolTip(c, particular);
        // What the row was loaded with, for the save's comparison.
        item->setData(ColTick, Qt::UserRole, item->text(ColCleared));
        const QDate cleared = QDate::fromString(item->text(ColCleared), chkclear::kIso);
        lvwChecks->addTopLevelItem(item);
        chkclear::markClearing(item, cleared, reportDate_, ColumnCount);
        // Read after markClearing has run, so it is the tick the user first sees. Stored earlier,
        // a tick set there would count as a change made by the user.
        item->setData(ColTick, kLoadedTick, QVariant::fromValue(item->checkState(ColTick)));
    });
    loading_ = false;
    ORL_RAISES;
}

// Asks before a transaction already cleared on another date is moved to the report date. With a
// report date of 2024-03-31, ticking a row cleared on 2024-02-29 brings up the question; a row
// without a clearing date, or with 2024-03-31, passes silently.
void frmChkClear_2::lvwChecks_ItemChanged(QTreeWidgetItem *item, int column)
{
    ORL_PROC("frmChkClear_2.lvwChecks_ItemClick");
    if (loading_ || column != ColTick || item->checkState(ColTick) != Qt::Checked)
        return;
    const QDate cleared = QDate::fromString(item->text(ColCleared), chkclear::kIso);
    if (!cleared.isValid() || cleared == reportDate_)
        return;
    if (orl::forms::MsgBox(QStringLiteral("Do you want to change the clearing date?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Information) ==
        orl::forms::No) {
        // Taking the tick off is enough to keep the old date, because Save touches an unticked row
        // only when its clearing date is the report date. The flag makes this handler pass over
        // the signal raised here.
        loading_ = true;
        item->setCheckState(ColTick, Qt::Unchecked);
        loading_ = false;
    }
    ORL_ENDS;
}

void frmChkClear_2::lvwChecks_ColumnClick(int column)
{
    ORL_PROC("frmChkClear_2.lvwChecks_ColumnClick");
    sortOnHeading(column);
    ORL_ENDS;
}

// What the user changed since the list was read: a tick set or taken off.
bool frmChkClear_2::hasUnsavedTicks() const
{
    // The comparison is with the tick stored at loading, so a row ticked and then unticked again
    // counts as unchanged.
    for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvwChecks->topLevelItem(i);
        if (item->checkState(ColTick) != item->data(ColTick, kLoadedTick).value<Qt::CheckState>())
            return true;
    }
    return false;
}

// Writes the changed clearings in one transaction and returns an empty text, or returns the reason
// for a refusal. A refusal, like an error thrown on the way, leaves before the commit, so rows
// already handled in the loop are not kept either.
QString frmChkClear_2::Save()
{
    ORL_PROC("frmChkClear_2.Save");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Transaction tx(cn);
    // What each row was loaded with may have been changed on another
    // workstation since; nothing is cleared over it.
    QHash<QString, QString> now;
    // Read inside the transaction, without the report date that LoadOrders passes, and mapped from
    // key to present clearing date. Of two rows with the same key the later one would count.
    orl::db::Recordset rs = cn.Call(QStringLiteral("fn_BankTransactions"), {glBank_, QVariant(), QVariant(), 0});
    for (; !rs.eof(); rs.MoveNext())
        now.insert(clearingKey(rs.text(QStringLiteral("DocSource")), rs.text(QStringLiteral("OrigDocNum")),
                         rs.text(QStringLiteral("SeqNo"))),
                   chkclear::dateText(rs.Fields(QStringLiteral("Date_Cleared"))));
    const QString r = reportDate_.toString(chkclear::kIso);
    auto checkErrors = [&cn] {
        if (!cn.Errors().empty()) {
            const orl::db::DbError &e = cn.Errors().front();
            throw orl::AppError(e.Number, e.Source, e.Description);
        }
    };
    for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwChecks->topLevelItem(i);
        const bool ticked = item->checkState(ColTick) == Qt::Checked;
        const QString cleared = item->text(ColCleared);
        // With a report date of 2024-03-31, a ticked row with no clearing date or with 2024-02-29
        // is cleared on 2024-03-31, and an unticked row showing 2024-03-31 loses its date. A
        // ticked row already at 2024-03-31 and an unticked one at 2024-02-29 are skipped.
        const bool clear = ticked && cleared != r;
        const bool remove = !ticked && cleared == r;
        if (!clear && !remove)
            continue;
        const QString source = item->text(ColSource), doc = item->text(ColDocNo), seq = item->text(ColSeq);
        const QString key = clearingKey(source, doc, seq);
        // Skipped rows do not reach this test, so a change made elsewhere to a row the user left
        // alone does not stop the save.
        if (!now.contains(key))
            return QStringLiteral("%1 is no longer a transaction of this account.").arg(item->text(ColDocument));
        if (now.value(key) != item->data(ColTick, Qt::UserRole).toString())
            return QStringLiteral("The clearing of %1 was changed on another workstation since the list was loaded.")
                .arg(item->text(ColDocument));
        module1::SaveUserLog((clear ? QStringLiteral("Clear Transaction : ") : QStringLiteral("Remove Clear Transaction : ")) +
                             doc);
        cn.Call(QStringLiteral("sp_ClearTransaction"), {source, doc, seq, clear ? QVariant(r) : QVariant()});
        checkErrors();
    }
    tx.commit();
    return QString();
    ORL_RAISES;
}

void frmChkClear_2::cmdSave_Click()
{
    ORL_PROC("frmChkClear_2.cmdSave_Click");
    if (!orl::forms::validateFields(this))
        return;
    const QString refusal = Save();
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Cleared checks successfully saved!"), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    closeWindow();
    ORL_ENDS;
}

void frmChkClear_2::cmdCancel_Click()
{
    ORL_PROC("frmChkClear_2.cmdCancel_Click");
    if (chkclear::confirmCancel())
        closeWindow();
    ORL_ENDS;
}

// Beside the book the window is the content of its frame, which closes with it.
void frmChkClear_2::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

namespace {
// The book's "Clear non-check transactions": the date and the bank first,
// then the window beside the book.
const orl::forms::WindowDef clearWindow("frmChkClear_2", [](QWidget *parent) {
    // The book's reconciliation items are closed to view-only users; so is
    // the window, whoever opens it.
    if (module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    QString date = QDate::currentDate().toString(chkclear::kIso), description, glBank;
    qint16 bankId = 0;
    if (!frmSelectDateBank::Default().ShowDialog(date, bankId, description, glBank))
        return;
    QWidget *main = module1::MainWindow() ? module1::MainWindow() : parent;
    // The window already open beside the book is loaded again for the new
    // date and bank: ticks not yet saved are lost only when the user agrees.
    const QList<QWidget *> open = orl::forms::findMdiChildren(main, QStringLiteral("frmChkClear_2"));
    // Tested before ShowDialog is called, as that replaces the rows. If the user wants to keep the
    // ticks, the open window is brought forward and the new date and bank are dropped.
    if (!open.isEmpty() && static_cast<frmChkClear_2 *>(open.front())->hasUnsavedTicks() && !chkclear::confirmCancel()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open.front()->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    QWidget *w = orl::forms::showMdiChild(main, QStringLiteral("frmChkClear_2"), [] {
        auto *child = new frmChkClear_2;
        child->setAttribute(Qt::WA_DeleteOnClose);
        return child;
    });
    static_cast<frmChkClear_2 *>(w)->ShowDialog(date, glBank);
});
} // namespace

void orl_register_bank_frmChkClear_2()
{
    orl::forms::registerWindow(clearWindow);
}
