#include "ui/kit/picture_square.h"

#include <QLabel>

namespace picture_square {

QString framed_stand_in()
{
    return QStringLiteral("background-color: #2a322e; border: 1px solid #4a5a50; border-radius: 6px;");
}

QString colour_stand_in(const QColor& colour)
{
    // name() gives #rrggbb, so an alpha in the colour is dropped.
    return QStringLiteral("background-color: %1; border-radius: 6px;").arg(colour.name());
}

QLabel* make(const QPixmap& picture, int side, const QString& stand_in, QWidget* parent)
{
    auto* view = new QLabel(parent);
    view->setFixedSize(side, side);
    view->setAlignment(Qt::AlignCenter);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (picture.isNull()) {
        view->setStyleSheet(stand_in);
    } else {
        // The longer side fills the square: a 200x100 picture at side 50 becomes 50x25.
        view->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return view;
}

}  // namespace picture_square
