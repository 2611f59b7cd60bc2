#pragma once

#include "ui/pages/game_menu_page.h"

#include <QPointer>

class GameWorldStream;
class QPushButton;
class QVBoxLayout;
class cultivation_panel;

// The frame of the cultivation pages, and the life cycle of one that holds a single panel
// (the realm and the alchemy room): its column and optional back header are built at the first
// show, the panel is mounted once there is a player model, paused while the page is
// deactivated and refreshed when it is activated again, and handed the world stream.
class cultivation_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr int HEADER_SPACING = 10;
    static constexpr int BACK_WIDTH = 132;
    static constexpr int BACK_HEIGHT = 60;

    // The back header of the cultivation pages, appended to parent's box layout: "‹ 返回",
    // the centred caption and a spacer as wide as the button. The caller connects the press.
    static QPushButton* build_header(QWidget* parent, const QString& caption);
    // The column every cultivation page lays itself out in, with the margins of its layout.
    static QVBoxLayout* build_column(QWidget* page, bool landscape);

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    void deactivate() override;
    void attach_world(GameWorldStream* stream) override;

protected:
    // `name` names the page, whose dark background follows it; `caption` heads it.
    cultivation_page(const QString& name, const QString& caption, const QString& return_page, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    cultivation_panel* _panel_widget() const { return _panel; }
    // The page's own panel, new, a child of the page; the page sets it up and hands it the
    // world before `_wire_panel` connects it, so nothing it says while starting reaches the page.
    virtual cultivation_panel* _make_panel() = 0;
    virtual void _wire_panel() = 0;
    // The back header's press: back to the return page unless the page says otherwise.
    virtual void _back();

private:
    void _mount();

    QString _caption;
    bool _entered = false;
    cultivation_panel* _panel = nullptr;
    QPointer<GameWorldStream> _world;
};
