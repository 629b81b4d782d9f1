// The form's grids and the totals and journal made of them at every change.
#include "books/disbursements/frmChkVoucherEntry.h"

#include "books/MoneyTotals.h"
#include "books/disbursements/ChkVoucherEntryGrids.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "platform/base/AppError.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAPType.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

using orl::Money;
using orl::forms::Icon;
using namespace cvegrid;

// ---- Grids and totals ---------------------------------------------------------------

void frmChkVoucherEntry::grdAccounts_ValidateEntry(bool &cancel)
{
    // The checks depend on the column being left. For the code cell, clsAccount.Validate looks the
    // entry up and putAccount then writes the account found into the row. The amount cell is
    // tested against the totals it would produce. The department cell matters just for accounts
    // whose ecSub is 1. Setting cancel to true refuses the entry.
    ORL_PROC("frmChkVoucherEntry.grdAccounts_ValidateEntry");
    const qint16 r = grdAccounts->Row();
    if (grdAccounts->Col() == ecCode) {
        clsAccount account;
        if (!account.Validate(grdAccounts->TextEntry(), QStringLiteral("ALL"))) {
            cancel = true;
            return;
        }
        // Withholding tax accounts are refused on an ordinary voucher and accepted once Tax
        // Payment is ticked. The test uses the code that Validate found, not the text as typed.
        // WithTaxAccountInExpenseTab makes the same account test over the whole grid.
        if (!chkTaxPayment->isChecked() && module1::IsTaxAccount(account.AccountCode)) {
            orl::forms::MsgBox(QStringLiteral("The account code for withholding Tax (") + account.AccountCode +
                                   QStringLiteral(") is not allowed to be used here."),
                               orl::forms::OKOnly, Icon::Information);
            cancel = true;
            return;
        }
        cdbbook::putAccount(*grdAccounts, r, kCveExpenseLine, account);
    } else if (grdAccounts->Col() == ecAmount) {
        // An amount that fits may still take the totals past the range: the
        // cell refuses it and keeps what was typed.
        const std::optional<Money> typed = books::typedAmount(grdAccounts->TextEntry());
        // The total is worked out by cveExpensesWith as if row r already held the typed amount,
        // because the grid still has the old one. RefreshExpenseTotals calls the same function, so
        // the test here and the total shown later follow one rule.
        if (typed && books::refusedInCell(cveExpensesWith(*grdAccounts, r, *typed, module1::Value(txtAmountAP->text()),
                                                          module1::Value(txtWheld->text()))
                                              .has_value(),
                                          cancel))
            return;
    } else if (grdAccounts->Col() == ecDept) {
        // Accounts whose ecSub is not 1 carry no department, so there is nothing to check.
        if (module1::Value(grdAccounts->GetText(r, ecSub)) != Money::fromInt(1))
            return;
        if (!cdbbook::departmentAccepted(*grdAccounts, r, kCveExpenseLine)) {
            cancel = true;
            return;
        }
    }
    ORL_ENDS;
}

void frmChkVoucherEntry::grdAccounts_EnterCell(bool &cancel)
{
    // Keeps the cursor out of the department cell unless the account takes one. This compares
    // text, so ecSub must hold exactly "1", which is the form FillSubsidiaryColumn writes with
    // QString::number.
    if (grdAccounts->Col() == ecDept && grdAccounts->GetText(grdAccounts->Row(), ecSub) != u"1")
        cancel = true;
}

void frmChkVoucherEntry::grdAccounts_AfterValidate()
{
    // A new amount sets off a chain: RefreshExpenseTotals, ComputeWithholdingTax,
    // RefreshCheckAmount and at last FillAccountEntries. By this time the grid holds the accepted
    // value, so the totals can be read from the cells.
    ORL_PROC("frmChkVoucherEntry.grdAccounts_AfterValidate");
    if (grdAccounts->Col() == ecAmount)
        RefreshExpenseTotals();
    ORL_ENDS;
}

void frmChkVoucherEntry::grdWTax_EnterCell(bool &)
{
    // Puts default values into empty cells as the cursor reaches them, so that text already there
    // is kept.
    ORL_PROC("frmChkVoucherEntry.grdWTax_EnterCell");
    const qint16 r = grdWTax->Row();
    const qint16 c = grdWTax->Col();
    // The first tax row is offered the whole voucher as its gross. With 10,000 of vouchers and
    // 2,000 of expenses the cell starts at 12,000. Later rows get no such default, since a second
    // copy would count the same money twice in ComputeTaxGross.
    if (c == tcGross && r == 1 && grdWTax->GetText(r, c).isEmpty())
        grdWTax->SetText(r, c, module1::GeneralNumber(module1::Value(txtAmountAP->text()) + module1::Value(txtExpenses->text())));
    // From here on the cell is known to be empty, so a vendor default cannot replace a code or
    // rate that was entered.
    if (!grdWTax->GetText(r, c).isEmpty())
        return;
    if (c == tcATC)
        grdWTax->SetText(r, c, VendorATC);
    else if (c == tcWtxPct)
        grdWTax->SetText(r, c, module1::GeneralNumber(VendorWTXRate));
    else if (c == tcVatPct)
        grdWTax->SetText(r, c, module1::GeneralNumber(VendorVatRate));
    ORL_ENDS;
}

void frmChkVoucherEntry::grdWTax_ValidateEntry(bool &cancel)
{
    // A gross amount is tested for range and a tax code is looked up; the other columns pass
    // without a check here.
    ORL_PROC("frmChkVoucherEntry.grdWTax_ValidateEntry");
    const qint16 r = grdWTax->Row();
    if (grdWTax->Col() == tcGross) {
        const std::optional<Money> typed = books::typedAmount(grdWTax->TextEntry());
        // Text that gives no amount skips the range test. For a real amount, refusedInCell sets
        // the outcome through cancel, and cveGrossWith works as if row r already held the typed
        // figure.
        if (typed)
            books::refusedInCell(cveGrossWith(*grdWTax, r, *typed).has_value(), cancel);
        return;
    }
    if (grdWTax->Col() != tcATC)
        return;
    // A blank code is accepted without a lookup, so the cursor can leave an unused row.
    if (grdWTax->TextEntry().trimmed().isEmpty())
        return;
    clsTaxCode tax;
    if (!tax.Validate(grdWTax->TextEntry())) {
        cancel = true;
        return;
    }
    // The entry is replaced by the code as the tax record has it, so the cell and the fields
    // filled below come from the same record.
    grdWTax->setTextEntry(tax.TaxCode);
    grdWTax->SetText(r, tcDesc, tax.Description);
    // The two rates have different sources: the VAT rate belongs to the vendor, while the
    // withholding rate belongs to the tax code. Both overwrite what the row had.
    grdWTax->SetText(r, tcVatPct, module1::GeneralNumber(VendorVatRate));
    grdWTax->SetText(r, tcWtxPct, module1::GeneralNumber(tax.TaxPercent));
    const QString gl = tax.GLCode;
    // FillAccountEntries groups the withheld tax by this account, so it decides which credit line
    // of the journal the row ends up in.
    grdWTax->SetText(r, tcGL, gl);
    grdWTax->SetText(r, tcGLDesc, module1::GetAcctName(gl, QString()));
    ORL_ENDS;
}

void frmChkVoucherEntry::grdWTax_AfterValidate()
{
    // Works out the row's VAT, tax withheld and net from its gross and two rates, then adds up the
    // whole grid.
    ORL_PROC("frmChkVoucherEntry.grdWTax_AfterValidate");
    const qint16 r = grdWTax->Row();
    const qint16 c = grdWTax->Col();
    // The gross includes VAT, so VAT is what remains after dividing by one plus the rate, and tax
    // is withheld on the amount without VAT. A gross of 1,120 at 12% VAT and 2% withholding gives
    // 1,120 / 1.12 = 1,000, VAT 120, withheld 20 and net 1,100. The net still contains the VAT;
    // just the withheld tax is taken off.
    if ((c == tcGross || c == tcVatPct || c == tcWtxPct) && cveNumeric(grdWTax->GetText(r, tcGross))) {
        const Money gross = module1::Value(grdWTax->GetText(r, tcGross));
        const Money vat =
            gross - gross.dividedBy(1 + cvePercent(grdWTax->GetText(r, tcVatPct)) * 0.01, orl::Rounding::HalfEven);
        // The tax withheld is rounded to two decimals per row, halves going to the even digit, so
        // 10.125 becomes 10.12. VAT is not rounded to two decimals here; FillAccountEntries does
        // that on the total.
        const Money wheld = (gross - vat).times(cvePercent(grdWTax->GetText(r, tcWtxPct)) * 0.01, orl::Rounding::HalfEven)
                                .roundHalfEven(2);
        grdWTax->SetText(r, tcVAT, module1::GeneralNumber(vat));
        grdWTax->SetText(r, tcWheld, module1::GeneralNumber(wheld));
        grdWTax->SetText(r, tcNet, module1::GeneralNumber(gross - wheld));
    }
    // Runs whichever column was left, because the sums are taken from the cells again and not
    // adjusted by a difference.
    ComputeTaxGross();
    ORL_ENDS;
}

void frmChkVoucherEntry::RefreshVoucherTotals()
{
    // Start of the full recalculation, for when the vouchers or their amounts to pay have changed.
    // The boxes serve as the store between the steps: each step writes its result as text and
    // later steps read it back, so the order of the calls matters.
    ORL_PROC("frmChkVoucherEntry.RefreshVoucherTotals");
    std::optional<Money> total = Money();
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i)
        total = books::added(total, module1::Value(lvwVoucher->topLevelItem(i)->text(vcToPay)));
    // Must be set before RefreshExpenseTotals, since that method and ComputeWithholdingTax read
    // the voucher total from this box.
    txtAmountAP->setText(module1::FormatAmount(books::fitting(total)));
    GetCVParticular();
    RefreshExpenseTotals();
    ORL_RAISES;
}

void frmChkVoucherEntry::RefreshExpenseTotals()
{
    // Enters the chain below the voucher total, which it takes from its box as it stands.
    ORL_PROC("frmChkVoucherEntry.RefreshExpenseTotals");
    // Row 0 with a zero amount asks for the plain total, with no cell replaced by a typed figure;
    // the expense lines themselves start at row 1.
    const Money total = books::fitting(cveExpensesWith(*grdAccounts, 0, Money(), module1::Value(txtAmountAP->text()),
                                                       module1::Value(txtWheld->text())));
    txtExpenses->setText(module1::FormatAmount(total));
    ComputeWithholdingTax();
    ORL_RAISES;
}

void frmChkVoucherEntry::ComputeTaxGross()
{
    // A row counts when its gross is numeric; otherwise its VAT and withheld cells are left out
    // too, so the three totals cover the same rows.
    ORL_PROC("frmChkVoucherEntry.ComputeTaxGross");
    std::optional<Money> gross = Money(), vat = Money(), wheld = Money();
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        if (!cveNumeric(grdWTax->GetText(r, tcGross)))
            continue;
        gross = books::added(gross, module1::Value(grdWTax->GetText(r, tcGross)));
        vat = books::added(vat, module1::Value(grdWTax->GetText(r, tcVAT)));
        wheld = books::added(wheld, module1::Value(grdWTax->GetText(r, tcWheld)));
    }
    txtGross->setText(module1::FormatAmount(books::fitting(gross)));
    txtVAT->setText(module1::FormatAmount(books::fitting(vat)));
    txtWheld->setText(module1::FormatAmount(books::fitting(wheld)));
    ComputeWithholdingTax();
    ORL_RAISES;
}

void frmChkVoucherEntry::ComputeWithholdingTax()
{
    // The voucher amount is vouchers plus expenses less tax withheld: 10,000 + 2,000 - 200 gives
    // 11,800. The three figures come from their boxes, so a caller must have written its own total
    // first.
    ORL_PROC("frmChkVoucherEntry.ComputeWithholdingTax");
    txtCVAmount->setText(module1::FormatAmount(books::fitting(books::subtracted(
        module1::Value(txtAmountAP->text()).plus(module1::Value(txtExpenses->text())), module1::Value(txtWheld->text())))));
    RefreshCheckAmount();
    ORL_RAISES;
}

void frmChkVoucherEntry::RefreshCheckAmount()
{
    ORL_PROC("frmChkVoucherEntry.RefreshCheckAmount");
    // The check is always made out for the voucher amount, which replaces whatever the box held.
    // It has to be set before FillAccountEntries, because the bank line takes its amount from this
    // box.
    txtCheckAmount->setText(txtCVAmount->text());
    FillAccountEntries();
    ORL_RAISES;
}

void frmChkVoucherEntry::GetCVParticular()
{
    // Builds the particulars from the vouchers with an amount to pay, joining one piece per
    // voucher with "; " and ending with a full stop. The wording depends on the client, on the
    // print voucher setting and on whether anything is left unpaid.
    ORL_PROC("frmChkVoucherEntry.GetCVParticular");
    clsParameters &p = module1::Parameters();
    const bool trvo = module1::Client == u"TRVO";
    // Trailing spaces are cut so that the full stop added at the end follows the last word
    // directly.
    auto trailingTrimmed = [](QString t) {
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        return t;
    };
    QString text, firstParticular;
    // These two serve the choice at the end: count rises for pieces that use the print voucher
    // number, and full tells whether the first of those was paid in full.
    int count = 0;
    bool full = true;
    if (module1::Client == u"GRIB") {
        // This site names the vouchers and amounts of the list itself, with no
        // call to the server; one voucher alone is named the same way.
        for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
            const Money amount = module1::Value(it->text(vcToPay));
            if (amount.isZero())
                continue;
            const QString piece = it->text(vcVoucher) + QStringLiteral(" (") + module1::FormatAmount(amount) + u')';
            // Two vouchers give "PAYMENT FOR APV NO. A (amount); B (amount)", the heading
            // appearing once.
            text = text.isEmpty() ? QStringLiteral("PAYMENT FOR APV NO. ") + piece : text + QStringLiteral("; ") + piece;
        }
        txtCVParticular->setText(text + u'.');
        return;
    }
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
        const Money amount = module1::Value(it->text(vcToPay));
        if (amount.isZero())
            continue;
        const QString voucher = it->text(vcAPVNo);
        // Anything still left on the voucher after this payment makes it a partial one.
        const bool partial = !module1::Value(it->text(vcLeft)).isZero();
        // One server call is made per voucher with an amount to pay, on each recalculation of the
        // voucher totals. A voucher the call does not find adds nothing to the text.
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AP"), {voucher});
        if (rs.eof())
            continue;
        QString piece;
        if (trvo) {
            const QString invoice = rs.text(QStringLiteral("Invoice")).trimmed();
            if (!invoice.isEmpty())
                piece = (partial ? QStringLiteral("PARTIAL PAYMENT FOR INVOICE NO. ")
                                 : QStringLiteral("FULL PAYMENT FOR INVOICE NO. ")) +
                        invoice;
        }
        // Reached by other clients, and by TRVO when the voucher has no invoice number.
        if (piece.isEmpty()) {
            const QString prefix =
                partial ? QStringLiteral("PARTIAL PAYMENT FOR APV NO. ") : QStringLiteral("FULL PAYMENT FOR APV NO. ");
            if (!trvo && p.UsePrintVoucher()) {
                if (count == 0) {
                    firstParticular = trailingTrimmed(rs.text(QStringLiteral("Particular")));
                    full = !partial;
                }
                // The number is the print voucher, or the voucher field when that is null; if the
                // result is blank, the number from the list is used.
                QString number = rs.Fields(QStringLiteral("PrintVoucher")).IsNull() ? rs.text(QStringLiteral("Voucher"))
                                                                                     : rs.text(QStringLiteral("PrintVoucher"));
                if (number.trimmed().isEmpty())
                    number = voucher;
                piece = prefix + number;
                ++count;
            } else {
                piece = cdbbook::paymentParticular(voucher, partial, rs);
            }
        }
        text = text.isEmpty() ? piece : text + QStringLiteral("; ") + piece;
    }
    // The voucher's own particulars are taken over only when a single voucher was counted and it
    // is paid in full; with several, or a partial payment, the built text is needed to tell them
    // apart.
    if (p.CVParticularsFromAP() && count == 1 && full)
        txtCVParticular->setText(firstParticular + u'.');
    else
        txtCVParticular->setText(text + u'.');
    ORL_RAISES;
}

// ---- Journal -------------------------------------------------------------------------

void frmChkVoucherEntry::addJournalLine(const QString &code, const QString &dept, const QString &description,
                                        Money debit, Money credit, bool isDebit)
{
    // Giving the list as parent appends the row and hands its ownership to the list. Callers with
    // a signed amount pass it as debit and its negative as credit, and isDebit picks the side: a
    // sum of -500 with isDebit false shows 500 under credit.
    auto *it = new QTreeWidgetItem(lvwAccounts);
    it->setText(jcCode, code);
    it->setText(jcDept, dept);
    it->setText(jcDesc, description);
    it->setText(jcDebit, isDebit ? module1::FormatAmount(debit) : QString());
    it->setText(jcCredit, isDebit ? QString() : module1::FormatAmount(credit));
    it->setTextAlignment(jcDebit, Qt::AlignRight);
    it->setTextAlignment(jcCredit, Qt::AlignRight);
}

QString frmChkVoucherEntry::ITXCode_Validate(const QString &code)
{
    // Finds the input tax account of a payable category. An unknown category gives an empty
    // string, which FillAccountEntries takes as the sign to use the general VATCode.
    ORL_PROC("frmChkVoucherEntry.ITXCode_Validate");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT ITxAcctCode FROM APTYPE WHERE Code = ?"), {code});
    return rs.eof() ? QString() : rs.text(QStringLiteral("ITxAcctCode"));
    ORL_ENDS_OR(QString());
}

void frmChkVoucherEntry::FillAccountEntries()
{
    // Rebuilds the journal from nothing on each call: payable accounts, expense lines, input tax,
    // tax withheld, then the bank. It reads the total boxes, so it must come last in the chain.
    // With 10,000 of vouchers, 2,000 of expenses and 200 withheld, debits of 12,000 meet credits
    // of 200 and 11,800.
    ORL_PROC("frmChkVoucherEntry.FillAccountEntries");
    lvwAccounts->clear();
    // Amounts to pay are gathered by payable account, so the journal shows a line per account and
    // not per voucher.
    CveSums ap;
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
        if (cveNumeric(it->text(vcToPay)))
            ap.add(it->text(vcAcct), module1::Value(it->text(vcToPay)));
    }
    // A negative sum goes to the credit side with its sign turned; zero counts as a debit.
    for (const auto &[acct, sum] : ap.rows)
        addJournalLine(acct, QString(), module1::GetAcctName(acct, QString()), sum, -sum, sum >= Money());

    // VAT and its input-tax account, taken once from the positive expense
    // lines in proportion; without such lines the VAT was booked elsewhere.
    const Money vatTotal = module1::Value(txtVAT->text()).roundHalfEven(2);
    QString itx = ITXCode_Validate(txtCategoryID->text());
    if (itx.isEmpty())
        itx = module1::VATCode;
    struct Line { qint16 row; Money amount; };
    std::vector<Line> lines;
    Money positive;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        const Money a = module1::Value(grdAccounts->GetText(r, ecAmount));
        if (a.isZero())
            continue;
        lines.push_back({r, a});
        if (a > Money())
            positive = positive + a;
    }
    // VAT is split off only when there is VAT, an account to book it to and a positive expense to
    // take it from. The last condition also keeps the division by positive below from dividing by
    // zero.
    const bool deduct = !vatTotal.isZero() && !itx.isEmpty() && positive > Money();
    Money left = vatTotal;
    qint16 lastPositive = 0;
    // Finds the last positive line, which takes the rest of the VAT. Rounded shares alone may not
    // add up: 100.00 over three equal lines gives 33.33, 33.33 and then 33.34 as the remainder.
    for (const Line &l : lines)
        if (l.amount > Money())
            lastPositive = l.row;
    for (const Line &l : lines) {
        Money amount = l.amount;
        if (deduct && amount > Money()) {
            Money share = l.row == lastPositive
                              ? left
                              : vatTotal.times(amount.toDouble() / positive.toDouble(), orl::Rounding::HalfEven).roundHalfEven(2);
            // Each share moves from the expense to the VAT line, so the debits together stay the
            // same.
            left = left - share;
            amount = amount - share;
        }
        // The side follows the original amount as well, so a positive expense stays a debit even
        // when its VAT share uses it up. Negative expenses take no share and appear as credits.
        addJournalLine(grdAccounts->GetText(l.row, ecCode), grdAccounts->GetText(l.row, ecDept),
                       grdAccounts->GetText(l.row, ecDesc), amount, -amount, amount > Money() || l.amount > Money());
    }
    if (deduct) {
        // The account just used is noted on the tax rows that have a VAT figure.
        for (qint16 r = 1; r < grdWTax->Rows(); ++r)
            if (cveNumeric(grdWTax->GetText(r, tcVAT)))
                grdWTax->SetText(r, tcITX, itx);
        addJournalLine(itx, QString(), module1::GetAcctName(itx, QString()), vatTotal, Money(), true);
    }
    const Money wheldTotal = module1::Value(txtWheld->text()).roundHalfEven(2);
    // The total decides whether there are withholding lines at all; the amounts on them come from
    // the rows, gathered by the account in tcGL.
    if (!wheldTotal.isZero()) {
        CveSums tax;
        for (qint16 r = 1; r < grdWTax->Rows(); ++r)
            if (cveNumeric(grdWTax->GetText(r, tcWheld)))
                tax.add(grdWTax->GetText(r, tcGL), module1::Value(grdWTax->GetText(r, tcWheld)));
        for (const auto &[acct, sum] : tax.rows)
            addJournalLine(acct, QString(), module1::GetAcctName(acct, QString()), Money(), sum, false);
    }
    // The bank is credited with the check amount, and this line is added even when that amount is
    // zero.
    addJournalLine(BankAcct, QString(), module1::GetAcctName(BankAcct, QString()), Money(),
                   module1::Value(txtCheckAmount->text()), false);
    ORL_RAISES;
}

void frmChkVoucherEntry::FillSubsidiaryColumn()
{
    // Looks up each line's account to refill ecSub, on which entry to the department cell and its
    // check depend. A code that is not found leaves the cell as it was.
    ORL_PROC("frmChkVoucherEntry.FillSubsidiaryColumn");
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        clsAccount account;
        account.Search(grdAccounts->GetText(r, ecCode), QStringLiteral("ALL"));
        if (account.Found)
            grdAccounts->SetText(r, ecSub, QString::number(account.Subsidiary));
    }
    ORL_RAISES;
}

bool frmChkVoucherEntry::WithTaxAccountInExpenseTab()
{
    // Stops at the first withholding tax account. The Tax Payment box is not consulted, so what
    // the answer means for the voucher is left to the caller.
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        if (module1::IsTaxAccount(grdAccounts->GetText(r, ecCode)))
            return true;
    return false;
}
