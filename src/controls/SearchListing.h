#pragma once
// What the modal search listings share: the caller sets SearchCaption,
// Criteria and Query, shows the listing, and reads Valid and ResultCode. The
// listing re-runs its query on every typed change of its search box. Each
// member window (frmSearch, frmSearchAcct, ...) is one object for the run and
// says in its traits and overrides what it does differently.
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace orl::controls { class RecordsetModel; }

class SearchListing : public QDialog {
    Q_OBJECT
public:
    // Inputs, set by the caller before every showing.
    QString SearchCaption;
    QString Criteria;
    QString Query;
    // Results, read after the showing.
    bool Valid = false;
    QString ResultCode;

    // Loads the window afresh, shows it modally and returns Valid.
    bool Show();

    // The parts, for the tests that drive the window as a person would.
    QLineEdit *txtSearchStr = nullptr;
    QTableView *grdDispWindow = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblTotalCap = nullptr;
    QLabel *lblTotal = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;
    QCheckBox *chkAutoSearch = nullptr;
    QLabel *lblHelpTip = nullptr;

    // Cells as the listing reads them: row 0 the column names, column 0 the
    // fixed column, data from (1, 1).
    int gridRows() const;    // the header row counted
    int gridCols() const;    // the fixed column counted
    QString cell(int row, int col) const;
    int currentRow() const;  // 0 when no data row is current
    void setCurrentRow(int row);
    int topVisibleRow() const;
    // The rows the grid shows.
    orl::controls::RecordsetModel *gridModel() const { return model_; }

    // What a member window does differently.
    struct Traits {
        QString designCaption = QStringLiteral("Listing");
        int clientWidth = 8955, clientHeight = 6870;
        bool properCaseCompany = true;
        QString totalCaption = QStringLiteral("Total Records");
        bool autoSearch = true;
        bool helpTip = true;
        std::vector<int> widths;                  // twips from column 0; -1 keeps the default
        // The grid column (0 the first after the row header) that is widened
        // into the room the other columns leave, so that its texts are not
        // cut while the grid has room; -1 none.
        int fillColumn = -1;
        bool blankRowWhenEmpty = false;
        bool clearKeyTypedOnRowChange = true;
        bool fillOnGridFocus = true;
        bool readOnlySearch = false;
        // Places in twips: left, top, width, height.
        QRect searchBox{330, 645, 8415, 375};
        QRect frame{330, 1080, 8415, 5175};
        QRect grid{150, 270, 8160, 4350};
        QRect totalCap{5520, 4830, 1515, 225};
        QRect total{7140, 4830, 1155, 225};
        QRect select{8880, 1380, 1815, 480};
        QRect cancel{8880, 1920, 1815, 480};
        QRect band{0, 0, 10965, 510};
        QRect title{1845, 90, 8805, 345};
        QRect autoSearchBox{6900, 5910, 1365, 345};
    };

protected:

    explicit SearchListing(const QString &objectName, Traits traits, QWidget *parent = nullptr);

    // The hooks of the member windows.
    virtual void cmdSelect_Click() = 0;
    // The statement to run for the current criteria; members with a query of
    // their own override it. Returns the rows.
    virtual orl::db::Recordset runQuery();
    virtual void resetResults();
    virtual void searchBoxDown();
    virtual void searchBoxEnter();
    virtual void formLoaded() {}
    virtual void afterRefresh() {}
    // The window unloads after its showing.
    virtual void formUnloaded() {}

    void RefreshGrid();
    void closeWithResult(bool valid);
    void cancel();
    QPushButton *addButton(const QString &name, const QString &caption, QRect twips);

    Traits traits_;
    bool KeyTyped = false;

    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void build();
    void Form_Load();
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void grdDispWindow_GotFocus();
    void selectIfEnabled();
    void place(QWidget *w, QRect twips);
    void fillRoom();

    QFrame *shpShape1_ = nullptr;
    orl::controls::RecordsetModel *model_ = nullptr;
    bool refreshing_ = false;
    bool closing_ = false;
};
