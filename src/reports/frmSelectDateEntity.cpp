/*
 * Asks for a date range and one code, with a single code field and one OK path shared by the kinds
 * of record it can look up. Each ShowDialog entry passes its kind to showFor, which stores it,
 * resets the window and shows it; from then on kind_ decides the label, the lookup and how
 * strictly the field is checked. Codes are resolved through lookUp, both when the field is checked
 * and when the browse button is clicked. OK copies the entry into private fields, and showFor
 * hands these on only when Valid is true.
 */
#include "reports/frmSelectDateEntity.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsDoctor.h"
#include "reports/VendorBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectDateEntity::frmSelectDateEntity(QWidget *parent)
    : DateCodeDialog({QStringLiteral("frmSelectDateEntity"), QStringLiteral("lblLabel1"), QStringLiteral("txtCode"),
                      QStringLiteral("cmdCode")},
                     QStringLiteral("lblDescription"), QStringLiteral("Code"), 1, parent)
{
    auto *layout = new QHBoxLayout(this);
    cmdCode->setFixedWidth(32);
    // Not a tab stop.
    cmdCode->setFocusPolicy(Qt::ClickFocus);
    // Clicking the button moves the focus to it before clicked is emitted, so cmdCode_Click can no
    // longer see where the focus was. This handler notes it on arrival: true from the code field,
    // false from anywhere else.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == cmdCode)
            browsedFromCode_ = old == txtCode;
    });
    QFont bold = lblDescription->font();
    bold.setBold(true);
    lblDescription->setFont(bold);

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCode, 1);
    codeRow->addWidget(cmdCode);
    frameGrid_->addWidget(lblLabel1, 0, 0);
    frameGrid_->addLayout(codeRow, 0, 1);
    frameGrid_->addWidget(lblDescription, 1, 1);
    // A twip is 1/1440 inch, so 3200 twips are about 2.2 inches, or some 213 pixels at 96 dpi. The
    // minimum keeps the code field usable while the description below it is still empty.
    frameGrid_->setColumnMinimumWidth(1, orl::forms::twipsToPixelsX(3200));
    layout->addWidget(fraFrame1, 1);

    // Index 0 is OK and index 1 is Cancel; the tab order below and cmdOption_Click rely on these
    // positions.
    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });

    setTabOrder(txtCode, dtpReportDate1);
    setTabOrder(dtpReportDate1, dtpReportDate2);
    setTabOrder(dtpReportDate2, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);

    orl::forms::enterMovesNext(txtCode);
    orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    connect(cmdCode, &QPushButton::clicked, this, [this] { cmdCode_Click(); });
}

frmSelectDateEntity &frmSelectDateEntity::Default()
{
    // Built on the first call and held by a plain pointer, so no destructor runs during static
    // teardown, when the QApplication may already be gone.
    static frmSelectDateEntity *w = new frmSelectDateEntity;
    return *w;
}

bool frmSelectDateEntity::showFor(Kind kind, QString &startDate, QString &endDate, QString &code,
                                  QString &description)
{
    // The kind must be stored before Form_Load, which takes the label from it.
    kind_ = kind;
    Form_Load();
    orl::forms::ShowModal(this);
    if (Valid) {
        startDate = startDate_;
        endDate = endDate_;
        code = code_;
        description = description_;
    }
    return Valid;
}

bool frmSelectDateEntity::ShowDialogBank(QString &startDate, QString &endDate, QString &code, QString &description)
{
    ORL_PROC("frmSelectDateEntity.ShowDialogBank");
    return showFor(Kind::Bank, startDate, endDate, code, description);
    ORL_ENDS_OR(false);
    return false;
}

bool frmSelectDateEntity::ShowDialogAccount(QString &startDate, QString &endDate, QString &code,
                                            QString &description)
{
    ORL_PROC("frmSelectDateEntity.ShowDialogAccount");
    return showFor(Kind::Account, startDate, endDate, code, description);
    ORL_ENDS_OR(false);
    return false;
}

bool frmSelectDateEntity::ShowDialogVend(QString &startDate, QString &endDate, QString &code, QString &description)
{
    ORL_PROC("frmSelectDateEntity.ShowDialogVend");
    return showFor(Kind::Vend, startDate, endDate, code, description);
    ORL_ENDS_OR(false);
    return false;
}

bool frmSelectDateEntity::ShowDialogMD(QString &startDate, QString &endDate, QString &code, QString &description)
{
    ORL_PROC("frmSelectDateEntity.ShowDialogMD");
    return showFor(Kind::MD, startDate, endDate, code, description);
    ORL_ENDS_OR(false);
    return false;
}

// The window loads afresh for every showing: nothing typed or found in an
// earlier one is left in it.
void frmSelectDateEntity::Form_Load()
{
    ORL_PROC("frmSelectDateEntity.Form_Load");
    clearEntry();
    lblLabel1->setText(kind_ == Kind::MD ? QStringLiteral("DoctorID") : QStringLiteral("Code"));
    ORL_ENDS;
}

void frmSelectDateEntity::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is reused and Qt remembers its last focus widget, so each showing has to put the
    // focus back in the code field.
    txtCode->setFocus(Qt::OtherFocusReason);
}

// Callers read the two outputs only after true. The record objects are local, so each lookup
// starts from a new one and just the two texts outlive it.
bool frmSelectDateEntity::lookUp(const QString &text, QString &code, QString &description)
{
    switch (kind_) {
    case Kind::Bank: {
        clsBank bank;
        if (!bank.Validate(text))
            return false;
        // The bank's code is its numeric id written as text, so id 12 gives "12".
        code = QString::number(bank.BankId);
        description = bank.Description;
        return true;
    }
    case Kind::Account: {
        clsAccount account;
        if (!account.Validate(text, QStringLiteral("ALL")))
            return false;
        code = account.AccountCode;
        description = account.AccountTitle;
        return true;
    }
    case Kind::Vend:
        return modDialogVendor::findVendor(text, code, description);
    case Kind::MD: {
        clsDoctor doctor;
        if (!doctor.Validate(text))
            return false;
        code = doctor.DoctorID;
        description = doctor.Doctor;
        return true;
    }
    }
    return false;
}

// An empty field passes and clears the description. A match replaces what was typed with the code
// the lookup gives; without one, the focus is held for a bank, an account or a vendor.
void frmSelectDateEntity::txtCode_Validate(bool &cancel)
{
    ORL_PROC("frmSelectDateEntity.txtCode_Validate");
    if (txtCode->text().isEmpty()) {
        lblDescription->clear();
        return;
    }
    QString code, description;
    if (lookUp(txtCode->text(), code, description)) {
        // A doctor's id gets a D at its end here, so 123 is shown as 123D, while cmdCode_Click
        // writes it plain. OK reads the field itself, so the D goes back to the caller with it.
        txtCode->setText(kind_ == Kind::MD ? code + u'D' : code);
        lblDescription->setText(description);
    } else if (kind_ != Kind::MD) {
        // A doctor's code without a match passes as typed.
        cancel = true;
    }
    ORL_ENDS;
}

void frmSelectDateEntity::cmdCode_Click()
{
    ORL_PROC("frmSelectDateEntity.cmdCode_Click");
    // The doctor's lookup starts from what is typed; the others offer their
    // whole listing.
    const QString text = kind_ == Kind::MD ? txtCode->text() : QStringLiteral("");
    QString code, description;
    const bool found = lookUp(text, code, description);
    if (found) {
        txtCode->setText(code);
        lblDescription->setText(description);
    }
    // Back in the code field when the browse started there, so that its check
    // is still due when the focus moves on to a picker or OK.
    if (browsedFromCode_ || (!found && kind_ != Kind::MD))
        txtCode->setFocus(Qt::OtherFocusReason);
    // The flag counts for one click; the focusChanged handler sets it anew when the button next
    // receives the focus.
    browsedFromCode_ = false;
    ORL_ENDS;
}

void frmSelectDateEntity::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectDateEntity.cmdOption_Click");
    modDialogDates::answerOkCancel(this, index, Valid, [this] {
        // OK takes the values as they stand: an empty code and a start after
        // the end both pass.
        startDate_ = pickedStart();
        endDate_ = pickedEnd();
        // Taken from the field and not from the last lookup, which is how a doctor's code without
        // a match still reaches the caller.
        code_ = module1::ATrim(txtCode->text());
        description_ = module1::ATrim(lblDescription->text());
        return true;
    });
    ORL_ENDS;
}

frmSelectDateEntity::~frmSelectDateEntity()
{
    // QObject would drop this connection only in its own destructor, after this class's members
    // are gone and QWidget has deleted the child widgets. A focus change raised in between would
    // run the lambda on a half-destroyed object.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}
