/*
 * Asks for a division and for new or edit work, and hands the choice back through public members.
 * Show fills the controls from the two switches through Form_Load, then runs the dialog modally;
 * OK, Cancel, Escape or the close box ends it and settles the answers. An empty Division can mean
 * all transactions or Cancel, so a caller tells them apart by TransType, which OK never leaves
 * empty.
 */
#include "books/disbursements/frmChkVoucherSelect.h"

#include "core/ErrTrail.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmChkVoucherSelect::frmChkVoucherSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkVoucherSelect"));
    setWindowTitle(QStringLiteral("Voucher"));
    auto *main = new QHBoxLayout(this);
    Frame1 = new QGroupBox(this);
    auto *v = new QVBoxLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Division:"), Frame1);
    cmbDivision = new QComboBox(Frame1);
    cmbDivision->setObjectName(QStringLiteral("cmbDivision"));
    Label2 = new QLabel(QStringLiteral("Voucher:"), Frame1);
    optNew = new QRadioButton(QStringLiteral("Create new voucher"), Frame1);
    optEdit = new QRadioButton(QStringLiteral("Edit voucher"), Frame1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, cmbDivision, Label2, optNew, optEdit})
        v->addWidget(w);
    main->addWidget(Frame1, 1);
    auto *side = new QVBoxLayout;
    OKButton = new QPushButton(QStringLiteral("&Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    side->addWidget(OKButton);
    side->addWidget(CancelButton);
    side->addStretch(1);
    main->addLayout(side);
    connect(OKButton, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { OKButton_Click(); }));
    connect(CancelButton, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { CancelButton_Click(); }));
    setFixedSize(orl::forms::tx(6660), orl::forms::ty(3135));
}

void frmChkVoucherSelect::Show()
{
    Form_Load();
    orl::forms::ShowModal(this);
}

void frmChkVoucherSelect::Form_Load()
{
    ORL_PROC("frmChkVoucherSelect.Form_Load");
    answered_ = false;
    cmbDivision->clear();
    cmbDivision->addItems({QStringLiteral("HOSPITAL"), QStringLiteral("SCHOOL")});
    // The extra entry lands at index 2, which OKButton_Click turns into an empty Division; an
    // entry added before it would shift that mapping.
    if (DivisionOnly)
        cmbDivision->addItem(QStringLiteral("(ALL TRANSACTIONS)"));
    cmbDivision->setCurrentIndex(0);
    optNew->setEnabled(true);
    optEdit->setEnabled(true);
    Label2->setEnabled(true);
    optNew->setChecked(true);
    // Comes after optNew is checked, so that checking optEdit moves the exclusive pair over to
    // Edit.
    if (EditOnly) {
        optNew->setEnabled(false);
        optEdit->setChecked(true);
    }
    if (DivisionOnly) {
        optNew->setEnabled(false);
        optEdit->setEnabled(false);
        Label2->setEnabled(false);
    }
    ORL_ENDS;
}

void frmChkVoucherSelect::OKButton_Click()
{
    ORL_PROC("frmChkVoucherSelect.OKButton_Click");
    const int index = cmbDivision->currentIndex();
    Division = index == 0 ? QStringLiteral("H") : index == 1 ? QStringLiteral("S") : QString();
    DivisionName = cmbDivision->currentText();
    TransType = optNew->isChecked() ? QStringLiteral("NEW") : QStringLiteral("EDIT");
    answered_ = true;
    accept();
    ORL_ENDS;
}

void frmChkVoucherSelect::CancelButton_Click()
{
    ORL_PROC("frmChkVoucherSelect.CancelButton_Click");
    Division.clear();
    TransType.clear();
    // Marks the answers as settled, so that closeEvent leaves them alone.
    answered_ = true;
    reject();
    ORL_ENDS;
}

void frmChkVoucherSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Handled here because the Escape of QDialog itself would reject the dialog without
        // clearing the answers.
        CancelButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmChkVoucherSelect::closeEvent(QCloseEvent *event)
{
    // The close box answers as Cancel does.
    if (!answered_) {
        Division.clear();
        TransType.clear();
    }
    QDialog::closeEvent(event);
}
