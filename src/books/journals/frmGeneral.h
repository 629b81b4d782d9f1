#pragma once
// The book window of the cash receipts, receivables and journal-voucher
// books: a hub whose menus and toolbar lead to the list of batches, the
// batch range print, posting and unposting, and the closing of a month.
// It reads the book context once, while it loads.
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class frmGeneral : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGeneral(QWidget *parent = nullptr);

    void mnuEnter_0_Click();
    void mnuEnter_1_Click();
    void mnuEnter_4_Click();
    void mnuPost_Click();
    void mnuUnpost_Click();
    void Toolbar1_ButtonClick(const QString &key);

    QString BookCode;
    QString ReportDate;
    QLabel *Label1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuEntry = nullptr, *mnuReportS = nullptr;
    QAction *mnuEnter[5] = {};
    QAction *mnuPost = nullptr, *mnuUnpost = nullptr, *mnuSep = nullptr, *mnuExit = nullptr;
    QAction *tbEnter = nullptr, *tbDeposit = nullptr, *tbPrint = nullptr, *tbPost = nullptr, *tbClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
};
