#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture of an item record: a picture the caller supplies, else the icon library's, else
// one drawn in code from vector shapes chosen by the item's equipment slot or its kind. Drawn
// pictures (and the padlock of bound items) are made once per shape and shared for the whole
// run. Functions only; no instance.
class item_icon {
public:
    static constexpr int PICTURE_SIDE = 128;
    static constexpr const char* BOUND_KEY = "bound";
    // Every shape that has a drawing of its own; any other key draws the gem of `material`.
    static const QStringList SHAPES;

    static QPixmap texture_for(const QJsonObject& record, const QPixmap& icon = {});
    // The padlock shown on bound items.
    static QPixmap binding_texture();
    // The shape drawn for a record without a picture.
    static QString shape_key(const QJsonObject& record);
    // The drawing of a shape key, or of the padlock for BOUND_KEY: an SVG document.
    static QByteArray svg(const QString& key);

    item_icon() = delete;

private:
    static QPixmap _drawn(const QString& key);
    static QPixmap _render(const QByteArray& document);
    static QString _shape(const QString& key);
    static QString _kind_shape(const QJsonObject& record);
};
