#pragma once

#include <QPixmap>
#include <QWidget>

// A picture stretched into its box (the contents rectangle) with its aspect kept and centred,
// drawn with nearest-neighbour filtering so pixel art stays crisp; it ignores the pointer. With
// no picture it draws nothing, so a caller may place it first and set the picture later.
class GamePictureView : public QWidget {
    Q_OBJECT
public:
    explicit GamePictureView(QWidget* parent = nullptr);

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return _picture; }
    // Shows the picture inside the largest circle of its box (round HUD buttons).
    void set_circular(bool circular);
    bool circular() const { return _circular; }
    // Where the picture lands inside the contents rectangle; empty without a picture.
    QRect picture_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _picture;
    bool _circular = false;
};
