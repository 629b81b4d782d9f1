#include "masters/frmBuildPayables.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const char *const kPayablesCode = "orl_accountCode";
const char *const kPayablesShown = "orl_accountShown";

FileMaintenanceWindow::Shape payablesShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildPayables";
    s.caption = QStringLiteral("Payable Type");
    s.heading = QStringLiteral("Payable Type File Maintenance");
    // The list shows the account codes without their titles.
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Description")},
                 {QStringLiteral("Code"), 800, QStringLiteral("Code")},
                 {QStringLiteral("GL"), -1, QStringLiteral("AcctCode")},
                 {QStringLiteral("AP Account"), -1, QStringLiteral("APAcct")},
                 {QStringLiteral("Input Tax Code"), -1, QStringLiteral("ITxAcctCode")},
                 {QStringLiteral("Discount Code"), -1, QStringLiteral("DisAcctCode")}};
    s.codeColumn = 1;
    s.listQuery = [] {
        return QStringLiteral("Select Code,Description,Status,VATClass, AcctCode,APAcct,ITxAcctCode,DisAcctCode "
                              "from APTYPE order by CAST(Code as int)");
    };
    s.table = QStringLiteral("APTYPE");
    s.codeField = QStringLiteral("Code");
    s.descriptionField = QStringLiteral("Description");
    s.statusField = QStringLiteral("Status");
    s.savedMessage = QStringLiteral("Payable Type updated.");
    s.createdLog = QStringLiteral("Created AP Type : ");
    s.editedLog = QStringLiteral("Edited AP Type : ");
    s.selectedLog = QStringLiteral("Selected Payable Type: ");
    return s;
}

const orl::forms::WindowDef frmBuildPayablesWindow("frmBuildPayables", [](QWidget *parent) {
    frmBuildPayables w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildPayables::frmBuildPayables(QWidget *parent) : FileMaintenanceWindow(payablesShape(), parent)
{
    txtGL = accountBox("txtGL", QStringLiteral("GL/Purchase Code"));
    txtAP = accountBox("txtAP", QStringLiteral("AP Code"));
    txtInputTax = accountBox("txtInputTax", QStringLiteral("Input Tax Code"));
    txtDiscount = accountBox("txtDiscount", QStringLiteral("Discount Code"));
    finishBuild();
    // The description, the purchase account and "&Active", Save and Cancel,
    // the buttons, and only then the other three accounts.
    QList<QWidget *> order{txtSearch, lvwList, txtDescription, txtGL, chkActive, cmdSave, cmdCancel};
    for (QPushButton *b : cmdOption)
        order << b;
    order << txtAP << txtInputTax << txtDiscount;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QLineEdit *frmBuildPayables::accountBox(const char *name, const QString &label)
{
    auto *box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    addField(label, box);
    orl::forms::enterMovesNext(box);
    orl::forms::setValidator(box, [this, box](bool &cancel) { account_Validate(box, cancel); });
    box->installEventFilter(this);
    return box;
}

QString frmBuildPayables::storedCode(const QLineEdit *box)
{
    return box->property(kPayablesCode).toString();
}

void frmBuildPayables::setStored(QLineEdit *box, const QString &code)
{
    box->setProperty(kPayablesCode, code);
}

void frmBuildPayables::showTitle(QLineEdit *box)
{
    const QString code = storedCode(box);
    const QString shown = code.isEmpty() ? QString() : module1::GetCodeAndDescription(code, QStringLiteral("ACCT"));
    box->setText(shown);
    box->setProperty(kPayablesShown, shown);
}

bool frmBuildPayables::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == txtGL || box == txtAP || box == txtInputTax || box == txtDiscount)) {
        if (event->type() == QEvent::FocusIn) {
            // Back in the box after a refused text, the text stays as typed.
            if (box->text() == box->property(kPayablesShown).toString()) {
                box->setText(storedCode(box));
                box->setProperty(kPayablesShown, QVariant());
            }
            box->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            // The check of the box runs when the focus arrives where it went;
            // the title is shown once the box has been left for good.
            QPointer<QLineEdit> guard(box);
            QTimer::singleShot(0, this, [this, guard] {
                if (guard && !guard->hasFocus())
                    orl::trail::guarded([this, guard] { showTitle(guard); })();
            });
        }
    }
    return FileMaintenanceWindow::eventFilter(watched, event);
}

void frmBuildPayables::account_Validate(QLineEdit *box, bool &cancel)
{
    ORL_PROC("frmBuildPayables.Account_Validate");
    const QString text = box->text();
    if (text.isEmpty()) {
        // No account of this kind.
        setStored(box, QString());
        return;
    }
    if (text == box->property(kPayablesShown).toString())
        return;
    clsAccount account;
    if (account.Validate(text, QStringLiteral("ALL"))) {
        setStored(box, account.AccountCode);
        box->setText(account.AccountCode);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

void frmBuildPayables::loadFields(const orl::db::Recordset &row)
{
    const std::pair<QLineEdit *, const char *> columns[] = {
        {txtGL, "AcctCode"}, {txtAP, "APAcct"}, {txtInputTax, "ITxAcctCode"}, {txtDiscount, "DisAcctCode"}};
    for (const auto &[box, column] : columns) {
        setStored(box, row.text(QString::fromLatin1(column)));
        showTitle(box);
    }
}

void frmBuildPayables::clearForNewEntry()
{
    for (QLineEdit *box : {txtGL, txtAP, txtInputTax, txtDiscount}) {
        setStored(box, QString());
        box->clear();
        box->setProperty(kPayablesShown, QVariant());
    }
}

bool frmBuildPayables::confirmSave()
{
    if (!storedCode(txtGL).isEmpty())
        return true;
    // Yes is the button Enter presses.
    return orl::forms::MsgBox(QStringLiteral("Purchase GL Code was not specified. Is this correct?"),
                              orl::forms::YesNo, orl::forms::Icon::Information) == orl::forms::Yes;
}

QString frmBuildPayables::saveRecord(const QString &code, const QString &status)
{
    ORL_PROC("frmBuildPayables.Save_Routine");
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Update_PayableType"),
        {code, description(), status, QStringLiteral("0"), storedCode(txtGL), storedCode(txtAP),
         storedCode(txtInputTax), storedCode(txtDiscount)});
    return rs.text(QStringLiteral("Code"));
    ORL_RAISES;
}

void orl_register_masters_frmBuildPayables()
{
    orl::forms::registerWindow(frmBuildPayablesWindow);
}
