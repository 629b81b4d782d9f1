/*
 * Cancels one issued check through a server procedure, once the user has given a reason and
 * confirmed. A typed or picked number is resolved to a CheckId, and from then on the row is read
 * by that id, each time with the same refusals. The action reads it again before asking, as the
 * check may have changed while it was on screen. A CheckId of 0 means that no check is accepted,
 * and a refused lookup empties the boxes and returns to that state.
 */
#include "books/checks/frmChkCancel.h"

#include "books/LookupDialog.h"
#include "books/checks/CheckText.h"
#include "controls/clsSearchCheck.h"
#include "core/ErrTrail.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void cancelRefusal(const QString &text)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
}
} // namespace

frmChkCancel::frmChkCancel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkCancel"));
    setWindowTitle(QStringLiteral("Check Cancellation"));
    auto *v = new QVBoxLayout(this);
    lblHeading = books::addHeading(this, v, QStringLiteral("Check Cancellation"));

    auto *top = new QHBoxLayout;
    txtCheckNum = new QLineEdit(this);
    txtCheckNum->setObjectName(QStringLiteral("txtCheckNum"));
    cmdCHKfind = new QPushButton(QStringLiteral("..."), this);
    cmdCHKfind->setObjectName(QStringLiteral("cmdCHKfind"));
    cmdCHKfind->setFixedWidth(30);
    cmdCHKfind->setAutoDefault(false);
    top->addWidget(new QLabel(QStringLiteral("Check No."), this));
    top->addWidget(txtCheckNum);
    top->addWidget(cmdCHKfind);
    v->addLayout(top);

    fraInfo = new QGroupBox(QStringLiteral("Check Information"), this);
    auto *f = new QFormLayout(fraInfo);
    auto field = [this](const char *name) { return books::shownField(this, name); };
    txtAPVNo = field("txtAPVNo");
    txtCVNo = field("txtCVNo");
    txtPayee = field("txtPayee");
    txtDate = field("txtDate");
    txtAmount = field("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("APV No"), txtAPVNo);
    f->addRow(QStringLiteral("CV No."), txtCVNo);
    f->addRow(QStringLiteral("Payee"), txtPayee);
    f->addRow(QStringLiteral("Chk Date"), txtDate);
    f->addRow(QStringLiteral("Amount"), txtAmount);
    v->addWidget(fraInfo);

    fraReason = new QGroupBox(QStringLiteral("Reason for Cancellation"), this);
    auto *rv = new QVBoxLayout(fraReason);
    txtReason = new QPlainTextEdit(fraReason);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    // Tab leaves the box instead of being typed into the reason.
    txtReason->setTabChangesFocus(true);
    txtReason->setFixedHeight(txtReason->fontMetrics().height() * 4);
    rv->addWidget(txtReason);
    v->addWidget(fraReason);

    auto *h = new QHBoxLayout;
    cmdOption[0] = new QPushButton(QStringLiteral("&Cancel Check"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("C&lose"), this);
    h->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        h->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this,
                orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    v->addLayout(h);

    orl::forms::enterMovesNext(txtCheckNum);
    orl::forms::setValidator(txtCheckNum, [this](bool &cancel) { txtCheckNum_Validate(cancel); });
    orl::forms::setLookupButton(txtCheckNum, cmdCHKfind);
    // Close must work even with a number the lookup would refuse, so going to it does not run the
    // validator.
    orl::forms::setCausesValidation(cmdOption[1], false);
    connect(cmdCHKfind, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCHKfind_Click(); }));
}

// The reason is left alone, so it survives a refused number; a successful cancellation clears it
// separately.
void frmChkCancel::clearBoxes()
{
    for (QLineEdit *e : {txtCheckNum, txtAPVNo, txtCVNo, txtPayee, txtDate, txtAmount})
        e->clear();
}

// Drops the accepted check along with the boxes. The result is always false, so that a caller can
// return it directly.
bool frmChkCancel::refuse(const char *text)
{
    cancelRefusal(QString::fromLatin1(text));
    clearBoxes();
    checkId_ = 0;
    txtCheckNum->setFocus();
    return false;
}

bool frmChkCancel::lookUp()
{
    // Dropped before the search, so a failed search, or an error thrown by it, cannot leave the
    // earlier check accepted under the new number.
    checkId_ = 0;
    clsSearchCheck search;
    if (!search.Validate(txtCheckNum->text()))
        return refuse("The check number does not exist. Please enter another.");
    checkId_ = search.CheckId.toLongLong();
    // The action later compares this text with the box to see whether checkId_ still belongs to
    // it. It is stored even if showCheck then refuses, which does no harm because refuse sets
    // checkId_ to 0.
    lookedUp_ = txtCheckNum->text();
    return showCheck();
}

// Counts a check as posted when its own flag is set or when a posted, uncancelled CDB row has its
// CVNo. The boxes are filled only after all the refusals have been passed.
bool frmChkCancel::showCheck()
{
    // The very row the lookup resolved, whatever else shares its number.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT k.CheckNo, k.CVNo, CASE WHEN k.Posted <> 0 OR EXISTS (SELECT 1 FROM CDB d "
                       "WHERE d.CVNo = k.CVNo AND d.Posted <> 0 AND d.Cancelled = 0) THEN 1 ELSE 0 END AS Posted, "
                       "k.Cancelled, k.Payee, k.Amount, k.ChkDate, COALESCE(k.Date_Adjusted, '') AS Adjusted "
                       "FROM CHECKS k WHERE k.CheckId = ?"),
        {checkId_});
    if (rs.eof())
        return refuse("The check number does not exist. Please enter another.");
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0)
        return refuse("The check number was already posted. Please enter another.");
    // A cancelled check may carry an adjustment date as well; it is let through here so that the
    // next test gives it the message for a cancelled check.
    if (!rs.text(QStringLiteral("Adjusted")).trimmed().isEmpty() && rs.Fields(QStringLiteral("Cancelled")).toInt() == 0)
        return refuse("The check number was already voided or staled. Please enter another.");
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return refuse("The check number was already canceled. Please enter another.");
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtAmount->setText(checktext::amount(rs.Fields(QStringLiteral("Amount"))));
    txtDate->setText(checktext::shortDate(rs.Fields(QStringLiteral("ChkDate"))));
    const QString cvNo = rs.text(QStringLiteral("CVNo"));
    txtCVNo->setText(cvNo);
    txtAPVNo->setText(checktext::apVouchers(cvNo, QStringLiteral("; ")));
    return true;
}

// A blank number may be left without a lookup, and the action stops on it later. A refused lookup
// cancels leaving the field.
void frmChkCancel::txtCheckNum_Validate(bool &cancel)
{
    ORL_PROC("frmChkCancel.txtCheckNum_Validate");
    if (module1::ATrim(txtCheckNum->text()).isEmpty())
        return;
    cancel = !lookUp();
    ORL_ENDS;
}

// The validator goes along with the picked number, so that it can pass the same lookup and
// refusals as a typed one.
void frmChkCancel::cmdCHKfind_Click()
{
    ORL_PROC("frmChkCancel.cmdCHKfind_Click");
    clsSearchCheck search;
    books::takePicked(txtCheckNum, search.ListChecks(), [this](bool &cancel) { txtCheckNum_Validate(cancel); });
    ORL_ENDS;
}

void frmChkCancel::cmdOption_Click(int index)
{
    ORL_PROC("frmChkCancel.cmdOption_Click");
    if (index == 1) {
        module1::SaveUserLog(QStringLiteral("Exit Check Cancellation"));
        accept();
        return;
    }
    if (!orl::forms::validateFields(this))
        return;
    // Nothing is sent for a box left empty, or for a check refused since.
    if (module1::ATrim(txtCheckNum->text()).isEmpty()) {
        txtCheckNum->setFocus();
        return;
    }
    // Tested again as it stands now; a number typed since is looked up first.
    if (!(checkId_ != 0 && lookedUp_ == txtCheckNum->text() ? showCheck() : lookUp()))
        return;
    // A count of 4 is refused and 5 is enough. The check and the text typed so far stay in the
    // window.
    if (module1::CountChars(txtReason->toPlainText()) < 5) {
        cancelRefusal(QStringLiteral("Please input a valid reason for canceling the check."));
        txtReason->setFocus();
        return;
    }
    if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::YesNo,
                           orl::forms::Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    // Taken once, so the server call and the log line name the same check.
    const QString checkNo = txtCheckNum->text();
    const QString cvNo = txtCVNo->text();
    // An empty answer lets the cancellation go on. Asked after the confirmation, right before the
    // call, since the right may be withdrawn while the window is open.
    if (const QString removed = module1::RemovedRightRefusal(QStringLiteral("CDB")); !removed.isEmpty())
        orl::trail::refuse(removed);
    // What another workstation did to the check since it was shown is the
    // server's refusal: told, and the window keeps the check and the reason.
    try {
        // The amount is read back from the shown text and sent with two decimals, and the voucher
        // numbers go as shown, so the server gets what the user saw.
        module1::Connection->Call(QStringLiteral("sp_CancelCheck"),
                                  {checkNo, cvNo, txtAPVNo->text(), module1::Value(txtAmount->text()).toFixed(2),
                                   module1::EmployeeCode, module1::ATrim(txtReason->toPlainText())});
    } catch (const orl::AppError &e) {
        // Only a refusal by the server is reworded here; any other error goes on to the caller
        // unchanged.
        if (!e.refusal())
            throw;
        // Said once, also where the server's words say it already.
        const QString nothing = QStringLiteral(" Nothing was cancelled.");
        const QString text = e.refusalText();
        orl::trail::refuse(text.endsWith(nothing) ? text : text + nothing);
    }
    // Reached only when the call did not fail, so this line is logged for completed cancellations
    // only.
    module1::SaveUserLog(QStringLiteral("Cancel Check : ") + checkNo + QStringLiteral(" | CV No : ") + cvNo);
    orl::forms::MsgBox(QStringLiteral("Cancellation is successful."), orl::forms::OKOnly, orl::forms::Icon::Information);
    clearBoxes();
    txtReason->clear();
    checkId_ = 0;
    txtCheckNum->setFocus();
    ORL_ENDS;
}

namespace {
const orl::forms::WindowDef chkCancelWindow("frmChkCancel", [](QWidget *parent) {
    frmChkCancel w(parent);
    w.txtCheckNum->setFocus();
    orl::forms::ShowModal(&w);
});
} // namespace

void orl_register_books_frmChkCancel()
{
    orl::forms::registerWindow(chkCancelWindow);
}
