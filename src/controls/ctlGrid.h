#pragma once
// The editable grid that the entry forms embed for their lines. It shows text
// cells and lets the user change one cell at a time through an entry box laid
// over the current cell. It knows nothing of accounts or amounts: per column
// it knows only lock, browse, blank validation and key filter; everything else
// is decided by the host in the events.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QTableView;
class QToolButton;
class ctlGridModel;

class ctlGrid : public QWidget {
    Q_OBJECT
public:
    enum Filter : qint32 { FilterNone = 0, FilterUpperCase = 1, FilterNumber = 2, FilterPositiveNumber = 3, FilterDate = 4 };

    explicit ctlGrid(QWidget *parent = nullptr);

    // ---- members, in interface order ----
    void ShowEntry(const QString &strShowText = QString());
    qint16 Cols() const;
    void setCols(qint16 cols);
    qint16 GetColWidth(qint16 intCol) const;
    void SetColWidth(qint16 intCol, qint16 intWidth);
    QString GetText(qint16 intRow, qint16 intCol) const;
    void SetText(qint16 intRow, qint16 intCol, const QString &strText);
    void SetCellBackColor(qint32 color);
    qint16 Row() const { return row_; }
    void setRow(qint16 row);
    qint16 Col() const { return col_; }
    void setCol(qint16 col);
    QString TextEntry() const;
    void setTextEntry(const QString &text);
    void SetColumnBrowse(qint16 intCol, bool blnBrowse);
    void SetColumnLock(qint16 intCol, bool blnLock);
    void SetColumnFilter(qint16 intCol, qint32 intFilter);
    // How a number column names an entry past the range of money, for a
    // column that holds something else (a rate); unset: "The amount is too large."
    void SetColumnTooLargeText(qint16 intCol, std::function<QString(const QString &)> text);
    qint16 Rows() const;
    void setRows(qint16 rows);
    void Refresh();
    qint32 CellHeight() const;
    bool RowIsVisible(qint16 Index) const;
    qint32 ColPos(qint16 Index) const;
    qint32 RowPos(qint16 Index) const;
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString &format);
    void ValidateBlank(qint16 intCol, bool blnAllow);
    void RemoveRow(qint16 intRow);
    bool Enabled() const;
    void setEnabled(bool enabled);
    void SetPrevColumn(qint16 Index);
    void SetNextColumn(qint16 Index);
    void InsertRow(qint16 Index);
    void SetRowBackColor(qint16 intRow, qint32 intColor);

    // The parts, for hosts that lay out or test the control.
    QTableView *grdGrid() const { return grid_; }
    QLineEdit *txtEntry() const { return entry_; }
    QToolButton *cmdEntry() const { return browse_; }
    bool entryVisible() const;

signals:
    void ValidateEntry(bool &Cancel);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    void KeyDownCtrl1();
    void KeyDownCtrl2();
    void EnterCell(bool &Cancel);
    // The focus entering and leaving the control as a whole.
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void checkColumn(qint16 col, const char *member) const;
    qint32 filterOf(qint16 col) const;
    QRect cellRect(int row, int col) const;
    void syncCurrent();
    void hideEntry();
    // Accepting an open entry; false when refused (the box keeps the focus).
    // `byMove`: the focus is moving to another field of the window, not a
    // command (a save, post or OK) asking for the entry.
    bool accept(bool towardsGrid, bool byMove = true);
    // Esc: the typed text is given up and the cell's stored value comes back;
    // false when there was nothing to give up.
    bool abandonEntry();
    QString formatEntry(const QString &text) const;
    void gridClick();
    void gridGotFocus();
    // False when no column of the rows passed could be entered.
    bool goToNextColumn();
    void onFocusChanged(QWidget *old, QWidget *now);
    void afterFocusChange();
    bool entryKeyPress(QKeyEvent *ke);
    bool gridKeyPress(QKeyEvent *ke);
    bool viewportMousePress(QMouseEvent *me);
    int twipsToPx(int twips) const;
    int pxToTwips(int px) const;

    QTableView *grid_ = nullptr;
    ctlGridModel *model_ = nullptr;   // the cells, header row and column included
    QLineEdit *entry_ = nullptr;
    QToolButton *browse_ = nullptr;

    std::vector<bool> columnLock_, columnBrowse_, columnBlank_;
    std::vector<qint32> columnFilter_;
    std::vector<std::function<QString(const QString &)>> columnTooLarge_;
    std::vector<int> widthTwips_;   // -1: the grid's default
    qint16 nextColumn_ = -1;
    bool movePending_ = false;
    // The grid has not had the focus yet: the first leave of a box the host
    // opened before the user came to the grid (the focus settling on the
    // window) is not the user's, and is refused without a check or message.
    bool firstEntry_ = true;
    int lastKeyAscii_ = 0;

    qint16 row_ = 1, col_ = 1;
    QString corner_;
    QString formatString_;
    bool entryActive_ = false;      // the box is open and the entry not yet accepted
    bool returningFocus_ = false;   // the box gets the focus back after a refusal
    bool silentFocus_ = false;      // a focus move of the control's own
    bool clickedOnFocus_ = false;
    bool syncing_ = false;
    bool hadFocus_ = false;
    bool accepting_ = false;
    bool mouseFocusPending_ = false;
    bool pressRefused_ = false;
};

