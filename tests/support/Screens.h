#pragma once
// A window as a person would see it: grabbed through the platform in use (the
// off-screen one in the suite, Xvfb when a person wants pictures), checked to
// show something, and kept as a PNG when ORL_SCREENSHOT_DIR names a folder.
#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>
#include "support/Painting.h"

namespace orltest {

inline void expectDrawn(QWidget *w, const QString &name)
{
    const Painted painted(w);
    const QImage img = w->grab().toImage();
    ASSERT_FALSE(img.isNull()) << name.toStdString();
    EXPECT_GE(img.width(), 100) << name.toStdString();
    EXPECT_GE(img.height(), 50) << name.toStdString();
    // Text, frames and controls give many colours; an empty or unpainted
    // window gives one or two.
    QSet<QRgb> colours;
    for (int y = 0; y < img.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < img.width() && colours.size() < 16; x += 3)
            colours.insert(img.pixel(x, y));
    EXPECT_GE(colours.size(), 8) << name.toStdString() << " looks empty";
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace orltest
