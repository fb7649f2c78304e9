#pragma once

#include <QHeaderView>

// The fixed row or column of a string grid. Its size is fixed, so it skips the measuring of
// section texts that a header does for its size hint: with a thousand register labels that
// measuring, done again after every change of a label, would cost more than the whole step.
class GridHeaderView : public QHeaderView {
    Q_OBJECT

public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override { return minimumSize(); }
};
