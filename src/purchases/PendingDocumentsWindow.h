#pragma once
// What the two "Purchase Recording" windows share: the supplier row, the
// list of pending documents with its icons by purchase type and their legend,
// the Options buttons and the popup menu, the keys (Escape leaves; in the
// text boxes an apostrophe is dropped and letters arrive as capitals), and
// the report steps whose failure is shown and leaves the window open.
// Each window says what it lists and how it looks a supplier up.
#include "purchases/clsRR.h"

#include <QDialog>
#include <QIcon>
#include <functional>
#include <utility>
#include <vector>

class MasterList;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

class PendingDocumentsWindow : public QDialog {
    Q_OBJECT
public:
    // Hands the chosen documents (one supplier's, in the order shown) to the
    // suppliers' voucher, which shows itself modally and returns when it has
    // closed. Posting stays off until it is set.
    using NewEntryFn = std::function<void(clsRRCollection &documents, const QString &source, QWidget *parent)>;

    // The pending documents of the last loading, keyed by clsRR::Key.
    clsRRCollection PendingDocuments;

    QGroupBox *Frame1 = nullptr;
    QPushButton *cmdOptions3 = nullptr;   // &Post
    QPushButton *cmdOptions5 = nullptr;   // &Refresh
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdOptions6 = nullptr;   // E&xit
    QGroupBox *Frame3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtSupplierID = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QGroupBox *Frame2 = nullptr;
    MasterList *lvwHeader = nullptr;
    QFrame *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *imgTitle = nullptr;
    QMenu *mnuActions = nullptr;
    QAction *mnu_Post = nullptr;
    QAction *mnu_refresh = nullptr;
    QAction *mnuView = nullptr;           // mnuRR or mnuCA

    // The row's icon: 1 regular, 2 emergency purchase, 3 free goods, 4 donation.
    static int imageIndex(const QTreeWidgetItem *row);
    static QIcon image(int index);
    // The row of the list shown at that place (0 the first).
    QTreeWidgetItem *row(int index) const;
    int rowCount() const;
    // Whether a row is ticked.
    static bool isTicked(const QTreeWidgetItem *row);
    // The document of a row, found by its key (column 1).
    std::shared_ptr<clsRR> documentOf(const QTreeWidgetItem *row);

    void cmdPrint_Click();
    void ViewReport_Click();
    void lvwHeader_ColumnClick(int column);

protected:
    PendingDocumentsWindow(const QString &objectName, const QString &title, const QString &viewMenuName,
                           QWidget *parent);
    // The opening steps the two windows share: settings, caption, placement
    // and check boxes.
    void openingSteps();
    // Refills the list from PendingDocuments; the row's columns are the
    // window's own.
    void fillList(const std::function<void(QTreeWidgetItem *, const clsRR &)> &columns);
    // The columns both lists begin with: "RR #", the hidden key, "Location",
    // "Supplier", "Doc. #", "Trans. Date", "Total Cost", the hidden source;
    // `more` after them.
    void setDocumentColumns(const std::vector<std::pair<QString, int>> &more = {});
    // Those columns of one row, with the date as the window shows it.
    static void showDocument(QTreeWidgetItem *item, const clsRR &rr, const QString &date, const QString &source);
    bool checkBoxes() const { return checkBoxes_; }
    // Post, its popup item and the double-click work once the suppliers'
    // voucher is there to take the documents.
    void allowPosting(bool on);

    virtual void cmdRefresh_Click() = 0;
    virtual void cmdExit_Click() = 0;
    virtual void LoadSelectedItem() = 0;
    virtual void txtSupplierID_Validate(bool &cancel) = 0;
    virtual void ShowReceivingReport(const QString &recordNumber) = 0;
    virtual void printList(const QString &startDate, const QString &endDate) = 0;
    // A tick changed on a row.
    virtual void rowTickChanged(QTreeWidgetItem *) {}

    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    // True while rows are added or unticked by the window itself.
    bool filling_ = false;

private:
    void buildLegend(QWidget *frame);
    void showPopup(const QPoint &where);
    bool checkBoxes_ = false;
    bool postingAllowed_ = false;
};
