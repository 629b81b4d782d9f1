#include "core/frmMain.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/login/clsCurrentUser.h"
#include "settings/clsParameters.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QVBoxLayout>

frmCenter::frmCenter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCenter"));
    lblCompany = new QLabel(this);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    lblCompany->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCompany);
}

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(0x5a, 0x6e, 0x8c));
    setCentralWidget(mdi_);
    for (QLabel *&p : panels_) {
        p = new QLabel(this);
        p->setMinimumWidth(orl::forms::twipsToPixelsX(2500));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(p);
    }
    resize(1100, 720);
}

frmMain::~frmMain() = default;

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        MDIForm_Load();
    }
}

void frmMain::MDIForm_Load()
{
    ORL_PROC("frmMain.MDIForm_Load");
    module1::Parameters().LoadParameters(module1::Client);
    center_ = new frmCenter;
    center_->lblCompany->setText(module1::Company);
    QMdiSubWindow *sub = mdi_->addSubWindow(center_, Qt::FramelessWindowHint);
    sub->resize(orl::forms::twipsToPixelsX(9000), orl::forms::twipsToPixelsY(1500));
    sub->move((mdi_->width() - sub->width()) / 2, qMax(0, mdi_->height() / 2 - sub->height()));
    sub->show();
    const QString version = module1::VersionText();
    setWindowTitle(QStringLiteral("VONMIR Accounting Version: ") + version);
    panels_[0]->setText(module1::ProperCase(module1::CurrentUser ? module1::CurrentUser->EmployeeName() : QString()));
    panels_[1]->setText(module1::ServerName);
    panels_[2]->setText(QStringLiteral("ACCOUNTING"));
    panels_[3]->setText(version);
    module1::SaveUserLog(QStringLiteral("User Login | Brenvale"));
    ORL_ENDS;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    mdi_->closeAllSubWindows();
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    if (module1::Connection) {
        module1::Connection->Close();
        module1::Connection = nullptr;
    }
}
