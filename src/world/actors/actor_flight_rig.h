#pragma once

#include <QGraphicsItem>
#include <QPixmap>

// The flying sword under a flying character: a faint additive trail behind the blade and the
// blade itself, both the profession's flying sword picture centred on the rig's origin.
class ActorFlightRig : public QGraphicsItem {
public:
    static constexpr const char* NAME = "FlightSword";
    static constexpr double TRAIL_OPACITY = 0.28;

    explicit ActorFlightRig(QGraphicsItem* parent = nullptr);

    // The blade drawn in code for a profession whose flying sword picture is missing.
    static QPixmap placeholder_sword();

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return _picture; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap _picture;
    QPixmap _trail;
};
