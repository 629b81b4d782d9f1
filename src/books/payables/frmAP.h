#pragma once
// The Accounts Payable Book: the hub from which every AP function starts.
// It keeps no records; its menus and toolbar open the voucher forms, the
// period dialogs, the vendors window and the AP reports. Settings, rights
// and the Form 2307 procedure decide what it offers, once, when it loads.
// Items whose windows are not part of the program yet are there, disabled.
#include "books/BookWindow.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class frmAP : public BookWindow {
    Q_OBJECT
public:
    explicit frmAP(QWidget *parent = nullptr);

    // "&AP Voucher", "&Maintenance", "E&xit".
    void mnuInv0_Click();
    void mnuInv7_Click();
    void mnuAPSuppliers_Click();
    void mnuAPOthers_Click();
    void mnuAPEditingInvoice_Click();
    void mnuAPSuppliersEdit_Click();
    void mnuGen0_Click();
    void mnuGen1_Click();
    // "Vouchers Payable": the register's windows, each modal.
    void mnuVPNum_Click();
    void mnuVPBegin_Click();
    void mnuVPChkVoucher_Click();
    void mnuVPJV_Click();
    void mnuExit_Click();
    void Toolbar1_ButtonClick(const QString &key);

    // Printing, cancelling, verifying and posting vouchers.
    void mnuInv1_Click();
    void mnuInv2_Click();
    void mnuInv4_Click();
    void mnuInv5_Click();
    void mnuPost_Click();
    void mnuUnpost_Click();
    void mnuCreditCancel_Click();
    void mnuCreditEdit_Click();
    void mnuCreditUpload_Click();
    void mnuCreditPrint_Click();

    // "&Reports" and the Form 2307 item (rptAPBook.cpp).
    void mnuRegister2_Click();
    void mnuRegister0_Click();
    void mnuRep1_Click();
    void mnuRegister1_Click();
    void mnuReportVouchersApproved_Click();
    void mnuCancelledVouchers_Click();
    void mnuAPVVendor_Click();
    void mnuRep7_Click();
    void mnuRep2_Click();
    void mnuRep3_Click();
    void mnuRep5_Click();
    void mnuRep4_Click();
    void mnuRep16_Click();
    void mnuRep14_Click();
    void mnuVAT0_Click();
    void mnuVAT1_Click();
    void mnuVATMonthlyDisk_Click();
    void mnuVATQuarterDisk_Click();
    void mnuOutput_Click();
    void mnuDetailed_Click();
    void mnuRep8_Click();
    void mnuRep9_Click();
    void mnuRep10_Click();
    void mnuRep11_Click();
    void mnuRep12_Click();
    void mnuReportAPDueDate_Click();
    void mnuReportAnalysisAccount_Click();
    void mnuReportAnalysisPayee_Click();
    void mnuReportJournalBook_Click();
    void mnuAsset0_Click();
    void mnuAsset1_Click();
    void mnuRep15_Click();
    void mnuReportPharamcyInventory_Click();
    void mnuReportInventoryCSR_Click();
    void mnuReportRepairMaintenance_Click();
    void mnuWTaxRep_Click();
    void mnuForm2307Voucher_Click();
    // The submenus that mark the AP book's reports when they open.
    void mnuRep0_Click();
    void mnuRep6_Click();
    void mnuRep13_Click();

    // Prints Form 2307 for the AP vouchers whose internal numbers lie in the range.
    void Form2307(const QString &fromVoucher, const QString &toVoucher);

    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuInvs = nullptr, *mnuMemo = nullptr, *mnuRepo = nullptr, *mnuGeneral = nullptr, *mnuWindow = nullptr,
          *mnuHelp = nullptr;
    QAction *mnuExit = nullptr;
    // Toolbar buttons by position: 1 enter, 2 enterfa, 4 print, 6 post,
    // 8 cancel, 10 register, 12 close (odd ones between are separators).
    QAction *tbButton[13] = {};

private:
    void Form_Load();
    void SetUserAccess();
    void LoadDataEntry();
    void buildMenus();
    void buildReportsMenu();
    void buildToolbar();
    // The view-only right "AV": told once, at the start of every action that
    // changes the book, whatever opened it.
    bool mayChangeBook();

    void Report_APVRegister();
    void Report_APVRegisterAlpha();
    void Report_APAging();
    void APDetailedCrossTab();
    void periodDialog(qint16 task, qint16 report);
    void periodRangeDialog(qint16 task, qint16 report);
};
