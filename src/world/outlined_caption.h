#pragma once

#include <QColor>
#include <QPicture>
#include <QPointF>
#include <QString>

class QPainter;

// One line of text with a dark outline, recorded once as a picture and replayed every
// frame; it is laid out again only when its text or colour changes.
class OutlinedCaption {
public:
    OutlinedCaption(int pixel_size, double outline_width);

    // Records the caption anew only when text or colour differ from the held ones.
    void set(const QString& text, const QColor& color);
    const QString& text() const { return _text; }
    double width() const { return _width; }
    // How many times the caption was laid out (a change), for the cost checks.
    int recordings() const { return _recordings; }
    // Draws it centred on x at the baseline y.
    void paint(QPainter* painter, QPointF baseline_centre) const;

    static constexpr const char* OUTLINE = "#202426";
    // The width the caption would take at a pixel size with the default font.
    static double measure(const QString& text, int pixel_size);

private:
    int _pixel_size;
    double _outline_width;
    QString _text;
    QColor _color;
    QPicture _picture;
    double _width = 0.0;
    int _recordings = 0;
};
