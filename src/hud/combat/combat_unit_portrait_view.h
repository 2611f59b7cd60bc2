#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The portrait square of a unit frame: one region of a picture, kept in proportion, centred
// and drawn without smoothing (pixel art stays crisp); the pointer passes through it.
class portrait_view : public QWidget {
    Q_OBJECT
public:
    explicit portrait_view(QWidget* parent = nullptr);

    // An empty region draws the whole picture; a null picture draws nothing.
    void set_picture(const QPixmap& picture, const QRect& region);
    const QPixmap& picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _picture;
    QRect _region;
};
