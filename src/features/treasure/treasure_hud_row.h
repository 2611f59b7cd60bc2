#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// One map item's row of the treasure HUD: a framed dark panel that takes taps, with the
// title and a close button, "前往" and "挖宝", the hint line and the dig progress.
class treasure_hud_row : public QFrame {
    Q_OBJECT
public:
    static constexpr QRgb GOLD = 0xf4d27a;
    static constexpr QRgb ORANGE = 0xff9f5a;
    static constexpr QRgb MUTED = 0xb8b09a;
    static constexpr QRgb OUTLINE = 0x17191c;
    static constexpr const char* DIG_ICON_PATH = "assets/icons/combat/dig.png";
    static const QString DIG_TOOLTIP;

    explicit treasure_hud_row(const QString& item, QWidget* parent = nullptr);

    const QString& item() const { return _item; }
    void set_title(const QString& title);
    // Busy: a dig runs; near: the own character stands within the spot's radius. An empty
    // hint hides the line; a warning shows in orange.
    void refresh(bool busy, bool near, const QString& hint, bool warning);
    // Share of the dig done, 0 to 1.
    void set_progress(double share);

    QPushButton* go() const { return _go; }
    QPushButton* dig() const { return _dig; }
    QPushButton* close() const { return _close; }
    QString title() const;
    QString hint() const;
    bool hint_shown() const;
    bool progress_shown() const;
    int progress() const;

Q_SIGNALS:
    void go_requested(const QString& item);
    void dig_requested(const QString& item);
    void dismiss_requested(const QString& item);

private:
    QString _item;
    QLabel* _title = nullptr;
    QPushButton* _close = nullptr;
    QPushButton* _go = nullptr;
    QPushButton* _dig = nullptr;
    QLabel* _hint = nullptr;
    QProgressBar* _progress = nullptr;
};
