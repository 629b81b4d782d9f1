/*
 * Asks for a first and a last number and prints the documents in that range. ShowDialog stores the
 * type in RangeType; Form_Load, txtAPV_Validate and cmdOption_Click each switch on it, and a type
 * without its own branch is handled as a batch range of the open journal book. Form_Load looks up
 * a recent number and puts it in both boxes, validation looks a typed number up in the table of
 * its type, and Ok compares the two ends before it runs the report.
 */
#include "books/journals/frmAPVRange.h"

#include "books/RangeDialog.h"
#include "books/journals/JournalBook.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAPVRange::frmAPVRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVRange"));
    setWindowTitle(QStringLiteral("AP Voucher Range"));
    auto *v = new QVBoxLayout(this);
    frame1 = new QGroupBox(QStringLiteral("Enter Parameters"), this);
    auto *f = new QFormLayout(frame1);
    const char *labels[2] = {"From", "To"};
    for (int i = 0; i < 2; ++i) {
        txtAPV[i] = new QLineEdit(this);
        txtAPV[i]->setObjectName(QStringLiteral("txtAPV%1").arg(i));
        lblLabel2[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        f->addRow(lblLabel2[i], txtAPV[i]);
        // Each box upper-cases its keys, moves on with Enter and validates under its own index,
        // which the lambda captures by value because the loop variable is gone by the time it
        // runs.
        orl::forms::setKeyFilter(txtAPV[i], orl::forms::upperCaseKey);
        orl::forms::enterMovesNext(txtAPV[i]);
        orl::forms::setValidator(txtAPV[i], [this, i](bool &cancel) { txtAPV_Validate(i, cancel); });
        // The filter is what lets the dialog see a box gaining focus; eventFilter acts on it for
        // the second box.
        txtAPV[i]->installEventFilter(this);
    }
    chkEntries = new QCheckBox(QStringLiteral("Attached Entries"), this);
    chkEntries->setVisible(false);
    f->addRow(chkEntries);
    v->addWidget(frame1);
    auto *h = new QHBoxLayout;
    const char *captions[4] = {"&Ok", "&Close", nullptr, "&Help"};
    h->addStretch();
    // Index 2 is skipped and its pointer stays null, so code that walks cmdOption must not assume
    // four buttons.
    for (int i : {0, 1, 3}) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        h->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    v->addLayout(h);
    // Close and Help must work while a box holds a number that would be refused; otherwise the
    // user could not leave the dialog without typing a valid one.
    orl::forms::setCausesValidation(cmdOption[1], false);
    orl::forms::setCausesValidation(cmdOption[3], false);
    // A dialog lets Enter press its default button, but Enter in these boxes is meant to move to
    // the next field, so Ok gives up both default roles.
    cmdOption[0]->setDefault(false);
    cmdOption[0]->setAutoDefault(false);
}

bool frmAPVRange::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on afterwards, so the box gets its normal focus handling as well.
    if (event->type() == QEvent::FocusIn && watched == txtAPV[1])
        txtAPV_GotFocus(1);
    return QDialog::eventFilter(watched, event);
}

bool frmAPVRange::ShowDialog(qint16 type)
{
    ORL_PROC("frmAPVRange.ShowDialog");
    // The type must be set before Form_Load, which picks the caption and the default numbers by
    // it.
    RangeType = type;
    Form_Load();
    orl::forms::ShowModal(this);
    return false;
    ORL_ENDS_OR(false);
}

// Takes the voucher with the latest TransDate, leaving out numbers that begin with "CM"; undated
// vouchers sort last and are taken only if no dated one exists. Where printed numbers are in use
// it returns the printed number from AP2 instead, and an empty string if that row is missing.
QString frmAPVRange::GetLastAPVoucher()
{
    ORL_PROC("frmAPVRange.GetLastAPVoucher");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Voucher FROM AP WHERE Voucher NOT LIKE 'CM%' "
                       "ORDER BY CASE WHEN TransDate IS NULL THEN 1 ELSE 0 END, TransDate DESC LIMIT 1"));
    QString voucher = rs.eof() ? QString() : rs.text(QStringLiteral("Voucher"));
    rs.Close();
    if (!voucher.isEmpty() && module1::Parameters().UsePrintVoucher()) {
        orl::db::Recordset p =
            module1::Connection->Open(QStringLiteral("SELECT PrintVoucher FROM AP2 WHERE Voucher = ?"), {voucher});
        voucher = p.eof() ? QString() : p.text(QStringLiteral("PrintVoucher"));
    }
    return voucher;
    ORL_ENDS_OR(QString());
}

void frmAPVRange::Form_Load()
{
    ORL_PROC("frmAPVRange.Form_Load");
    // The parameters are read again on each opening, before the prefix and the printed-number
    // settings are used here and in the validation.
    module1::Parameters().LoadParameters(module1::Client);
    const clsParameters &p = module1::Parameters();
    // Clearing first means that a lookup which finds nothing leaves the boxes blank and not
    // holding the numbers or the prefix hint of an earlier type.
    for (QLineEdit *e : txtAPV) {
        e->setToolTip(QString());
        e->clear();
    }
    chkEntries->setVisible(false);
    // Both ends start on the same number, so Ok without typing covers a single document.
    auto both = [this](const QString &text) {
        txtAPV[0]->setText(text);
        txtAPV[1]->setText(text);
    };
    switch (RangeType) {
    case 0: {
        both(GetLastAPVoucher());
        setWindowTitle(QStringLiteral("AP Voucher Range"));
        const QString prefix = p.VoucherPrefix();
        // The hint appears only when a prefix is set up.
        if (!prefix.isEmpty())
            for (QLineEdit *e : txtAPV)
                e->setToolTip(QStringLiteral("Do not include the prefix '") + prefix + QStringLiteral("'."));
        break;
    }
    case 1:
    case 32: {
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT CheckNo FROM SYS"));
        if (!rs.eof()) {
            // The default is one below the number held in SYS: 1501 there passes 1500 to
            // FormatCheckNo.
            const qint64 last = rs.Fields(QStringLiteral("CheckNo")).toInt() - 1;
            both(module1::FormatCheckNo(last));
        }
        setWindowTitle(QStringLiteral("Check Number Range"));
        // The choice of attached entries is offered for check printing under two client codes; the
        // check register, type 32, shares the lookup but not the box.
        if (RangeType == 1 && (module1::Client == u"PELRA" || module1::Client == u"DOMSK"))
            chkEntries->setVisible(true);
        break;
    }
    case 2: {
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT CVNo FROM SYS"));
        // One less than CVNo with a "0" in front, so 125 gives "0124". The absolute value keeps a
        // minus sign out of the number: 0 gives "01".
        if (!rs.eof())
            both(QStringLiteral("0") + QString::number(qAbs(rs.Fields(QStringLiteral("CVNo")).toInt() - 1)));
        setWindowTitle(QStringLiteral("Check Voucher Range"));
        break;
    }
    default: {
        setWindowTitle(QStringLiteral("Batch Number Range"));
        const journals::BookTables &book = journals::bookTables(module1::BookCode);
        // The latest TransDate wins and BatchDate settles ties. The CASE terms put undated batches
        // last explicitly, so the result doesn't depend on where the database sorts nulls.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT Batch FROM %1 ORDER BY CASE WHEN TransDate IS NULL THEN 1 ELSE 0 END, TransDate DESC, "
                           "CASE WHEN BatchDate IS NULL THEN 1 ELSE 0 END, BatchDate DESC LIMIT 1")
                .arg(book.header));
        QString batch = rs.eof() ? QString() : rs.text(QStringLiteral("Batch"));
        rs.Close();
        // The journal-voucher book under printed numbers is typed and checked
        // by its printed numbers, so its default shows the printed one too.
        if (!batch.isEmpty() && book.code == u"JV" && p.UsePrintJVBatch()) {
            orl::db::Recordset j2 = module1::Connection->Open(
                QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ? AND COALESCE(PrintJVBatch, '') <> ''"),
                {batch});
            // A batch with no printed number in JV2 keeps its own number as the default.
            if (!j2.eof())
                batch = j2.text(QStringLiteral("PrintJVBatch"));
        }
        both(batch);
        break;
    }
    }
    txtAPV[0]->setFocus();
    ORL_ENDS;
}

void frmAPVRange::txtAPV_GotFocus(int index)
{
    // Only a blank second box is filled from the first, so an end number already typed is not
    // overwritten.
    if (index == 1 && module1::ATrim(txtAPV[1]->text()).isEmpty())
        txtAPV[1]->setText(txtAPV[0]->text());
}

// Looks the typed number up in the table that belongs to the range type. An empty box is never
// looked up and counts as not found, and a number not found goes to books::refuseRangeNumber
// together with the cancel flag.
void frmAPVRange::txtAPV_Validate(int index, bool &cancel)
{
    ORL_PROC("frmAPVRange.txtAPV_Validate");
    const QString raw = txtAPV[index]->text();
    QString text = raw;
    // Check and check-voucher numbers lose trailing spaces only: " 0124 " is looked up as " 0124",
    // so a leading space still counts as part of the number.
    if (RangeType == 1 || RangeType == 2) {
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
    } else {
        text = module1::ATrim(raw);
    }
    QString sql;
    switch (RangeType) {
    case 0:
        sql = module1::Parameters().UsePrintVoucher() ? QStringLiteral("SELECT 1 FROM AP2 WHERE PrintVoucher = ?")
                                                       : QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?");
        break;
    case 1:
        sql = QStringLiteral("SELECT 1 FROM CHECKS WHERE CheckNo = ?");
        break;
    case 2:
        sql = QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?");
        break;
    case 32:
        // The check register accepts ends that are not on file, so a range may begin or stop
        // between existing checks.
        return;
    default: {
        const journals::BookTables &book = journals::bookTables(module1::BookCode);
        // The column searched has to be the kind of number that Form_Load offers as default:
        // printed numbers for journal vouchers when that setting is on, batch numbers otherwise.
        sql = book.code == u"JV" && module1::Parameters().UsePrintJVBatch()
                  ? QStringLiteral("SELECT 1 FROM JV2 WHERE PrintJVBatch = ?")
                  : QStringLiteral("SELECT 1 FROM %1 WHERE Batch = ?").arg(book.header);
        break;
    }
    }
    bool found = false;
    if (!text.isEmpty()) {
        orl::db::Recordset rs = module1::Connection->Open(sql + QStringLiteral(" LIMIT 1"), {text});
        found = !rs.eof();
    }
    if (!found)
        books::refuseRangeNumber(txtAPV[index], cancel);
    ORL_ENDS;
}

void frmAPVRange::rptChkPrinting(const QString &first, const QString &last)
{
    ORL_PROC("frmAPVRange.rptChkPrinting");
    {
        // The report takes these by position, so the order must match its parameters.
        const module1::ReportValues values{module1::Company, module1::Address1, module1::VerifiedBy,
                                           module1::ApprovedBy, first, last};
        auto print = [&](const char *file, bool checks) {
            module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
            // Checks are marked after the report is opened and before the viewer is shown, and
            // only by the run that prints the checks themselves.
            if (checks)
                module1::MarkPrintedChecks();
            module1::ShowReportViewer(false, QStringLiteral("Check Printing"), false, QString(), QString(), 100, false,
                                      QString());
            module1::SaveUserLog(QStringLiteral("Print Check : ") + first + QStringLiteral(" - ") + last);
        };
        // With attached entries ticked there are two runs and two log lines: first the attached
        // report, which marks nothing, then ChkPrinting_Check.rpt. Unticked there is one run,
        // using ChkPrinting.rpt when sw_ChkPrint is "0" and ChkPrinting_Check.rpt otherwise.
        if (chkEntries->isChecked())
            print("ChkPrinting_Attached.rpt", false);
        print(module1::sw_ChkPrint == u"0" && !chkEntries->isChecked() ? "ChkPrinting.rpt" : "ChkPrinting_Check.rpt", true);
    }
    ORL_RETURNS();
}

void frmAPVRange::rptChkRegisterChkNo(const QString &first, const QString &last)
{
    ORL_PROC("frmAPVRange.rptChkRegisterChkNo");
    {
        const QString title = QStringLiteral("Check# From ") + first + QStringLiteral(" To ") + last;
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("ChkRegisterChkNo.rpt")),
                                {module1::Company, module1::Address1, title, first, last});
        module1::ShowReportViewer(false, QStringLiteral("Check Register Arrange by Check Number"), false, QString(),
                                  QString(), 100, false, QString());
        module1::SaveUserLog(QStringLiteral("Print Check : ") + first + QStringLiteral(" - ") + last);
    }
    ORL_RETURNS();
}

void frmAPVRange::cmdOption_Click(int index)
{
    ORL_PROC("frmAPVRange.cmdOption_Click");
    // Printing goes on only when this returns true for the button pressed.
    if (!books::rangeOkChecked(this, index))
        return;
    const QString first = txtAPV[0]->text();
    const QString last = txtAPV[1]->text();
    // Numbers compare as numbers, texts as 0 (printed numbers); a number
    // beyond the range of money is no number of the books.
    const orl::NumberRead<orl::Money> from = module1::ReadAmount(first), to = module1::ReadAmount(last);
    const auto valueOf = [](const orl::NumberRead<orl::Money> &n) { return n.ok() ? n.value : orl::Money(); };
    // From 200 to 150 is refused because 200 is greater, while 150 to 150 passes as a range of
    // one. Two printed numbers that don't read as amounts both count as 0, so their order is not
    // checked here.
    if (from.status == orl::NumberStatus::TooLarge || to.status == orl::NumberStatus::TooLarge ||
        valueOf(from) > valueOf(to)) {
        orl::forms::MsgBox(QStringLiteral("Invalid entry!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    switch (RangeType) {
    case 0:
        module1::rptAPVoucher(first, last);
        module1::SaveUserLog(QStringLiteral("Printed AP Voucher : ") + first + QStringLiteral(" - ") + last);
        break;
    case 1:
        rptChkPrinting(first, last);
        break;
    case 32:
        rptChkRegisterChkNo(first, last);
        break;
    // Check-voucher ranges print nothing here; the dialog just closes as accepted.
    case 2:
        break;
    default:
        module1::rptBatchJournal(module1::BookCode, first, last);
        module1::SaveUserLog(QStringLiteral("Print Batch Journal : ") + first + QStringLiteral(" - ") + last);
        break;
    }
    // The dialog closes after the report calls return; a refused range returns earlier and leaves
    // it open for correction.
    accept();
    ORL_ENDS;
}
