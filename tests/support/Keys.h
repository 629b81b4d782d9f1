#pragma once
// Driving a window by keys and mouse as a person at a desk does.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace orltest {

// Shown and active, so that the focus moves as it does on a desk.
template <typename W>
std::unique_ptr<W> openActive()
{
    auto w = std::make_unique<W>();
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

// Replaces the box's text by typing, key by key.
inline void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline void clickOn(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace orltest
