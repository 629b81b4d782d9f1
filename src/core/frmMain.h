#pragma once
// The main window: a multiple-document window that holds the books.
#include <QMainWindow>

class QMdiArea;
class QLabel;

class frmCenter;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    QMdiArea *mdiArea() const { return mdi_; }
    // The four panels of the status bar.
    QLabel *StatusPanel(int index) const { return panels_[index]; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void MDIForm_Load();
    void MDIForm_Unload();

    QMdiArea *mdi_;
    QLabel *panels_[4];
    frmCenter *center_ = nullptr;
    bool loaded_ = false;
};

// The centred background form with the hospital's name.
class frmCenter : public QWidget {
    Q_OBJECT
public:
    explicit frmCenter(QWidget *parent = nullptr);
    QLabel *lblCompany;
};
