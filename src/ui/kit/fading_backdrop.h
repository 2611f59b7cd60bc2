#pragma once

#include <QWidget>

// The soft ink shade behind HUD texts over the map: a horizontal gradient that fills its
// parent and lets pointer events through. One-sided fades out to the right; two-sided is
// clear at both edges and dense in the middle.
class fading_backdrop : public QWidget {
    Q_OBJECT
public:
    static QColor ink();

    fading_backdrop(bool two_sided, QWidget* parent);

    bool two_sided() const { return _two_sided; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _two_sided;
};
