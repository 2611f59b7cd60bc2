#pragma once

#include "data/game_snapshot.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>

class GameMenuCatalog;
class GamePlayerState;
class QCheckBox;
class QLabel;
class QPushButton;
class equipment_picker;

// Batch salvage: dialog content in which the player ticks many pieces of equipment (by hand
// or with quick select), reads what salvaging them yields, confirms twice and sends one
// salvage_batch intent. Worn and locked pieces never appear. After a send the controls stay
// locked until the reply completes or for PENDING_MS, so one press cannot salvage twice;
// paging and "详情" stay usable meanwhile. A piece's full card opens in a sub-dialog above the
// panel's own dialog, during which the outer dialog takes no input.
//
// The opener sets state and catalog, then opens the panel in a dialog with a stable size; the
// panel builds itself when it first enters the screen and keeps nothing between openings.
class salvage_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int MAX_BATCH = 120;
    static constexpr double PENDING_MS = 3000.0;
    static constexpr int PREFERRED_WIDTH = 680;
    static constexpr int VALUABLE_RANK = 3;
    static constexpr int QUICK_SKIPPED_RANK = 4;
    static const QStringList TAB_CAPTIONS;
    static const QString QUICK_TOOLTIP;

    explicit salvage_panel(QWidget* parent = nullptr);
    ~salvage_panel() override;

    // Set by the opener before the panel enters the screen.
    std::shared_ptr<GamePlayerState> state;
    std::shared_ptr<const GameMenuCatalog> catalog;

    // `upgrade` above 0 or rank 玄 and better.
    static bool valuable(const QJsonObject& item);

    // Dialog content protocol.
    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    void set_dialog_body_height(int height) override;
    std::optional<bool> dialog_input_blocked() const override;
    void dialog_dismissed() override;

    // Controls and actions, named as the interaction benchmark drives them.
    QList<QPushButton*> _tabs;
    QPushButton* _quick = nullptr;
    QPushButton* _confirm = nullptr;
    void _select_rank(int rank);
    void _toggle(const QString& id);
    void _quick_select();
    void _clear_selection();
    void _cancel();
    void _confirm_pressed();
    void _show_detail();
    void _close_detail();
    void _completed();

    // What the panel holds, for its owner's tests.
    const QJsonArray& salvage_list() const { return _salvage_list; }
    QJsonArray _visible_items() const;
    const QSet<QString>& selection() const { return _selection; }
    const QString& inspected() const { return _inspected; }
    bool confirming() const { return _confirming; }
    bool pending() const { return _pending_until > 0.0; }
    int rank() const { return _rank; }
    equipment_picker* picker() const { return _picker; }
    GameNoticeDialog* detail_dialog() const { return _detail_dialog; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Totals {
        qint64 dust = 0;
        QMap<QString, qint64> materials;
        int valuable = 0;
        int hidden = 0;
    };

    void _build();
    void _build_tabs(QWidget* column);
    void _build_footer(QWidget* column);
    void _sync();
    void _render();
    void _render_texts(const Totals& totals);
    void _on_frame();
    void _disarm() { _confirming = false; }
    Totals _totals() const;
    QJsonObject _listed(const QString& id) const;
    QString _confirmation_text(const Totals& totals) const;

    bool _built = false;
    QJsonArray _salvage_list;
    FrozenSection _last_items;
    QSet<QString> _selection;
    QString _inspected;
    int _rank = 0;
    bool _confirming = false;
    double _pending_until = 0.0;
    bool _include_upgraded = false;

    equipment_picker* _picker = nullptr;
    QLabel* _summary = nullptr;
    QCheckBox* _switch = nullptr;
    QLabel* _preview = nullptr;
    QPushButton* _detail = nullptr;
    QLabel* _confirmation = nullptr;
    QPushButton* _clear = nullptr;
    QPushButton* _cancel_button = nullptr;

    QPointer<QWidget> _detail_layer;
    QPointer<GameNoticeDialog> _detail_dialog;
};
