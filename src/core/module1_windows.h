#pragma once
// Window and input helpers shared by the windows.
#include <QString>

class QWidget;
class QLineEdit;
class QComboBox;
class QDateTimeEdit;

namespace module1 {

qint32 NewControlSize(qint32 newContainer, qint32 designContainer, qint32 designControl);
qint32 DockControlBottom(qint32 newContainer, qint32 designContainer, qint32 designPosition);
qint32 DockControlRight(qint32 newContainer, qint32 designContainer, qint32 designPosition);
qint32 DockControlLeft(qint32 newContainer, qint32 designContainer, qint32 designPosition);

void LockTextBox(QLineEdit *box, bool lock);
// An amount box at least as wide as the largest amount a document carries,
// negative, in the regional form: a total is shown whole, never scrolled
// past its leading digits.
void FitAmountBox(QLineEdit *box);
void LockComboBox(QComboBox *box, bool lock);
void LockDatePicker(QDateTimeEdit *picker, bool lock);
void LockDTPicker(QDateTimeEdit *picker, bool lock);

// Centres the window across the main window's width, 150 twips from its top.
void CenterForm(QWidget *form);
// Closes every open window whose name is exactly `name`.
void ManualUnloadForm(const QString &name);
// The main window of the run (the first top-level main window).
QWidget *MainWindow();

} // namespace module1

namespace Module3 {
// Every caller sends "{Tab}": the focus moves to the next control in tab order.
void SendKeys(const QString &keys, bool wait = false);
QString getPathToDesktop();
} // namespace Module3
