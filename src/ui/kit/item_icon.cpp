#include "ui/kit/item_icon.h"

#include "core/json_helpers.h"
#include "data/equipment_slots.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/svg_picture.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace {

// Gradients every drawing may use, by id.
const char* const GRADIENTS =
    "<defs>"
    "<linearGradient id=\"metal\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#f3f2df\"/><stop offset=\"0.4\" stop-color=\"#a7b7c8\"/>"
    "<stop offset=\"1\" stop-color=\"#465a77\"/></linearGradient>"
    "<linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0.8\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#f1d697\"/><stop offset=\"1\" stop-color=\"#96703a\"/></linearGradient>"
    "<linearGradient id=\"cloth\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#9db3bf\"/><stop offset=\"1\" stop-color=\"#374c63\"/></linearGradient>"
    "<linearGradient id=\"green\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
    "<stop offset=\"0\" stop-color=\"#b4d89d\"/><stop offset=\"1\" stop-color=\"#3c8469\"/></linearGradient>"
    "</defs>";

const char* const SHADOW = "<ellipse cx=\"50\" cy=\"83\" rx=\"31\" ry=\"6\" fill=\"#0b0e13\" fill-opacity=\"0.4\"/>";

// The shared outline; parts that set no stroke of their own take it.
const char* const OUTLINE = "<g stroke=\"#263140\" stroke-width=\"2.5\" stroke-linejoin=\"round\">";

const QHash<QString, QString>& shapes()
{
    static const QHash<QString, QString> table{
        {"weapon",
         "<g transform=\"rotate(35 50 50)\">"
         "<path d=\"M50 6 L56.5 17 L56.5 62 L43.5 62 L43.5 17 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M50 12 L50 59\" stroke=\"#f7f8ee\" stroke-width=\"1.6\" fill=\"none\"/>"
         "<rect x=\"35\" y=\"61\" width=\"30\" height=\"7\" rx=\"2.5\" fill=\"url(#gold)\"/>"
         "<rect x=\"45.5\" y=\"68\" width=\"9\" height=\"16\" fill=\"#3d5f8f\"/>"
         "<path d=\"M45.5 72.5 L54.5 72.5 M45.5 77 L54.5 77 M45.5 81.5 L54.5 81.5\" stroke=\"#e2bf6e\" "
         "stroke-width=\"1.6\" fill=\"none\"/>"
         "<circle cx=\"50\" cy=\"88\" r=\"5\" fill=\"url(#gold)\"/></g>"},
        {"helmet",
         "<path d=\"M21 62 Q21 23 50 20 Q79 23 79 62 L71 69 L29 69 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M44 21 Q47 5 60 8 Q54 14 56 21 Z\" fill=\"url(#gold)\"/>"
         "<rect x=\"29\" y=\"44\" width=\"16\" height=\"6\" rx=\"2.5\" fill=\"#1b2430\"/>"
         "<rect x=\"55\" y=\"44\" width=\"16\" height=\"6\" rx=\"2.5\" fill=\"#1b2430\"/>"
         "<rect x=\"46.5\" y=\"38\" width=\"7\" height=\"24\" rx=\"2.5\" fill=\"#8d96a3\"/>"},
        {"armor",
         "<path d=\"M25 30 L40 21 L60 21 L75 30 L81 77 L19 77 Z\" fill=\"url(#cloth)\"/>"
         "<path d=\"M33 29 L67 29 L64 56 L36 56 Z\" fill=\"url(#metal)\"/>"
         "<rect x=\"29\" y=\"56\" width=\"42\" height=\"8\" rx=\"2\" fill=\"url(#gold)\"/>"
         "<path d=\"M50 64 L50 77\" stroke=\"#e9eef2\" stroke-width=\"1.6\" fill=\"none\"/>"
         "<circle cx=\"50\" cy=\"42\" r=\"5.5\" fill=\"#4f86c6\"/>"},
        {"belt",
         "<path d=\"M12 47 Q50 36 88 47 L88 60 Q50 49 12 60 Z\" fill=\"#7a4f2c\"/>"
         "<path d=\"M16 51 Q50 41 84 51\" stroke=\"#e6cfa8\" stroke-width=\"1.3\" stroke-dasharray=\"3 3\" "
         "fill=\"none\"/>"
         "<rect x=\"37\" y=\"38\" width=\"26\" height=\"24\" rx=\"3\" fill=\"url(#gold)\"/>"
         "<rect x=\"44\" y=\"44\" width=\"12\" height=\"12\" rx=\"2\" fill=\"#3a2e1f\"/>"},
        {"boots",
         "<path d=\"M20 24 L40 24 L40 60 L54 67 Q57 74 53 78 L17 78 L19 60 Z\" fill=\"url(#cloth)\"/>"
         "<path d=\"M50 20 L68 20 L68 56 L82 62 Q85 69 81 73 L51 73 Q53 64 50 56 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M20 32 L40 32 M50 28 L68 28\" stroke=\"#eef2f4\" stroke-width=\"3\" fill=\"none\"/>"},
        {"necklace",
         "<path d=\"M24 20 Q50 78 76 20\" stroke=\"#263140\" stroke-width=\"6\" fill=\"none\"/>"
         "<path d=\"M24 20 Q50 78 76 20\" stroke=\"#dcb45e\" stroke-width=\"3\" stroke-dasharray=\"4 2\" "
         "fill=\"none\"/>"
         "<path d=\"M50 48 L63 63 L50 80 L37 63 Z\" fill=\"url(#gold)\"/>"
         "<circle cx=\"50\" cy=\"63\" r=\"5.5\" fill=\"#4f8fd6\"/>"},
        {"bracelet",
         "<path fill-rule=\"evenodd\" d=\"M19 54 A31 31 0 1 0 81 54 A31 31 0 1 0 19 54 Z "
         "M31 54 A19 19 0 1 0 69 54 A19 19 0 1 0 31 54 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M25 54 A25 25 0 0 1 75 54\" stroke=\"#e2f5d6\" stroke-width=\"1.6\" stroke-opacity=\"0.8\" "
         "fill=\"none\"/>"
         "<rect x=\"43\" y=\"17\" width=\"14\" height=\"11\" rx=\"2.5\" fill=\"url(#gold)\"/>"},
        {"ring",
         "<path fill-rule=\"evenodd\" d=\"M25 60 A25 25 0 1 0 75 60 A25 25 0 1 0 25 60 Z "
         "M34 60 A16 16 0 1 0 66 60 A16 16 0 1 0 34 60 Z\" fill=\"#dcb45e\"/>"
         "<path d=\"M31 56 A19 19 0 0 1 42 41\" stroke=\"#fff3c4\" stroke-width=\"2.2\" fill=\"none\"/>"
         "<path d=\"M38 32 L50 17 L62 32 L50 43 Z\" fill=\"#c9a2ee\"/>"},
        {"amulet",
         "<rect x=\"31\" y=\"12\" width=\"38\" height=\"70\" rx=\"2\" fill=\"#f0dc9c\"/>"
         "<path d=\"M41 24 L59 24 M50 19 L50 44 M41 34 Q50 44 59 34 M43 51 L57 51 L43 63 L57 63 M50 67 L50 76\" "
         "stroke=\"#c0392b\" stroke-width=\"2.8\" stroke-linecap=\"round\" fill=\"none\"/>"},
        {"token",
         "<path d=\"M29 18 L71 18 L73 50 Q71 73 50 84 Q29 73 27 50 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M37 27 L63 27 L64 50 Q62 66 50 74 Q38 66 36 50 Z\" fill=\"#2c3a4e\"/>"
         "<path d=\"M54 31 L42 52 L50 52 L46 69 L60 45 L52 45 Z\" fill=\"#eef3f7\" stroke-width=\"1.5\"/>"},
        {"chest",
         "<rect x=\"18\" y=\"44\" width=\"64\" height=\"35\" rx=\"3\" fill=\"#8a5a32\"/>"
         "<path d=\"M18 44 L18 34 Q50 16 82 34 L82 44 Z\" fill=\"#b07a45\"/>"
         "<path d=\"M31 27 L31 79 M69 27 L69 79\" stroke=\"#d9b45a\" stroke-width=\"5\" fill=\"none\"/>"
         "<rect x=\"43\" y=\"39\" width=\"14\" height=\"16\" rx=\"2.5\" fill=\"url(#gold)\"/>"
         "<circle cx=\"50\" cy=\"47\" r=\"2\" fill=\"#3a2e1f\" stroke=\"none\"/>"},
        {"herb",
         "<path d=\"M50 82 Q47 56 52 16\" stroke=\"#3c6b3c\" stroke-width=\"3.5\" fill=\"none\"/>"
         "<path d=\"M49 68 Q28 66 20 50 Q39 49 49 68 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M50 58 Q71 58 80 42 Q60 41 50 58 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M50 44 Q30 40 26 24 Q44 26 50 44 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M51 32 Q68 28 74 14 Q57 15 51 32 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M47 66 L27 52 M52 56 L74 44 M48 42 L31 28 M53 30 L69 18\" stroke=\"#e6f5d8\" "
         "stroke-width=\"1.1\" fill=\"none\"/>"},
        {"ore",
         "<path d=\"M23 71 L19 50 L33 29 L58 22 L77 35 L82 60 L67 77 L35 79 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M35 40 L46 52 L41 65 M60 33 L58 50 L71 58\" stroke=\"#6d7683\" stroke-width=\"1.8\" "
         "fill=\"none\"/>"
         "<g fill=\"#ffffff\" stroke=\"none\"><circle cx=\"30\" cy=\"55\" r=\"2\"/><circle cx=\"55\" cy=\"64\" "
         "r=\"2.2\"/><circle cx=\"66\" cy=\"44\" r=\"1.7\"/><circle cx=\"45\" cy=\"32\" r=\"1.7\"/></g>"},
        {"jade",
         "<path d=\"M50 12 L71 33 L65 75 L39 81 L29 43 Z\" fill=\"url(#green)\"/>"
         "<path d=\"M50 12 L50 50 L29 43 M50 50 L65 75 M50 50 L71 33\" stroke=\"#e4f6d9\" stroke-width=\"1.3\" "
         "fill=\"none\"/>"
         "<path d=\"M44 24 L38 40 L46 35 Z\" fill=\"#ffffff\" fill-opacity=\"0.75\" stroke=\"none\"/>"},
        {"dust",
         "<path d=\"M16 79 Q22 54 41 46 Q50 34 59 46 Q78 54 84 79 Z\" fill=\"url(#gold)\"/>"
         "<path d=\"M34 67 Q45 58 52 62 M57 55 Q63 60 67 71\" stroke=\"#fff1c9\" stroke-width=\"1.8\" "
         "fill=\"none\"/>"
         "<g fill=\"#fff6d8\" stroke=\"none\">"
         "<path d=\"M30 28 L32 34 L38 36 L32 38 L30 44 L28 38 L22 36 L28 34 Z\"/>"
         "<path d=\"M70 24 L71.5 29 L76 30.5 L71.5 32 L70 37 L68.5 32 L64 30.5 L68.5 29 Z\"/>"
         "<path d=\"M52 16 L53 20 L57 21 L53 22 L52 26 L51 22 L47 21 L51 20 Z\"/></g>"},
        {"pouch",
         "<path d=\"M31 39 Q18 60 27 77 Q50 87 73 77 Q82 60 69 39 Q50 31 31 39 Z\" fill=\"#8b5a34\"/>"
         "<path d=\"M38 38 Q34 26 42 22 Q50 30 58 22 Q66 26 62 38 Z\" fill=\"#a06a3e\"/>"
         "<path d=\"M34 39 Q50 46 66 39\" stroke=\"#e8d2a6\" stroke-width=\"3.2\" fill=\"none\"/>"
         "<circle cx=\"50\" cy=\"61\" r=\"12\" fill=\"url(#gold)\"/>"
         "<rect x=\"45.5\" y=\"56.5\" width=\"9\" height=\"9\" fill=\"#5a3d1f\" stroke-width=\"1.5\"/>"},
        {"pill",
         "<circle cx=\"50\" cy=\"61\" r=\"21\" fill=\"#9fc7b0\"/>"
         "<circle cx=\"50\" cy=\"34\" r=\"12\" fill=\"#9fc7b0\"/>"
         "<rect x=\"41\" y=\"14\" width=\"18\" height=\"9\" rx=\"2.5\" fill=\"url(#gold)\"/>"
         "<path d=\"M31 52 Q50 59 69 52\" stroke=\"#f3e6c4\" stroke-width=\"4\" fill=\"none\"/>"
         "<rect x=\"43\" y=\"60\" width=\"14\" height=\"14\" rx=\"1.5\" fill=\"#8e3b2a\"/>"},
        {"title",
         "<path d=\"M29 80 L25 92 L32 88 L35 92 L38 80 Z M71 80 L75 92 L68 88 L65 92 L62 80 Z\" "
         "fill=\"#d64a3a\"/>"
         "<rect x=\"28\" y=\"20\" width=\"44\" height=\"54\" fill=\"#b8322b\"/>"
         "<rect x=\"21\" y=\"14\" width=\"58\" height=\"9\" rx=\"4.5\" fill=\"url(#gold)\"/>"
         "<rect x=\"21\" y=\"71\" width=\"58\" height=\"9\" rx=\"4.5\" fill=\"url(#gold)\"/>"
         "<path d=\"M34 31 L66 31 M34 63 L66 63\" stroke=\"#e8c66a\" stroke-width=\"1.6\" fill=\"none\"/>"
         "<path d=\"M50 37 L52.6 43.4 L59.5 43.9 L54.2 48.3 L55.9 55 L50 51.3 L44.1 55 L45.8 48.3 L40.5 43.9 "
         "L47.4 43.4 Z\" fill=\"url(#gold)\" stroke-width=\"1.5\"/>"},
        {"book",
         "<rect x=\"26\" y=\"16\" width=\"52\" height=\"64\" rx=\"3\" fill=\"#56708a\"/>"
         "<rect x=\"21\" y=\"16\" width=\"11\" height=\"64\" rx=\"2\" fill=\"#efe3c2\"/>"
         "<rect x=\"43\" y=\"26\" width=\"26\" height=\"16\" fill=\"#efe3c2\"/>"
         "<path d=\"M47 31 L65 31 M47 36 L60 36 M24 28 L29 28 M24 68 L29 68\" stroke=\"#7a5230\" "
         "stroke-width=\"1.6\" fill=\"none\"/>"},
        {"material",
         "<path d=\"M50 18 L78 34 L78 66 L50 82 L22 66 L22 34 Z\" fill=\"url(#metal)\"/>"
         "<path d=\"M50 18 L50 82 M22 34 L78 66 M78 34 L22 66\" stroke=\"#f4f6f0\" stroke-width=\"1.1\" "
         "stroke-opacity=\"0.55\" fill=\"none\"/>"
         "<circle cx=\"50\" cy=\"50\" r=\"10\" fill=\"url(#gold)\"/>"},
    };
    return table;
}

// The padlock: a shackle arc over a rounded body with a keyhole.
const char* const PADLOCK =
    "<path d=\"M33 43 L33 30 A17 17 0 0 1 67 30 L67 43\" fill=\"none\" stroke=\"#e8d4a5\" stroke-width=\"8\"/>"
    "<rect x=\"24\" y=\"42\" width=\"52\" height=\"43\" rx=\"7\" fill=\"#cfb67d\" stroke=\"#403826\" "
    "stroke-width=\"4\"/>"
    "<circle cx=\"50\" cy=\"60\" r=\"5\" fill=\"#403826\"/>"
    "<path d=\"M50 63 L50 73\" stroke=\"#403826\" stroke-width=\"5\"/>";

QByteArray document(const QString& body, bool with_shadow)
{
    QString text = QStringLiteral(
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                       "viewBox=\"0 0 100 100\">")
                       .arg(item_icon::PICTURE_SIDE);
    text += QLatin1String(GRADIENTS);
    if (with_shadow) {
        text += QLatin1String(SHADOW);
    }
    text += QLatin1String(OUTLINE) + body + QStringLiteral("</g></svg>");
    return text.toUtf8();
}

QHash<QString, QPixmap>& drawn_cache()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

}  // namespace

// Each equipment slot has a drawing, then the other kinds of item.
const QStringList item_icon::SHAPES =
    equipment_slots::keys() +
    QStringList{"chest", "herb", "ore", "jade", "dust", "pouch", "pill", "title", "book", "material"};

QPixmap item_icon::texture_for(const QJsonObject& record, const QPixmap& icon)
{
    if (!icon.isNull()) {
        return icon;
    }
    const QPixmap library = GameIconLibrary::item(record);
    return library.isNull() ? _drawn(shape_key(record)) : library;
}

QPixmap item_icon::binding_texture()
{
    return _drawn(QString::fromLatin1(BOUND_KEY));
}

QString item_icon::shape_key(const QJsonObject& record)
{
    const QString slot = json::text(record, "slot");
    return slot.isEmpty() ? _kind_shape(record) : slot;
}

QString item_icon::_kind_shape(const QJsonObject& record)
{
    const QString kind = json::text(record, "kind");
    const QString id = GameIconLibrary::picture_id(record);
    if (kind == QLatin1String("title")) {
        return QStringLiteral("title");
    }
    if (id.contains(QLatin1String("chest")) || kind == QLatin1String("chest")) {
        return QStringLiteral("chest");
    }
    if (id.contains(QLatin1String("pouch"))) {
        return QStringLiteral("pouch");
    }
    if (id.contains(QLatin1String("pill")) || id.contains(QLatin1String("dan")) || kind == QLatin1String("pill")) {
        return QStringLiteral("pill");
    }
    if (id.contains(QLatin1String("book")) || kind == QLatin1String("skill_book")) {
        return QStringLiteral("book");
    }
    if (id == QLatin1String("herb") || id == QLatin1String("ore") || id == QLatin1String("jade") ||
        id == QLatin1String("dust")) {
        return id;
    }
    if (id.contains(QLatin1String("essence")) || id.contains(QLatin1String("crystal"))) {
        return QStringLiteral("jade");
    }
    return QStringLiteral("material");
}

QString item_icon::_shape(const QString& key)
{
    return shapes().value(key, shapes().value(QStringLiteral("material")));
}

QByteArray item_icon::svg(const QString& key)
{
    if (key == QLatin1String(BOUND_KEY)) {
        return document(QLatin1String(PADLOCK), false);
    }
    return document(_shape(key), true);
}

QPixmap item_icon::_drawn(const QString& key)
{
    const auto cached = drawn_cache().constFind(key);
    if (cached != drawn_cache().constEnd()) {
        return *cached;
    }
    const QPixmap picture = _render(svg(key));
    drawn_cache().insert(key, picture);
    return picture;
}

QPixmap item_icon::_render(const QByteArray& document)
{
    return QPixmap::fromImage(svg_picture::render(document, QSize(PICTURE_SIDE, PICTURE_SIDE)));
}
