#pragma once
// Set-up: the purchase account of one pair of an inventory location and an
// item classification, its row of tbInvClass_Matrix made when it has none.
#include <QDialog>
#include <QString>

class CodeField;
class QLineEdit;
class QPushButton;
class QKeyEvent;

class frmSetInvClassPurchase : public QDialog {
    Q_OBJECT
public:
    explicit frmSetInvClassPurchase(QWidget *parent = nullptr);

    // True once Save has stored the code, which `purchase` then holds;
    // false, `purchase` as it was, when the dialog was left otherwise.
    static bool ShowDialog(const QString &locationID, const QString &location, const QString &classificationID,
                           const QString &classification, QString &purchase, QWidget *parent = nullptr);

    QLineEdit *txtLocationID = nullptr, *txtLocation = nullptr;
    QLineEdit *txtClassificationID = nullptr, *txtClassification = nullptr;
    CodeField *purchaseField = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;

    void load(const QString &locationID, const QString &location, const QString &classificationID,
              const QString &classification, const QString &purchase);
    bool saved() const { return saved_; }
    QString savedCode() const { return savedCode_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void cmdSave_Click();
    bool saved_ = false;
    QString savedCode_;
};
