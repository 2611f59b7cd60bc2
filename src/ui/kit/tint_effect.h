#pragma once

#include <QColor>
#include <QGraphicsEffect>

// Multiplies everything a widget draws by one colour, keeping its transparency: greys a
// whole card (texts, pictures, bars) at once. White leaves the drawing as it is.
class tint_effect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit tint_effect(QObject* parent = nullptr);

    void set_tint(const QColor& tint);
    QColor tint() const { return _tint; }

protected:
    void draw(QPainter* painter) override;

private:
    QColor _tint{Qt::white};
};
