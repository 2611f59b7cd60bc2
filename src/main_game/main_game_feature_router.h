#pragma once

#include <QObject>
#include <QString>
#include <optional>

class GameMenuPage;
class QPushButton;
class main_game_screen;

// The landscape feature router: a feature id from the landscape HUD, from a page in the side
// sheet or from another play-screen action becomes a cultivation page, a portrait page, a
// menu page in the side sheet or one of the screen's dialogs. Outside the cultivation pages
// and the three portrait-only pages, it acts only in landscape mode with the gate open.
class main_game_feature_router : public QObject {
    Q_OBJECT
public:
    explicit main_game_feature_router(main_game_screen* screen);

    // The page a feature shows in the side sheet (`skills` the character page, `arena` the
    // activities page, `shop` the market), and the sheet's title for a page.
    static QString page_for(const QString& feature);
    static QString title_for(const QString& page_id);

    void open(const QString& feature);

private:
    bool _open_own_action(const QString& feature);
    std::optional<QPushButton*> _feature_button(const QString& feature) const;
    void _open_in_sheet(const QString& feature, const QString& page_id);
    static void _select_sub_view(const QString& feature, GameMenuPage* page);

    main_game_screen* _screen;
};
