#pragma once
// The GL account box the code tables share (Banks, Tax Account Codes,
// Payable Types, Petty Cash Fundings): a typed text is looked up in the
// chart when the box is left (and again by every save, through the field
// checks), a "..." button searches with the text as it stands, and what a
// save stores is the code the lookup found, never the text typed. The title
// shows either in a box of its own beside the code or, as "code - title", in
// the box itself while it does not have the focus.
#include <QObject>
#include <QString>

class QEvent;
class QLineEdit;
class QPushButton;
class clsAccount;

class AccountBox : public QObject {
    Q_OBJECT
public:
    enum class Empty {
        NoAccount,    // an emptied box stores no account
        KeepsChosen,  // an emptied box keeps the account chosen before
    };
    // `title` is the box beside the code, or null for the title in the box.
    // `notFound` is what the title shows for a stored code the chart lacks
    // (the code then stays shown); a null text empties both instead.
    AccountBox(QLineEdit *box, QPushButton *lookup, QLineEdit *title, Empty empty, QString notFound,
               QObject *parent);

    // The code a save stores: the last one the lookup found (or loaded).
    const QString &code() const { return code_; }
    // A record's stored account, shown with its title.
    void load(const QString &stored);
    void clear();
    QLineEdit *box() const { return box_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void validate(bool &cancel);
    void lookupClicked();
    void take(const clsAccount &account);
    void showTitle(const QString &title);
    void showInBox();

    QLineEdit *box_;
    QPushButton *lookup_;
    QLineEdit *title_;
    Empty empty_;
    QString notFound_;
    QString code_;
    QString shown_;   // the "code - title" text the box shows (title in the box)
};
