#pragma once

#include <QColor>
#include <QWidget>

// One bar of a unit frame: a fill over an optional dark track, square or with rounded
// corners, never a percentage text; the pointer passes through it.
class combat_unit_bar : public QWidget {
    Q_OBJECT
public:
    static constexpr double TRACK_OPACITY = 0.62;

    combat_unit_bar(const QColor& fill, bool track, QWidget* parent = nullptr);

    void set_range(double maximum, double value);
    void set_fill(const QColor& fill);
    // Rounded corners, and a thin black border around the track (the large frame's look).
    void set_rounded(bool rounded, bool border);

    double maximum() const { return _maximum; }
    double value() const { return _value; }
    QColor fill() const { return _fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _fill;
    bool _track;
    bool _rounded = false;
    bool _border = false;
    double _maximum = 1.0;
    double _value = 0.0;
};
