#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class FrameClock;
class GamePlayerState;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class deferred_rebuild;
class lazy_row_list;

// The achievements and titles collection, one dialog body with two faces chosen by setup:
// the achievements list (category tabs, "只看可领取", a claim per row and a claim of all) and
// the titles collection (every title, a preview of the chosen one and its claim / wear /
// take-off button). It shows the game snapshot section `achievements` and sends game intents
// through the player model. Only the rows in view are made, a few achievement rows per frame,
// and rows are kept by id across redraws, so an unchanged entry costs one button state. After any send every
// sending button stays disabled until the action completes or LOCK_MS pass, so one press
// cannot claim twice. The dialog stays open after actions.
class collection_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int BUILD_BUDGET_US = 3000;
    static constexpr int BUILD_BATCH_LIMIT = 3;
    static constexpr double LOCK_MS = 2000.0;
    static constexpr int WIDE_WIDTH = 920;
    static constexpr int NARROW_WIDTH = 640;
    static constexpr int WIDE_HEIGHT = 680;
    static const QString CLAIM_ALL_TOOLTIP;

    // clock: the frame heartbeat that builds rows and ends the lock; the global one when none.
    explicit collection_panel(QWidget* parent = nullptr, FrameClock* clock = nullptr);
    ~collection_panel() override;

    // Before the panel enters the screen; true picks the titles face for the panel's life.
    void setup(std::shared_ptr<GamePlayerState> player, bool show_titles = false);
    // The character page's opener: a set-up panel for either face.
    static QWidget* make(const std::shared_ptr<GamePlayerState>& player, bool titles);

    std::shared_ptr<GamePlayerState> state;
    bool titles_mode = false;
    QString category;
    bool claimable_only = false;
    bool owned_only = false;
    QString selected;

    // Dialog content protocol.
    std::optional<int> dialog_preferred_width() const override;
    // Wide views: taller than the dialog's landscape default, so the preview shows whole.
    std::optional<int> dialog_preferred_height(QSize window_size) const override;
    std::optional<bool> dialog_keep_open_after_action() const override { return true; }
    void set_dialog_body_height(int height) override;

    QList<QPushButton*> _tabs;
    QPushButton* _claim_all = nullptr;
    void _select_tab(const QString& caption);
    void _set_claimable_only(bool on);

    // What the panel shows, for its tests.
    const QStringList& row_order() const { return _row_order; }
    // Ids of the built rows that show, from the top of the list.
    QStringList shown_rows() const;
    int queued_rows() const;
    bool locked() const { return _pending_until > 0.0; }
    const QJsonObject& held() const { return _snapshot; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool _wide() const;
    void _build();
    void _build_tabs(QVBoxLayout* column);
    void _build_body(QVBoxLayout* column);
    void _connect();
    void _disconnect();
    void _sync();
    void _redraw();
    void _draw_achievements();
    void _draw_titles();
    void _draw_preview(const QJsonObject& title);
    QPushButton* _title_button(const QJsonObject& title, QWidget* parent);
    void _on_frame();
    void _release();
    void _send(const QString& kind, const QString& id);
    void _show_lock();
    void _show_empty_line();

    FrameClock& _clock;
    QJsonObject _snapshot;
    double _pending_until = 0.0;
    bool _built = false;
    QStringList _row_order;
    QLabel* _empty_label = nullptr;
    QLabel* _summary = nullptr;
    QCheckBox* _switch = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _list_column = nullptr;
    lazy_row_list* _rows = nullptr;
    QWidget* _preview = nullptr;
    QPointer<QPushButton> _title_action;
    deferred_rebuild* _redraw_later = nullptr;
    QList<QMetaObject::Connection> _connections;
};
