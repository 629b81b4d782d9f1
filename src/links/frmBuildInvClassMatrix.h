#pragma once
// Inventory Classification/Location: five accounts for each pair of an
// inventory location and an item classification, one row of
// tbInvClass_Matrix per pair; a pair changed at another workstation since it
// was opened is not written over.
#include "links/LinkWindow.h"

#include <QStringList>

class frmBuildInvClassMatrix : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildInvClassMatrix(QWidget *parent = nullptr);

    QLineEdit *txtLocationID = nullptr;
    QLineEdit *txtClassificationID = nullptr;
    QLineEdit *txtDescription2 = nullptr;
    CodeField *purchase = nullptr, *retail = nullptr, *expense = nullptr, *cost = nullptr, *inputTax = nullptr;

protected:
    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    QString rowKey(const QTreeWidgetItem *row) const override;
    QString editKey() const override;
    std::optional<QString> changedMeanwhile() override;
    bool linkExists() override;
    QString logLine(bool existed) override;
    void writeLink() override;
    void clearEdit() override;

private:
    // The pair's row as it stood when the pair was opened: its five codes,
    // or nothing while the pair had no row.
    std::optional<QStringList> storedRow() const;
    std::optional<QStringList> opened_;
};
