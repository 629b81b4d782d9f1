/*
 * Asks for the purchase account of one location and classification and stores it in
 * tbInvClass_Matrix. ShowDialog is the way in: it fills the fields through load, runs the dialog,
 * and hands the new code back only if saved() is true. cmdSave_Click checks the field, writes
 * within a transaction, and sets saved_ and savedCode_ after the commit. Leaving by Cancel or
 * Escape sets neither, so the caller's code stays as it was.
 */
#include "links/frmSetInvClassPurchase.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/CodeField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

frmSetInvClassPurchase::frmSetInvClassPurchase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetInvClassPurchase"));
    setWindowTitle(QStringLiteral("Set-up"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // Makes a box that only displays: it cannot be edited, takes no focus, and is shaded to look
    // that way.
    auto locked = [this](const QString &name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        QPalette p = b->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Midlight));
        b->setPalette(p);
        return b;
    };
    txtLocationID = locked(QStringLiteral("txtLocationID"));
    txtLocation = locked(QStringLiteral("txtLocation"));
    txtClassificationID = locked(QStringLiteral("txtClassificationID"));
    txtClassification = locked(QStringLiteral("txtClassification"));
    int r = 0;
    // Each pass adds one row and raises r, so the location is in row 0, the classification in row
    // 1, and r is 2 when the purchase field is placed.
    for (auto [label, id, name] : {std::tuple{"Location", txtLocationID, txtLocation},
                                   std::tuple{"Classification", txtClassificationID, txtClassification}}) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(id);
        line->addWidget(name, 1);
        grid->addLayout(line, r++, 1);
    }
    purchaseField = new CodeField(CodeField::Kind::Account, QStringLiteral("GL/Purchase"), QStringLiteral("txtPurchase"),
                                  QStringLiteral("cmdPurchase"), QStringLiteral("txtPurchaseDesc"), grid, r, this);
    purchaseField->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    purchaseField->button->setFocusPolicy(Qt::ClickFocus);
    purchaseField->description->setFocusPolicy(Qt::NoFocus);
    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdOpt0"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdOpt1"));
    // A QDialog makes its push buttons auto-default, so Enter could press one of them. This turns
    // that off, and keyPressEvent drops any Enter that reaches the dialog.
    for (QPushButton *b : {cmdSave, cmdCancel, purchaseField->button}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Lets Cancel be pressed while the purchase box holds a text that would not pass its check.
    orl::forms::setCausesValidation(cmdCancel, false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    setTabOrder(purchaseField->box, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
}

void frmSetInvClassPurchase::load(const QString &locationID, const QString &location, const QString &classificationID,
                                  const QString &classification, const QString &purchase)
{
    txtLocationID->setText(locationID);
    txtLocation->setText(location);
    txtClassificationID->setText(classificationID);
    txtClassification->setText(classification);
    purchaseField->load(purchase);
}

bool frmSetInvClassPurchase::ShowDialog(const QString &locationID, const QString &location,
                                        const QString &classificationID, const QString &classification,
                                        QString &purchase, QWidget *parent)
{
    ORL_PROC("frmSetInvClassPurchase.ShowDialog");
    frmSetInvClassPurchase dlg(parent);
    dlg.load(locationID, location, classificationID, classification, purchase);
    orl::forms::ShowModal(&dlg);
    if (!dlg.saved())
        return false;
    // The code has to be copied out here, because dlg is destroyed on return.
    purchase = dlg.savedCode();
    return true;
    ORL_RAISES;
    return false;
}

void frmSetInvClassPurchase::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape goes through the button, so both ways of leaving run the same handler.
        cmdCancel->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void frmSetInvClassPurchase::cmdSave_Click()
{
    ORL_PROC("frmSetInvClassPurchase.cmdOpt0_Click");
    // The field checks run first, and recheck only if they pass. The code is read after both, so
    // it is the one they have accepted.
    if (!orl::forms::validateFields(this) || !purchaseField->recheck())
        return;
    orl::db::Connection &cn = *module1::Connection;
    const QVariantList key{txtLocationID->text(), txtClassificationID->text()};
    const QString code = purchaseField->code();
    {
        // The existence checks and the write share one transaction, so a failure between them
        // leaves no part of the change behind.
        orl::db::Transaction t(cn);
        if (cn.Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvLocation WHERE LocationID = ?"), {key[0]}).eof() ||
            cn.Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvClassification WHERE ItemClassificationID = ?"),
                    {key[1]})
                .eof()) {
            // Rolled back before the message, so that the transaction does not stay open while the
            // user reads it. The dialog stays up with saved_ still false.
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("The location '%1' or the classification '%2' is no longer in the "
                                              "inventory: nothing was saved.")
                                   .arg(key[0].toString(), key[1].toString()),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return;
        }
        // The list joins in the order of the placeholders: code, location, classification. Only
        // PurchaseCode is set, so the other accounts of an existing row are kept.
        const int changed = cn.Execute(QStringLiteral("UPDATE tbInvClass_Matrix SET PurchaseCode = ? "
                                                      "WHERE LocationID = ? AND ItemClassificationID = ?"),
                                       QVariantList{code} + key);
        // No row changed means the pair has none yet, so one is inserted. Here the key comes
        // first, giving location, classification, code.
        if (changed == 0)
            cn.Execute(QStringLiteral("INSERT INTO tbInvClass_Matrix (LocationID, ItemClassificationID, PurchaseCode) "
                                      "VALUES (?, ?, ?)"),
                       key + QVariantList{code});
        t.commit();
    }
    // Set after the commit, so an exception in the writing leaves saved_ false and ShowDialog does
    // not report a code that was not stored.
    saved_ = true;
    savedCode_ = code;
    accept();
    ORL_ENDS;
}
