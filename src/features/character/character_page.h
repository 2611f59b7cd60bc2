#pragma once

#include "ui/pages/game_menu_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class GameMenuItemSlot;
class GamePictureView;
class GamePlayerState;
class QLabel;
class GameOutlinedLabel;
class elided_label;
class QPushButton;
class attribute_panel;
class skill_panel;
class skill_section_host;

// The character sheet (page id "character"): name, summary line, power and portrait, the worn
// equipment in two columns with the two bulk buttons, three loadouts, and the equipment,
// attributes and skills sections behind tabs. With read_only set before it enters the screen
// it shows another player's mirror and nothing that acts.
class character_page : public GameMenuPage {
    Q_OBJECT
    Q_PROPERTY(bool read_only MEMBER read_only)
public:
    static constexpr int LOADOUT_DOT = 46;
    static constexpr int SLOT_SIDE = 96;
    static constexpr int LANDSCAPE_SLOT_SIDE = 80;
    static constexpr double LOADOUT_PENDING_MS = 4000.0;
    static constexpr const char* SLOT_FALLBACK = "装备位";
    static constexpr const char* SKILLS_TAB = "功法";
    static constexpr int MORE_ICON_SIZE = 76;
    static const QStringList STAT_ROWS;
    struct MoreEntry {
        QString name;
        QString caption;
        QString page_id;
    };
    static const QList<MoreEntry> MORE_ENTRIES;
    // Centred over the button, 10 above it (10 below when it would pass 8 from the top), and
    // kept 8 from the view's side edges.
    static QPoint more_menu_position(QRect button, QSize panel, QSize view);
    // Stands in for a missing picture: a soft gold disc with one glyph.
    static QPixmap placeholder_picture(QSize size, const QString& glyph);
    // The circle of a loadout button in its normal, hover, pressed, disabled and focus looks.
    static QString loadout_style(bool selected, int side = LOADOUT_DOT);

    explicit character_page(QWidget* parent = nullptr);

    bool read_only = false;

    // Presses the section tab of that caption (`SKILLS_TAB` opens the skills); nothing before
    // the page is built.
    void select_tab_named(const QString& caption) override;

    // Best bag upgrade per slot id: recommended equipment with the largest gain (else score);
    // the first found keeps a tie.
    QMap<QString, QJsonObject> _slot_upgrades() const;
    void _equip_best();
    void _unequip_all();
    void _show_slot_details(const QString& slot_id);
    void _select_loadout(int position);
    void _open_loadout_manager();
    void _rename_loadout(int position, const QString& text);

    // What the page shows, read by its host's tests.
    const QMap<QString, GameMenuItemSlot*>& equipment_buttons() const { return _equipment_buttons; }
    attribute_panel* attributes() const { return _attribute_panel; }
    int loadout_pending() const { return _loadout_pending; }
    const QList<QPushButton*>& loadout_buttons() const { return _loadout_buttons; }
    QWidget* more_menu() const { return _more_menu; }
    // Nullptr until the skills section was first shown.
    skill_panel* skills() const;

protected:
    QStringList snapshot_fields() const override;
    void _refresh_context() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A growth-row button with the art and caption its refreshes set.
    struct GrowthButton {
        QPushButton* button = nullptr;
        GamePictureView* icon = nullptr;
        QLabel* caption = nullptr;
    };
    // The summary block's texts the refreshes write, each stat's value by its key.
    struct SummaryParts {
        elided_label* name = nullptr;
        elided_label* line = nullptr;
        QLabel* power = nullptr;
        QPushButton* appearance = nullptr;
        QMap<QString, QLabel*> stat_values;
    };

    void _build();
    void _build_summary(QWidget* parent);
    QWidget* _build_equipment(QWidget* parent);
    void _build_growth(QWidget* parent);
    GrowthButton _growth_button(QWidget* row, const QString& name, const QString& caption);
    void _set_growth_caption(const GrowthButton& growth, const QString& caption);
    void _build_slots();
    void _build_loadouts(QWidget* column);
    void _update_loadouts();
    void _clear_pending(int position);
    QJsonArray _loadout_records() const;
    void _refresh_summary();
    void _refresh_portrait();
    void _refresh_slots();
    void _bind_attribute_source();
    void _refresh_attribute_display();
    void _ensure_visible_section();
    void _apply_read_only();
    void _build_more_button(QWidget* row);
    void _open_more_menu();
    void _close_more_menu();
    void _collapse_more();
    QPixmap _more_entry_icon(const MoreEntry& entry) const;

    bool _built = false;
    QLabel* _preview = nullptr;
    SummaryParts _summary;
    QWidget* _left_equipment = nullptr;
    QWidget* _right_equipment = nullptr;
    QMap<QString, GameMenuItemSlot*> _equipment_buttons;
    QMap<QString, QString> _slot_labels;
    std::shared_ptr<GamePlayerState> _attribute_source;
    QMetaObject::Connection _attribute_connection;
    QMetaObject::Connection _portrait_connection;
    QMetaObject::Connection _appearance_connection;
    bool _attributes_built = false;
    bool _skills_built = false;
    QWidget* _tab_bar = nullptr;
    QList<QAbstractButton*> _tabs;
    QWidget* _growth_row = nullptr;
    GrowthButton _achievements;
    QPushButton* _realm_button = nullptr;
    QPushButton* _sect_button = nullptr;
    QWidget* _attributes_page = nullptr;
    QWidget* _skills_page = nullptr;
    attribute_panel* _attribute_panel = nullptr;
    skill_section_host* _skill_host = nullptr;
    GamePictureView* _portrait = nullptr;
    QList<QPushButton*> _bulk_buttons;
    QWidget* _loadout_bar = nullptr;
    QList<QPushButton*> _loadout_buttons;
    elided_label* _loadout_caption = nullptr;
    QList<GameOutlinedLabel*> _loadout_numbers;
    int _loadout_pending = -1;
    DeadlineTimers _pending_timer;
    GrowthButton _more;
    QWidget* _more_layer = nullptr;
    QWidget* _more_menu = nullptr;
};
