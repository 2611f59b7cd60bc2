#pragma once

#include "ui/kit/floating_layer.h"

#include <QWidget>

// A layer over the whole view that holds a menu a control opened (a page's "more" menu): the
// menu stands over the page's own controls until it folds, as a dialog stands over its page.
class popup_layer : public QWidget, public floating_layer {
    Q_OBJECT
public:
    explicit popup_layer(QWidget* parent = nullptr);
};
