// Every look-up box of the windows under src/purchases, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "PurchasesFixture.h"
#include "masters/MasterList.h"
#include "purchases/frmRRHeader.h"
#include "purchases/frmRRHeaderFA.h"
#include "support/LookupWays.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace orltest_purchases_lookup_ways {

using orltest::booksOf;
using orltest::opened;
using orltest::takeFirstShowing;
using orltest_purchases::PurchasesTest;
using WindowRow = orltest::LookupWindow;

// The supplier the name box shows, and the documents the list then holds:
// a lookup that is taken narrows the list to that supplier's.
QString supplierAndDocuments(QWidget *window)
{
    auto *w = static_cast<PendingDocumentsWindow *>(window);
    QStringList documents;
    for (int i = 0; i < w->rowCount(); ++i)
        documents << w->row(i)->text(0);
    return w->txtSearch->text() + QStringLiteral(": ") + documents.join(u' ');
}

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        // A supplier by its code, or by the beginning of its name from the
        // "Supplier" listing; "..." beside it does nothing of its own.
        {"frmRRHeader", booksOf<PurchasesTest>(),
         [](orltest::Books &) { return opened(std::make_unique<frmRRHeader>()); },
         {{QStringLiteral("txtSupplierID"),
           supplierAndDocuments,
           {{QStringLiteral("S002"), {}, {}, QStringLiteral("S002"),
             QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS: RR-0103 RR-0104")},
            {QStringLiteral("GREEN"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("S003")),
             QStringLiteral("S003"), QStringLiteral("GREENLEAF LABORATORY REAGENTS: RR-0105")},
            // A code nobody has is refused and the list stays; the code
            // typed next is still looked up.
            {QStringLiteral("ZZZ"), {}, {}, QStringLiteral("ZZZ"),
             QStringLiteral("GREENLEAF LABORATORY REAGENTS: RR-0105"),
             {QStringLiteral("Item does not exists.")}},
            {QStringLiteral("S001"), {}, {}, QStringLiteral("S001"),
             QStringLiteral("MERCADO MEDICAL SUPPLY: RR-0101 RR-0102")}}}}},
        // The fixed-asset suppliers likewise, through "Supplier (F.A.)"; the
        // list is then loaded by the supplier's name.
        {"frmRRHeaderFA", booksOf<PurchasesTest>(),
         [](orltest::Books &) { return opened(std::make_unique<frmRRHeaderFA>()); },
         {{QStringLiteral("txtSupplierID"),
           supplierAndDocuments,
           {{QStringLiteral("FA02"), {}, {}, QStringLiteral("FA02"),
             QStringLiteral("CITYLINE OFFICE SYSTEMS: CA-0032")},
            {QStringLiteral("MERC"), QStringLiteral("frmSearch"), takeFirstShowing(QStringLiteral("FA01")),
             QStringLiteral("FA01"), QStringLiteral("MERCADO MEDICAL SUPPLY: CA-0031")},
            {QStringLiteral("ZZZ"), {}, {}, QStringLiteral("ZZZ"), QStringLiteral("MERCADO MEDICAL SUPPLY: CA-0031"),
             {QStringLiteral("Item does not exists.")}},
            {QStringLiteral("FA02"), {}, {}, QStringLiteral("FA02"),
             QStringLiteral("CITYLINE OFFICE SYSTEMS: CA-0032")}}}}},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryPurchaseWindowHoldingALookup, QStringLiteral("purchases"))

} // namespace orltest_purchases_lookup_ways
