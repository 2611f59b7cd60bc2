#pragma once

#include "data/game_character_appearance.h"

#include <QList>
#include <QRegularExpression>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class GameCharacterPrism;
class GameNoticeDialog;
class QLineEdit;
class QPushButton;
class ink_creation_button;

// Character creation: the player picks an appearance on the prism, types a name and presses
// the create button. The screen checks the name, asks the client object to create the
// character and opens the play screen behind the loading overlay; back (the button or the
// cancel key) returns to server selection. The choice and the typed name are kept as a draft
// in the client object while the player works.
class character_creation_screen : public QWidget {
    Q_OBJECT
public:
    static constexpr int BASE_MARGIN = 24;
    static constexpr int MIN_NAME_LENGTH = 2;
    static constexpr int MAX_NAME_LENGTH = 12;
    // The field lets a few more through than a name may have, so an over-long name is refused
    // with its reason rather than silently cut.
    static constexpr int NAME_FIELD_LIMIT = 24;
    static const char* const CREATE_CAPTION;
    static const char* const CREATING_CAPTION;

    // What the screen's layout sets: the appearances offered (entries may be absent).
    struct Settings {
        QList<std::optional<GameCharacterAppearance>> appearances;

        static Settings standard();
    };

    // The two roads out. The application's are used unless a test gives its own.
    struct Navigation {
        // Opens the screen of the path behind the loading overlay; true once it is shown.
        std::function<QCoro::Task<bool>(QString path)> load_scene;
        // Switches straight to the screen of the path; true when it is the current one.
        std::function<bool(const QString& path)> switch_to;

        static Navigation standard();
    };

    explicit character_creation_screen(const Settings& settings = Settings::standard(),
                                       Navigation navigation = Navigation::standard(), QWidget* parent = nullptr,
                                       FrameClock* clock = nullptr);

    bool leaving() const { return _leaving; }
    std::optional<GameCharacterAppearance> selected() const { return _selected; }

    // Why a trimmed name cannot be used, as the toast says it; empty when it can.
    static QString name_problem(const QString& trimmed_name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _build();
    QWidget* _build_top_row();
    QWidget* _build_name_block();
    void _enter();
    void _connect_handlers();
    void _select_appearance(const QString& appearance_id);
    void _remember_draft();
    QCoro::Task<> _create_character();
    QString _check_input(const QString& trimmed_name) const;
    void _set_busy(bool busy);
    void _go_back();
    void _update_margins();
    bool _refusing() const;

    Settings _settings;
    Navigation _navigation;
    FrameClock& _clock;
    std::optional<GameCharacterAppearance> _selected;
    bool _leaving = false;

    QWidget* _safe_area = nullptr;
    QPushButton* _back = nullptr;
    GameCharacterPrism* _prism = nullptr;
    QLineEdit* _name = nullptr;
    ink_creation_button* _create = nullptr;
    GameNoticeDialog* _dialog = nullptr;
};
