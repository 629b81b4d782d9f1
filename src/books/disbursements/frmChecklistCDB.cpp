/*
 * Shows check vouchers in a list with tick boxes and posts or unposts the ticked ones together.
 * PostBatches and UnpostBatches each open the window modally in one mode, and setMode stores that
 * mode before the first load, because the list, the button's caption and the queries all follow
 * it. cmdPost_Click tests the months, writes the vouchers inside one transaction and gives its
 * messages after the commit. The list is read again after each run and each visit to the entry
 * form, so it shows the state in the database.
 */
#include "books/disbursements/frmChecklistCDB.h"

#include "books/disbursements/CDBHandover.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/journals/JournalBook.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

frmChecklistCDB::frmChecklistCDB(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChecklistCDB"));
    setWindowTitle(QStringLiteral("List of Vouchers"));
    setSizeGripEnabled(true);
    auto *v = new QVBoxLayout(this);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    // The columns must be there before setMode loads the first rows, which happens right after
    // construction.
    cvlist::InitColumns(lvwList);
    v->addWidget(lvwList, 1);
    const journals::ChecklistButtons buttons = journals::addChecklistButtons(this, v);
    chkAll = buttons.all;
    cmdPost = buttons.post;
    cmdClose = buttons.close;
    connect(chkAll, &QCheckBox::clicked, this, orl::trail::guarded([this](auto &&...) { chkAll_Click(); }));
    connect(cmdPost, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdPost_Click(); }));
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, orl::trail::guarded([this](auto &&...) { EditItem(); }));
    // The sorter keeps the column chosen here, so that Load_List can apply it again to fresh rows.
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { sorter_.click(lvwList, c); });
    resize(1000, 560);
}

// No month is given, as the list of pending vouchers is not asked for by month.
void frmChecklistCDB::PostBatches(QWidget *parent)
{
    frmChecklistCDB w(parent);
    w.setMode(true, QString());
    orl::forms::ShowModal(&w);
}

void frmChecklistCDB::UnpostBatches(const QString &period, QWidget *parent)
{
    frmChecklistCDB w(parent);
    w.setMode(false, period);
    orl::forms::ShowModal(&w);
}

// Mode and month are stored first because Load_List reads both. It runs once, before the window is
// shown.
void frmChecklistCDB::setMode(bool posting, const QString &period)
{
    ORL_PROC("frmChecklistCDB.Form_Load");
    PostingMode = posting;
    UnpostPeriod = period;
    cmdPost->setText(posting ? QStringLiteral("&Post") : QStringLiteral("Un&post"));
    journals::coverMainWindow(this);
    Load_List();
    ORL_ENDS;
}

// The records are kept in Vouchers as well as in the rows, because EditItem finds its record there
// by the row's key. Refilling loses the sort order, so it is applied again last.
void frmChecklistCDB::Load_List()
{
    ORL_PROC("frmChecklistCDB.Load_List");
    clsCheckVoucher cv;
    Vouchers = PostingMode ? cv.GetPendingCheckVouchers() : cv.GetPostedCheckVouchers(UnpostPeriod);
    cvlist::Fill(lvwList, Vouchers, true);
    sorter_.reapply(lvwList);
    ORL_ENDS;
}

QString frmChecklistCDB::GetKey() const
{
    return cvlist::SelectedKey(lvwList);
}

void frmChecklistCDB::EditItem()
{
    ORL_PROC("frmChecklistCDB.EditItem");
    const QString key = GetKey();
    if (key.isEmpty())
        return;
    // No row selected gives an empty key, and a key without a record gives null; a double click
    // then does nothing.
    const std::shared_ptr<clsCDB> rec = Vouchers.Item(key);
    if (!rec)
        return;
    // The entry form opens a posted voucher with its save disabled.
    frmChkVoucherEntry::EditEntry(rec->CVNo, rec->PaidVouchers, rec->IsVariousDr, this);
    // The voucher may have been changed in the entry form, so the rows are read again even if the
    // user saved nothing.
    Load_List();
    ORL_ENDS;
}

void frmChecklistCDB::chkAll_Click()
{
    journals::tickAll(lvwList, chkAll->isChecked());
}

// Finds the voucher only while it is uncancelled and still in the listed state: Posted = 0 when
// posting, 1 when unposting. One that has left that state gives an empty period, the same answer
// as a voucher with no period, and callers pass it to IsBookOpen as it is.
QString frmChecklistCDB::GetVoucherPeriod(const QString &cvNo) const
{
    ORL_PROC("frmChecklistCDB.GetVoucherPeriod");
    // Unposting tests the voucher's month too: it may have been closed since
    // the month was chosen.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Period FROM CDB WHERE Posted = ? AND Cancelled = 0 AND CVNo = ? LIMIT 1"),
        {PostingMode ? 0 : 1, cvNo});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Period"));
    ORL_RAISES;
}

void frmChecklistCDB::closedBook(const QString &period, const QString &cvNo) const
{
    orl::forms::MsgBox(QStringLiteral("CD book is already closed for the period ") + period +
                           QStringLiteral(". Please open the book for Check Voucher ") + cvNo,
                       orl::forms::OKOnly, orl::forms::Icon::Information);
}

// Runs in three steps: ticked vouchers are sorted out by month, those that pass are written in one
// transaction, and the outcome is told. Message boxes in the first step are harmless to others
// because no transaction is open yet.
void frmChecklistCDB::cmdPost_Click()
{
    ORL_PROC("frmChecklistCDB.cmdPost_Click");
    int done = 0, skipped = 0;
    // The months are asked first, each closed one told at once; the vouchers
    // that pass are then written in one unit.
    std::vector<QString> open;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        if (row->checkState(cvlist::Voucher) != Qt::Checked)
            continue;
        // The key is the voucher number behind one leading character, which is dropped: "X1024"
        // gives "1024".
        const QString cvNo = row->text(cvlist::Key).mid(1, 100);
        const QString period = GetVoucherPeriod(cvNo);
        if (!module1::IsBookOpen(QStringLiteral("CD"), period)) {
            closedBook(period, cvNo);
            ++skipped;
            continue;
        }
        open.push_back(cvNo);
    }
    // Months closed meanwhile are told once the transaction is over, so that
    // no other workstation waits on the box.
    std::vector<std::pair<QString, QString>> closedMeanwhile;
    QStringList leftOut, changedMeanwhile;
    // With nothing left to write no transaction is opened, but the summary below still reports the
    // skipped vouchers.
    if (!open.empty()) {
        orl::db::Transaction tx(*module1::Connection);
        // Taken once from the server, so all vouchers posted in this run carry the same time,
        // whatever the workstation's clock says. Unposting does not use it.
        const QString stamp = module1::ServerDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const QString &cvNo : open) {
            // Only a voucher still uncancelled and in the state listed
            // changes; one another workstation changed meanwhile is skipped.
            const QString period = GetVoucherPeriod(cvNo);
            // The month is tested a second time because the boxes of the first step may have stood
            // open for a while, and a month may have been closed in between.
            if (!module1::IsBookOpen(QStringLiteral("CD"), period)) {
                closedMeanwhile.emplace_back(period, cvNo);
                ++skipped;
                continue;
            }
            // The voucher moves with its check; a check voided or staled
            // meanwhile keeps its voucher posted, and says so.
            int changed = 0;
            try {
                orl::db::Recordset moved =
                    PostingMode ? module1::Connection->Call(QStringLiteral("sp_PostCheckVoucher"),
                                                            {cvNo, module1::EmployeeCode, stamp})
                                : module1::Connection->Call(QStringLiteral("sp_UnpostCheckVoucher"), {cvNo});
                // A procedure that returns no row counts as no change.
                changed = moved.eof() ? 0 : moved.Fields(QStringLiteral("Changed")).toInt();
            } catch (const orl::AppError &e) {
                // A refusal leaves out this one voucher and the loop goes on. Any other error
                // leaves the method before the commit, so the run is not committed in part.
                if (!e.refusal())
                    throw;
                leftOut << e.refusalText();
                continue;
            }
            // Nothing moved and nothing was refused. If a reason can be found it is told on its
            // own; otherwise the number goes to the summary's list of vouchers changed meanwhile.
            if (changed == 0) {
                const QString reason = journals::notMovedReason(QStringLiteral("CDB"), QStringLiteral("CVNo"), cvNo,
                                                                QStringLiteral("Check Voucher ") + cvNo, PostingMode);
                if (!reason.isEmpty())
                    leftOut << reason;
                else
                    changedMeanwhile << cvNo;
                continue;
            }
            // Reached only by vouchers that really changed, so the log and the count leave out
            // those skipped or refused.
            module1::SaveUserLog((PostingMode ? QStringLiteral("Posted ") : QStringLiteral("Unposted ")) +
                                 QStringLiteral("Check Voucher : ") + cvNo);
            ++done;
        }
        tx.commit();
    }
    for (const auto &[period, cvNo] : closedMeanwhile)
        closedBook(period, cvNo);
    // A voucher left out says so itself; a summary would call the run a success.
    for (const QString &reason : leftOut)
        orl::forms::MsgBox(reason, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    // Three ticked vouchers, one of them in a closed month and two posted, give done = 2 and
    // skipped = 1. A single reason in leftOut suppresses the summary, even if other vouchers were
    // posted.
    if (leftOut.isEmpty())
        journals::showPostingSummary(PostingMode, done, skipped, changedMeanwhile);
    Load_List();
    ORL_ENDS;
}

void frmChecklistCDB::cmdClose_Click()
{
    reject();
}

void frmChecklistCDB::keyPressEvent(QKeyEvent *event)
{
    // Escape takes the same way out as cmdClose_Click, so anything added to closing applies to
    // both.
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
// The book hands over the mode and, for unposting, the month it tested.
const orl::forms::WindowDef checklistCDBWindow("frmChecklistCDB", [](QWidget *parent) {
    // Only the exact text "UNPOST" unposts; any other mode, an unset one included, opens the
    // window for posting. The handover is read when the window opens, so the book must fill it
    // before that.
    if (cdbbook::Handover.mode == u"UNPOST")
        frmChecklistCDB::UnpostBatches(cdbbook::Handover.period, parent);
    else
        frmChecklistCDB::PostBatches(parent);
});
} // namespace

void orl_register_books_frmChecklistCDB()
{
    orl::forms::registerWindow(checklistCDBWindow);
}
