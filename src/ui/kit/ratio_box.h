#pragma once

#include <QWidget>

// A box whose height follows its width at a fixed ratio in a box layout (the battle view is
// 16:9 in portrait). Its children are laid out by their owner.
class ratio_box : public QWidget {
    Q_OBJECT
public:
    explicit ratio_box(double height_per_width, QWidget* parent = nullptr);

    double ratio() const { return _ratio; }
    void set_ratio(double height_per_width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void resized(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double _ratio;
};
