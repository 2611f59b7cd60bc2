#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QString>

class QPainter;

// One line of text with a dark outline, laid out only when its text or colour changes and
// rendered into a pixmap at the scale it is shown at, so a frame only copies pixels: stroking
// text outlines every frame was most of the world's painting time. The text is shown as a
// plate shows it (`plate_text::fit`): a text of any length costs what a name does.
class OutlinedCaption {
public:
    OutlinedCaption(int pixel_size, double outline_width);

    // Records the caption anew only when text or colour differ from the held ones.
    void set(const QString& text, const QColor& color);
    // The same text in another colour.
    void recolour(const QColor& color) { set(_source, color); }
    // The text as shown: cut to what a plate shows.
    const QString& text() const { return _text; }
    double width() const { return _width; }
    // How many times the caption was laid out (a change), for the cost checks.
    int recordings() const { return _recordings; }
    // Draws it centred on x at the baseline y.
    void paint(QPainter* painter, QPointF baseline_centre) const;

    static constexpr const char* OUTLINE = "#202426";
    // The width the text would take as a caption at a pixel size with the default font.
    static double measure(const QString& text, int pixel_size);

private:
    int _pixel_size;
    double _outline_width;
    QString _source;
    QString _text;
    QColor _color;
    // Renders the pixmap anew when the shown scale moves to another step.
    const QPixmap& _pixmap_at(double scale) const;

    QPainterPath _path;
    double _width = 0.0;
    mutable QPixmap _pixmap;
    mutable double _pixmap_scale = 0.0;
    int _recordings = 0;
};
