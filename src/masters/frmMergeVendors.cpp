/*
 * Merges one vendor code into another and deletes the merged code. Two identical frames are built
 * in a loop, index 0 for the code to retain and index 1 for the code to merge. Leaving a code box
 * runs txtCode_Validate, which looks the vendor up and fills that frame's display boxes, so the
 * user can compare both vendors first. cmdMerge_Click validates again, then moves the documents,
 * deletes the old code and writes the log entry in one transaction.
 */
#include "masters/frmMergeVendors.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsVendor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Merging moves every document of one vendor to another: it asks for the
// vendor file's right wherever it is opened from.
const orl::forms::WindowDef frmMergeVendorsWindow("frmMergeVendors", {"VEND", "the Vendors file"}, [](QWidget *parent) {
    frmMergeVendors w(parent);
    orl::forms::ShowModal(&w);
});

// Makes a display box that takes no focus, so Tab and Enter go between the code boxes and the
// buttons. The index becomes part of the object name: "txtClass" with 1 gives "txtClass_1".
QLineEdit *mergeDisplay(const char *name, int index)
{
    auto *box = new QLineEdit;
    box->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
} // namespace

frmMergeVendors::frmMergeVendors(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMergeVendors"));
    setWindowTitle(QStringLiteral("Merge Vendors"));
    auto *v = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto *frame = new QGroupBox(i == 0 ? QStringLiteral("Code to Retain") : QStringLiteral("Code to Merge"));
        frame->setObjectName(QStringLiteral("fraFrame4_%1").arg(i));
        auto *g = new QGridLayout(frame);
        g->setColumnStretch(1, 1);
        txtCode[i] = new QLineEdit;
        txtCode[i]->setObjectName(QStringLiteral("txtCode_%1").arg(i));
        txtCode[i]->setMaximumWidth(orl::forms::tx(1500));
        txtClass[i] = mergeDisplay("txtClass", i);
        txtClass[i]->setMaximumWidth(orl::forms::tx(600));
        txtCompany[i] = mergeDisplay("txtCompany", i);
        txtAddress1[i] = mergeDisplay("txtAddress1", i);
        txtAddress2[i] = mergeDisplay("txtAddress2", i);
        txtTelNo[i] = mergeDisplay("txtTelNo", i);
        txtFaxNo[i] = mergeDisplay("txtFaxNo", i);
        txtTIN[i] = mergeDisplay("txtTIN", i);
        // Next free grid row of this frame. The helpers below capture it by reference and advance
        // it, so the order of the calls is the order on screen.
        int row = 0;
        auto line = [&](const QString &label, QWidget *w) {
            g->addWidget(new QLabel(label), row, 0);
            g->addWidget(w, row++, 1);
        };
        auto hint = [&](const QString &text) {
            auto *l = new QLabel(text);
            l->setStyleSheet(QStringLiteral("color: gray; font-size: 8pt"));
            g->addWidget(l, row++, 1);
        };
        line(QStringLiteral("Payee Code :"), txtCode[i]);
        line(QStringLiteral("Classification :"), txtClass[i]);
        line(QStringLiteral("Complete Name :"), txtCompany[i]);
        line(QStringLiteral("Address 1 :"), txtAddress1[i]);
        hint(QStringLiteral("House/Bldg #, Street, Barangay"));
        line(QStringLiteral("2 :"), txtAddress2[i]);
        hint(QStringLiteral("District/Municipality, City/Province"));
        auto *tel = new QHBoxLayout;
        tel->addWidget(txtTelNo[i], 1);
        tel->addWidget(new QLabel(QStringLiteral("  Fax No. :")));
        tel->addWidget(txtFaxNo[i], 1);
        // The label uses the row without advancing it; the layout beside it does that. Telephone
        // and fax thus share one row, and the TIN goes below them.
        g->addWidget(new QLabel(QStringLiteral("Telephone # :")), row, 0);
        g->addLayout(tel, row++, 1);
        line(QStringLiteral("TIN :"), txtTIN[i]);
        for (QLineEdit *b : {txtClass[i], txtCompany[i], txtAddress1[i], txtAddress2[i], txtTelNo[i], txtFaxNo[i],
                             txtTIN[i]})
            module1::LockTextBox(b, true);
        v->addWidget(frame);
        orl::forms::enterMovesNext(txtCode[i]);
        // The index is captured by value, because the validator runs long after the loop variable
        // is gone.
        orl::forms::setValidator(txtCode[i], [this, i](bool &cancel) { txtCode_Validate(i, cancel); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdMerge = new QPushButton(QStringLiteral("&Merge"));
    cmdMerge->setObjectName(QStringLiteral("cmdMerge"));
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdMerge, cmdClose}) {
        // Enter must not press a button here: a stray Enter in a code box would otherwise start a
        // merge that deletes a vendor.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // Lets the user close the window while a code box holds a code that would be refused.
    orl::forms::setCausesValidation(cmdClose, false);
    setTabOrder(txtCode[0], txtCode[1]);
    setTabOrder(txtCode[1], cmdMerge);
    setTabOrder(cmdMerge, cmdClose);
    connect(cmdMerge, &QPushButton::clicked, this, [this] { cmdMerge_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmMergeVendors.cmdClose_Click");
        reject();
        ORL_ENDS;
    });
    resize(orl::forms::tx(7600), sizeHint().height());
    // Done after the resize, since rect() must have its final size. On a 1920 x 1080 area a 600 x
    // 400 window goes to 959 - 299 = 660 and 539 - 199 = 340.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtCode[0]->setFocus();
}

void frmMergeVendors::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through the button, so it leaves by the same handler as a click.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    // Swallowed here so that QDialog does not act on Enter; moving to the next field is set up by
    // enterMovesNext.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void frmMergeVendors::txtCode_Validate(int index, bool &cancel)
{
    ORL_PROC("frmMergeVendors.txtCode_Validate");
    // An empty box passes, so the user can move about freely; cmdMerge_Click turns empty codes
    // away itself.
    if (txtCode[index]->text().isEmpty())
        return;
    clsVendor v;
    if (!v.Validate(module1::ATrim(txtCode[index]->text()), QString())) {
        cancel = true;
        return;
    }
    // The box takes the code from the vendor record in place of what was typed. cmdMerge_Click
    // reads the boxes afterwards, so its comparison of the two codes does not depend on how they
    // were typed.
    txtCode[index]->setText(v.VendorID);
    txtClass[index]->setText(v.ClassificationID);
    txtCompany[index]->setText(v.Company);
    txtAddress1[index]->setText(v.Address1());
    txtAddress2[index]->setText(v.Address2());
    txtTelNo[index]->setText(v.Phone);
    txtFaxNo[index]->setText(v.Fax);
    txtTIN[index]->setText(v.TIN());
    ORL_ENDS;
}

// Both steps stand or fall together: a deletion that fails leaves every
// document under the code it had.
void frmMergeVendors::cmdMerge_Click()
{
    ORL_PROC("frmMergeVendors.cmdMerge_Click");
    // Must come before the codes are read, because validation can refuse a code or rewrite its
    // box.
    if (!orl::forms::validateFields(this))
        return;
    const QString retain = module1::ATrim(txtCode[0]->text());
    const QString merge = module1::ATrim(txtCode[1]->text());
    // Equal codes have to stop here: with V001 in both boxes, the second procedure would delete
    // the very vendor to be retained.
    if (retain.isEmpty() || merge.isEmpty() || retain == merge)
        return;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        // The code to merge goes first, the reverse of the box order. With V001 to retain and V002
        // to merge, the arguments are V002, V001, and the log reads "V002 into V001". The deletion
        // must follow, once the documents no longer name V002.
        cn.Call(QStringLiteral("sp_Maintenance_MergeVendors"), {merge, retain});
        cn.Call(QStringLiteral("sp_Maintenance_DeleteVendor"), {merge});
        module1::SaveUserLog(QStringLiteral("Merged Vendor : ") + merge + QStringLiteral(" into ") + retain);
        tx.commit();
    }
    // Shown after the block has ended, so no transaction stays open while the message waits for an
    // answer.
    orl::forms::MsgBox(QStringLiteral("CODES MERGED."), orl::forms::OKOnly, orl::forms::Icon::Information);
    accept();
    ORL_ENDS;
}

// The window definition is local to this source file, so this function is what makes it known to
// the registry.
void orl_register_masters_frmMergeVendors()
{
    orl::forms::registerWindow(frmMergeVendorsWindow);
}
