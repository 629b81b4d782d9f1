#pragma once
// "Batch Number Range": prints the batch journals of a range of batches of
// the open book (type 3, the only type the journal books use).
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmAPVRange : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVRange(QWidget *parent = nullptr);
    void ShowDialog(qint16 type);
    void cmdOk_Click();

    QLineEdit *txtFrom = nullptr, *txtTo = nullptr;
    QPushButton *cmdOk = nullptr, *cmdClose = nullptr;
};
