#pragma once
// The main window: a multiple-document window that offers the books in its
// "&Books" menu and button strip, and the master files, links and settings in
// its "&File Maintenance" menu.
#include <QMainWindow>
#include <QSet>
#include <vector>

class QMdiArea;
class QLabel;
class QPushButton;
class QMenu;
class QAction;
class QIcon;

class frmCenter;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    QMdiArea *mdiArea() const { return mdi_; }
    QLabel *StatusPanel(int index) const { return panels_[index]; }
    // A menu item by its name (mnuAP, mnuFileAccounts, ...).
    QAction *menuItem(const QString &name) const;

    // The rights pass: menus and buttons follow the user's access rights.
    void SetUserAccess();

    // The program's own icon, which the start gives every window.
    static QIcon ProgramIcon();

    QLabel *lblCompany;
    QWidget *picPicture2;
    QPushButton *cmdAP, *cmdCDB, *cmdAR, *cmdCRB, *cmdJV, *cmdHospital, *cmdGL, *cmdQuit;
    QMenu *mnuBooks, *mnuFile, *mnuLink;

    void cmdAP_Click();
    void cmdCDB_Click();
    void cmdAR_Click();
    void cmdCRB_Click();
    void cmdJV_Click();
    void cmdGL_Click();
    void cmdHospital_Click();
    void cmdQuit_Click();
    void mnuHU_Click();
    void mnuFileSettings_Click();
    void mnuUserSettings_Click();
    void mnuUserLogs_Click();
    void mnuBuildFixedAssetCategory_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    struct Book;
    struct Item;

private:
    void MDIForm_Load();
    void MDIForm_Unload();
    void MDIForm_Click();
    void openBook(const Book &book);
    void openItem(const Item &item);
    void focusStrip();
    void buildMenus();
    void applySettings();
    QAction *addItem(QMenu *menu, const Item &item);

    QMdiArea *mdi_;
    QLabel *panels_[4];
    frmCenter *center_ = nullptr;
    bool loaded_ = false;
    std::vector<QAction *> actions_;
    QSet<QAction *> heldOff_;   // kept disabled by the books' schema, whatever the rights say
};

// The centred background form with the hospital's name.
class frmCenter : public QWidget {
    Q_OBJECT
public:
    explicit frmCenter(QWidget *parent = nullptr);
    QLabel *lblCompany;
    void place();

protected:
    bool event(QEvent *e) override;
};
