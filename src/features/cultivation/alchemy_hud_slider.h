#pragma once

#include <QColor>
#include <QWidget>

// The brewing strip's slider, drawn by hand: the groove, the band around the target, the
// target line and the handle. It turns presses, motion and releases of the mouse or of one
// finger into values 0..100 of its usable width; the strip decides what they do.
class alchemy_hud_slider : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool has_status = false;
        bool running = false;
        bool in_zone = false;
        double target = 50.0;
        double zone = 8.0;
        double handle = 50.0;
        bool operator==(const Look& other) const = default;
    };

    explicit alchemy_hud_slider(QWidget* parent = nullptr);

    // Redraws only when what it shows changed.
    void set_look(const Look& look);
    const Look& look() const { return _look; }
    double radius() const;
    double value_at(double x) const;
    double x_of(double value) const;

Q_SIGNALS:
    void pressed_at(double value);
    void moved_to(double value);
    void released();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double _usable_width() const;
    QColor _band_colour() const;

    Look _look;
};
