#pragma once
// Totals of typed amounts. Each amount is within the largest amount of a
// document, their total may not be: a window checks the total with the
// amount a cell is about to take and refuses that cell, so that no document
// on screen or in the books carries more than one document may.
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "platform/base/Money.h"
#include "platform/forms/Seam.h"

#include <QString>
#include <initializer_list>
#include <optional>

namespace books {

inline QString totalTooLargeText()
{
    return QStringLiteral("With this amount the total would be too large.");
}

// A document's total within the largest amount of a document, or nothing.
inline std::optional<orl::Money> withinDocument(std::optional<orl::Money> total)
{
    const orl::Money largest = orl::largestDocumentAmount();
    return total && *total <= largest && *total >= -largest ? total : std::nullopt;
}

// The total of running sums: a + b, or nothing past what a document carries.
inline std::optional<orl::Money> added(std::optional<orl::Money> a, orl::Money b)
{
    return withinDocument(a ? a->plus(b) : std::nullopt);
}
inline std::optional<orl::Money> subtracted(std::optional<orl::Money> a, orl::Money b)
{
    return withinDocument(a ? a->minus(b) : std::nullopt);
}

// A total that must fit: past the range it is refused with the one message.
inline orl::Money fitting(std::optional<orl::Money> total)
{
    if (!total)
        orl::trail::refuse(totalTooLargeText());
    return *total;
}

// A typed amount a cell would take: a number within what a document carries.
inline std::optional<orl::Money> typedAmount(const QString &text)
{
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
    return read.ok() ? std::optional<orl::Money>(read.value) : std::nullopt;
}

// The total of a column of a grid's lines (rows 1 on) with `value` in the
// cell (row, col) instead of what it holds, or nothing past the range.
inline std::optional<orl::Money> columnTotalWith(const ctlGrid &grid, qint16 column, qint16 row, qint16 col,
                                                 orl::Money value)
{
    std::optional<orl::Money> total = orl::Money();
    for (qint16 r = 1; r < grid.Rows(); ++r)
        total = added(total, r == row && col == column ? value : module1::Value(grid.GetText(r, column)));
    return total;
}

// The refusal of a cell whose amount would take a total past the range,
// told while the cell still holds what was typed: true when refused.
inline bool refusedInCell(bool totalsFit, bool &cancel)
{
    if (totalsFit)
        return false;
    orl::forms::MsgBox(totalTooLargeText(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    cancel = true;
    return true;
}

} // namespace books
