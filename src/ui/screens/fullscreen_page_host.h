#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The frame over the whole landscape view for the cultivation pages: a dark background, a
// gold title bar with a close button, and the page in the body, all inside the device's
// safe-area insets. The owner decides what closing means.
class fullscreen_page_host : public QWidget {
    Q_OBJECT
public:
    static constexpr int BAR_HEIGHT = 64;
    static constexpr int EDGE = 16;
    static constexpr int TITLE_FONT_SIZE = 30;
    static constexpr int CLOSE_SIDE = 64;
    static constexpr int CLOSE_ICON_WIDTH = 44;
    static const QColor BACKGROUND;
    static const QColor GOLD;

    explicit fullscreen_page_host(QWidget* parent = nullptr);

    // Shows `content` (taken over) as the page `page_id` under `caption`.
    void open(const QString& page_id, const QString& caption, QWidget* content);

    QString page_id() const { return _page_id; }
    QWidget* page() const { return _page; }
    QString title_text() const { return _caption; }
    QMargins safe_insets() const { return _safe_insets; }
    void set_safe_insets(const QMargins& insets);

Q_SIGNALS:
    void close_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The frame stops the pointer: nothing beneath it sees a press meant for the frame.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void _lay_out();

    QString _page_id;
    QPointer<QWidget> _page;
    QString _caption;
    QMargins _safe_insets;
    QWidget* _background = nullptr;
    QLabel* _title = nullptr;
    QWidget* _hairline = nullptr;
    QWidget* _body = nullptr;
    QPushButton* _close = nullptr;
};
