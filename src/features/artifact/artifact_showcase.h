#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The round showcase of the current artifact: a disc tinted with the grade colour, a soft
// glow of that colour around it and the artifact's picture inside; without a picture the disc
// stays empty (the brief cards below carry the glyph).
class artifact_showcase : public QWidget {
    Q_OBJECT
public:
    static constexpr int SIDE = 200;
    static constexpr int WIDE_SIDE = 230;
    static constexpr int GLOW = 18;

    artifact_showcase(const QPixmap& picture, QColor colour, int side, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _picture;
    QColor _colour;
    int _side;
};
