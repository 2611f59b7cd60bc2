#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class FrameClock;
class QFrame;
class QGraphicsDropShadowEffect;
class QLabel;
class QProgressBar;
class QPushButton;

// The full-screen loading overlay: a black cover with one centred column that either shows
// a frame animation with a caption and a progress bar ("loading") or asks a question with
// two buttons ("question"). It swallows every pointer event and the cancel action while
// shown, so nothing below reacts during a load or an update.
class loading_screen : public QWidget {
    Q_OBJECT
public:
    static constexpr int FRAMES_PER_SECOND = 12;
    static constexpr int DOWNLOAD_FRAME_COUNT = 8;
    static constexpr int FRAME_COUNT = 10;
    static constexpr int PICTURE_WIDTH = 329;
    static constexpr int PICTURE_HEIGHT = 192;
    static constexpr int MAX_COLUMN_WIDTH = 420;
    static constexpr int MIN_COLUMN_WIDTH = 240;
    static constexpr int COLUMN_SIDE_SPACE = 112;
    static constexpr double PICTURE_HEIGHT_SHARE = 0.3;
    static constexpr int CARD_RADIUS = 16;
    static constexpr int CARD_MARGIN = 28;
    static constexpr const char* DEFAULT_YES = "确认更新";
    static constexpr const char* DEFAULT_NO = "暂不更新";

    explicit loading_screen(FrameClock* clock = nullptr, QWidget* parent = nullptr);
    ~loading_screen() override;

    // Empty before first use, then "loading" or "question".
    QString mode() const { return _mode; }

    void show_loading(const QString& kind, const QString& caption);
    void set_progress(double value, const QString& caption = {});
    void question(const QString& caption, const QString& yes = DEFAULT_YES, const QString& no = DEFAULT_NO);

    // Bar value, 0..100.
    double progress() const { return _progress; }
    QString caption() const;
    int frame_index() const { return _frame_index; }
    int frame_count() const { return _frames.size(); }
    bool animating() const { return _animating; }

    // "assets/ui/loading/<kind>/loading<kind><NN>.png".
    static QString frame_path(const QString& kind, int index);
    // The kind's frames from the resource root, missing ones skipped; drawn ones when none load.
    static QList<QPixmap> load_frames(const QString& kind);

Q_SIGNALS:
    void accepted();
    void declined();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _build();
    QPushButton* _button(const QString& name);
    void _set_card(bool card);
    void _refit();
    void _advance(double dt_seconds);
    void _show_frame();
    static QPixmap _drawn_frame(const QString& kind, int index, int count);

    FrameClock* _clock;
    QString _mode;
    QFrame* _panel = nullptr;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QLabel* _picture = nullptr;
    QLabel* _caption = nullptr;
    QProgressBar* _bar = nullptr;
    QLabel* _percent = nullptr;
    QPushButton* _yes = nullptr;
    QPushButton* _no = nullptr;
    QList<QPixmap> _frames;
    int _frame_index = 0;
    double _elapsed = 0.0;
    bool _animating = false;
    double _progress = 0.0;
};
