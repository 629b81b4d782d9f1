#include "platform/db/Recordset.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <algorithm>

namespace orl::db {

namespace {
[[noreturn]] void noCurrentRow()
{
    throw AppError(3021, QStringLiteral("ADODB.Recordset"),
                   QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                  "Requested operation requires a current record."));
}
} // namespace

QString Field::toString() const
{
    if (IsNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::Double: {
        QString s = QString::number(value_.toDouble(), 'g', 15);
        return s;
    }
    case QMetaType::Bool:
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value_.toByteArray());
    default:
        if (value_.userType() == qMetaTypeId<Money>())
            return value_.value<Money>().toPlain();
        return value_.toString();
    }
}

Money Field::toMoney() const
{
    static const QRegularExpression real(QStringLiteral("^\\s*(REAL|FLOAT|DOUBLE)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return Money::fromDb(value_, real.match(type_).hasMatch() ? Money::Stored::Units : Money::Stored::TenThousandths);
}

qint64 Field::toInt() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    qint64 v = value_.toLongLong(&ok);
    if (!ok) {
        double d = value_.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw AppError(kTypeMismatchNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
        v = qint64(d);
    }
    return v;
}

double Field::toDouble() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    double d = value_.toDouble(&ok);
    if (!ok)
        throw AppError(kTypeMismatchNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
    return d;
}

bool Field::toBool() const
{
    if (IsNull())
        return false;
    const QString s = value_.toString().trimmed();
    if (s.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
}

QDateTime Field::toDateTime() const
{
    if (IsNull())
        return {};
    if (value_.typeId() == QMetaType::QDateTime)
        return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate)
        return QDateTime(value_.toDate(), QTime(0, 0));
    const QString s = value_.toString().trimmed();
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM/dd/yyyy",
                            "M/d/yyyy", "MM/dd/yyyy HH:mm:ss"}) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QDate Field::toDate() const
{
    return toDateTime().date();
}

Recordset::Recordset(QStringList columns, QStringList declaredTypes, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), types_(std::move(declaredTypes)), rows_(std::move(rows))
{
    while (types_.size() < columns_.size())
        types_.append(QString());
    ClearFilter();
}

void Recordset::appendRow(QVariantList row)
{
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.push_back(std::move(row));
    visible_.push_back(int(rows_.size()) - 1);
}

int Recordset::indexOf(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::rowIndex() const
{
    if (pos_ < 0 || pos_ >= int(visible_.size()))
        noCurrentRow();
    return visible_[pos_];
}

const QVariantList &Recordset::currentRow() const
{
    return rows_[rowIndex()];
}

Field Recordset::Fields(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw AppError(3265, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return Fields(i);
}

Field Recordset::Fields(int index) const
{
    if (index < 0 || index >= columns_.size())
        throw AppError(3265, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return Field(columns_[index], currentRow().value(index), types_.value(index));
}

void Recordset::Filter(std::function<bool(const Recordset &)> keep)
{
    std::vector<int> kept;
    const int saved = pos_;
    for (int i = 0; i < int(visible_.size()); ++i) {
        pos_ = i;
        if (keep(*this))
            kept.push_back(visible_[i]);
    }
    pos_ = saved;
    visible_ = std::move(kept);
    pos_ = 0;
}

void Recordset::Filter(const QString &column, const QVariant &equals)
{
    const int c = indexOf(column);
    const QString want = equals.toString().trimmed();
    Filter([c, want](const Recordset &rs) {
        return c >= 0 && rs.currentRow().value(c).toString().trimmed().compare(want, Qt::CaseInsensitive) == 0;
    });
}

void Recordset::ClearFilter()
{
    visible_.resize(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i)
        visible_[i] = i;
    pos_ = 0;
}

void Recordset::Sort(const QString &spec)
{
    struct Key { int col; bool desc; };
    std::vector<Key> keys;
    for (const QString &part : spec.split(u',', Qt::SkipEmptyParts)) {
        const QStringList w = part.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const int c = indexOf(w[0]);
        if (c < 0)
            continue;
        keys.push_back({c, w.size() > 1 && w[1].compare(u"DESC", Qt::CaseInsensitive) == 0});
    }
    std::stable_sort(visible_.begin(), visible_.end(), [&](int a, int b) {
        for (const Key &k : keys) {
            const QVariant &x = rows_[a].at(k.col);
            const QVariant &y = rows_[b].at(k.col);
            int cmp;
            if (x.isNull() || y.isNull())
                cmp = int(!x.isNull()) - int(!y.isNull());
            else if ((x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::Double) &&
                     (y.typeId() == QMetaType::LongLong || y.typeId() == QMetaType::Double))
                cmp = x.toDouble() < y.toDouble() ? -1 : (x.toDouble() > y.toDouble() ? 1 : 0);
            else
                cmp = x.toString().compare(y.toString(), Qt::CaseInsensitive);
            if (cmp != 0)
                return k.desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    pos_ = 0;
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    const int c = indexOf(name);
    if (c < 0)
        throw AppError(3265, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    const int r = rowIndex();
    rows_[r][c] = value;
    if (isUpdatable()) {
        dirty_[r].resize(columns_.size());
        dirty_[r][c] = true;
    }
}

void Recordset::AddNew()
{
    if (!isUpdatable())
        throw AppError(3251, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Current Recordset does not support updating."));
    QVariantList row;
    for (int i = 0; i < columns_.size(); ++i)
        row.append(QVariant());
    rows_.push_back(row);
    rowids_.push_back(0);
    dirty_.emplace_back(columns_.size(), false);
    visible_.push_back(int(rows_.size()) - 1);
    pos_ = int(visible_.size()) - 1;
}

void Recordset::Update()
{
    if (!isUpdatable() || !cn_)
        throw AppError(3251, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Current Recordset does not support updating."));
    const int r = rowIndex();
    cn_->writeRow(table_, columns_, rows_[r], dirty_[r], rowids_[r]);
    std::fill(dirty_[r].begin(), dirty_[r].end(), false);
}

void Recordset::Close()
{
    rows_.clear();
    visible_.clear();
    rowids_.clear();
    dirty_.clear();
    pos_ = 0;
}

} // namespace orl::db
