/*
 * Makes the window, the frame and the parts of the code row, but puts none of them into a layout.
 * A derived constructor adds the row to frameGrid_ and the frame to its own layout.
 */
#include "reports/CodeRowDialog.h"
#include "reports/DialogWidth.h"
#include "platform/forms/Input.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CodeRowDialog::CodeRowDialog(const Names &names, const QString &codeCaption, QWidget *parent) : QDialog(parent)
{
    setObjectName(names.window);
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);

    fraFrame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    frameGrid_ = new QGridLayout(fraFrame1);
    // These parts are children of the frame from the start, so Qt deletes them with it.
    lblLabel1 = new QLabel(codeCaption, fraFrame1);
    lblLabel1->setObjectName(names.codeLabel);
    codeBox_ = new QLineEdit(fraFrame1);
    codeBox_->setObjectName(names.codeBox);
    codeButton_ = new QPushButton(QStringLiteral("..."), fraFrame1);
    codeButton_->setObjectName(names.codeButton);
    codeButton_->setAutoDefault(false);
    orl::forms::setCausesValidation(codeButton_, false);
}
