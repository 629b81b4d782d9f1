/*
 * Asks for a year, a quarter and, unless the option is 2, a supplier, and keeps the answers to be
 * read after the window has closed. ShowDialog stores the option, shows the window modally and
 * returns valid_. Form_Load reads that option to decide on the supplier row and sets the starting
 * values; Form_Unload copies the widgets into the result fields when valid_ is true. The
 * validator, the Enter key and the "..." button all lead to the same supplier lookup.
 */
#include "reports/frmSelectQuarter.h"
#include "reports/modDialogDates.h"
#include "core/ErrTrail.h"
#include "reports/VendorBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSelectQuarter::frmSelectQuarter(QWidget *parent)
    : ReportYearDialog(QStringLiteral("frmSelectQuarter"), QStringLiteral("Select Quarter"), parent)
{
    auto *layout = new QHBoxLayout(this);

    auto *grid = new QGridLayout(fraFrame1);
    lblSupplier = new QLabel(QStringLiteral("Supplier"), fraFrame1);
    lblSupplier->setObjectName(QStringLiteral("lblSupplier"));
    txtSupplierID = new QLineEdit(fraFrame1);
    txtSupplierID->setObjectName(QStringLiteral("txtSupplierID"));
    cmdSupplier = new QPushButton(QStringLiteral("..."), fraFrame1);
    cmdSupplier->setObjectName(QStringLiteral("cmdSupplier"));
    cmdSupplier->setAutoDefault(false);
    lblSupplierName = new QLabel(fraFrame1);
    lblSupplierName->setObjectName(QStringLiteral("lblSupplierName"));
    grid->addWidget(lblSupplier, 0, 0);
    grid->addWidget(txtSupplierID, 0, 1);
    grid->addWidget(cmdSupplier, 0, 2);
    grid->addWidget(lblSupplierName, 1, 1, 1, 2);

    // addYearBox has to run first: lblLabel2 and txtYear are placed in the grid right after it.
    addYearBox(QStringLiteral("lblLabel2"));
    grid->addWidget(lblLabel2, 2, 0);
    grid->addWidget(txtYear, 2, 1, 1, 2);

    const char *captions[] = {"&First Quarter", "&Second Quarter", "&Third Quarter", "F&ourth Quarter"};
    // The buttons share fraFrame1 as parent, so Qt keeps at most one of them checked. Index 2
    // lands in row 3, column 1 and spans two columns; index 1 lands in row 4, column 0.
    for (int i = 0; i < 4; ++i) {
        optQuarter[i] = new QRadioButton(QString::fromLatin1(captions[i]), fraFrame1);
        optQuarter[i]->setObjectName(QStringLiteral("optQuarter%1").arg(i));
        // First and second on the left, third and fourth on the right.
        grid->addWidget(optQuarter[i], 3 + i % 2, i / 2 == 0 ? 0 : 1, 1, i / 2 == 0 ? 1 : 2);
    }
    layout->addWidget(fraFrame1, 1);

    addButtons();

    orl::forms::setCausesValidation(cmdSupplier, false);
    orl::forms::setValidator(txtSupplierID, [this](bool &cancel) { txtSupplierID_Validate(cancel); });
    // Enter or Tab onto "..." looks the typed supplier up; a click searches.
    orl::forms::setLookupButton(txtSupplierID, cmdSupplier);
    txtSupplierID->installEventFilter(this);
    connect(cmdSupplier, &QPushButton::clicked, this, [this] { cmdSupplier_Click(); });
}

frmSelectQuarter &frmSelectQuarter::Default()
{
    static frmSelectQuarter *w = new frmSelectQuarter;
    return *w;
}

bool frmSelectQuarter::ShowDialog(const qint16 &option)
{
    ORL_PROC("frmSelectQuarter.ShowDialog");
    option_ = option;
    valid_ = false;
    orl::forms::ShowModal(this);
    return valid_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectQuarter::Form_Load()
{
    ORL_PROC("frmSelectQuarter.Form_Load");
    valid_ = false;
    // The quarter before today's is the one usually reported.
    const QDate before = QDate::currentDate().addMonths(-3);
    // Year and quarter come from the same shifted date. In January 2025 that date is in October
    // 2024, so the year is 2024 and (10 - 1) / 3 = 3 checks the fourth quarter.
    txtYear->setText(before.toString(QStringLiteral("yyyy")));
    optQuarter[(before.month() - 1) / 3]->setChecked(true);
    const bool supplierRow = option_ != 2;
    for (QWidget *w : {static_cast<QWidget *>(lblSupplier), static_cast<QWidget *>(txtSupplierID),
                       static_cast<QWidget *>(cmdSupplier), static_cast<QWidget *>(lblSupplierName)})
        w->setVisible(supplierRow);
    // The window is shared by every caller: a supplier typed or found in an
    // earlier showing must not be handed back by this one.
    txtSupplierID->clear();
    lblSupplierName->clear();
    (supplierRow ? static_cast<QWidget *>(txtSupplierID) : static_cast<QWidget *>(txtYear))->setFocus();
    ORL_ENDS;
}

// findVendor works on the box and the name label directly. Focus goes back to the box only after a
// successful lookup and when asked for; the validator passes false because the focus is then on
// its way elsewhere.
bool frmSelectQuarter::LookUpSupplier(bool refocus)
{
    ORL_PROC("frmSelectQuarter.LookUpSupplier");
    if (!modDialogVendor::findVendor(txtSupplierID, lblSupplierName))
        return false;
    if (refocus)
        txtSupplierID->setFocus();
    return true;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectQuarter::cmdSupplier_Click()
{
    LookUpSupplier(true);
}

void frmSelectQuarter::txtSupplierID_Validate(bool &)
{
    // Leaving the box is never refused; an unknown code stays as typed.
    if (!txtSupplierID->text().isEmpty())
        LookUpSupplier(false);
}

bool frmSelectQuarter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSupplierID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Backspace) {
            // The name shown belongs to the code before the edit. The key itself still goes on and
            // deletes its character.
            lblSupplierName->clear();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!txtSupplierID->text().isEmpty())
                LookUpSupplier(true);
            // Enter is consumed even when the box is empty, so it does not go on to press a
            // default button of the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectQuarter::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectQuarter.cmdOption_Click");
    // The year, quarter and supplier are read from the window afterwards.
    modDialogDates::answerOkCancel(this, index, valid_, [] { return true; });
    ORL_ENDS;
}

void frmSelectQuarter::Form_Unload()
{
    ORL_PROC("frmSelectQuarter.Form_Unload");
    // After a cancelled showing the result fields keep the answers of the last accepted one.
    if (valid_) {
        year_ = txtYear->text().trimmed();
        quarter_ = 1;
        // The third button has index 2 and gives 3; with none checked the 1 set above stands.
        for (qint16 i = 0; i < 4; ++i)
            if (optQuarter[i]->isChecked())
                quarter_ = qint16(i + 1);
        // With the supplier row hidden this comes out empty, since Form_Load cleared the box.
        supplier_ = txtSupplierID->text().trimmed();
    }
    ORL_ENDS;
}
