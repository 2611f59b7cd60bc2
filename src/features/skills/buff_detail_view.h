#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class buff_detail_card;

// The content of the modal dialog "战斗状态": the own character's running effects as cards,
// with the profession's resource in the header and a way on to the skills section. It polls
// its source five times a second, changes times and bars in place and rebuilds its cards only
// when the set of effects changes.
//
// The opener sets `source`, `profession_name` and `selected_id`, then calls setup().
class buff_detail_view : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static const QColor INK;
    static const QColor MUTED;
    static const QColor GOOD;
    static const QColor BAD;
    static const QColor CONTROL;
    static const QColor HEAD_TEXT;
    static const QColor HEAD_MUTED;
    static const QHash<QString, QString> CONTROLS;
    static const QHash<QString, QString> ELIXIR_EFFECTS;
    static constexpr const char* TITLE = "战斗状态";
    static constexpr const char* EMPTY_TEXT = "当前没有持续状态。\n战斗中获得的增益、减益与控制会显示在这里。";
    static constexpr double REFRESH_SECONDS = 0.2;
    static constexpr int PREFERRED_WIDTH = 560;
    static constexpr int MINIMUM_MEASURE = 240;

    explicit buff_detail_view(QWidget* parent = nullptr);

    // Answers {own: the own world entity, tick: the server tick, resource_name}.
    std::function<QJsonValue()> source;
    QString profession_name;
    QString selected_id;

    // Builds the view and refreshes it once, forced.
    void setup();
    // One poll; a forced one rebuilds whatever the effects are.
    void refresh(bool forced = false);

    // Accent of an effect: control (other than immunity), else debuff, else buff.
    static QColor accent_for(const QJsonObject& entry, const QJsonObject& definition);
    static QString chip_for(const QColor& accent);
    static QString effect_text_for(const QString& id, const QJsonObject& definition);
    static QString time_text_for(double remaining);
    static QString stacks_text_for(const QJsonObject& entry, const QJsonObject& definition);

    QLabel* header_line() const { return _resource; }
    const QList<buff_detail_card*>& cards() const { return _cards; }
    buff_detail_card* marked_card() const { return _marked; }
    QScrollArea* scroll_area() const { return _scroll; }
    int rebuild_count() const { return _rebuilds; }

    std::optional<bool> dialog_frameless() const override { return true; }
    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    std::optional<int> dialog_preferred_height(QSize view_size) const override;
    std::optional<int> dialog_measure_height() const override;
    std::optional<bool> dialog_contains_point(QPoint window_point) const override;
    void set_dialog_body_height(int height) override { setMinimumHeight(height); }
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &buff_detail_view::dialog_layout_changed, hooks.dialog, hooks.refit)};
    }

Q_SIGNALS:
    void dialog_layout_changed();
    void skills_requested();

private:
    void _build();
    QWidget* _build_header();
    QWidget* _build_footer();
    void _rebuild(const QJsonArray& entries);
    void _clear_list();
    void _scroll_to_marked();
    void _on_frame(double dt);

    QWidget* _card = nullptr;
    QLabel* _resource = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _rows = nullptr;
    QList<buff_detail_card*> _cards;
    QPointer<buff_detail_card> _marked;
    QString _signature;
    double _since_refresh = 0.0;
    int _rebuilds = 0;
};
