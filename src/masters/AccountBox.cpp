#include "masters/AccountBox.h"

#include "core/ErrTrail.h"
#include "core/module1_lookups.h"
#include "masters/ColumnSizes.h"
#include "platform/forms/Input.h"
#include "records/clsAccount.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

AccountBox::AccountBox(QLineEdit *box, QPushButton *lookup, QLineEdit *title, Empty empty, QString notFound,
                       QObject *parent)
    : QObject(parent), box_(box), lookup_(lookup), title_(title), empty_(empty), notFound_(std::move(notFound))
{
    ColumnSizes::limit(box_, ColumnSizes::AcctCode);
    orl::forms::enterMovesNext(box_);
    orl::forms::setValidator(box_, [this](bool &cancel) { validate(cancel); });
    if (lookup_) {
        lookup_->setAutoDefault(false);
        orl::forms::setLookupButton(box_, lookup_);
        connect(lookup_, &QPushButton::clicked, this, [this] { orl::trail::guarded([this] { lookupClicked(); })(); });
    }
    if (!title_) {
        // The box shows "code - title": no width holds that text.
        box_->setMaxLength(32767);
        box_->installEventFilter(this);
    }
}

void AccountBox::load(const QString &stored)
{
    code_ = stored;
    if (!title_) {
        showInBox();
        return;
    }
    clsAccount account;
    if (!stored.isEmpty())
        account.Search(stored, QStringLiteral("ALL"));
    if (account.Found) {
        code_ = account.AccountCode;
        ColumnSizes::showStored(box_, account.AccountCode, ColumnSizes::AcctCode);
        showTitle(account.AccountTitle);
    } else if (notFound_.isNull()) {
        // A stored code the chart lacks is not kept.
        code_.clear();
        box_->clear();
        showTitle(QString());
    } else {
        ColumnSizes::showStored(box_, stored, ColumnSizes::AcctCode);
        showTitle(stored.isEmpty() ? QString() : notFound_);
    }
}

void AccountBox::clear()
{
    code_.clear();
    shown_.clear();
    ColumnSizes::showStored(box_, QString(), title_ ? ColumnSizes::AcctCode : 32767);
    if (title_)
        showTitle(QString());
}

// A long title shows from its beginning.
void AccountBox::showTitle(const QString &title)
{
    if (!title_)
        return;
    title_->setText(title);
    title_->setCursorPosition(0);
}

void AccountBox::showInBox()
{
    shown_ = code_.isEmpty() ? QString() : module1::GetCodeAndDescription(code_, QStringLiteral("ACCT"));
    box_->setText(shown_);
}

void AccountBox::take(const clsAccount &account)
{
    code_ = account.AccountCode;
    if (title_) {
        ColumnSizes::showStored(box_, account.AccountCode, ColumnSizes::AcctCode);
        showTitle(account.AccountTitle);
    } else {
        box_->setText(account.AccountCode);
        shown_.clear();
    }
}

void AccountBox::validate(bool &cancel)
{
    const QString text = box_->text();
    if (text.trimmed().isEmpty()) {
        if (empty_ == Empty::NoAccount) {
            code_.clear();
            showTitle(QString());
        } else if (!title_) {
            box_->setText(code_);   // the account chosen before comes back
        }
        return;
    }
    // The "code - title" shown for the account chosen is that account.
    if (!title_ && !shown_.isEmpty() && text == shown_)
        return;
    clsAccount account;
    if (account.Validate(text, QStringLiteral("ALL")))
        take(account);
    else
        cancel = true;
}

// The search takes the text as it stands, a part of a code or title too.
void AccountBox::lookupClicked()
{
    clsAccount account;
    if (account.Validate(box_->text().trimmed(), QStringLiteral("ALL"))) {
        take(account);
        orl::forms::markValidated(box_);
    }
}

bool AccountBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        if (event->type() == QEvent::FocusIn) {
            // Back in the box after a refused text, the text stays as typed.
            if (!shown_.isEmpty() && box_->text() == shown_)
                box_->setText(code_);
            shown_.clear();
            box_->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            // The check runs where the focus arrives; the title is shown once
            // the box has been left for good.
            QPointer<QLineEdit> guard(box_);
            QTimer::singleShot(0, this, [this, guard] {
                if (guard && !guard->hasFocus() && guard->text() == code_)
                    orl::trail::guarded([this] { showInBox(); })();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
