#pragma once

#include "ui/pages/game_menu_page.h"

#include <QPointer>

class GameWorldStream;
class QPushButton;
class QVBoxLayout;
class realm_panel;

// The menu page `realm`: an optional back header (back to `character` unless the host says
// otherwise) over the realm panel. The panel follows
// the player model by itself, so the page names no snapshot sections of its own.
class realm_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr int HEADER_SPACING = 10;
    static constexpr int BACK_WIDTH = 132;
    static constexpr int BACK_HEIGHT = 60;

    explicit realm_page(QWidget* parent = nullptr);

    realm_panel* panel() const { return _panel; }

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    void deactivate() override;
    void attach_world(GameWorldStream* stream) override;

    // The back header of the cultivation pages, appended to parent's box layout: "‹ 返回",
    // the centred caption and a spacer as wide as the button. The caller connects the press.
    static QPushButton* build_header(QWidget* parent, const QString& caption);
    // The column every cultivation page lays itself out in, with the margins of its layout.
    static QVBoxLayout* build_column(QWidget* page, bool landscape);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _enter();
    void _mount();

    bool _entered = false;
    realm_panel* _panel = nullptr;
    QPointer<GameWorldStream> _world;
};
