/*
 * Looks up one check by its number and shows its payment, release and clearing details in
 * read-only boxes. Leaving the number box, or picking from the listing, leads to
 * txtCheckNo_Validate, which lets clsSearchCheck settle the number, voucher and bank before
 * reading ChecksAll and then APCDB. A failure at either of the first two steps ends in notFound,
 * which empties the window and holds the focus. The boxes are the only state kept between lookups.
 */
#include "books/checkinquiry/frmChkVerify.h"

#include "books/checkinquiry/CheckTexts.h"
#include "controls/clsSearchCheck.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "server/checkinquiry/checkinquiry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChkVerify::frmChkVerify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkVerify"));
    setWindowTitle(QStringLiteral("Check Verification"));
    auto *main = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Check Verification"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    main->addWidget(heading);
    auto box = [](QWidget *owner, const char *name) {
        auto *e = new QLineEdit(owner);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Check No."), this));
    txtCheckNo = box(this, "txtCheckNo");
    number->addWidget(txtCheckNo, 1);
    cmdCHKfind = new QPushButton(QStringLiteral("..."), this);
    cmdCHKfind->setObjectName(QStringLiteral("cmdCHKfind"));
    cmdCHKfind->setMaximumWidth(30);
    number->addWidget(cmdCHKfind);
    main->addLayout(number);

    auto *frame = new QGroupBox(QStringLiteral("Check Information"), this);
    auto *g = new QGridLayout(frame);
    txtAmount = box(frame, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtDate = box(frame, "txtDate");
    txtCVNo = box(frame, "txtCVNo");
    txtAPVNo = box(frame, "txtAPVNo");
    txtPayee = box(frame, "txtPayee");
    txtStatus = box(frame, "txtStatus");
    txtORNo = box(frame, "txtORNo");
    txtORDate = box(frame, "txtORDate");
    txtReceivedby = box(frame, "txtReceivedby");
    txtCleared = box(frame, "txtCleared");
    // Each entry gives the label's grid cell, and the box goes one column to its right: "Status"
    // at row 2, column 2 puts txtStatus in column 3. The loop also makes each of these boxes
    // read-only, which leaves txtCheckNo as the one box to type in.
    const struct { const char *label; QLineEdit *box; int row, col; } cells[] = {
        {"Amount ", txtAmount, 0, 0},       {"Chk Date", txtDate, 0, 2},          {"CV No.", txtCVNo, 1, 0},
        {"APV No", txtAPVNo, 1, 2},         {"Payee", txtPayee, 2, 0},            {"Status", txtStatus, 2, 2},
        {"Reference No.", txtORNo, 3, 0},   {"Release Date", txtORDate, 3, 2},    {"Received by", txtReceivedby, 4, 0},
        {"Date Cleared", txtCleared, 4, 2}};
    for (const auto &c : cells) {
        g->addWidget(new QLabel(QString::fromLatin1(c.label), frame), c.row, c.col);
        g->addWidget(c.box, c.row, c.col + 1);
        c.box->setReadOnly(true);
    }
    main->addWidget(frame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *captions[2] = {"O&k", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Qt makes push buttons in a dialog auto-default, so Enter pressed in a box could click
        // one. Turning this off leaves Enter to move on to the next field.
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this,
                orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    main->addLayout(buttons);

    orl::forms::enterMovesNext(txtCheckNo);
    orl::forms::setValidator(txtCheckNo, [this](bool &cancel) { txtCheckNo_Validate(cancel); });
    orl::forms::setLookupButton(txtCheckNo, cmdCHKfind);
    // Close is exempt from validation, so a half-typed number does not have to be resolved before
    // the window can be left.
    orl::forms::setCausesValidation(cmdOption[1], false);
    connect(cmdCHKfind, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCHKfind_Click(); }));
    resize(620, 330);
}

void frmChkVerify::Clear_Values()
{
    ORL_PROC("frmChkVerify.Clear_Values");
    for (QLineEdit *e : {txtCheckNo, txtAmount, txtDate, txtCVNo, txtAPVNo, txtPayee, txtStatus, txtORNo, txtORDate,
                         txtReceivedby, txtCleared})
        e->clear();
    ORL_RAISES;
}

// Both failed lookups end here. Clearing empties the check number as well, and validation lets a
// blank number pass, so after the message the user can leave the box without typing another.
void frmChkVerify::notFound(bool &cancel)
{
    orl::forms::MsgBox(QStringLiteral("Check Number does not exist! Please enter another."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    Clear_Values();
    txtCheckNo->setFocus();
    cancel = true;
}

void frmChkVerify::txtCheckNo_Validate(bool &cancel)
{
    ORL_PROC("frmChkVerify.txtCheckNo_Validate");
    // A blank number is accepted with cancel untouched and without a lookup.
    if (txtCheckNo->text().trimmed().isEmpty())
        return;
    clsSearchCheck search;
    if (!search.Validate(txtCheckNo->text()))
        return notFound(cancel);
    // The check the lookup resolved, by its number, voucher and bank: a number
    // picked in the listing may differ from the text typed.
    const QString bank = search.BankId.trimmed();
    // The bank id arrives as text. If plainBankId gives a number, BankID is compared as a number;
    // otherwise the column is cast and compared as text. The two forms of the condition take one
    // parameter each, so the order check number, voucher, bank holds for both.
    const std::optional<qint64> bankId = orl::server::checkinquiry::plainBankId(bank);
    // COALESCE lets a check with no voucher number match an empty one. Where several rows match,
    // the sort puts one that is not cancelled first, then the highest CheckId, and only that first
    // row is shown.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT * FROM ChecksAll WHERE Checkno = ? AND COALESCE(CVNo, '') = ? AND ") +
            (bankId ? QStringLiteral("BankID = ?") : QStringLiteral("CAST(BankID AS TEXT) = ?")) +
            QStringLiteral(" ORDER BY Cancelled, CheckId DESC"),
        {search.CheckNo, search.CVNo, bankId ? QVariant::fromValue(*bankId) : QVariant(bank)});
    if (rs.eof())
        return notFound(cancel);
    txtCheckNo->setText(search.CheckNo);
    // An amount that is Null shows as blank, so it can be told from a real zero.
    txtAmount->setText(rs.Fields(QStringLiteral("Amount")).IsNull()
                           ? QString()
                           : module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
    checkinquiry::showCheck({txtStatus, txtPayee, txtDate, txtCVNo, txtCleared, txtORNo, txtORDate, txtReceivedby}, rs);
    // A check voucher can pay several AP vouchers; only the one with the lowest SeqNo is shown.
    // The box is set even when there is none, so the previous check's AP voucher does not remain.
    orl::db::Recordset ap = module1::Connection->Open(
        QStringLiteral("SELECT ApVoucher FROM APCDB WHERE CVNo = ? ORDER BY SeqNo"), {rs.text(QStringLiteral("CVNo"))});
    txtAPVNo->setText(ap.eof() ? QString() : ap.text(QStringLiteral("ApVoucher")));
    ORL_ENDS;
}

void frmChkVerify::cmdCHKfind_Click()
{
    ORL_PROC("frmChkVerify.cmdCHKfind_Click");
    clsSearchCheck search;
    txtCheckNo->setText(search.ListChecks());
    txtCheckNo->setFocus();
    // Setting the text from code does not count as leaving the box, so the validation is called
    // directly. Its cancel answer has no focus change to stop here and is dropped.
    bool cancel = false;
    txtCheckNo_Validate(cancel);
    ORL_ENDS;
}

void frmChkVerify::cmdOption_Click(int index)
{
    ORL_PROC("frmChkVerify.cmdOption_Click");
    if (index == 0) {
        Clear_Values();
        txtCheckNo->setFocus();
    } else {
        reject();
    }
    ORL_ENDS;
}
