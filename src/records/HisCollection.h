/*
 * Keeps the records with their keys in one vector, so position order is the order of adding and a
 * key is found by scanning from the front. Access by position and by key both go through index(),
 * which yields a zero-based subscript or raises error 9. References and iterators point into the
 * vector, so Add, Remove or clear can invalidate them.
 */
#pragma once
// An ordered collection of read-only records of the hospital system, reached
// by position (from 1) or by an optional key; Item hands out the stored
// record itself.
#include "platform/base/AppError.h"

#include <QString>
#include <vector>

template <typename Record>
class HisCollection {
public:
    void Add(const Record &record, const QString &key = QString())
    {
        // Records without a key skip this test, so several can share the empty key. Keys compare
        // case-sensitively: "a1" and "A1" are two entries.
        if (!key.isEmpty() && find(key) >= 0)
            throw orl::AppError(457, QStringLiteral("Orlanbrooke"),
                                QStringLiteral("This key is already associated with an element of this collection"));
        items_.push_back({key, record});
    }
    Record &Item(int position) { return items_[index(position)].record; }
    Record &Item(const QString &key) { return items_[index(key)].record; }
    long Count() const { return long(items_.size()); }
    // Later records move down by one: after Remove(2) on three records, the former third is
    // Item(2).
    void Remove(int position) { items_.erase(items_.begin() + index(position)); }
    void Remove(const QString &key) { items_.erase(items_.begin() + index(key)); }

    // For-each over the records in position order.
    class iterator {
    public:
        using Base = typename std::vector<typename HisCollection::Entry>::iterator;
        explicit iterator(Base it) : it_(it) {}
        Record &operator*() const { return it_->record; }
        iterator &operator++() { ++it_; return *this; }
        bool operator!=(const iterator &o) const { return it_ != o.it_; }
    private:
        Base it_;
    };
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }

protected:
    void clear() { items_.clear(); }

private:
    struct Entry {
        QString key;
        Record record;
    };
    int find(const QString &key) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].key == key)
                return int(i);
        return -1;
    }
    [[noreturn]] static void outOfRange()
    {
        throw orl::AppError(9, QStringLiteral("Orlanbrooke"), QStringLiteral("Subscript out of range"));
    }
    std::size_t index(int position) const
    {
        // With three records, positions 1 to 3 become subscripts 0 to 2; 0 and 4 raise the error.
        if (position < 1 || position > int(items_.size()))
            outOfRange();
        return std::size_t(position - 1);
    }
    std::size_t index(const QString &key) const
    {
        // An empty key is refused before the scan, which would otherwise match the first record
        // added without a key.
        const int i = key.isEmpty() ? -1 : find(key);
        if (i < 0)
            outOfRange();
        return std::size_t(i);
    }
    std::vector<Entry> items_;
};
