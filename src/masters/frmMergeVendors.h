#pragma once
// Merges one vendor code into another: every document of the code to merge
// comes to name the code to retain, and the code to merge is deleted.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmMergeVendors : public QDialog {
    Q_OBJECT
public:
    explicit frmMergeVendors(QWidget *parent = nullptr);

    // Index 0 the code to retain, 1 the code to merge.
    QLineEdit *txtCode[2] = {};
    QLineEdit *txtClass[2] = {}, *txtCompany[2] = {}, *txtAddress1[2] = {}, *txtAddress2[2] = {};
    QLineEdit *txtTelNo[2] = {}, *txtFaxNo[2] = {}, *txtTIN[2] = {};
    QPushButton *cmdMerge = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void txtCode_Validate(int index, bool &cancel);
    void cmdMerge_Click();
};
