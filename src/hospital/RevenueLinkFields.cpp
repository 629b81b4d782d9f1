#include "hospital/RevenueLinkFields.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>

namespace hospital::revenue {

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;

struct Found {
    QString code, title;
};

// The listing or the exact code, as the lookups of the books answer.
std::optional<Found> validate(Lookup lookup, const QString &text)
{
    if (lookup == Lookup::Account) {
        clsAccount a;
        if (a.Validate(text, QStringLiteral("ALL")))
            return Found{a.AccountCode, a.AccountTitle};
    } else {
        clsCostCenter c;
        if (c.Validate(text))
            return Found{c.Code, c.Description};
    }
    return std::nullopt;
}

void fieldMessage(const QString &text)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, orl::forms::Icon::None);
}

} // namespace

LinkBox addLinkBox(QWidget *owner, QGridLayout *grid, int row, const QString &label, const QString &boxName,
                   const QString &buttonName, const QString &titleName, Lookup lookup, const QStringList &passes)
{
    LinkBox b;
    b.label = new QLabel(label);
    b.box = new QLineEdit;
    b.box->setObjectName(boxName);
    b.box->setFixedWidth(orl::forms::tx(1500));
    b.button = new QPushButton(QStringLiteral("..."));
    b.button->setObjectName(buttonName);
    b.button->setFixedWidth(orl::forms::tx(450));
    b.button->setAutoDefault(false);
    b.button->setFocusPolicy(Qt::ClickFocus);
    b.title = new QLineEdit;
    b.title->setObjectName(titleName);
    b.title->setMinimumWidth(orl::forms::tx(3600));
    b.title->setReadOnly(true);
    b.title->setFocusPolicy(Qt::ClickFocus);
    b.title->setStyleSheet(QStringLiteral("QLineEdit { background: palette(tool-tip-base); }"));
    grid->addWidget(b.label, row, 0);
    grid->addWidget(b.box, row, 1);
    grid->addWidget(b.button, row, 2);
    grid->addWidget(b.title, row, 3);
    orl::forms::enterMovesNext(b.box);
    QLineEdit *box = b.box;
    QLineEdit *title = b.title;
    orl::forms::setValidator(box, [box, title, lookup, passes](bool &cancel) {
        // Blanks are no code: the save's own test refuses them where a code is needed.
        const QString text = box->text();
        if (text.trimmed().isEmpty() || passes.contains(text))
            return;
        if (std::optional<Found> f = validate(lookup, text)) {
            box->setText(f->code);
            title->setText(f->title);
        } else {
            cancel = true;
        }
    });
    orl::forms::setLookupButton(box, b.button);
    QObject::connect(b.button, &QPushButton::clicked, owner, [box, title, lookup] {
        orl::trail::guarded([box, title, lookup] {
            if (std::optional<Found> f = validate(lookup, QString())) {
                box->setText(f->code);
                title->setText(f->title);
                orl::forms::markValidated(box);
                orl::forms::moveToNext(box);
            } else {
                box->setFocus();
            }
        })();
    });
    return b;
}

std::optional<QString> storedTitle(Lookup lookup, const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    if (lookup == Lookup::Account) {
        clsAccount a;
        a.Search(code, QStringLiteral("ALL"));
        if (a.Found)
            return a.AccountTitle;
    } else {
        clsCostCenter c;
        c.Search(code);
        if (c.Found)
            return c.Description;
    }
    return std::nullopt;
}

void addPercentCheck(QLineEdit *box)
{
    orl::forms::enterMovesNext(box);
    orl::forms::setValidator(box, [box](bool &cancel) {
        const orl::NumberRead<orl::Money> r = module1::ReadAmount(box->text());
        if (r.status == orl::NumberStatus::Empty)
            return;
        if (!r.ok() || r.value < orl::Money() || orl::Money::fromInt(100) < r.value) {
            fieldMessage(QStringLiteral("Invalid entry. Input a number from 0 to 100."));
            cancel = true;
        }
    });
}

void addFixedCheck(QLineEdit *box)
{
    orl::forms::enterMovesNext(box);
    orl::forms::setValidator(box, [box](bool &cancel) {
        const orl::NumberRead<orl::Money> r = module1::ReadAmount(box->text());
        if (r.status == orl::NumberStatus::Empty)
            return;
        if (r.status == orl::NumberStatus::TooLarge) {
            fieldMessage(orl::amountTooLargeMessage());
            cancel = true;
        } else if (!r.ok() || r.value < orl::Money()) {
            fieldMessage(QStringLiteral("Invalid entry."));
            cancel = true;
        }
    });
}

QVariant percentValue(const QString &text)
{
    const orl::NumberRead<orl::Money> r = module1::ReadAmount(text);
    if (!r.ok() || r.value == orl::Money())
        return QVariant();
    return r.value.toDb();
}

QVariant fixedValue(const QString &text)
{
    const orl::NumberRead<orl::Money> r = module1::ReadAmount(text);
    if (!r.ok())
        return QVariant();
    const orl::Money cents = r.value.roundHalfAway(2);
    if (cents == orl::Money())
        return QVariant();
    return cents.toDb();
}

QString percentText(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    return module1::GeneralNumber(orl::Money::fromDb(stored));
}

QString fixedText(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    return module1::FormatAmount(orl::Money::fromDb(stored));
}

namespace {
QIcon picture(const QString &key)
{
    QStyle *s = QApplication::style();
    if (key == QStringLiteral("open"))
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    if (key == QStringLiteral("close"))
        return s->standardIcon(QStyle::SP_DirClosedIcon);
    if (key == QStringLiteral("question"))
        return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    // A red disc with a white cross.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x1e, 0x1e));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(5, 5, 11, 11);
    p.drawLine(11, 5, 5, 11);
    return QIcon(pm);
}
} // namespace

void setPicture(QTreeWidgetItem *row, const QString &key)
{
    row->setIcon(0, picture(key));
    row->setData(0, kPictureRole, key);
}

QString pictureOf(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kPictureRole).toString() : QString();
}

void writeLinkRow(orl::db::Connection &cn, const LinkRow &r)
{
    QStringList columns{QStringLiteral("ChargeInAcct"), QStringLiteral("ChargeOutAcct"), QStringLiteral("CashAcct"),
                        QStringLiteral("Dept"), QStringLiteral("RFAmountPercent"), QStringLiteral("RFAmountFixed")};
    orl::db::Params values{r.chargeIn, r.chargeOut, r.cash, r.dept, r.percent, r.fixed};
    if (r.classification) {
        columns << QStringLiteral("Classification");
        values << *r.classification;
    }
    if (r.discount) {
        columns << QStringLiteral("DiscAcct");
        values << *r.discount;
    }
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    orl::db::Params updateValues = values;
    updateValues << r.revenueID << r.itemID;
    if (cn.Execute(QStringLiteral("UPDATE RevenueCode SET %1 WHERE RevenueID = ? AND ItemID = ?").arg(sets.join(u',')),
                   updateValues) > 0)
        return;
    QStringList marks;
    for (int i = 0; i < columns.size() + 2; ++i)
        marks << QStringLiteral("?");
    orl::db::Params insertValues{r.revenueID, r.itemID};
    insertValues << values;
    cn.Execute(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, %1) VALUES (%2)")
                   .arg(columns.join(u','), marks.join(u',')),
               insertValues);
}

QString rowKey(qint32 n)
{
    return QStringLiteral("K") + QString::number(n);
}

} // namespace hospital::revenue
