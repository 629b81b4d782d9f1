#pragma once
// The link frame of the hospital's doctors and inventory suppliers to their
// vendors: a list of every code with its vendor (ticked while the code is
// active), an entry tab with the code, its name and the vendor field, Add for
// a code typed in, and one link written per save through the server's
// procedure, its user-log line in the same transaction.
#include "hospital/LinkFrame.h"

class QGroupBox;
class QRadioButton;

class VendorLinkWindow : public hospital::LinkFrame {
    Q_OBJECT
public:
    // The frame's options, set for these windows, and what is their own.
    struct Shape : Options {
        Shape();
        QString vendorLabel;
        QString listProcedure, nameColumn, codeColumn;
        int wideColumn = 3000;      // the "Description" and "Vendor" columns, twips
        bool doctor = false;        // bold inactive rows, the sort options, no "Selected" line, no code test
        QString linkTable, linkColumn, countColumn;
        QString saveProcedure;
        QString file, fileColumn, fileWord;   // the hospital's table of the codes, and how a refusal names it
        QString logWord;            // "Doctor: ", "Supplier: "
    };

    QGroupBox *fraSorting = nullptr;
    QRadioButton *optSort[2] = {};
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtVendor = nullptr;

protected:
    VendorLinkWindow(Shape shape, QWidget *parent);

    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;
    bool readyToSave() override;
    void checkNewCode(bool &cancel) override;

private:
    static Shape settled(Shape shape);
    void optSort_Click(int index);
    void sortingFollowsTab(int index);

    const Shape shape_;
    CodeField *vendor_ = nullptr;
};
