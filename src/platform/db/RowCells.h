#pragma once
// How a client-side recordset encodes its cells, for the readers of each
// backend's rows (Recordset.cpp, sqlite/, server/); nothing outside this
// folder includes it.
#include <QVariant>
#include <cstddef>
#include <string>
#include <vector>

namespace orl::db {

// Cell tags. Integers take the tag of their byte count.
enum RsTag : unsigned char {
    kRsNull = 0,       // SQL Null, as the driver gives it: a null text
    kRsEmpty = 1,      // no value at all (an invalid QVariant)
    kRsInt1 = 2,       // .. kRsInt1 + 7: an integer in 1 to 8 bytes
    kRsReal = 10,
    kRsText = 11,
    kRsNullText = 12,  // a null QString
    kRsBlob = 13,
    kRsExtra = 14,     // a value kept as it is, by index
};

inline void rsPutVarint(std::string &out, quint64 v)
{
    while (v >= 0x80) {
        out.push_back(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

inline void rsPutInt(std::string &out, qint64 v)
{
    int n = 1;
    while (n < 8) {
        const qint64 lim = qint64(1) << (8 * n - 1);
        if (v >= -lim && v < lim)
            break;
        ++n;
    }
    out.push_back(char(kRsInt1 + n - 1));
    const auto u = quint64(v);
    for (int i = 0; i < n; ++i)
        out.push_back(char((u >> (8 * i)) & 0xFF));
}

inline void rsPutBytes(std::string &out, RsTag tag, const char *data, std::size_t n)
{
    out.push_back(char(tag));
    rsPutVarint(out, n);
    out.append(data, n);
}

namespace detail {
// One cell of a row as the store encodes it; a value of a type the cells do
// not hold is kept in `extras`.
void rsPutValue(std::string &out, const QVariant &v, std::vector<QVariant> &extras);
} // namespace detail

} // namespace orl::db
