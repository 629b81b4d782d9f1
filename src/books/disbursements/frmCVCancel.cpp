/*
 * Lets the user look up one check voucher, see its details and cancel it. Leaving the number box,
 * or picking a number from the list, runs TestNumber, which reads the voucher and its check, fills
 * the information boxes and settles whether Ok is enabled. Ok runs the same test again, asks for
 * confirmation and leaves the cancellation itself to a stored procedure. The boxes are then
 * cleared for the next number, so the window stays open until the user exits.
 */
#include "books/disbursements/frmCVCancel.h"

#include "books/LookupDialog.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "server/disbursements/checkstate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCVCancel::frmCVCancel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCVCancel"));
    setWindowTitle(QStringLiteral("Check Voucher Cancellation"));
    auto *main = new QVBoxLayout(this);
    lblHeading = new QLabel(QStringLiteral("Check Voucher Cancellation"), this);
    QFont f = lblHeading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblHeading->setFont(f);
    main->addWidget(lblHeading);

    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("CV No."), this));
    txtAPVoucher = new QLineEdit(this);
    txtAPVoucher->setObjectName(QStringLiteral("txtAPVoucher"));
    numberRow->addWidget(txtAPVoucher, 1);
    cmdCVfind = new QPushButton(QStringLiteral("..."), this);
    cmdCVfind->setObjectName(QStringLiteral("cmdCVfind"));
    // Buttons in a QDialog are auto-default by nature, and Enter in the number box would click one
    // of them. It is switched off here and for Ok and Exit, so that Enter moves on from the box
    // instead.
    cmdCVfind->setAutoDefault(false);
    numberRow->addWidget(cmdCVfind);
    main->addLayout(numberRow);

    auto *frame = new QGroupBox(QStringLiteral("CV Information"), this);
    auto *form = new QFormLayout(frame);
    // Makes one information box and adds it as a form row, so the order of the calls below is the
    // order on the screen.
    auto box = [this, form](const char *name, const char *label) {
        QLineEdit *e = books::shownField(this, name);
        form->addRow(QString::fromLatin1(label), e);
        return e;
    };
    txtPayee = box("txtPayee", "Payee");
    txtDate = box("txtDate", "Date");
    txtAmount = box("txtAmount", "Amount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtParticular = box("txtParticular", "Particulars");
    txtChkNo = box("txtChkNo", "Check No");
    main->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOption[0] = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("E&xit"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        // The loop index is captured by value and becomes the argument of cmdOption_Click, so the
        // place in the array decides what a button does: 0 cancels the voucher, 1 leaves the
        // window.
        connect(cmdOption[i], &QPushButton::clicked, this,
                orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    main->addLayout(buttons);

    orl::forms::enterMovesNext(txtAPVoucher);
    orl::forms::setValidator(txtAPVoucher, [this](bool &cancel) { txtAPVoucher_Validate(cancel); });
    // Exit skips the number box's validation; without this a refused number would hold the focus
    // and the user could not click his way out.
    orl::forms::setCausesValidation(cmdOption[1], false);
    // A click on "..." picks another number whatever the box holds; Enter or
    // Tab onto it looks the typed number up.
    orl::forms::setLookupButton(txtAPVoucher, cmdCVfind);
    connect(cmdCVfind, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCVfind_Click(); }));
    txtAPVoucher->setFocus();
    resize(520, 320);
}

// The number box is left alone, so a refused number stays there to be corrected; only a successful
// cancellation empties it too.
void frmCVCancel::Clear_Values()
{
    for (QLineEdit *e : {txtPayee, txtDate, txtAmount, txtParticular, txtChkNo})
        e->clear();
}

// Tests in a fixed order: the voucher exists, is not posted, is not cancelled, its check allows
// it, its month is open. The first failure is told and ends the test. Refused clears the
// information boxes; ClosedMonth leaves them filled but disables Ok; Passed fills them and enables
// Ok. A refusal does not touch Ok, since cmdOption_Click tests again anyway.
frmCVCancel::Test frmCVCancel::TestNumber()
{
    ORL_PROC("frmCVCancel.TestNumber");
    const QString cvNo = txtAPVoucher->text();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM CDB WHERE CVNo = ?"), {cvNo});
    // Tells, clears and returns Refused in one go, so each test below can end the method with a
    // single return.
    auto refuse = [this](const char *text) {
        orl::forms::MsgBox(QString::fromLatin1(text), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        Clear_Values();
        return Test::Refused;
    };
    if (rs.eof())
        return refuse("CV Number does not exist! Please enter another.");
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0)
        return refuse("CV number was already posted! Please enter another.");
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return refuse("CV number was already cancelled! Please enter another.");
    // The live check, as the lists show it; a cancelled one was written again.
    orl::db::Recordset check = module1::Connection->Open(
        QStringLiteral("SELECT CheckNo, Released, Date_Cleared, Date_Adjusted, Batch FROM CHECKS "
                       "WHERE CVNo = ? AND Cancelled = 0 ORDER BY CheckId DESC LIMIT 1"),
        {cvNo});
    // The query takes the uncancelled check with the highest CheckId: if check 101 was cancelled
    // and 102 written in its place, 102 is tested. A voucher with no such check is not refused for
    // it; its check number box just stays empty.
    if (!check.eof()) {
        const QString state = orl::server::disbursements::checkStateText(*module1::Connection, check);
        // An empty state text means that nothing about the check stands in the way. Any other text
        // is set into the message right after the check number, so it must read as the rest of
        // that sentence.
        if (!state.isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Check ") + check.text(QStringLiteral("CheckNo")) + u' ' + state +
                                   QStringLiteral(". The check voucher cannot be cancelled."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            Clear_Values();
            return Test::Refused;
        }
    }
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtAmount->setText(module1::FormatAmount(rs.money(QStringLiteral("CVAmt"))));
    // Only the first ten characters are parsed, which drops a time of day: "2024-03-15 00:00:00"
    // is read as "2024-03-15".
    const QDate date = orl::controls::readDate(rs.text(QStringLiteral("CVDate")).left(10));
    txtDate->setText(orl::controls::shortDate(date));
    txtParticular->setText(rs.text(QStringLiteral("Particular")));
    txtChkNo->setText(check.eof() ? QString() : check.text(QStringLiteral("CheckNo")));
    // The month the voucher is booked in; its date's month only when it
    // names no period.
    QString period = rs.text(QStringLiteral("Period")).trimmed();
    // A voucher dated 15 March 2024 with a blank Period is tested as "202403". With neither a
    // period nor a valid date the text stays empty, and IsBookOpen decides on that.
    if (period.isEmpty() && date.isValid())
        period = date.toString(QStringLiteral("yyyyMM"));
    if (module1::IsBookOpen(QStringLiteral("CD"), period)) {
        // Enabled explicitly, because an earlier number from a closed month may have left the
        // button disabled.
        cmdOption[0]->setEnabled(true);
        return Test::Passed;
    }
    orl::forms::MsgBox(QStringLiteral("This month is already closed."), orl::forms::OKOnly, orl::forms::Icon::Information);
    cmdOption[0]->setEnabled(false);
    return Test::ClosedMonth;
    ORL_RAISES;
}

void frmCVCancel::txtAPVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmCVCancel.txtAPVoucher_Validate");
    // An empty box is let go without a message, so the user can move through the window before
    // choosing a number.
    if (txtAPVoucher->text().trimmed().isEmpty())
        return;
    // A closed month lets the focus go on; the other refusals keep it here.
    if (TestNumber() == Test::Refused)
        cancel = true;
    ORL_ENDS;
}

void frmCVCancel::cmdCVfind_Click()
{
    ORL_PROC("frmCVCancel.cmdCVfind_Click");
    clsCheckVoucher cv;
    // The box's own validation is passed along, so that a number picked from the list meets the
    // same test as a typed one.
    books::takePicked(txtAPVoucher, cv.ListCVs(), [this](bool &cancel) { txtAPVoucher_Validate(cancel); });
    ORL_ENDS;
}

void frmCVCancel::cmdOption_Click(int index)
{
    ORL_PROC("frmCVCancel.cmdOption_Click");
    if (index == 1) {
        module1::SaveUserLog(QStringLiteral("Exit Check Voucher Cancellation"));
        reject();
        return;
    }
    if (txtAPVoucher->text().trimmed().isEmpty())
        return;
    // Read again: the voucher may have changed since its box was left, or
    // have just been cancelled here.
    if (TestNumber() != Test::Passed)
        return;
    if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::YesNo,
                           orl::forms::Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    const QString cvNo = txtAPVoucher->text();
    // Asked only after the user confirms, directly before the write. An empty answer means no
    // objection; the steps below count on refuse not returning, as the cancellation comes next.
    if (const QString removed = module1::RemovedRightRefusal(QStringLiteral("CDB")); !removed.isEmpty())
        orl::trail::refuse(removed);
    // What another workstation did to the voucher or its check since the
    // test is the server's refusal: told, and the window keeps the voucher.
    try {
        module1::Connection->Call(QStringLiteral("sp_CancelChkVoucher"), {cvNo});
    } catch (const orl::AppError &e) {
        // Only a refusal by the server is reworded for the user; any other error goes on
        // unchanged, because nothing can then be promised about what was done.
        if (!e.refusal())
            throw;
        orl::trail::refuse(e.refusalText() + QStringLiteral(" Nothing was cancelled."));
    }
    orl::forms::MsgBox(QStringLiteral("Cancellation Successful!"), orl::forms::OKOnly, orl::forms::Icon::Information);
    // Uses the copy of the number taken before the call, since the box is emptied just below.
    module1::SaveUserLog(QStringLiteral("Cancelled Check Voucher : ") + cvNo);
    Clear_Values();
    txtAPVoucher->clear();
    txtAPVoucher->setFocus();
    ORL_ENDS;
}

void frmCVCancel::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Escape by itself; going through the Exit branch instead gets the exit
    // written to the user log.
    if (event->key() == Qt::Key_Escape) {
        orl::trail::guarded([this] { cmdOption_Click(1); })();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
// The dialog is a local of this function, so it lasts exactly as long as ShowModal runs and each
// opening starts with empty boxes.
const orl::forms::WindowDef cvCancelWindow("frmCVCancel", [](QWidget *parent) {
    frmCVCancel w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

// The window can be opened by its name only after this has run.
void orl_register_books_frmCVCancel()
{
    orl::forms::registerWindow(cvCancelWindow);
}
