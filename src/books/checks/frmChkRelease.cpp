/*
 * Hands one check at a time over to the cashier, or straight to its payee when the parameters call
 * for direct release. Choosing a bank sets CheckBankId; leaving the check number looks the check
 * up within that bank, and LoadCV shows it and remembers its id, number and bank. Save goes on
 * only while the box and the chosen bank still match what was remembered, then either marks the
 * check as transferred or, through Direct_Release, rewrites its receipt. Both ways test the check
 * again inside a transaction and end by clearing the form for the next number.
 */
#include "books/checks/frmChkRelease.h"

#include "books/checks/CheckText.h"
#include "controls/clsSearchCheck.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsBank.h"
#include "server/disbursements/checkstate.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char *releaseNotFound = "Check is not found on file.";

// Both saving paths show this when the check they hold no longer has a row with Cancelled = 0.
QString releaseGone(const QString &number)
{
    return QStringLiteral("Check %1 was cancelled or removed by another user. Nothing was saved.").arg(number);
}

// Why the check of that row can no longer be released: voided (its voucher
// reversed) or staled (its amount payable again), which a payee must never
// cash besides; empty when it may be.
QString adjustedState(qint64 checkId)
{
    // The columns beyond CheckNo are there for checkStateText, which words the state from this
    // same row.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT CheckNo, Released, Date_Cleared, Date_Adjusted, Batch FROM CHECKS WHERE CheckId = ? "
                       "AND COALESCE(Date_Adjusted, '') <> ''"),
        {checkId});
    // Empty means only that no adjusted row was found; a check deleted altogether gives the same
    // answer. Callers that write must therefore test for the row themselves.
    if (rs.eof())
        return QString();
    return QStringLiteral("Check %1 %2: it cannot be released.")
        .arg(rs.text(QStringLiteral("CheckNo")), orl::server::disbursements::checkStateText(*module1::Connection, rs));
}
}

frmChkRelease::frmChkRelease(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkRelease"));
    setWindowTitle(QStringLiteral("Check Release to Cashier"));
    auto *v = new QVBoxLayout(this);
    lblCaption = new QLabel(QStringLiteral("Check Release to Cashier"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont big = lblCaption->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblCaption->setFont(big);
    v->addWidget(lblCaption);

    // Display boxes take no focus, so Tab, Enter and clicks pass them by and only fields the user
    // works with stay in the chain.
    auto box = [](const char *name, QWidget *parent, bool readOnly) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        if (readOnly) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    auto *top = new QGridLayout;
    txtBank = box("txtBank", this, false);
    // Read-only, yet it keeps its focus: the bank comes from the lookup and is never typed, and
    // leaving the box empty is what starts that lookup.
    txtBank->setReadOnly(true);
    cmdCashInBank = new QPushButton(QStringLiteral("..."), this);
    cmdCashInBank->setObjectName(QStringLiteral("cmdCashInBank"));
    cmdCashInBank->setFixedWidth(30);
    // In a dialog Enter would press an auto-default button, while here it has to move to the next
    // field. The three buttons at the bottom are set the same way.
    cmdCashInBank->setAutoDefault(false);
    cmdCashInBank->setFocusPolicy(Qt::ClickFocus);
    txtCheckNum = box("txtCheckNum", this, false);
    top->addWidget(new QLabel(QStringLiteral("Bank Acct :"), this), 0, 0);
    top->addWidget(txtBank, 0, 1);
    top->addWidget(cmdCashInBank, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Check No.  :"), this), 1, 0);
    top->addWidget(txtCheckNum, 1, 1);
    v->addLayout(top);

    fraInfo = new QGroupBox(QStringLiteral("Check Information"), this);
    auto *g = new QGridLayout(fraInfo);
    txtAPVNo = box("txtAPVNo", fraInfo, true);
    txtPayee = box("txtPayee", fraInfo, true);
    txtCheckDate = box("txtCheckDate", fraInfo, true);
    txtDatePrepared = box("txtDatePrepared", fraInfo, true);
    txtAmount = box("txtAmount", fraInfo, true);
    txtAmount->setAlignment(Qt::AlignRight);
    int r = 0;
    for (auto [label, e] : {std::pair{"APV No", txtAPVNo}, std::pair{"Payee", txtPayee},
                            std::pair{"Chk Date", txtCheckDate}, std::pair{"Date Prepared", txtDatePrepared},
                            std::pair{"Amount", txtAmount}}) {
        g->addWidget(new QLabel(QString::fromLatin1(label), fraInfo), r, 0);
        // The label has used row r already; the increment here moves on only once both halves of
        // the row are placed.
        g->addWidget(e, r++, 1);
    }
    txtPayee->setMinimumWidth(orl::forms::tx(4200));
    v->addWidget(fraInfo);

    fraRelease = new QGroupBox(QStringLiteral("Release Information"), this);
    fraRelease->setObjectName(QStringLiteral("fraRelease"));
    auto *rg = new QGridLayout(fraRelease);
    chkORDate = new QCheckBox(fraRelease);
    chkORDate->setObjectName(QStringLiteral("chkORDate"));
    dtpORDate = new QDateTimeEdit(fraRelease);
    dtpORDate->setObjectName(QStringLiteral("dtpORDate"));
    dtpORDate->setCalendarPopup(true);
    // The workstation's own short form, with the century.
    dtpORDate->setLocale(module1::Regional());
    // The pattern takes the whole run of y's at once: "M/d/yy" becomes "M/d/yyyy", and a format
    // that already has four stays as it is.
    dtpORDate->setDisplayFormat(module1::Regional().dateFormat(QLocale::ShortFormat).replace(
        QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy")));
    txtORNo = box("txtORNo", fraRelease, false);
    txtReceivedby = box("txtReceivedby", fraRelease, false);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(chkORDate);
    dateRow->addWidget(dtpORDate, 1);
    rg->addWidget(new QLabel(QStringLiteral("Release Date"), fraRelease), 0, 0);
    rg->addLayout(dateRow, 0, 1);
    rg->addWidget(new QLabel(QStringLiteral("Reference No."), fraRelease), 1, 0);
    rg->addWidget(txtORNo, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("Received by"), fraRelease), 2, 0);
    rg->addWidget(txtReceivedby, 2, 1);
    v->addWidget(fraRelease);
    // The signal comes only when the tick changes, so LoadCV and Clear_Form also set the date's
    // enabled state themselves.
    connect(chkORDate, &QCheckBox::toggled, dtpORDate, &QWidget::setEnabled);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    for (auto [b, name] : {std::pair{cmdClose, "cmdClose"}, std::pair{cmdIgnore, "cmdIgnore"}, std::pair{cmdSave, "cmdSave"}}) {
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // Each call places its second widget right after its first, so the calls must follow the chain
    // from the bank to Save.
    setTabOrder(txtBank, txtCheckNum);
    setTabOrder(txtCheckNum, chkORDate);
    setTabOrder(chkORDate, dtpORDate);
    setTabOrder(dtpORDate, txtORNo);
    setTabOrder(txtORNo, txtReceivedby);
    setTabOrder(txtReceivedby, cmdClose);
    setTabOrder(cmdClose, cmdIgnore);
    setTabOrder(cmdIgnore, cmdSave);

    for (QWidget *w : std::initializer_list<QWidget *>{txtBank, txtCheckNum, chkORDate, dtpORDate, txtORNo, txtReceivedby})
        orl::forms::enterMovesNext(w);
    orl::forms::setKeyFilter(txtReceivedby, orl::forms::upperCaseKey);
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    orl::forms::setValidator(txtCheckNum, [this](bool &cancel) { txtCheckNum_Validate(cancel); });
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    // The bank is changed whatever number the box holds: "..." looks up no
    // check number, the next move off the box does.
    orl::forms::setLookupButton(txtCheckNum, cmdCashInBank);
    // With the release frame off, Tab or Enter from the check number reaches
    // Close: the lookup still runs on that move, while a click on Close or
    // Ignore runs none.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdIgnore}) {
        orl::forms::setCausesValidation(w, false);
        orl::forms::setLookupButton(txtCheckNum, w);
    }
    // The generic lambda swallows the checked flag that clicked sends along, as the handlers take
    // no argument.
    connect(cmdCashInBank, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCashInBank_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdIgnore, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdIgnore_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdClose_Click(); }));
}

// Run once after construction and before the window is shown. The parameters are loaded first
// because DirectRelease is read from them, and it settles for the life of the window which way
// Save goes. Switching the frame off holds for its children too: LoadCV may enable the date box,
// but it stays unusable while the frame is off.
void frmChkRelease::Form_Load()
{
    ORL_PROC("frmChkRelease.Form_Load");
    Clear_Form();
    module1::Parameters().LoadParameters(module1::Client);
    DirectRelease = module1::Parameters().IsDirectCheckRelease();
    lblCaption->setText(DirectRelease ? QStringLiteral("Check Release") : QStringLiteral("Check Release to Cashier"));
    fraRelease->setEnabled(DirectRelease);
    txtBank->setFocus();
    ORL_ENDS;
}

void frmChkRelease::lookUpBank()
{
    clsBank bank;
    // A lookup that yields no bank leaves the bank, its id and the check number as they were.
    // Focus is set back through a zero timer, once the focus move now under way is over; set
    // directly, that move could override it.
    if (!bank.Validate(QString())) {
        QTimer::singleShot(0, txtBank, [this] { txtBank->setFocus(); });
        return;
    }
    txtBank->setText(bank.Description);
    CheckBankId = bank.BankId;
    // Offers the number before the bank's CheckNum, never below zero: 1205 gives 1204, and 0 gives
    // 0 instead of -1. The check itself is not loaded here; the next validation of the box does
    // that.
    const qint64 last = std::max<qint64>(bank.CheckNum - 1, 0);
    txtCheckNum->setText(module1::FormatCheckNo(last));
}

void frmChkRelease::cmdCashInBank_Click()
{
    ORL_PROC("frmChkRelease.cmdCashInBank_Click");
    lookUpBank();
    ORL_ENDS;
}

// Asks for a bank only when none is shown. The move is not cancelled even if the lookup yields
// nothing, since lookUpBank brings the focus back itself.
void frmChkRelease::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmChkRelease.txtBank_Validate");
    cancel = false;
    if (txtBank->text().isEmpty())
        lookUpBank();
    ORL_ENDS;
}

// Turns the typed number into a loaded check. Setting cancel keeps the user on the box, and
// cmdSave_Click reads the same flag to stop the save.
void frmChkRelease::txtCheckNum_Validate(bool &cancel)
{
    ORL_PROC("frmChkRelease.txtCheckNum_Validate");
    const QString number = module1::ATrim(txtCheckNum->text());
    // A blank box may be left freely. Nothing can be saved from it, because cmdSave_Click compares
    // the box with the loaded number.
    if (number.isEmpty())
        return;
    // The check on screen is already the one loaded (the same number of
    // another bank is another check).
    if (checkId_ != 0 && number.compare(checkNo_, Qt::CaseInsensitive) == 0 && CheckBankId == checkBankId_)
        return;
    // Forgotten before the search, so that a lookup failing at any later point leaves no earlier
    // check open to Save.
    checkId_ = 0;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT CheckId, CVNo FROM CHECKS WHERE CheckNo = ? AND BankId = ? AND Cancelled = 0"),
        {number, int(CheckBankId)});
    qint64 found = 0;
    // One match is taken as it is and several go to the search window; with none, found stays 0
    // and the message below appears.
    if (rs.RecordCount() == 1) {
        // CheckCVNo has to be set before LoadCV, which derives the AP voucher list from it and
        // does not read it from the check.
        CheckCVNo = rs.text(QStringLiteral("CVNo"));
        found = rs.Fields(QStringLiteral("CheckId")).toInt();
    } else if (rs.RecordCount() >= 2) {
        clsSearchCheck search;
        if (!search.Validate(txtCheckNum->text())) {
            txtCheckNum->setFocus();
            cancel = true;
            return;
        }
        // The pick must be a live check of the chosen bank.
        orl::db::Recordset picked = module1::Connection->Open(
            QStringLiteral("SELECT CheckId FROM CHECKS WHERE CheckId = ? AND BankId = ? AND Cancelled = 0"),
            {search.CheckId.toLongLong(), int(CheckBankId)});
        // A pick that fails this test leaves found at 0 and ends in the same "not found" message
        // as an unknown number.
        if (!picked.eof()) {
            CheckCVNo = search.CVNo;
            found = picked.Fields(QStringLiteral("CheckId")).toInt();
        }
    }
    if (found == 0) {
        orl::forms::MsgBox(QString::fromLatin1(releaseNotFound), orl::forms::OKOnly, orl::forms::Icon::Information);
        txtCheckNum->setFocus();
        cancel = true;
        return;
    }
    // Tested before LoadCV, so a voided or staled check never becomes the loaded one.
    if (const QString adjusted = adjustedState(found); !adjusted.isEmpty()) {
        orl::forms::MsgBox(adjusted, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        txtCheckNum->setFocus();
        cancel = true;
        return;
    }
    LoadCV(found);
    ORL_ENDS;
}

// Fills the form from the check's row and makes it the current check. The caller must have cleared
// checkId_ and set CheckCVNo; if the row is gone by now, checkId_ stays 0 and Save refuses.
void frmChkRelease::LoadCV(qint64 checkId)
{
    ORL_PROC("frmChkRelease.LoadCV");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT * FROM ChecksAll WHERE CheckId = ? AND Cancelled = 0"), {checkId});
    if (rs.eof())
        return;
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtAmount->setText(checktext::amount(rs.Fields(QStringLiteral("Amount"))));
    txtCheckDate->setText(checktext::shortDate(rs.Fields(QStringLiteral("ChkDate"))));
    CheckBankId = qint16(rs.Fields(QStringLiteral("BankID")).toInt());
    txtDatePrepared->setText(checktext::shortDate(rs.Fields(QStringLiteral("Date_Prepared"))));
    txtORNo->setText(rs.text(QStringLiteral("ORNo")));
    txtReceivedby->setText(rs.text(QStringLiteral("Receivedby")));
    // An empty ORDate converts to an invalid date, which stands for "not released": the box is
    // unticked and the date disabled.
    const QDateTime released = rs.Fields(QStringLiteral("ORDate")).toDateTime();
    chkORDate->setChecked(released.isValid());
    dtpORDate->setEnabled(released.isValid());
    if (released.isValid())
        dtpORDate->setDateTime(released);
    orl::db::Recordset bank = module1::Connection->Open(
        QStringLiteral("SELECT Description FROM BANK WHERE BankId = ?"), {int(CheckBankId)});
    if (!bank.eof())
        txtBank->setText(bank.text(QStringLiteral("Description")));
    txtAPVNo->setText(checktext::apVouchers(CheckCVNo, QStringLiteral(", ")));
    // Set last, after every read: an error further up leaves checkId_ at 0, so a half-filled form
    // cannot be saved.
    checkId_ = checkId;
    checkNo_ = rs.text(QStringLiteral("Checkno"));
    checkBankId_ = CheckBankId;
    ORL_RAISES;
}

// Empties the check but keeps the bank and CheckBankId, so the next number is looked up in the
// same bank without choosing it again.
void frmChkRelease::Clear_Form()
{
    ORL_PROC("frmChkRelease.Clear_Form");
    for (QLineEdit *e : {txtCheckNum, txtORNo, txtPayee, txtAmount, txtAPVNo, txtReceivedby, txtCheckDate, txtDatePrepared})
        e->clear();
    // Ticking the release date offers today.
    dtpORDate->setDateTime(QDateTime::currentDateTime());
    chkORDate->setChecked(false);
    dtpORDate->setEnabled(false);
    checkId_ = 0;
    checkNo_.clear();
    checkBankId_ = 0;
    ORL_RAISES;
}

void frmChkRelease::cmdSave_Click()
{
    ORL_PROC("frmChkRelease.cmdSave_Click");
    if (!orl::forms::validateFields(this))
        return;
    // Whatever led here (a click, Alt+S, Enter), the number in the box is the
    // check released: a number typed since the last lookup is looked up now.
    bool cancel = false;
    txtCheckNum_Validate(cancel);
    if (cancel)
        return;
    // Only a check the lookup loaded is released, and only the one the box shows.
    if (checkId_ == 0 || module1::ATrim(txtCheckNum->text()).compare(checkNo_, Qt::CaseInsensitive) != 0 ||
        CheckBankId != checkBankId_) {
        txtCheckNum->setFocus();
        return;
    }
    if (DirectRelease) {
        Direct_Release();
        return;
    }
    // Asked before the transaction opens, so no transaction waits on the user. Answering No writes
    // nothing, but the form is still cleared below.
    if (orl::forms::MsgBox(QStringLiteral("Confirm to transfer the handling of checks to the Cashier"),
                           orl::forms::YesNo, orl::forms::Icon::Exclamation,
                           QStringLiteral("Check Register Log Book")) == orl::forms::Yes) {
        orl::db::Transaction tx(*module1::Connection);
        // Another workstation may have voided, staled or cancelled the check
        // since it was shown.
        if (const QString adjusted = adjustedState(checkId_); !adjusted.isEmpty()) {
            // Rolled back before the message, so the transaction is not held open while the box
            // waits for an answer.
            tx.rollback();
            orl::forms::MsgBox(adjusted + QStringLiteral(" Nothing was saved."), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation);
            return;
        }
        // CheckId picks out the check, so any count but 1 means it was cancelled or removed since
        // it was loaded. This also catches the deleted check that adjustedState cannot tell from a
        // sound one.
        if (module1::Connection->Execute(
                QStringLiteral("UPDATE CHECKS SET Transfer = 'A' WHERE CheckId = ? AND Cancelled = 0"), {checkId_}) != 1) {
            tx.rollback();
            orl::forms::MsgBox(releaseGone(checkNo_), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return;
        }
        module1::SaveUserLog(QStringLiteral("Release Check to Cashier : ") + checkNo_);
        tx.commit();
    }
    Clear_Form();
    txtCheckNum->setFocus();
    ORL_ENDS;
}

// Replaces the check's receipt and sets its Released flag in one transaction, so the two cannot
// disagree after an error halfway. The form is cleared only after the commit; a refusal leaves the
// entries on screen.
void frmChkRelease::Direct_Release()
{
    ORL_PROC("frmChkRelease.Direct_Release");
    const bool dated = chkORDate->isChecked();
    orl::db::Transaction tx(*module1::Connection);
    // The receipt is keyed by the check's own voucher, number and bank, so the
    // view finds it again whatever blanks were typed around the number.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COALESCE(CVNo, '') AS CVNo, CheckNo, BankId FROM CHECKS WHERE CheckId = ? AND Cancelled = 0"),
        {checkId_});
    if (rs.eof()) {
        tx.rollback();
        orl::forms::MsgBox(releaseGone(checkNo_), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    if (const QString adjusted = adjustedState(checkId_); !adjusted.isEmpty()) {
        tx.rollback();
        orl::forms::MsgBox(adjusted + QStringLiteral(" Nothing was saved."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return;
    }
    // Copied out before the recordset is closed, then used by both statements below. A null
    // voucher arrives here as '', because "CVNo = NULL" would match no row and the delete would
    // miss the old receipt.
    const QVariantList key{rs.text(QStringLiteral("CVNo")), rs.text(QStringLiteral("CheckNo")),
                           rs.Fields(QStringLiteral("BankId")).Value()};
    rs.Close();
    // Deleting first lets a check be saved again with corrected details and still have one receipt
    // under this key; with no earlier receipt it removes nothing.
    module1::Connection->Execute(QStringLiteral("DELETE FROM CheckOR WHERE CVNo = ? AND CheckNo = ? AND BankId = ?"), key);
    // The three key values come first and the three entries after them, in the order of the column
    // list. Without a tick ORDate is stored as null, which LoadCV shows as not released.
    module1::Connection->Execute(
        QStringLiteral("INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES (?, ?, ?, ?, ?, ?)"),
        key + QVariantList{txtORNo->text(), txtReceivedby->text().toUpper(),
                           dated ? QVariant(dtpORDate->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                 : QVariant()});
    // The tick alone decides: a reference or receiver saved without a date leaves Released at 0,
    // and unticking a released check and saving sets it back to 0.
    module1::Connection->Execute(QStringLiteral("UPDATE CHECKS SET Released = ? WHERE CheckId = ?"),
                                 {dated ? 1 : 0, checkId_});
    module1::SaveUserLog(QStringLiteral("Release Check to Payee : ") + checkNo_);
    tx.commit();
    Clear_Form();
    txtCheckNum->setFocus();
    ORL_RAISES;
}

// Drops the check on screen without writing anything; the bank stays chosen.
void frmChkRelease::cmdIgnore_Click()
{
    ORL_PROC("frmChkRelease.cmdIgnore_Click");
    Clear_Form();
    txtCheckNum->setFocus();
    ORL_ENDS;
}

void frmChkRelease::cmdClose_Click()
{
    ORL_PROC("frmChkRelease.cmdClose_Click");
    reject();
    ORL_ENDS;
}

// Plain Escape takes the same way out as the Close button; every other key, and Escape with a
// modifier, goes on to QDialog.
void frmChkRelease::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
// The dialog lives on the stack for the length of the modal call, so each opening starts with a
// new form and no check loaded.
const orl::forms::WindowDef chkReleaseWindow("frmChkRelease", [](QWidget *parent) {
    frmChkRelease w(parent);
    w.Form_Load();
    orl::forms::ShowModal(&w);
});
} // namespace

void orl_register_books_frmChkRelease()
{
    orl::forms::registerWindow(chkReleaseWindow);
}
