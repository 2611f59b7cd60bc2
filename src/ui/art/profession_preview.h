#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GameNoticeDialog;
class GameSkillLoadout;
class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class flow_layout;
class profession_portrait;

// The dialog content in which a character without a profession leafs through the catalog's
// professions and picks one. Confirming sends `choose_profession` through the loadout and
// closes the dialog; the character changes only when the server's skill progress arrives.
// The introduction and the confirmation open in a second modal dialog owned by the chooser,
// which blocks the chooser and its host dialog while it is open.
//
// The opener sets `profession`, `model` and `appearance_id`, then calls setup().
class profession_preview : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "选择传承";
    static constexpr int SECONDARY_LAYER = 80;
    static constexpr int MAX_CHIPS = 8;
    static constexpr int MAX_HEIGHT = 1100;
    static const QHash<QString, QColor> SCHOOL_COLORS;
    static const QStringList STAT_ORDER;
    static const QColor ACCENT;

    explicit profession_preview(QWidget* parent = nullptr);
    ~profession_preview() override;

    QJsonObject profession;
    QPointer<GameSkillLoadout> model;
    QString appearance_id = QStringLiteral("male");

    // Builds the card and shows `profession` (the first one when the catalog lacks it).
    void setup();

    // What the play screen opens when the skill status is asked for: the chooser on the
    // first profession while the character has none, else nothing.
    static profession_preview* for_skill_status(GameSkillLoadout* model, const QString& appearance_id);

    static QColor school_color(const QString& profession_id);
    // The first sentence, and the rest joined and closed with "。" (empty for one sentence).
    static QPair<QString, QString> split_description(const QString& description);
    // "+30", "+12.5%": whole numbers without decimals, others with one.
    static QString stat_value_text(double value, bool percent);
    // The stat ids that make chips, in chip order.
    static QStringList chip_stats(const QJsonObject& stats);
    static QString position_text(int index, int count);

    int index() const { return _index; }
    int count() const;
    const QJsonObject& shown() const { return _shown; }
    void show_index(int index);
    void show_previous()
    {
        if (!_blocked()) show_index(_index - 1);
    }
    void show_next()
    {
        if (!_blocked()) show_index(_index + 1);
    }
    void open_introduction();
    void open_confirmation();
    // The confirmation's action: acts only while the secondary dialog is open.
    void confirm();

    QFrame* card() const { return _card; }
    QLabel* role_label() const { return _role; }
    QLabel* summary_label() const { return _summary; }
    QLabel* position_label() const { return _position; }
    QLabel* name_label() const { return _name; }
    QList<QPushButton*> tabs() const { return _tabs; }
    QList<QWidget*> chips() const;
    QList<QWidget*> starter_cells() const;
    GameNoticeDialog* secondary() const;
    profession_portrait* portrait() const { return _portrait; }
    QPushButton* introduction_button() const { return _intro_button; }
    QPushButton* choose_button() const { return _choose_button; }

    // Dialog content protocol.
    std::optional<bool> dialog_frameless() const override { return true; }
    std::optional<int> dialog_preferred_width() const override;
    std::optional<int> dialog_preferred_height(QSize view) const override;
    std::optional<bool> dialog_contains_point(QPoint window_point) const override;
    std::optional<bool> dialog_input_blocked() const override { return _blocked(); }
    void dialog_dismissed() override;
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &profession_preview::dialog_close_requested, hooks.dialog, hooks.close),
                connect(this, &profession_preview::dialog_layout_changed, hooks.dialog, hooks.refit)};
    }
    QWidget* guide_focus_target() const override;

Q_SIGNALS:
    void dialog_layout_changed();
    void dialog_close_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _blocked() const;
    QSize _view_size() const;
    bool _landscape() const;
    QFont _font(int size) const;
    QLabel* _label(const QString& text, int size, const QString& color, QWidget* parent);
    QFrame* _rule(QWidget* parent);
    QWidget* _build_head();
    QWidget* _build_stage();
    QWidget* _build_column();
    QWidget* _build_footer();
    void _style_tabs();
    void _fill_chips();
    void _fill_starters();
    QWidget* _starter_cell(const QString& skill_id);
    QPixmap _drawn_emblem(const QColor& colour, const QString& name) const;
    void _size_portrait();
    GameNoticeDialog* _open_secondary();
    void _close_secondary();

    int _index = 0;
    QJsonObject _shown;
    bool _built_landscape = false;
    // A plain widget pointer: while the host tears down, the dialog may be half destroyed.
    QPointer<QWidget> _secondary;
    QPointer<QWidget> _watched_window;
    QFrame* _card = nullptr;
    QBoxLayout* _body = nullptr;
    QList<QPushButton*> _tabs;
    profession_portrait* _portrait = nullptr;
    class GamePictureView* _emblem = nullptr;
    QLabel* _name = nullptr;
    QLabel* _role = nullptr;
    QLabel* _energy = nullptr;
    QLabel* _summary = nullptr;
    QLabel* _position = nullptr;
    QWidget* _chip_box = nullptr;
    flow_layout* _chip_flow = nullptr;
    QWidget* _starter_box = nullptr;
    QPushButton* _intro_button = nullptr;
    QPushButton* _choose_button = nullptr;
};
