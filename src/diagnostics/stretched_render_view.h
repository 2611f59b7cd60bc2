#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

class GameWorldPresenter;

// A render view of a fixed size in pixels, stretched to this widget's own size and redrawn
// every display frame: the world view draws into a picture of the phone's size whatever the
// window is, so measurements compare across devices.
class stretched_render_view : public QWidget {
    Q_OBJECT
public:
    // A phone's portrait screen, the size the device benchmarks draw the world at.
    static constexpr QSize PHONE_SIZE{720, 1280};

    explicit stretched_render_view(QSize render_size, QWidget* parent = nullptr);
    ~stretched_render_view() override;

    GameWorldPresenter* world() const { return _world.get(); }
    QSize render_size() const { return _picture.size(); }
    // Milliseconds the last redraw took.
    double last_paint_ms() const { return _last_paint_ms; }
    const QImage& picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<GameWorldPresenter> _world;
    QImage _picture;
    double _last_paint_ms = 0.0;
};
