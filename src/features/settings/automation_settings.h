#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class GamePlayerState;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
class loot_rule_editor;

// One page of the server-held automation record in the settings dialog: the combat page
// (whom and how to fight, potions and their order) or the loot page (the loot rules). Each
// edits only its own keys against a baseline of what the server last said, keeps unsaved
// edits when another record arrives, and saves the whole record with the other page's keys
// exactly as the server holds them.
class automation_settings : public QWidget {
    Q_OBJECT
public:
    static const QString SAVE_COMBAT;
    static const QString SAVE_LOOT;
    static constexpr int REQUEST_ID_BYTES = 16;

    // Without a player model the page shows only a notice and never sends anything.
    automation_settings(std::shared_ptr<GamePlayerState> state, bool loot_page, QWidget* parent = nullptr);

    bool loot_page() const { return _loot_page; }
    bool loaded() const { return _loaded; }
    bool committing() const { return _committing; }
    bool dirty() const { return _loaded && edited_values() != _baseline; }
    const QJsonObject& baseline() const { return _baseline; }
    // The page values of what the controls show now.
    QJsonObject edited_values() const;

    void move_potion(const QString& family, int index, int step);
    QStringList potion_order() const;
    void save();
    // The loot page's "启用并保存掉落规则".
    void enable_and_save();

    QLabel* status_line() const { return _status; }
    QPushButton* save_button() const { return _save; }
    QPushButton* enable_button() const { return _enable; }
    loot_rule_editor* editor() const { return _editor; }
    QCheckBox* switch_for(const QString& key) const { return _switches.value(key); }
    QComboBox* list_for(const QString& key) const { return _lists.value(key); }
    QSlider* slider_for(const QString& key) const { return _sliders.value(key); }
    QLabel* slider_caption(const QString& key) const { return _slider_captions.value(key); }

private:
    struct PotionRow {
        QLabel* place = nullptr;
        QLabel* icon = nullptr;
        QLabel* name = nullptr;
        QLabel* count = nullptr;
        QPushButton* up = nullptr;
        QPushButton* down = nullptr;
    };

    void _build_combat(QVBoxLayout* column);
    void _add_switch(QVBoxLayout* column, const QString& key, const QString& caption);
    void _add_list(QVBoxLayout* column, const QString& key, const QString& caption,
                   const QList<QPair<QJsonValue, QString>>& entries);
    void _add_slider(QVBoxLayout* column, const QString& key, int low, int high);
    void _build_potions(QVBoxLayout* column);
    void _build_loot(QVBoxLayout* column);
    void _add_footer(QVBoxLayout* column);

    QJsonObject _section() const;
    bool _has_record() const;
    QJsonObject _control_values() const;
    void _sync();
    void _apply(const QJsonObject& values);
    void _refresh_slider_caption(const QString& key);
    void _refresh_potions();
    qint64 _carried(const QString& id) const;
    void _refresh_status();
    QString _page_status() const;
    void _on_failed(const QString& request_id, const QString& kind, bool final);

    std::shared_ptr<GamePlayerState> _state;
    bool _loot_page = false;
    bool _loaded = false;
    bool _committing = false;
    QString _request_id;  // of the last save sent
    QJsonObject _baseline;
    QMap<QString, QStringList> _potions;
    QMap<QString, QList<PotionRow>> _potion_rows;
    QMap<QString, QCheckBox*> _switches;
    QMap<QString, QComboBox*> _lists;
    QMap<QString, QSlider*> _sliders;
    QMap<QString, QLabel*> _slider_captions;
    loot_rule_editor* _editor = nullptr;
    QLabel* _status = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _enable = nullptr;
};
