#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class FrameClock;
class QHBoxLayout;
class exploration_hud_button;
class hud_text;

// The landscape HUD's menu: a main row of feature entries and, under it, the feature drawer
// that 更多 opens and closes; both rows are right-aligned, so the bar widens to the left as
// the open drawer needs. Entries carry unread badges. It raises events and opens nothing.
class exploration_menu_bar : public QWidget {
    Q_OBJECT
public:
    static constexpr int MENU_SIZE = 64;
    static constexpr int ENTRY_SPACING = 8;
    static constexpr int ROW_SPACING = 6;
    static constexpr int CAPTION_OVERLAP = 6;
    static constexpr int GLYPH_SIZE = 30;
    static constexpr int GLYPH_OUTLINE = 6;
    static constexpr int CAPTION_SIZE = 14;
    static constexpr int PICTURE_MAX_WIDTH = 52;
    static constexpr QPoint BADGE_AT{48, 6};
    static constexpr int BADGE_SIDE = 12;
    static constexpr const char* MAIL_PICTURE = "assets/ui/ink_pixel/header/mail.png";
    static constexpr const char* SETTINGS_PICTURE = "assets/ui/ink_pixel/header/settings.png";
    static constexpr const char* MORE = "more";

    struct Entry {
        QString id;  // the feature id; `more` for 更多
        QString caption;
        exploration_hud_button* button = nullptr;
        QWidget* badge = nullptr;
        hud_text* label = nullptr;
    };

    exploration_menu_bar(FrameClock& clock, QWidget* parent = nullptr);

    QWidget* feature_drawer() const { return _drawer; }
    bool drawer_open() const;
    const Entry* entry(const QString& id) const;
    QList<exploration_hud_button*> buttons() const;

    void toggle_features();
    void close_features();
    void set_mail_unread(int count);
    void set_activities_unread(bool unread);
    void set_notice_unread(bool unread);

Q_SIGNALS:
    void feature_requested(const QString& feature);
    // The drawer opened or closed, so the bar's width changed.
    void drawer_changed();

private:
    QWidget* _row(QHBoxLayout*& layout);
    QWidget* _entry_column(Entry& entry, const QString& glyph, QWidget* row);
    void _set_badge(const QString& id, bool shown, const QString& tooltip);
    void _refresh_more();

    FrameClock& _clock;
    QWidget* _drawer = nullptr;
    QList<Entry> _entries;
    int _mail_unread = 0;
    bool _notice_unread = false;
};
