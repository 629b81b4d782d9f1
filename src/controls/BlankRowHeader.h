#pragma once
// The row header of a listing's grid: a fixed column of blank row selectors.
// Every section holds the same (no text, no icon, the header's font), so its
// size from the contents is worked out once and not for each of the
// thousands of rows a long listing has, each time the grid lays itself out.
#include <QHeaderView>

namespace orl::controls {

class BlankRowHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BlankRowHeader(QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent *event) override;

private:
    mutable QSize size_;   // invalid until first asked
};

} // namespace orl::controls
