#pragma once
// What the AP - Others window and the invoice reference window are alike: a
// "Data Entry" dialog of the tools menu over a body whose main column takes
// the boxes and grids and whose end takes the five commands; the header boxes
// both show; the keys of those boxes; and what a change by the user, a
// discard and the window's going do.
#include "books/payables/VoucherFrame.h"

#include <QDialog>
#include <QString>

class ctlGrid;
class QComboBox;
class QDateTimeEdit;
class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QObject;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace payables {

class EntryWindow : public QDialog {
    Q_OBJECT
public:
    ~EntryWindow() override;

    // The handlers the commands and the tools menu reach, for the tests that
    // act as the user.
    virtual void cmdOption0_Click() = 0;   // Save
    virtual void cmdOption1_Click() = 0;   // Ignore
    virtual void cmdOption2_Click() = 0;   // Close
    virtual void cmdOption3_Click() = 0;   // Delete Row
    // Add Row: by default nothing, the grid adding a row when the entry moves
    // past its last cell.
    virtual void cmdOption4_Click() {}
    virtual void mnuAccount_Click() = 0;
    virtual void mnuVendors_Click() = 0;

    // Anything the user changed since the voucher was last loaded or cleared.
    bool Changed = false;

    QMenuBar *menuBar = nullptr;
    QLabel *lblTransType = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QComboBox *cboTerms = nullptr;
    QComboBox *cboType = nullptr;
    QLineEdit *txtAmount = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QLabel *lblTotInvoice = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QPushButton *cmdOption4 = nullptr;

protected:
    // The window named `name` with its frame made: the tools menu over the
    // body (`body`) and its main column (`main`).
    EntryWindow(const QString &name, QWidget *parent);

    // Save, Ignore, Close, Delete Row and Add Row, made in that order at the
    // end of the body.
    void addEntryCommands();
    // The tools menu's entries and the five commands, each to its handler.
    void connectEntryCommands();

    // A key pressed in one of the filtered boxes: capital letters in the
    // voucher and vendor boxes, F9 in the vendor box opens the vendors, Enter
    // moves to the next box unless `enterTaken` takes it for that box.
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual bool enterTaken(QObject *box);
    // The close box and Esc ask as Close does.
    void reject() override;

    // A change by the user, not by the form setting its fields up.
    void markChanged();
    // "Changes will be ignored!": true when the user lets them go.
    bool discardAsked();
    // The window goes, as saved or as closed, its changes let go.
    void leave(bool saved);

    QHBoxLayout *body = nullptr;
    QVBoxLayout *main = nullptr;
    // The form, not the user, is changing the fields.
    bool settingUp_ = true;

private:
    ToolsMenu tools_;
};

} // namespace payables
