#pragma once

#include <QColor>
#include <QTextDocument>
#include <QWidget>
#include <memory>

// One line of chat in bracket markup over the map: coloured runs with a dark outline around
// every glyph, never wrapped or scrolled, cut at the right edge. It lets pointer events through.
class hud_rich_line : public QWidget {
    Q_OBJECT
public:
    static constexpr int MIN_HEIGHT = 24;
    static constexpr int OUTLINE = 4;

    hud_rich_line(int pixel_size, const QColor& color, QWidget* parent = nullptr);

    void set_markup(const QString& markup);
    void set_pixel_size(int pixel_size);
    int pixel_size() const { return font().pixelSize(); }
    QString markup() const { return _markup; }
    QString plain_text() const { return _document.toPlainText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _lay_out();

    QString _markup;
    QColor _color;
    QTextDocument _document;
    // The same text in the outline colour with a stroke around each glyph, made once per
    // markup and size: the line repaints with every HUD frame.
    std::unique_ptr<QTextDocument> _outline;
};
