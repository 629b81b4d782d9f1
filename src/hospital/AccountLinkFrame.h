#pragma once
// The link windows that give each code of the hospital one general-ledger
// account (cards, business classes, receivable companies): the frame with
// its "GL" row (txtGL, cmdGLBank, txtGLName), emptied for a new entry.
#include "hospital/LinkFrame.h"

namespace hospital {

class AccountLinkFrame : public LinkFrame {
    Q_OBJECT
public:
    QLineEdit *txtGL = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtGLName = nullptr;

protected:
    // `buttonLooksUp`: the "..." searches with the box's text.
    AccountLinkFrame(Options options, bool buttonLooksUp, QWidget *parent);

    void clearFields() override;
};

} // namespace hospital
