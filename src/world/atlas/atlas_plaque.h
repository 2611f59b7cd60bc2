#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

// One pin of the world map: a wooden name plaque with the pin's name written top to bottom,
// drawn as a nine-part frame from the plaque picture (or a frame drawn in code while the
// picture is missing), tinted while selected, hovered or pressed. Its scale enlarges the whole
// plaque, frame and text alike, as the atlas it stands on grows.
class atlas_plaque : public QPushButton {
    Q_OBJECT
public:
    static constexpr const char* PICTURE_PATH = "assets/maps/atlas/name_plaque.png";
    static constexpr int BORDER_X = 10;
    static constexpr int BORDER_Y = 32;
    static constexpr int CONTENT_X = 12;
    static constexpr int CONTENT_Y = 34;
    static constexpr int FONT_SIZE = 21;

    atlas_plaque(const QString& pin_id, const QString& name, QSize minimum, QWidget* parent = nullptr);

    const QString& pin_id() const { return _pin_id; }
    void set_selected(bool selected);
    bool selected() const { return _selected; }
    void set_scale(double scale);
    double scale() const { return _scale; }
    // Size at scale 1: the text with its content margins, at least the minimum.
    QSize base_size() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The tier caption that stands beside the plaque (region pins only), owned by the canvas.
    QLabel* tier = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _pin_id;
    QSize _minimum;
    bool _selected = false;
    double _scale = 1.0;
};
