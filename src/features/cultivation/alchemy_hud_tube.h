#pragma once

#include <QWidget>

// The brewing strip's progress tube, drawn by hand: a vertical tube filled to the shown
// progress, with a mark and caption at each value of MARKS.
class alchemy_hud_tube : public QWidget {
    Q_OBJECT
public:
    static const QList<int> MARKS;

    explicit alchemy_hud_tube(QWidget* parent = nullptr);

    // Redraws when the progress moved by 0.05 or more, or the pass line changed.
    void set_progress(double progress, int pass_line);
    double drawn_progress() const { return _progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _progress = 0.0;
    int _pass_line = 50;
};
