/*
 * Turns a server's name and state into what a button can show: a caption with its ampersands
 * doubled and a drawn dot.
 */
#include "server_selection/server_labels.h"

#include <QPainter>
#include <QPixmap>

QString server_labels::button_text(const QString& text)
{
    QString escaped = text;
    return escaped.replace('&', QStringLiteral("&&"));
}

QIcon server_labels::state_dot(GameServerInfo::Status status)
{
    // Any status other than these two falls through to grey.
    const QColor colour = status == GameServerInfo::Status::AVAILABLE ? QColor(95, 196, 110)
                          : status == GameServerInfo::Status::BUSY    ? QColor(224, 160, 64)
                                                                      : QColor(130, 122, 110);
    QPixmap dot(DOT_SIDE, DOT_SIDE);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.lighter(140), 2));
    painter.setBrush(colour);
    // The inset of 4 leaves a circle 20 wide in the 28 pixel square, so the outline is not
    // clipped.
    painter.drawEllipse(QRectF(4, 4, DOT_SIDE - 8, DOT_SIDE - 8));
    return QIcon(dot);
}
