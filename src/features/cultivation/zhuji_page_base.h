#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QBoxLayout>
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class GamePlayerState;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The base of the foundation-stage pages (natal artifact, gongfa study). A page names the
// part of the game snapshot it shows (`_projection`) and rebuilds its whole body only when
// that part changes. While one of its game intents is under way its action buttons are held
// disabled (the pending lock) until the reply completes, the projection changes, or
// PENDING_SECONDS of the page's own running time pass; the time stands still while the page
// is paused (its menu page deactivated). The builders make the cards, tags, bars, pictures
// and tabs both pages are drawn from.
class zhuji_page_base : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr QRgb GOLD = 0xe6c67e;
    static constexpr QRgb MUTED = 0xa9b0a8;
    static constexpr QRgb WARN = 0xf0a35e;
    static constexpr QRgb GOOD = 0x7fe08f;
    static constexpr int FOUNDATION_STAGE = 13;
    static constexpr double PENDING_SECONDS = 3.0;

    explicit zhuji_page_base(QWidget* parent = nullptr);
    ~zhuji_page_base() override;

    std::shared_ptr<GamePlayerState> state;
    // The wide arrangement, chosen by the menu page.
    bool wide = false;

    void setup(std::shared_ptr<GamePlayerState> player);
    // Builds the body, follows the player model and renders once; later calls do nothing.
    void enter();
    // The re-render test: rebuilds only when the projection differs from the one rendered.
    void _sync();
    // Empties the body and renders it again (nothing before the page has entered).
    void _rebuild();
    // The same at the end of the current frame.
    void _rebuild_later();
    void _release_pending();
    // Takes the pending lock and raises the intent unchanged; ignored while the lock is held
    // or without a player model.
    void _request(const QJsonObject& intent);
    bool pending() const { return _pending; }
    // A paused page's pending time stands still.
    void set_paused(bool paused) { _paused = paused; }

    QJsonObject _zhuji() const;
    int _stage() const;
    bool _unlocked() const;
    qint64 _bag_count(const QString& id) const;
    // The unlock rule and the bag count on given data, usable without a page.
    static bool unlocked_in(const QJsonObject& zhuji, int stage);
    static qint64 bag_count(const QJsonValue& items, const QString& id);

    std::optional<int> dialog_preferred_width() const override;
    std::optional<bool> dialog_keep_open_after_action() const override { return true; }

    // Builders: each adds what it makes to the parent's box layout and returns it.
    static QLabel* _text(QWidget* parent, const QString& caption, int size = 20, QColor colour = Qt::white);
    static QLabel* _single(QWidget* parent, const QString& caption, int size = 20, QColor colour = Qt::white);
    static QString _style(QColor fill, QColor border, int radius, int margin = 0);
    static QWidget* _card(QWidget* parent, bool highlight = false);
    // A bare widget with a box layout, added to the parent's layout when it has one.
    static QWidget* _box(QWidget* parent, QBoxLayout::Direction direction, int spacing = 12);
    static QLabel* _chip(QWidget* parent, const QString& caption, QColor colour = QColor(GOLD));
    static QWidget* _image(QWidget* parent, const QPixmap& picture, int extent, const QString& glyph = {});
    QPushButton* _button(QWidget* parent, const QString& caption, bool enabled = true) const;
    static QWidget* _bar(QWidget* parent, double value, double maximum, QColor colour = QColor(GOLD));
    static QPixmap depth_icon(const QString& id);
    static QPushButton* _tab_button(QWidget* parent, const QString& id, const QString& caption, const QPixmap& picture,
                                    bool selected, std::function<void()> action);
    // The flat looks of a tab by state (normal, hover, pressed), for tabs and list entries.
    static QString tab_style();
    static QWidget* _section_title(QWidget* parent, const QString& caption, const QPixmap& picture = {});
    static QWidget* _locked_notice(QWidget* parent, const QString& text);
    // A colour at an alpha, as the builders write their translucent fills and borders.
    static QColor alpha(QColor colour, double value);

protected:
    virtual QJsonValue _projection() const { return QJsonObject(); }
    virtual void _render() {}
    QWidget* body() const { return _body; }
    const QJsonValue& snapshot() const { return _snapshot; }

    void showEvent(QShowEvent* event) override;

private:
    void _tick(double dt_seconds);

    QWidget* _body = nullptr;
    QJsonValue _snapshot;
    bool _rendered = false;
    bool _pending = false;
    bool _paused = false;
    double _pending_left = 0.0;
};
