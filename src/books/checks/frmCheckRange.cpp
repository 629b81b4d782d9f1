/*
 * Asks for one bank and a From and To check number, then prints the checks of that range or a
 * register of them, as the opener's option says. The bank lookup comes first: it sets the bank id,
 * remembers the text it put in the field and fills in both numbers, and the number validators then
 * search among that bank's checks. The bank id is static and outlives the window, so Ok trusts it
 * only while the field still shows the remembered text.
 */
#include "books/checks/frmCheckRange.h"

#include "books/RangeDialog.h"
#include "books/disbursements/CDBHandover.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/SqlDialect.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsBank.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// True for one or more of the digits 0 to 9. Empty text, signs, inner spaces and digits of other
// scripts give false, so the caller converts plain numbers only.
bool rangeAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

frmCheckRange::frmCheckRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckRange"));
    setWindowTitle(QStringLiteral("Check Number Range"));
    auto *layout = new QHBoxLayout(this);
    fraFrame1 = new QGroupBox(QStringLiteral("Enter Parameters"), this);
    auto *g = new QGridLayout(fraFrame1);
    txtBank = new QLineEdit(fraFrame1);
    txtBank->setObjectName(QStringLiteral("txtBank"));
    txtBank->setMinimumWidth(orl::forms::tx(3000));
    cmdCashInBank = new QPushButton(QStringLiteral("..."), fraFrame1);
    cmdCashInBank->setObjectName(QStringLiteral("cmdCashInBank"));
    cmdCashInBank->setFixedWidth(30);
    cmdCashInBank->setAutoDefault(false);
    cmdCashInBank->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(new QLabel(QStringLiteral("Bank Acct"), fraFrame1), 0, 0);
    g->addWidget(txtBank, 0, 1);
    g->addWidget(cmdCashInBank, 0, 2);
    const char *labels[2] = {"From", "To"};
    for (int i = 0; i < 2; ++i) {
        lblLabel2[i] = new QLabel(QString::fromLatin1(labels[i]), fraFrame1);
        lblLabel2[i]->setObjectName(QStringLiteral("lblLabel2_%1").arg(i));
        txtAPV[i] = new QLineEdit(fraFrame1);
        txtAPV[i]->setObjectName(QStringLiteral("txtAPV%1").arg(i));
        g->addWidget(lblLabel2[i], i + 1, 0);
        g->addWidget(txtAPV[i], i + 1, 1);
        orl::forms::enterMovesNext(txtAPV[i]);
        orl::forms::setValidator(txtAPV[i], [this, i](bool &cancel) { txtAPV_Validate(i, cancel); });
    }
    layout->addWidget(fraFrame1, 1);

    auto *buttons = new QVBoxLayout;
    // Listed in screen order, while the index is the slot in cmdOption and the action: Help stands
    // second but is index 3, and slot 2 stays null.
    const struct { int index; const char *caption; } defs[] = {{0, "&Ok"}, {3, "&Help"}, {1, "&Cancel"}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromLatin1(d.caption), this);
        b->setObjectName(QStringLiteral("cmdOption%1").arg(d.index));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        cmdOption[d.index] = b;
        const int index = d.index;
        connect(b, &QPushButton::clicked, this, orl::trail::guarded([this, index](auto &&...) { cmdOption_Click(index); }));
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setTabOrder(txtBank, txtAPV[0]);
    setTabOrder(txtAPV[0], txtAPV[1]);
    setTabOrder(txtAPV[1], cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[3]);
    setTabOrder(cmdOption[3], cmdOption[1]);
    // The dialog can always be left, whatever a number field holds.
    for (QWidget *w : {static_cast<QWidget *>(cmdOption[1]), static_cast<QWidget *>(cmdOption[3])})
        orl::forms::setCausesValidation(w, false);

    orl::forms::enterMovesNext(txtBank);
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    connect(cmdCashInBank, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdCashInBank_Click(); }));
}

// The option has to be stored before the dialog runs, because Ok reads it to choose the printout.
qint16 frmCheckRange::ShowDialog(qint16 option)
{
    ORL_PROC("frmCheckRange.ShowDialog");
    Option = option;
    Form_Load();
    orl::forms::ShowModal(this);
    return 0;
    ORL_ENDS_OR(0);
    return 0;
}

// ChosenBank is left as it was, but with shownBank_ emptied Ok refuses until a lookup has
// succeeded in this showing.
void frmCheckRange::Form_Load()
{
    ORL_PROC("frmCheckRange.Form_Load");
    module1::Parameters().LoadParameters(module1::Client);
    txtBank->clear();
    shownBank_.clear();
    txtAPV[0]->clear();
    txtAPV[1]->clear();
    txtBank->setFocus();
    ORL_ENDS;
}

void frmCheckRange::cmdCashInBank_Click()
{
    ORL_PROC("frmCheckRange.cmdCashInBank_Click");
    clsBank bank;
    if (!bank.Validate(txtBank->text())) {
        // Put off until the event loop runs again, so that a focus change still under way, as when
        // the field is being left, does not override it.
        QTimer::singleShot(0, txtBank, [this] { txtBank->setFocus(); });
        return;
    }
    // The field, shownBank_ and ChosenBank must change together: Ok compares the first two and
    // then prints for the third. Typing over the description afterwards breaks the match and stops
    // the print.
    txtBank->setText(bank.Description);
    shownBank_ = bank.Description;
    ChosenBank = bank.BankId;
    txtAPV[0]->setText(bank.LastIssuedCheck);
    txtAPV[1]->setText(bank.LastIssuedCheck);
    ORL_ENDS;
}

// Only an empty field starts the lookup here, and the field may be left either way. Text typed
// without a lookup is stopped by Ok when it does not match shownBank_.
void frmCheckRange::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmCheckRange.txtBank_Validate");
    cancel = false;
    if (txtBank->text().isEmpty())
        cmdCashInBank_Click();
    ORL_ENDS;
}

void frmCheckRange::txtAPV_Validate(int index, bool &cancel)
{
    ORL_PROC("frmCheckRange.txtAPV_Validate");
    // A check of the chosen bank; numbers of digits compare by value, as the
    // printouts read them.
    QString number = txtAPV[index]->text();
    while (number.endsWith(u' '))
        number.chop(1);
    const QString digits = number.trimmed();
    // With 00123 typed, a stored 123 is found through the CAST, as both read as 123. A number with
    // a letter, such as A123, binds Null instead; a comparison with Null is never true, so only
    // the exact text can match.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT CheckId FROM CHECKS WHERE BankId = ? AND (CheckNo = ? OR (") +
            orl::db::sqlAllDigits(QStringLiteral("TRIM(CheckNo)")) +
            QStringLiteral(" AND CAST(TRIM(CheckNo) AS INTEGER) = ?))"),
        {int(ChosenBank), number, rangeAllDigits(digits) ? QVariant(digits.toLongLong()) : QVariant()});
    if (rs.eof())
        books::refuseRangeNumber(txtAPV[index], cancel);
    ORL_ENDS;
}

void frmCheckRange::cmdOption_Click(int index)
{
    ORL_PROC("frmCheckRange.cmdOption_Click");
    if (!books::rangeOkChecked(this, index))
        return;
    // Only a bank found by the lookup and still shown is printed for.
    if (ChosenBank == 0 || shownBank_.isEmpty() || txtBank->text() != shownBank_) {
        txtBank->setFocus();
        return;
    }
    // Compared as numbers, since as text 99 would come after 100. Equal ends pass and give a range
    // of one check.
    if (module1::Value(txtAPV[0]->text()) > module1::Value(txtAPV[1]->text())) {
        orl::forms::MsgBox(QStringLiteral("Incorrect Entry!!!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    // An option other than 1 or 32 prints nothing. For option 1 the client HUV gets a report of
    // its own.
    if (Option == 1) {
        if (module1::Client == u"HUV")
            rptChkPrinting();
        else
            module1::rptChkPrintingBank(ChosenBank, txtAPV[0]->text(), txtAPV[1]->text());
    } else if (Option == 32) {
        rptChkRegisterChkNo();
    }
    ORL_ENDS;
}

void frmCheckRange::rptChkPrinting()
{
    ORL_PROC("frmCheckRange.rptChkPrinting");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ChkPrinting_Ver2.rpt")),
                            {module1::Company, module1::Address1, module1::VerifiedBy, module1::ApprovedBy,
                             txtAPV[0]->text(), txtAPV[1]->text()});
    // Marked after the report has been opened and before the viewer shows it, so an error thrown
    // while opening leaves the checks unmarked.
    module1::MarkPrintedChecks();
    module1::ShowReportViewer(QStringLiteral("Check Printing"));
    ORL_RETURNS();
}

void frmCheckRange::rptChkRegisterChkNo()
{
    ORL_PROC("frmCheckRange.rptChkRegisterChkNo");
    const QString heading =
        QStringLiteral("Check# From ") + txtAPV[0]->text() + QStringLiteral(" To ") + txtAPV[1]->text();
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ChkRegisterChkNo.rpt")),
                            {module1::Company, module1::Address1, heading, txtAPV[0]->text(), txtAPV[1]->text(),
                             QString::number(ChosenBank)});
    module1::ShowReportViewer(QStringLiteral("Check Register Arrange by Check Number"));
    ORL_RAISES;
}

namespace {
// A new dialog is built for each opening and reads the option from the handover at that moment, so
// the opener must fill the handover first.
const orl::forms::WindowDef checkRangeWindow("frmCheckRange", [](QWidget *parent) {
    frmCheckRange w(parent);
    w.ShowDialog(cdbbook::Handover.option);
});
} // namespace

void orl_register_books_frmCheckRange()
{
    orl::forms::registerWindow(checkRangeWindow);
}
