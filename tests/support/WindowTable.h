#pragma once
// A table of windows, a row each, as the keys tables hold them: each row a
// test of its own named by its window, and the windows of the sources a
// table must name checked against its rows.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace orltest {

template <class Rows>
void expectRowsNameTheWindows(const Rows &rows, const QStringList &windows)
{
    QStringList named;
    for (const auto &row : rows)
        named << QString::fromLatin1(row.name);
    named.sort();
    EXPECT_EQ(named.join(u' ').toStdString(), windows.join(u' ').toStdString());
}

} // namespace orltest

// The rows of `windows()` (the binary's own list) as the cases of `Suite`.
#define ORL_WINDOW_ROWS(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Windows, Suite, ::testing::Range<size_t>(0, windows().size()),                   \
                             [](const ::testing::TestParamInfo<size_t> &i) {                                  \
                                 return std::string(windows()[i.param].name);                                 \
                             })
