#pragma once

#include <QJsonObject>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

// A whole map at a glance: its floor picture, territories, obstacles and the player's dot,
// fitted into the control; a click on the map asks to walk there.
class GameMapOverview : public QWidget {
    Q_OBJECT
public:
    static constexpr int MINIMUM_HEIGHT = 280;
    static constexpr double INSET = 8;

    explicit GameMapOverview(QWidget* parent = nullptr);

    // Refreshes the picture (fetched again only when the map's id or theme changed).
    void set_map_data(const QJsonObject& map);
    const QJsonObject& map_data() const { return _map; }
    void set_player_position(QPointF logical);
    QPointF player_position() const { return _player; }
    const QPixmap& picture() const { return _picture; }
    // Where the map is drawn; empty while there is no map.
    QRectF map_rect() const;

Q_SIGNALS:
    void destination_chosen(QPointF logical);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF _map_size() const;

    QJsonObject _map;
    QString _picture_key;
    QPixmap _picture;
    QPointF _player;
};
