#pragma once
// "Check Cancellation": cancels one issued check that is neither posted nor
// cancelled, with a reason. "&Cancel Check" looks the check up again and
// refuses as the lookup does; the boxes are emptied after a refusal and
// after a cancellation, so nothing of an earlier check is sent.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmChkCancel : public QDialog {
    Q_OBJECT
public:
    explicit frmChkCancel(QWidget *parent = nullptr);

    void txtCheckNum_Validate(bool &cancel);
    void cmdCHKfind_Click();
    void cmdOption_Click(int index);

    QLabel *lblHeading = nullptr;
    QLineEdit *txtCheckNum = nullptr, *txtAPVNo = nullptr, *txtCVNo = nullptr, *txtPayee = nullptr,
              *txtDate = nullptr, *txtAmount = nullptr;
    QPushButton *cmdCHKfind = nullptr;
    QGroupBox *fraInfo = nullptr, *fraReason = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    // 0 "&Cancel Check", 1 "C&lose".
    QPushButton *cmdOption[2] = {nullptr, nullptr};

private:
    // The lookup; true with the check shown, false after its refusal (shown).
    bool lookUp();
    // The refusals on the resolved row, and its values shown.
    bool showCheck();
    bool refuse(const char *text);
    void clearBoxes();

    qint64 checkId_ = 0;
    QString lookedUp_;
};
