/*
 * Turns typed vendor text into a vendor's id and company and wires the widgets around it. The box
 * form of findVendor passes its text to the string form, which asks clsVendor, and then writes the
 * answer back into the box and the label. wireCodeBox leaves the check itself to the function the
 * dialog hands in.
 */
#include "reports/VendorBox.h"
#include "records/clsVendor.h"

#include "platform/forms/Input.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace modDialogVendor {

bool findVendor(const QString &text, QString &vendorId, QString &company)
{
    clsVendor vendor;
    QString criteria = text;
    QString vendorClass;
    if (!vendor.Validate(criteria, vendorClass))
        return false;
    // Written only after a find, so on false the caller's strings stay as they were.
    vendorId = vendor.VendorID;
    company = vendor.Company;
    return true;
}

bool findVendor(QLineEdit *box, QLabel *name)
{
    QString vendorId, company;
    if (!findVendor(box->text(), vendorId, company))
        return false;
    box->setText(vendorId);
    if (name)
        name->setText(company);
    return true;
}

void wireCodeBox(QWidget *dialog, QLineEdit *box, QPushButton *browse,
                 const std::function<void(bool &)> &validate, const std::function<void()> &browseClick)
{
    orl::forms::setCausesValidation(browse, false);
    orl::forms::setValidator(box, validate);
    orl::forms::enterMovesNext(box);
    orl::forms::setKeyFilter(box, orl::forms::upperCaseKey);
    // The dialog is the connection's context, so clicks stop reaching browseClick once it is
    // destroyed.
    QObject::connect(browse, &QPushButton::clicked, dialog, browseClick);
}

void addAllOrBalance(QWidget *dialog, QBoxLayout *layout, QGroupBox *&frame, QRadioButton *&all,
                     QRadioButton *&balance)
{
    frame = new QGroupBox(dialog);
    frame->setObjectName(QStringLiteral("fraAll"));
    auto *choices = new QHBoxLayout(frame);
    // Sharing one parent makes the two buttons exclusive; neither is checked here, so the starting
    // choice is left to the caller.
    all = new QRadioButton(QStringLiteral("All"), frame);
    all->setObjectName(QStringLiteral("optAll"));
    balance = new QRadioButton(QStringLiteral("W/ Balance"), frame);
    balance->setObjectName(QStringLiteral("optBalance"));
    choices->addWidget(all);
    choices->addWidget(balance);
    layout->addWidget(frame);
}

} // namespace modDialogVendor
