/*
 * Lets the user type two memo numbers and prints the credit or debit memos of that range. The task
 * number must be set before Form_Load, which uses it to choose the caption and the number offered
 * in both boxes; the Ok button uses it again to choose the print. Both prints run inside one
 * wrapper that shows a failure as a message and keeps the dialog open. Each print opens its
 * report, shows the viewer and then writes the user log, so a print that throws on the way leaves
 * no log entry.
 */
#include "books/payables/frmVoucherRange.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "platform/login/clsCurrentUser.h"
#include "reports/modReports.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmVoucherRange::frmVoucherRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVoucherRange"));
    setWindowTitle(QStringLiteral("-"));
    auto *v = new QVBoxLayout(this);
    auto *frame1 = new QGroupBox(QStringLiteral("Enter Parameters"), this);
    frame1->setObjectName(QStringLiteral("frame1"));
    auto *f = new QFormLayout(frame1);
    const char *labels[2] = {"From", "To"};
    for (int i = 0; i < 2; ++i) {
        txtAPV[i] = new QLineEdit(frame1);
        txtAPV[i]->setObjectName(QStringLiteral("txtAPV%1").arg(i));
        auto *l = new QLabel(QString::fromLatin1(labels[i]), frame1);
        l->setObjectName(QStringLiteral("lblLabel2%1").arg(i));
        f->addRow(l, txtAPV[i]);
    }
    v->addWidget(frame1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    // Index 2 has no caption and the loop below passes over it, so cmdOption[2] stays null. Code
    // that walks the array must allow for that gap.
    const char *caps[4] = {"&Ok", "&Close", nullptr, "&Help"};
    for (int i : {0, 1, 3}) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(caps[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // Qt makes a push button in a dialog auto-default, so Enter in a number box could press
        // Ok. Switching it off keeps Enter from starting a print.
        cmdOption[i]->setAutoDefault(false);
        h->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    v->addLayout(h);
}

void frmVoucherRange::Form_Load()
{
    ORL_PROC("frmVoucherRange.Form_Load");
    QString number;
    bool found = false;
    if (Task == 1) {
        setWindowTitle(QStringLiteral("Credit Memo Range"));
        // The memo offered is the one with the latest voucher date, whatever its number. With no
        // CM voucher on file, found stays false and the boxes are left as they are.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT Voucher FROM AP WHERE Voucher LIKE 'CM%' ORDER BY VoucherDate DESC LIMIT 1"));
        if (!rs.eof()) {
            found = true;
            number = rs.text(QStringLiteral("Voucher"));
        }
    } else if (Task == 0) {
        setWindowTitle(QStringLiteral("Debit Memo Range"));
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT DebitMemo FROM SYS"));
        if (!rs.eof()) {
            found = true;
            // The counter holds the digits of the debit memo saved last.
            const QString digits = rs.text(QStringLiteral("DebitMemo")).trimmed();
            // A counter of "57" gives DM000057 and an empty one gives DM000000. The padding only
            // lengthens, so a counter of more than six digits is kept whole.
            number = QStringLiteral("DM") + (digits.isEmpty() ? QStringLiteral("0") : digits).rightJustified(6, u'0');
        }
    }
    if (found) {
        txtAPV[0]->setText(number);
        txtAPV[1]->setText(number);
    }
    txtAPV[0]->setFocus();
    ORL_ENDS;
}

void frmVoucherRange::cmdOption_Click(int index)
{
    ORL_PROC("frmVoucherRange.cmdOption_Click");
    if (index == 1) {
        reject();
        return;
    }
    if (index != 0)
        return;
    if (Task == 1)
        PrintCreditMemo();
    else if (Task == 0)
        PrintDebitMemo();
    ORL_ENDS;
}

namespace {
// A print that fails says why and leaves the dialog open for another try;
// what the books refuse goes to the trail, which tells it in its own words.
template <typename F>
void printShowingFailure(F print)
{
    try {
        print();
    } catch (const orl::forms::ProgramEnded &) {
        // Caught ahead of the AppError handler and passed on, so that the end of the program is
        // not reported as a failed print.
        throw;
    } catch (const orl::AppError &e) {
        if (e.refusal())
            throw;
        orl::forms::MsgBox(e.description(), orl::forms::OKOnly, orl::forms::Icon::Exclamation,
                           QStringLiteral("Application Error"));
    }
}
} // namespace

void frmVoucherRange::PrintCreditMemo()
{
    // The texts are read once, before the print starts, so the report and the log entry name the
    // same range.
    const QString from = txtAPV[0]->text(), to = txtAPV[1]->text();
    printShowingFailure([&] {
        orl::forms::Hourglass busy;
        const QString user = module1::ProperCase(module1::CurrentUser ? module1::CurrentUser->EmployeeName() : QString());
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("CreditMemo.rpt")),
                                {module1::Company, module1::Address1, user, module1::VerifiedBy, module1::ApprovedBy,
                                 from, to});
        // The subreport takes the range through ATrim, while the main report above gets it as
        // typed.
        module1::OpenSubReport(QStringLiteral("Documents"),
                               {QStringLiteral("3"), module1::ATrim(from), module1::ATrim(to)});
        module1::ShowReportViewer(false, QStringLiteral("Credit Memo"), false, QString(), QString(), 100, false,
                                  QString());
        module1::SaveUserLog(QStringLiteral("Printed Credit Memo: ") + from + QStringLiteral(" - ") + to);
    });
}

void frmVoucherRange::PrintDebitMemo()
{
    const QString from = txtAPV[0]->text(), to = txtAPV[1]->text();
    printShowingFailure([&] {
        orl::forms::Hourglass busy;
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("DebitMemo.rpt")),
                                {module1::Company, module1::Address1, module1::PostedBy, module1::VerifiedBy,
                                 module1::ApprovedBy, from, to});
        module1::ShowReportViewer(false, QStringLiteral("Debit Memo"), false, QString(), QString(), 100, false,
                                  QString());
        module1::SaveUserLog(QStringLiteral("Printed Debit Memo: ") + from + QStringLiteral(" - ") + to);
    });
}
