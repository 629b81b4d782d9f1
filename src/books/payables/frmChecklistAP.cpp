/*
 * Lists AP vouchers with check boxes and posts or unposts the ticked ones. PostingMode decides
 * both halves: which vouchers Load_List reads and which way cmdPost_Click moves them. For a ticked
 * row cmdPost_Click takes the voucher number from the hidden key column, gets its period from
 * GetVoucherPeriod, checks that the AP book is open and updates that one voucher, so a refused
 * voucher does not stop the rest. The list is read again at the end.
 */
#include "books/payables/frmChecklistAP.h"

#include "books/journals/JournalBook.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"

#include <QStyle>
#include <QTreeWidget>

frmChecklistAP::frmChecklistAP(QWidget *parent)
    : PostingChecklist(QStringLiteral("frmChecklistAP"), parent, [](QTreeWidget *list) {
          list->setObjectName(QStringLiteral("lvwList"));
          list->setRootIsDecorated(false);
          list->setHeaderLabels({QStringLiteral("Voucher"), QStringLiteral("Key"), QStringLiteral("Voucher Date"),
                                 QStringLiteral("Payee"), QStringLiteral("Amount"), QStringLiteral("Particulars"),
                                 QStringLiteral("FromRR")});
          // A width of 0 marks a hidden column; the others are divided by 15, so 1440 becomes 96
          // pixels and 2500 becomes 166, with the fraction dropped. The array must keep the order
          // of the header labels.
          const int widths[] = {2500, 0, 1440, 3440, 2000, 3440, 0};
          for (int c = 0; c < 7; ++c) {
              if (widths[c] == 0)
                  list->setColumnHidden(c, true);
              else
                  list->setColumnWidth(c, widths[c] / 15);
          }
          list->headerItem()->setTextAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
      })
{
}

// Posting needs no period, since Load_List takes unposted vouchers of all periods in that mode;
// hence the empty string.
void frmChecklistAP::PostBatches(QWidget *parent)
{
    journals::showChecklist<frmChecklistAP>(parent, true, QString());
}

void frmChecklistAP::UnpostBatches(const QString &period, QWidget *parent)
{
    journals::showChecklist<frmChecklistAP>(parent, false, period);
}

void frmChecklistAP::Load_List()
{
    ORL_PROC("frmChecklistAP.Load_List");
    lvwList->clear();
    // Every qualifying voucher is listed: a list cut short would hide the
    // vouchers with the latest dates without a word.
    const QString state = PostingMode ? QStringLiteral("Posted = 0") : QStringLiteral("Posted = 1 AND Period = ?");
    // The parameters must match the placeholders in `state`: none when posting, one period when
    // unposting.
    const orl::db::Params params = PostingMode ? orl::db::Params{} : orl::db::Params{UnpostPeriod};
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Voucher, VoucherDate, Payee, Amount, Particular, "
                       "dbo.fn_GetDisplayVoucher(Voucher) AS DisplayVoucher, FromRR FROM AP "
                       "WHERE %1 AND Cancelled = 0 ORDER BY VoucherDate, Voucher DESC")
            .arg(state),
        params);
    const QIcon rr = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (; !rs.eof(); rs.MoveNext()) {
        auto *item = new QTreeWidgetItem(lvwList);
        const bool fromRR = rs.Fields(QStringLiteral("FromRR")).toInt() != 0;
        item->setText(ColVoucher, rs.text(QStringLiteral("DisplayVoucher")));
        if (fromRR)
            item->setIcon(ColVoucher, rr);
        // The key column carries the stored voucher number behind a K, while the first column
        // shows the display form, which may differ. cmdPost_Click strips the letter again.
        item->setText(ColKey, QStringLiteral("K") + rs.text(QStringLiteral("Voucher")));
        const QDate date = orl::controls::readDate(rs.text(QStringLiteral("VoucherDate")).left(10));
        item->setText(ColDate, date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        item->setText(ColPayee, rs.text(QStringLiteral("Payee")));
        const orl::db::Field amount = rs.Fields(QStringLiteral("Amount"));
        item->setText(ColAmount, amount.IsNull() ? QString() : module1::FormatAmount(amount.toMoney()));
        item->setTextAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(ColParticulars, rs.text(QStringLiteral("Particular")));
        item->setText(ColFromRR, fromRR ? QStringLiteral("Y") : QStringLiteral("N"));
        // Setting a state is what makes the check box appear on a tree item. Every reload starts
        // unticked, so a second run needs a new choice.
        item->setCheckState(0, Qt::Unchecked);
    }
    rs.Close();
    ORL_ENDS;
}

// Gives an empty string when the voucher no longer exists or has been cancelled; cmdPost_Click
// then passes that empty period on to IsBookOpen.
QString frmChecklistAP::GetVoucherPeriod(const QString &voucher) const
{
    ORL_PROC("frmChecklistAP.GetVoucherPeriod");
    // The voucher's own period whichever state it is in, so that unposting
    // is held back by a closed book as posting is.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Period FROM AP WHERE Voucher = ? AND Cancelled = 0"), {voucher});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Period"));
    ORL_RAISES;
}

void frmChecklistAP::cmdPost_Click()
{
    ORL_PROC("frmChecklistAP.cmdPost_Click");
    int processed = 0, skipped = 0, refused = 0;
    QStringList changedMeanwhile;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        // "K1234" gives "1234"; up to 100 characters after the letter are taken.
        const QString voucher = row->text(ColKey).mid(1, 100);
        const QString period = GetVoucherPeriod(voucher);
        // A closed book is reported voucher by voucher and counted in skipped, and the loop goes
        // on.
        if (!module1::IsBookOpen(QStringLiteral("AP"), period)) {
            orl::forms::MsgBox(QStringLiteral("AP book is already closed for the period ") + period +
                                   QStringLiteral(". Please open the book for AP Voucher ") + voucher,
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            ++skipped;
            continue;
        }
        // Only a voucher still in the other state and not cancelled changes;
        // one that another workstation changed meanwhile counts as skipped.
        int changed = 0;
        if (PostingMode)
            changed = module1::Connection->Execute(
                QStringLiteral("UPDATE AP SET Posted = 1, PostedBy = ?, PostedDate = ? "
                               "WHERE Voucher = ? AND Cancelled = 0 AND Posted = 0"),
                {module1::EmployeeCode, module1::ServerDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), voucher});
        else
            changed = module1::Connection->Execute(
                QStringLiteral("UPDATE AP SET Posted = 0 WHERE Voucher = ? AND Cancelled = 0 AND Posted = 1"), {voucher});
        // No changed row means the voucher was not in the state the update asks for. A reason from
        // notMovedReason is shown at once and counted as refused, which suppresses the summary;
        // without one the voucher goes into the list that the summary receives.
        if (changed == 0) {
            const QString reason = journals::notMovedReason(QStringLiteral("AP"), QStringLiteral("Voucher"), voucher,
                                                            QStringLiteral("AP Voucher ") + voucher, PostingMode);
            if (!reason.isEmpty()) {
                orl::forms::MsgBox(reason, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
                ++refused;
            } else {
                changedMeanwhile << voucher;
            }
            continue;
        }
        // Reached only when a row has changed, so refused vouchers leave no entry here.
        module1::SaveUserLog((PostingMode ? QStringLiteral("Posted ") : QStringLiteral("Unposted ")) +
                             QStringLiteral("AP Voucher : ") + voucher);
        ++processed;
    }
    // A voucher left out has said so itself; a summary would call the run a success.
    if (refused == 0)
        journals::showPostingSummary(PostingMode, processed, skipped, changedMeanwhile);
    // Vouchers that moved drop out of the list, because their state no longer matches the query.
    Load_List();
    ORL_ENDS;
}
