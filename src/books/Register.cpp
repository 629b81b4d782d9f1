/*
 * Registers the book windows by calling one function for each of them in turn. The functions are
 * declared here by hand instead of through headers, so a new window needs both a declaration and a
 * call.
 */
#include "books/Register.h"

// Declared outside the namespace on purpose: inside orl these lines would name different
// functions, and the calls below would not link to the global ones.
void orl_register_books_frmAP();
void orl_register_books_frmAPOthers();
void orl_register_books_frmAPVNum();
void orl_register_books_frmApplyCreditsList();
void orl_register_books_frmJournEntryVP();
void orl_register_books_frmVouchersPayableBegin();
void orl_register_books_frmAPVEntry();
void orl_register_books_frmCreditMemoEntry();
void orl_register_books_frmAPVEntryReference();
void orl_register_books_frmCDB();
void orl_register_books_frmChkVoucherVerify1();
void orl_register_books_frmListStaledChecks();
void orl_register_books_frmCheckRange();
void orl_register_books_frmChkCancel();
void orl_register_books_frmChkReceive();
void orl_register_books_frmChkRelease();
void orl_register_books_frmDebitMemo();
void orl_register_books_frmCVCancel();
void orl_register_books_frmChecklistCDB();
void orl_register_books_frmAPVEntryPurchase();
void orl_register_books_frmFiscalYear();
void orl_register_books_frmGeneral();
void orl_register_books_frmListCDB();
void orl_register_books_frmPeriod();
void orl_register_books_rptPeriodBooks();

namespace orl {
void registerBooks()
{
    // The calls follow the order of the declarations, which makes a left-out window easy to spot.
    // A declaration without its call still compiles and links, and that window is then not
    // registered from here.
    orl_register_books_frmAP();
    orl_register_books_frmAPOthers();
    orl_register_books_frmAPVNum();
    orl_register_books_frmApplyCreditsList();
    orl_register_books_frmJournEntryVP();
    orl_register_books_frmVouchersPayableBegin();
    orl_register_books_frmAPVEntry();
    orl_register_books_frmCreditMemoEntry();
    orl_register_books_frmAPVEntryReference();
    orl_register_books_frmCDB();
    orl_register_books_frmChkVoucherVerify1();
    orl_register_books_frmListStaledChecks();
    orl_register_books_frmCheckRange();
    orl_register_books_frmChkCancel();
    orl_register_books_frmChkReceive();
    orl_register_books_frmChkRelease();
    orl_register_books_frmDebitMemo();
    orl_register_books_frmCVCancel();
    orl_register_books_frmChecklistCDB();
    orl_register_books_frmAPVEntryPurchase();
    orl_register_books_frmFiscalYear();
    orl_register_books_frmGeneral();
    orl_register_books_frmListCDB();
    orl_register_books_frmPeriod();
    orl_register_books_rptPeriodBooks();
}
} // namespace orl
