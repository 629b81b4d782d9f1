/*
 * Computes control sizes and positions for resized containers, locks and sizes input boxes, and
 * finds, centres and closes windows. The resize helpers calculate in a wider type and pass the
 * result through one range check before returning it. Three of the four lock helpers share the
 * background painting and differ in how they stop input. Centring relies on the lookup of the main
 * window and falls back to the screen when there is none.
 */
#include "core/module1_windows.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Input.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStandardPaths>
#include <cmath>

namespace module1 {

namespace {
// Raises instead of letting the value wrap; callers must do their arithmetic in 64 bits before the
// call, or the overflow has already happened.
qint32 checked(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        orl::trail::raiseOwn(QStringLiteral("Overflow"), orl::kOverflowNumber);
    return qint32(v);
}

void paintLocked(QWidget *w, bool lock)
{
    QPalette p = w->palette();
    // The colour comes from the application's palette, not the widget's, so unlocking brings back
    // the standard background even after repeated locking. A base colour set on the widget itself
    // is lost.
    p.setColor(QPalette::Base, QApplication::palette().color(lock ? QPalette::Button : QPalette::Base));
    w->setPalette(p);
}
} // namespace

qint32 NewControlSize(qint32 newContainer, qint32 designContainer, qint32 designControl)
{
    ORL_PROC("module1.NewControlSize");
    // The control takes up the container's whole change: 300 in a container grown from 1000 to
    // 1200 becomes 500. Shrunk to 600 it gives -100, as nothing is clamped at zero.
    return checked(qint64(newContainer) - designContainer + designControl);
    ORL_RAISES;
}

qint32 DockControlBottom(qint32 newContainer, qint32 designContainer, qint32 designPosition)
{
    ORL_PROC("module1.DockControlBottom");
    // Keeps the distance to the bottom edge: position 550 of 600 leaves 50, so a container of 800
    // gives 750.
    return checked(qint64(newContainer) - (qint64(designContainer) - designPosition));
    ORL_RAISES;
}

qint32 DockControlRight(qint32 newContainer, qint32 designContainer, qint32 designPosition)
{
    ORL_PROC("module1.DockControlRight");
    return checked(qint64(newContainer) - (qint64(designContainer) - designPosition));
    ORL_RAISES;
}

qint32 DockControlLeft(qint32 newContainer, qint32 designContainer, qint32 designPosition)
{
    ORL_PROC("module1.DockControlLeft");
    if (designContainer == 0)
        orl::trail::raiseOwn(QStringLiteral("Division by zero"), 11);
    // Scales the position in proportion: 100 of 500 becomes 150 of 750. Ties go to the even number
    // in the default rounding mode. The product stays within 2^62, so the conversion to 64 bits is
    // defined before the range check.
    const double v = double(newContainer) / double(designContainer) * double(designPosition);
    return checked(qint64(std::nearbyint(v)));
    ORL_RAISES;
}

void FitAmountBox(QLineEdit *box)
{
    const QString widest = FormatAmount(-orl::largestDocumentAmount());
    const QMargins text = box->textMargins();
    // The frame on each side, the line edit's own two-pixel margin inside it
    // and the cursor's width.
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // Measured with the font, margins and style the box has now; set those first, since a later
    // change does not adjust the width.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest) + text.left() + text.right() + 2 * frame + 4 + 2);
}

void LockTextBox(QLineEdit *box, bool lock)
{
    ORL_PROC("module1.LockTextBox");
    paintLocked(box, lock);
    box->setReadOnly(lock);
    ORL_RAISES;
}

void LockComboBox(QComboBox *box, bool lock)
{
    ORL_PROC("module1.LockComboBox");
    paintLocked(box, lock);
    // A locked combo keeps the focus and shows its text, but cannot change.
    box->setProperty("orl_locked", lock);
    // Only an editable combo has a line edit; without the test the call would go through a null
    // pointer.
    if (box->isEditable() && box->lineEdit())
        box->lineEdit()->setReadOnly(lock);
    box->setAttribute(Qt::WA_TransparentForMouseEvents, lock);
    // Tab still reaches a locked combo, a click does not. Unlocking sets StrongFocus whatever the
    // policy was before.
    box->setFocusPolicy(lock ? Qt::TabFocus : Qt::StrongFocus);
    ORL_RAISES;
}

void LockDatePicker(QDateTimeEdit *picker, bool lock)
{
    ORL_PROC("module1.LockDatePicker");
    paintLocked(picker, lock);
    // Disabling also takes the picker out of the tab order, unlike a locked text box, which can
    // still be entered and copied from.
    picker->setEnabled(!lock);
    ORL_RAISES;
}

void LockDTPicker(QDateTimeEdit *picker, bool lock)
{
    // Leaves the background colour alone, unlike LockDatePicker.
    ORL_PROC("module1.LockDTPicker");
    picker->setEnabled(!lock);
    ORL_RAISES;
}

QWidget *MainWindow()
{
    // The match is by object name, not by class; callers must allow for null while no such window
    // exists.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmMain"))
            return w;
    return nullptr;
}

void CenterForm(QWidget *form)
{
    ORL_PROC("module1.CenterForm");
    QWidget *main = MainWindow();
    const int mainWidth = main ? main->frameGeometry().width() : form->screen()->availableGeometry().width();
    const int topTwips = orl::forms::twipsToPixelsY(150);
    // In an MDI area the sub-window is the frame that moves; moving the form would only shift it
    // inside that frame.
    QWidget *target = form->parentWidget() && qobject_cast<QMdiSubWindow *>(form->parentWidget())
                          ? form->parentWidget()
                          : form;
    target->move((mainWidth - target->frameGeometry().width()) / 2, topTwips);
    ORL_RAISES;
}

void ManualUnloadForm(const QString &name)
{
    ORL_PROC("module1.ManualUnloadForm");
    // Matches are collected before the first close, so closing cannot disturb the search. A plain
    // control that bears the name is passed over.
    QList<QWidget *> found;
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget())))
            found << w;
    for (QWidget *w : found) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->close();
        else
            w->close();
    }
    ORL_RAISES;
}

} // namespace module1

namespace Module3 {

// Any text other than "{Tab}", in whatever case, does nothing, and the second argument is ignored.
void SendKeys(const QString &keys, bool)
{
    ORL_PROC("Module3.SendKeys");
    // The focus moves inside the program; no keystroke leaves it.
    if (keys.compare(QStringLiteral("{Tab}"), Qt::CaseInsensitive) == 0)
        if (QWidget *w = QApplication::focusWidget())
            orl::forms::moveToNext(w);
    ORL_RAISES;
}

QString getPathToDesktop()
{
    ORL_PROC("Module3.getPathToDesktop");
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    ORL_RAISES;
}

} // namespace Module3
