#pragma once

#include <QCheckBox>

// The consent check box of the login screen: a gold-rimmed box with a drawn tick, then its text.
class consent_check_box : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int BOX_SIDE = 28;
    static constexpr int TEXT_GAP = 10;

    explicit consent_check_box(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
