/*
 * Lets a user key one doctor's fee voucher by hand, or reopen one by its number, in a grid of
 * receipt lines. The voucher number's validator decides what happens next: a new number, a number
 * typed for creation, or a stored voucher whose date, doctor and lines are loaded. Accepting an
 * amount recalculates that row's net, and saving writes the grid's lines and then the header in
 * one transaction. DoctorVendorID travels beside the visible doctor code and goes into each saved
 * line, so both must come from the same doctor record. Form_Load has to run before the grid is
 * used, as it sets up the columns.
 */
#include "hospital/frmPFVEntry.h"

#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "hospital/FeeVoucherParts.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsDoctor.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

// Builds the controls and wires them to the methods below, but loads nothing and leaves the grid
// without its columns. Those are set by Initgrid, through Form_Load.
frmPFVEntry::frmPFVEntry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPFVEntry"));
    setWindowTitle(QStringLiteral("Professional Fee Voucher Entry"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Professional Fee Voucher"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    left->addWidget(heading);
    auto *fields = new QGridLayout;
    txtVoucherNum = new QLineEdit(this);
    txtVoucherNum->setObjectName(QStringLiteral("txtVoucherNum"));
    txtDoctorID = new QLineEdit(this);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    cmdVendID = new QPushButton(QStringLiteral("..."), this);
    cmdVendID->setObjectName(QStringLiteral("cmdVendID"));
    txtDoctor = new QLineEdit(this);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    // The name is only ever filled from the doctor's record, so it can't be typed or take the
    // focus.
    txtDoctor->setReadOnly(true);
    txtDoctor->setEnabled(false);
    dtpReportDate = new QDateEdit(this);
    dtpReportDate->setObjectName(QStringLiteral("dtpReportDate"));
    dtpReportDate->setCalendarPopup(true);
    fields->addWidget(new QLabel(QStringLiteral("Voucher No."), this), 0, 0);
    fields->addWidget(txtVoucherNum, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Doctor ID"), this), 0, 2);
    auto *doc = new QHBoxLayout;
    doc->addWidget(txtDoctorID);
    doc->addWidget(cmdVendID);
    fields->addLayout(doc, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Date"), this), 1, 0);
    fields->addWidget(dtpReportDate, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Doctor"), this), 1, 2);
    fields->addWidget(txtDoctor, 1, 3);
    fields->setColumnStretch(3, 2);
    left->addLayout(fields);
    grdEntry = new ctlGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    left->addWidget(grdEntry, 1);
    root->addLayout(left, 1);
    auto *buttons = new QVBoxLayout;
    // The position in this array is the index cmdOption_Click switches on, and also ends the
    // object name. A new caption in the middle would shift the meaning of the ones after it.
    const char *captions[5] = {"&Save", "&Ignore", "&Close", "&Delete Row", "&Add Row"};
    for (int i = 0; i < 5; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // In a QDialog an auto-default button is pressed by Enter. Enter moves between the fields
        // here, so none of the buttons may claim it.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    // Only the order on screen changes here: Save, Ignore, Add Row, Delete Row, Close. The indexes
    // stay as they are.
    for (int i : {0, 1, 4, 3, 2})
        buttons->addWidget(cmdOption[i]);
    buttons->addStretch();
    root->addLayout(buttons);
    cmdVendID->setAutoDefault(false);
    resize(900, 520);

    // setTabOrder places its second widget right after its first, so the chain has to be built
    // from the front, each call starting where the last one ended.
    setTabOrder(txtVoucherNum, txtDoctorID);
    setTabOrder(txtDoctorID, cmdVendID);
    setTabOrder(cmdVendID, dtpReportDate);
    setTabOrder(dtpReportDate, grdEntry);
    setTabOrder(grdEntry, cmdOption[2]);
    setTabOrder(cmdOption[2], cmdOption[4]);
    setTabOrder(cmdOption[4], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[3]);
    setTabOrder(cmdOption[3], cmdOption[0]);

    orl::forms::setKeyFilter(txtVoucherNum, orl::forms::upperCaseKey);
    for (QWidget *w : {static_cast<QWidget *>(txtVoucherNum), static_cast<QWidget *>(txtDoctorID),
                       static_cast<QWidget *>(dtpReportDate)})
        orl::forms::enterMovesNext(w);
    orl::forms::setValidator(txtVoucherNum, [this](bool &cancel) { txtVoucherNum_Validate(cancel); });
    orl::forms::setValidator(txtDoctorID, [this](bool &cancel) { txtDoctorID_Validate(cancel); });
    orl::forms::setLookupButton(txtDoctorID, cmdVendID);
    // Every button but Save can be pressed while a field holds a value its validator refuses.
    // Otherwise a wrong voucher number would keep the user from ignoring the entry or closing the
    // window.
    for (int i : {1, 2, 3, 4})
        orl::forms::setCausesValidation(cmdOption[i], false);
    connect(cmdVendID, &QPushButton::clicked, this, [this] { cmdVendID_Click(); });
    connect(grdEntry, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdEntry_ValidateEntry(cancel); });
    connect(grdEntry, &ctlGrid::AfterValidate, this, [this] { grdEntry_AfterValidate(); });
}

// The child widgets are deleted by the base class, after this class's own members are gone. An
// event or signal sent by a child during that time would reach handlers of a half-destroyed
// window, so filters and connections are dropped first.
frmPFVEntry::~frmPFVEntry()
{
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

void frmPFVEntry::Form_Load()
{
    ORL_PROC("frmPFVEntry.Form_Load");
    dtpReportDate->setDate(QDate::currentDate());
    Initgrid();
    ORL_ENDS;
}

// Lays out row 0 as headers and row 1 as the first entry line. The positions in both arrays must
// agree with GridColumn, which starts at 1 because column 0 is unused.
void frmPFVEntry::Initgrid()
{
    ORL_PROC("frmPFVEntry.Initgrid");
    grdEntry->setCols(11);
    grdEntry->setRows(2);
    // The last two columns have no width: IDNum and SeqNo are carried unseen from
    // LoadAllocatedTrans to Save, so that a reloaded line keeps them.
    const qint16 widths[11] = {0, 2000, 1250, 1250, 2000, 1000, 1000, 1000, 1000, 0, 0};
    const char *headers[11] = {"", "Name of Company", "OR No.", "OR Date", "Patient", "Amount", "% Amt.", "W/Tax",
                               "Net Amt.", "", ""};
    for (qint16 c = 0; c < 11; ++c) {
        grdEntry->SetColWidth(c, widths[c]);
        grdEntry->SetText(0, c, QString::fromLatin1(headers[c]));
    }
    grdEntry->SetColumnFilter(gcORDate, ctlGrid::FilterDate);
    for (qint16 c : {gcAmount, gcShare, gcTax})
        grdEntry->SetColumnFilter(c, ctlGrid::FilterNumber);
    // Net is worked out from the three amounts, and IDNum and SeqNo come from the stored line, so
    // none of the three is open to typing.
    for (qint16 c : {gcNet, gcIDNum, gcSeqNo})
        grdEntry->SetColumnLock(c, true);
    ORL_RAISES;
}

// Returns the form to an empty entry, after a save or on Ignore. It asks nothing, so the caller
// has to have the user's consent or a finished save.
void frmPFVEntry::Clear_Values()
{
    ORL_PROC("frmPFVEntry.Clear_Values");
    txtVoucherNum->clear();
    dtpReportDate->setDate(QDate::currentDate());
    txtDoctor->clear();
    txtDoctorID->clear();
    DoctorVendorID.clear();
    // Consent to create a number holds for that one number only, so it goes with the number.
    createdHere_.clear();
    // Cutting the grid to the header and one row still leaves that row's text, so the row itself
    // is removed as well.
    grdEntry->setRows(2);
    grdEntry->RemoveRow(1);
    // The fields were emptied by code, not by the user, so they are marked as already checked.
    orl::forms::markValidated(txtVoucherNum);
    orl::forms::markValidated(txtDoctorID);
    ORL_RAISES;
}

// Fills the doctor and the grid from the stored lines of the voucher in txtVoucherNum, replacing
// what the grid held. With no stored lines the grid is emptied and the doctor fields stay as they
// were.
void frmPFVEntry::LoadAllocatedTrans()
{
    ORL_PROC("frmPFVEntry.LoadAllocatedTrans");
    orl::forms::Hourglass wait;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_PFVoucherDetails"),
                                                      {QStringLiteral("A"), txtVoucherNum->text().trimmed()});
    // The doctor is read from the first line and stands for the whole voucher, which has one
    // doctor. The recordset isn't moved here, so the loop below still starts at that line.
    if (!rs.eof()) {
        txtDoctorID->setText(rs.text(QStringLiteral("DoctorID")));
        txtDoctor->setText(rs.text(QStringLiteral("Doctor")));
        clsDoctor doctor;
        doctor.Search(txtDoctorID->text());
        // The vendor comes from the doctor's own record. If the doctor isn't found it is emptied,
        // so that the vendor of an earlier doctor isn't saved with these lines.
        DoctorVendorID = doctor.Found ? doctor.VendorID : QString();
        orl::forms::markValidated(txtDoctorID);
    }
    grdEntry->setRows(2);
    grdEntry->RemoveRow(1);
    qint16 line = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        ++line;
        // Room for the header, the lines so far and one blank row to type in: at the third line
        // the grid has 5 rows, 0 for the header, 1 to 3 filled and 4 free.
        grdEntry->setRows(qint16(line + 2));
        const Money amount = rs.money(QStringLiteral("Amount"));
        const Money share = rs.money(QStringLiteral("DrShare"));
        const Money tax = rs.money(QStringLiteral("Tax"));
        const QDate orDate = rs.Fields(QStringLiteral("ReceiptDate")).toDate();
        grdEntry->SetText(line, gcCompany, rs.text(QStringLiteral("Company")));
        grdEntry->SetText(line, gcOR, rs.text(QStringLiteral("ReceiptNum")));
        grdEntry->SetText(line, gcORDate, orDate.isValid() ? orl::controls::shortDate(orDate) : QString());
        grdEntry->SetText(line, gcPatient, rs.text(QStringLiteral("Patient")));
        grdEntry->SetText(line, gcAmount, module1::FormatAmount(amount));
        grdEntry->SetText(line, gcShare, module1::FormatAmount(share));
        grdEntry->SetText(line, gcTax, module1::FormatAmount(tax));
        // Net is calculated, not read, by the same sum as grdEntry_AfterValidate: 1,000.00 less
        // 100.00 less 50.00 shows 850.00.
        grdEntry->SetText(line, gcNet, module1::FormatAmount(amount - share - tax));
        grdEntry->SetText(line, gcIDNum, rs.text(QStringLiteral("IDNum")));
        grdEntry->SetText(line, gcSeqNo, rs.text(QStringLiteral("SeqNo")));
    }
    ORL_RAISES;
}

// The fee series' next number, claimed inside the save's transaction: the
// series every fee window draws from.
QString frmPFVEntry::fnNextPFVoucher()
{
    ORL_PROC("frmPFVEntry.fnNextPFVoucher");
    return hospital::fees::claimFeeSeriesNumber(*module1::Connection);
    ORL_RAISES;
}

// Sorts a typed number by whether AP and PFVoucher hold it. In AP alone it is taken, in both it
// must be changed in the other window, in neither the user may create it, and in PFVoucher alone
// it is loaded. An empty number passes here, and Save refuses it.
void frmPFVEntry::txtVoucherNum_Validate(bool &cancel)
{
    ORL_PROC("frmPFVEntry.txtVoucherNum_Validate");
    const QString text = txtVoucherNum->text().trimmed();
    // Cleared before any of the exits, so that consent given for an earlier number can't be
    // carried over to this one.
    createdHere_.clear();
    if (text.isEmpty())
        return;
    if (hospital::fees::isNewNumber(text)) {
        dtpReportDate->setDate(QDate::currentDate());
        return;
    }
    orl::db::Connection &cn = *module1::Connection;
    const bool apVoucher = !cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {text}).eof();
    orl::db::Recordset pf =
        cn.Open(QStringLiteral("SELECT ReportDate FROM PFVoucher WHERE PFVoucher = ?"), {text});
    if (pf.eof()) {
        if (apVoucher) {
            orl::forms::MsgBoxNoTitle(QStringLiteral("'") + text +
                                      QStringLiteral("' already exists. Please select another code."));
            cancel = true;
            return;
        }
        // No is the default button, so a mistyped number isn't turned into a new voucher by a
        // stray Enter. Yes records the number in createdHere_, which Save checks again.
        if (orl::forms::MsgBox(QStringLiteral("PF Voucher is not found on file. Do you want to create a voucher with "
                                              "this number?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation) == orl::forms::No)
            cancel = true;
        else
            createdHere_ = text;
        return;
    }
    if (apVoucher) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("PF Voucher is already an AP voucher. Change it in PF Vouchers."));
        cancel = true;
        return;
    }
    const QDate d = pf.Fields(QStringLiteral("ReportDate")).toDate();
    // A voucher stored without a usable date leaves the date field as it is.
    if (d.isValid())
        dtpReportDate->setDate(d);
    LoadAllocatedTrans();
    ORL_ENDS;
}

// Looks the typed code up and takes code, name and vendor together from the record found. A
// refused code leaves all three untouched and keeps the user in the field.
void frmPFVEntry::txtDoctorID_Validate(bool &cancel)
{
    ORL_PROC("frmPFVEntry.txtDoctorID_Validate");
    // Empty is let through so the user can move on. The old name and vendor must go with the code,
    // and Save asks for a doctor later.
    if (txtDoctorID->text().isEmpty()) {
        txtDoctor->clear();
        DoctorVendorID.clear();
        return;
    }
    clsDoctor doctor;
    if (!doctor.Validate(txtDoctorID->text())) {
        cancel = true;
        return;
    }
    txtDoctorID->setText(doctor.DoctorID);
    txtDoctor->setText(QStringLiteral("Dr. ") + doctor.Doctor);
    DoctorVendorID = doctor.VendorID;
    ORL_ENDS;
}

// Does the same lookup as the field's validator, but from the button. When no doctor comes back,
// the fields keep what they had.
void frmPFVEntry::cmdVendID_Click()
{
    ORL_PROC("frmPFVEntry.cmdVendID_Click");
    clsDoctor doctor;
    if (!doctor.Validate(txtDoctorID->text()))
        return;
    txtDoctorID->setText(doctor.DoctorID);
    txtDoctor->setText(QStringLiteral("Dr. ") + doctor.Doctor);
    DoctorVendorID = doctor.VendorID;
    // The code was checked just now, so the field is marked to save it from a second lookup when
    // the focus leaves it.
    orl::forms::markValidated(txtDoctorID);
    txtDoctorID->setFocus();
    ORL_ENDS;
}

// Checks the text still being typed, before it reaches the cell, and only in the three amount
// columns. Setting cancel refuses the entry.
void frmPFVEntry::grdEntry_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmPFVEntry.grdEntry_ValidateEntry");
    const qint16 c = grdEntry->Col();
    if (c == gcAmount || c == gcShare || c == gcTax) {
        const QString refusal = payables::amountRefusal(grdEntry->TextEntry(), QStringLiteral("Invalid amount!"));
        if (!refusal.isEmpty()) {
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
        }
    }
    ORL_ENDS;
}

// Runs once an entry is in its cell, so all three amounts can be read from the grid. Amount
// 1,500.00, share 300.00 and tax 120.00 give a net of 1,080.00.
void frmPFVEntry::grdEntry_AfterValidate()
{
    ORL_PROC("frmPFVEntry.grdEntry_AfterValidate");
    const qint16 r = grdEntry->Row(), c = grdEntry->Col();
    if (c == gcAmount || c == gcShare || c == gcTax)
        grdEntry->SetText(r, gcNet,
                          module1::FormatAmount(module1::Value(grdEntry->GetText(r, gcAmount)) -
                                                module1::Value(grdEntry->GetText(r, gcShare)) -
                                                module1::Value(grdEntry->GetText(r, gcTax))));
    ORL_ENDS;
}

// Checks the form, then writes the voucher in one transaction and clears the form. The tests on
// the number made when it was typed are repeated inside the transaction, because another
// workstation may have used it since.
void frmPFVEntry::Save()
{
    ORL_PROC("frmPFVEntry.Save");
    if (hospital::fees::viewOnly()) {
        orl::forms::MsgBoxNoTitle(hospital::fees::viewOnlyRefusal());
        return;
    }
    // Runs the field validators once more before anything is read from the form, and stops if one
    // refuses.
    if (!orl::forms::validateFields(this))
        return;
    if (txtVoucherNum->text().trimmed().isEmpty()) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("Please enter PF Voucher number."));
        txtVoucherNum->setFocus();
        return;
    }
    if (txtDoctorID->text().trimmed().isEmpty()) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("Please enter doctor code."));
        txtDoctorID->setFocus();
        return;
    }
    // Decided from the text as typed, before voucher is replaced by the number claimed from the
    // series.
    const bool isNew = hospital::fees::isNewNumber(txtVoucherNum->text());
    QString voucher = txtVoucherNum->text().trimmed();
    orl::db::Connection &cn = *module1::Connection;
    {
        orl::forms::Hourglass wait;
        orl::db::Transaction tx(cn);
        if (isNew) {
            voucher = fnNextPFVoucher();
        } else if (createdHere_.compare(voucher, Qt::CaseInsensitive) == 0 &&
                   (!cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {voucher}).eof() ||
                    !cn.Open(QStringLiteral("SELECT 1 FROM PFVoucherDetails WHERE PFVoucher = ?"), {voucher}).eof())) {
            // The number was free when it was typed here; the voucher another
            // workstation made with it since is not written over.
            orl::trail::refuse(voucher + QStringLiteral(" was created at another workstation. Nothing was saved."));
        } else if (!cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {voucher}).eof()) {
            // Saved as an AP voucher by another workstation since it was opened here.
            tx.rollback();
            // The rollback comes first so the transaction isn't open while the message waits. The
            // wait cursor is lifted for the message and then set again, because the Hourglass
            // still expects one to take off when the block ends.
            QApplication::restoreOverrideCursor();
            orl::forms::MsgBoxNoTitle(QStringLiteral("PF Voucher is already an AP voucher. Change it in PF Vouchers."));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        // Called once ahead of the loop, which inserts all the kept rows again and not just the
        // changed ones.
        cn.Call(QStringLiteral("sp_Init_PFV_Details"), {voucher});
        for (qint16 r = 1; r < grdEntry->Rows(); ++r) {
            const Money amount = module1::Value(grdEntry->GetText(r, gcAmount));
            // A row without an amount isn't stored, even if its other cells are filled.
            if (amount.isZero())
                continue;
            // A receipt date that can't be read is sent as null, and the line is still saved.
            const QDate orDate = orl::controls::readDate(grdEntry->GetText(r, gcORDate));
            // The values must stay in this order, where tax comes before share, unlike in the
            // grid. Amounts are rounded to two places with halves away from zero, so 10.125 goes
            // as 10.13. The row number sent is the grid's, so a skipped row leaves a gap: rows 1
            // and 3 are sent as 1 and 3. A hand-typed row has no SeqNo and sends 0. Net isn't
            // sent.
            cn.Call(QStringLiteral("sp_Insert_PFV_Details"),
                    {voucher, grdEntry->GetText(r, gcOR), orDate.isValid() ? QVariant(orDate) : QVariant(),
                     DoctorVendorID, txtDoctorID->text().trimmed(), grdEntry->GetText(r, gcCompany),
                     grdEntry->GetText(r, gcIDNum), grdEntry->GetText(r, gcPatient),
                     QVariant::fromValue(amount.roundHalfAway(2)),
                     QVariant::fromValue(module1::Value(grdEntry->GetText(r, gcTax)).roundHalfAway(2)),
                     QVariant::fromValue(module1::Value(grdEntry->GetText(r, gcShare)).roundHalfAway(2)),
                     QVariant::fromValue<qint64>(r),
                     QVariant::fromValue<qint64>(grdEntry->GetText(r, gcSeqNo).trimmed().toLongLong())});
        }
        // The header follows its lines inside the same transaction, so the two are committed
        // together.
        cn.Call(QStringLiteral("sp_Insert_PFVoucher"),
                {voucher, dtpReportDate->date().toString(QStringLiteral("yyyy-MM-dd")), module1::EmployeeCode});
        tx.commit();
    }
    // A new voucher's number is known only after the claim, so the message is where the user
    // learns it.
    orl::forms::MsgBoxNoTitle(QStringLiteral("PF Voucher has been saved.") +
                                  (isNew ? QStringLiteral("\n") + voucher : QString()),
                              Icon::Information);
    // Cleared only after the commit, so that a save that was refused leaves the typed lines on
    // screen.
    Clear_Values();
    txtVoucherNum->setFocus();
    ORL_RAISES;
}

void frmPFVEntry::reject()
{
    // Esc is the Close button, question included.
    cmdOption_Click(2);
}

// Runs the button of the given index. Esc arrives here too, through reject, as index 2.
void frmPFVEntry::cmdOption_Click(int index)
{
    ORL_PROC("frmPFVEntry.cmdOption_Click");
    // True only for Yes, so any other answer leaves things as they are.
    auto ask = [](const char *text) {
        return orl::forms::MsgBox(QString::fromLatin1(text), orl::forms::YesNo, Icon::Question,
                                  QStringLiteral("Warning!")) == orl::forms::Yes;
    };
    switch (index) {
    case 0:
        Save();
        break;
    case 1:
        if (ask("Changes will be ignored! Do you wish to proceed?")) {
            Clear_Values();
            txtVoucherNum->setFocus();
        }
        break;
    case 2:
        // done is used because reject is overridden to come back to this case, which would put the
        // question again.
        if (ask("Changes will be ignored! Do you wish to proceed?"))
            done(0);
        break;
    case 3:
        // Acts on the row the grid's cursor is in, and only on screen: stored lines change at the
        // next save.
        if (ask("Do you really wish to delete row?"))
            grdEntry->RemoveRow(grdEntry->Row());
        break;
    case 4:
        grdEntry->InsertRow(grdEntry->Row());
        break;
    default:
        break;
    }
    ORL_ENDS;
}

namespace {
// Ties the window's name to the function that opens it.
const orl::forms::WindowDef pfvEntryWindow("frmPFVEntry", &hospital::fees::openFeeWindow<frmPFVEntry>);
} // namespace

void orl_register_hospital_frmPFVEntry()
{
    orl::forms::registerWindow(pfvEntryWindow);
}
