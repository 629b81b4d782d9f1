/*
 * Links each card of the hospital to a ledger account through the CardLink table. UpdateList and
 * LoadFile share the statement of sp_Search, the first for all cards and the second for one.
 * LoadFile also keeps the account of the first link row in loadedLink_, and Save_Routine compares
 * it with the table before it inserts or updates. The checks, the log line and the write share one
 * transaction, and whatever prevents the write ends as a refusal shown afterwards.
 */
#include "hospital/frmBuildCard.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

hospital::LinkFrame::Options cardOptions()
{
    hospital::LinkFrame::Options o;
    o.name = "frmBuildCard";
    o.stampTable = QStringLiteral("CardLink");
    o.caption = QStringLiteral("Card");
    o.heading = QStringLiteral("Cards");
    o.columns = {{QStringLiteral("Description"), 3600},
                 {QStringLiteral("Code"), 1500},
                 {QStringLiteral("GL"), 1500},
                 {QStringLiteral("Account"), 3600}};
    o.buttons = {0};
    o.selectedLog = QStringLiteral("Selected Card: ");
    o.cancelLog = QStringLiteral("Ignore changes in File Maintenance | Card: ");
    o.savedMessage = QStringLiteral("Code updated.");
    return o;
}

const orl::forms::WindowDef frmBuildCardWindow("frmBuildCard", [](QWidget *parent) {
    frmBuildCard w(parent);
    orl::forms::ShowModal(&w);
});

// The account of the card's first link row (the table has no key; rows of
// one card are taken in the order of their accounts).
std::optional<QString> firstLink(orl::db::Connection &cn, const QString &cardID)
{
    // No row and an empty account are different answers: no row gives nullopt, and the save
    // inserts; a row with a null or empty GLCode gives an empty string, and the save updates it.
    // The order makes the choice repeatable: of "1020" and "1010" the second is taken.
    orl::db::Recordset rs = cn.Open(
        QStringLiteral("select coalesce(GLCode, '') as GLCode from CardLink where CardID = ? order by coalesce(GLCode, '')"),
        {cardID});
    if (rs.eof())
        return std::nullopt;
    return rs.text(QStringLiteral("GLCode"));
}

} // namespace

frmBuildCard::frmBuildCard(QWidget *parent) : AccountLinkFrame(cardOptions(), false, parent)
{
    module1::Parameters().LoadParameters(module1::Client);
    // The name comes from the hospital's card table, which a save here does not write, so the box
    // is locked.
    module1::LockTextBox(txtDescription, true);
    finishBuild();
}

// The cards, linked or not; an inactive card's name says so.
QString frmBuildCard::sp_Search(const QString &cardID) const
{
    // The left joins give an unlinked card one row with null account columns, and a card with two
    // links two rows. A null Status counts as 0, so a card "Gold" without a status is shown as
    // "INACTIVE - Gold".
    QString sql = QStringLiteral(
        "select C.CardID, CASE WHEN COALESCE(C.Status, 0) = 0 THEN 'INACTIVE - ' ELSE '' END || COALESCE(C.Card, '') "
        "as Card, L.GLCode, A.Description, C.Status from BUILD_FILE..tbCoCard C "
        "left join CardLink L on C.CardID = L.CardID left join ACCTCODE A on L.GLCode = A.CODE");
    // A null string asks for all cards, as UpdateList does; a caller that passes a code must also
    // bind it to the "?".
    if (!cardID.isNull())
        sql += QStringLiteral(" where C.CardID = ?");
    return sql;
}

void frmBuildCard::UpdateList()
{
    ORL_PROC("frmBuildCard.UpdateList");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(QString()));
    clearList();
    for (; !rs.eof(); rs.MoveNext())
        addRow({rs.text(QStringLiteral("Card")), rs.text(QStringLiteral("CardID")), rs.text(QStringLiteral("GLCode")),
                rs.text(QStringLiteral("Description"))});
    rs.Close();
    ORL_RAISES;
}

bool frmBuildCard::LoadFile()
{
    ORL_PROC("frmBuildCard.LoadFile");
    const QString card = txtCode->text();
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(card), {card});
    if (rs.eof())
        return false;
    txtDescription->setText(rs.text(QStringLiteral("Card")));
    txtGL->setText(rs.text(QStringLiteral("GLCode")));
    txtGLName->setText(rs.text(QStringLiteral("Description")));
    rs.Close();
    // Read at each load, so that the save compares against the card now in the boxes.
    loadedLink_ = firstLink(*module1::Connection, card);
    // Comes after the boxes are filled, so that loading a card does not count as a change by the
    // user.
    clearChanged();
    return true;
    ORL_RAISES;
}

bool frmBuildCard::Save_Routine()
{
    ORL_PROC("frmBuildCard.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString card = txtCode->text();
    const QString account = txtGL->text();
    QString refusal;
    {
        orl::db::Transaction tx(cn);
        // A card gone from the hospital's table is refused even if CardLink still has a row for
        // it.
        orl::db::Recordset held =
            cn.Open(QStringLiteral("select count(*) as N from BUILD_FILE..tbCoCard where CardID = ?"), {card});
        // The link is written over only as it was loaded: another
        // workstation's change since then is not lost unseen.
        const std::optional<QString> now = firstLink(cn, card);
        // Turns true only when a link row was inserted or updated, and alone decides whether the
        // transaction is committed.
        bool written = false;
        if (held.Fields(QStringLiteral("N")).toInt() == 0)
            refusal = QStringLiteral("Card '") + card + QStringLiteral("' is no longer on file. Nothing was saved.");
        else
            refusal = savedElsewhere();
        // Two missing links compare equal, but a missing link differs from an empty account. A
        // card loaded with "1010" that now has "1020", or no row, is therefore not written and
        // gets the message about another workstation.
        if (refusal.isEmpty() && now == loadedLink_) {
            orl::db::Recordset counted =
                cn.Open(QStringLiteral("select count(*) as CardCount from CardLink where CardID = ?"), {card});
            const bool linked = counted.Fields(QStringLiteral("CardCount")).toInt() > 0;
            module1::SaveUserLog((linked ? QStringLiteral("Edited File Maintenance | Card: ")
                                         : QStringLiteral("Created File Maintenance | Card: ")) +
                                 card + QStringLiteral(" | GL Code: ") + account);
            if (!now) {
                cn.Execute(QStringLiteral("insert into CardLink (CardID, GLCode) values (?, ?)"), {card, account});
                written = true;
            } else {
                // The old account is tested again in the update itself, with the same coalesce as
                // in firstLink so that a null GLCode matches an empty string. A count of 0 means
                // the row no longer holds that account, and written stays false. Link rows of the
                // card with other accounts are left as they are.
                written = cn.Execute(QStringLiteral("update CardLink set GLCode = ? where CardID = ? and "
                                                    "coalesce(GLCode, '') = ?"),
                                     {account, card, *now}) > 0;
            }
        }
        if (written) {
            stampSaved(card);
            tx.commit();
            // Set after the commit, so that a second save without a reload compares with the
            // account just written.
            loadedLink_ = account;
        } else if (refusal.isEmpty()) {
            // Reached when the loaded link differs from the present one or the update matched no
            // row.
            refusal = QStringLiteral("The account of card '") + card +
                      QStringLiteral("' was changed at another workstation since it was shown. Nothing was saved.");
        }
    }
    // Shown outside the transaction's block, so the database is not kept waiting for the user.
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    return true;
    ORL_RAISES;
}

void orl_register_hospital_frmBuildCard()
{
    orl::forms::registerWindow(frmBuildCardWindow);
}
