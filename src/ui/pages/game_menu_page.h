#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "data/game_menu_catalog.h"
#include "data/game_snapshot.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class GameAttributeRules;
class GamePlayerState;
class GameWorldStream;
class QAbstractButton;
class QLabel;
class elided_label;
class QPushButton;

// The base of every full-screen menu page. A page holds the player model, its own copy of
// the menu catalog and the landscape flag, and never calls its host: what it wants shown
// (a notice, a toast, a dialog content, another page) it asks for through its five events.
// It redraws from the player model only when a snapshot section it names changes; while it
// is deactivated a change only marks it for one catch-up sync on the next activate.
//
// Hosts call, in order: configure(state), attach_world, connect the events, activate();
// deactivate() before another page takes the area. What else a host hands a page or asks of
// it is the host contract below: every page answers it, a page without such a thing with the
// base's answer, so a host never needs to know which page it holds.
class GameMenuPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int BUTTON_HEIGHT = 64;
    static constexpr int FONT_SIZE = 22;
    static constexpr int SINGLE_LINE_SIZE = 20;
    static constexpr int CARD_MARGIN = 16;
    static constexpr int CARD_SPACING = 12;
    static constexpr int ROW_SPACING = 16;
    static constexpr int REWARD_HEIGHT = 56;
    static constexpr int REWARD_FONT_SIZE = 18;
    static constexpr int REWARD_SPACING = 8;
    static constexpr double ACTION_LOCK_MS = 3000.0;
    static const QStringList PLAYER_SNAPSHOT_SECTIONS;
    // The menu buttons' look, for panels mounted in a page that make their own buttons.
    static const QString& button_style();

    explicit GameMenuPage(QWidget* parent = nullptr);
    ~GameMenuPage() override;

    bool landscape_layout = false;

    // The page's menu data; null until one is set. A live host sets a live copy before
    // configure.
    GameMenuCatalog* catalog() const { return _catalog.get(); }
    // The same catalog, shared with the item cards the page opens so they see its updates.
    std::shared_ptr<const GameMenuCatalog> shared_catalog() const { return _catalog; }
    void set_catalog(const GameMenuCatalog& catalog);
    static const GameAttributeRules& attribute_rules();
    const std::shared_ptr<GamePlayerState>& state() const { return _state; }

    // Host hooks; overrides call the base first.
    virtual void configure(std::shared_ptr<GamePlayerState> state);
    virtual void activate();
    virtual void deactivate();
    bool deactivated() const { return _deactivated; }
    bool snapshot_dirty() const { return _snapshot_dirty; }

    // The host contract. The world stream, for pages that send world commands or read map
    // data; given after configure and before activate, and again to every page a host shows.
    virtual void attach_world(GameWorldStream* stream) { Q_UNUSED(stream); }
    // The page the page's own back action asks for; a page without one keeps it empty. Pages
    // with a back action set their default when they are made; hosts set it on every opening.
    QString return_page() const { return _return_page; }
    void set_return_page(const QString& page_id) { _return_page = page_id; }
    // False when the host draws the title bar and the close control itself: the page then
    // builds no header of its own. Read when the page is first shown.
    bool header_visible() const { return _header_visible; }
    void set_header_visible(bool visible) { _header_visible = visible; }
    // True while leaving the page would abandon work under way (a running brew): the host asks
    // the player before it closes the page.
    virtual bool busy() const { return false; }
    // Shows the page's inner tab of that caption; a page without tabs, or without that one,
    // ignores it.
    virtual void select_tab_named(const QString& caption) { Q_UNUSED(caption); }
    // What a town NPC asks of the page it opened, beyond showing it: the sect page collects its
    // herb garden; the gongfa page learns whether the player stands at the library keeper.
    virtual void collect_garden() {}
    virtual void set_at_library(bool at_library) { Q_UNUSED(at_library); }

    // Requests to the host.
    void _open_notice(const QString& title, const QString& body);
    void _show_tip(const QString& message);
    void _request_page(const QString& page_id);
    // Raises the game intent on the player model. A given control stays disabled until the
    // action's reply or ACTION_LOCK_MS, so a second press cannot send the action twice.
    void _game_action(const QString& kind, const QString& id = {}, qint64 quantity = 1, qint64 price = 0,
                      const QJsonObject& extras = {}, QWidget* control = nullptr);

    // Builders used by the page and the panels it mounts; they add nothing to the page unless
    // a parent is passed. A parent is a control with a box layout; text is plain text.
    QPushButton* _make_button(const QString& caption, QSize minimum = QSize(0, BUTTON_HEIGHT),
                              QWidget* parent = nullptr) const;
    QLabel* _make_label(const QString& caption, int font_size = FONT_SIZE, QWidget* parent = nullptr) const;
    QLabel* _single_line(const QString& caption, int font_size = SINGLE_LINE_SIZE, QWidget* parent = nullptr) const;
    // One line of server or player text (a name, a title), cut with an ellipsis to its room.
    elided_label* _elided_line(int font_size, QWidget* parent) const;
    QWidget* _make_card(QWidget* parent) const;
    QWidget* _detail_row(QWidget* parent, const QString& caption, const QString& value) const;
    void _clear_children(QWidget* parent) const;
    void _set_preview_label(QLabel* label) const;
    void _bind_sections(const QList<QAbstractButton*>& buttons, const QList<QWidget*>& sections);
    void _select_section(int index, const QList<QAbstractButton*>& buttons, const QList<QWidget*>& sections);
    // Raises the press of the tab of that caption, as a tap would; none of that caption, nothing.
    static void _press_tab_named(const QList<QAbstractButton*>& tabs, const QString& caption);
    QWidget* _reward_strip(QWidget* parent, const QStringList& rewards);
    void _sample_action();

    // Item details (an owned item's full card is `owned_item_card`, of the bag).
    void _show_item_details(const QJsonObject& item);
    QWidget* _item_content(const QJsonObject& item) const;

Q_SIGNALS:
    void notice_requested(const QString& title, const QString& body);
    void tip_requested(const QString& message);
    void content_requested(const QString& title, QWidget* content, const QString& close_text);
    void navigation_requested(const QString& page_id);
    void navigation_changed();

protected:
    // Redraws the page from state() and catalog().
    virtual void _refresh_context() {}
    // The game snapshot sections the page depends on; none means every snapshot redraws.
    virtual QStringList snapshot_fields() const { return {}; }
    // Runs the sync now (configure, a catching-up activate and every game change do).
    void _sync();

private:
    // One named section as last seen: its hash when the model holds one, else the section.
    struct Projected {
        bool hashed = false;
        QString hash;
        FrozenSection section;
        bool operator==(const Projected& other) const;
    };
    using Projection = QMap<QString, Projected>;

    Projection _project(const QStringList& fields) const;
    bool _projection_unchanged(const QStringList& fields);
    void _update_catalog_player_data();
    void _lock_until_reply(QWidget* control);
    static QString _item_source(const QJsonObject& item);
    void _add_item_stats(QWidget* column, const QJsonObject& item) const;

    std::shared_ptr<GameMenuCatalog> _catalog;
    std::shared_ptr<GamePlayerState> _state;
    QString _return_page;
    bool _header_visible = true;
    QMetaObject::Connection _game_changed_connection;
    bool _deactivated = false;
    bool _snapshot_dirty = false;
    Projection _projection_cache;
    bool _projection_initialized = false;
    DeadlineTimers _lock_timers;
    quint64 _lock_serial = 0;
};
