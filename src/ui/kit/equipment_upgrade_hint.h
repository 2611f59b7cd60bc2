#pragma once

#include <QMetaObject>
#include <QWidget>

// The green arrow that recommends an upgrade over an item slot. It bobs up and down with a
// period of 1.2 s, driven by the frame clock only while it is visible, so a hidden arrow
// costs nothing. It ignores the pointer.
class equipment_upgrade_hint : public QWidget {
    Q_OBJECT
public:
    static constexpr int WIDTH = 24;
    static constexpr int HEIGHT = 30;
    static constexpr double PERIOD_SECONDS = 1.2;
    static constexpr double BASE_DROP = 3.0;
    static constexpr double BOB = 2.5;

    explicit equipment_upgrade_hint(QWidget* parent = nullptr);

    double phase() const { return _phase; }
    // How far the arrow is drawn below its rest position now.
    double drop() const;
    bool animating() const { return static_cast<bool>(_frames); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _advance(double dt_seconds);

    QMetaObject::Connection _frames;
    double _phase = 0.0;
};
