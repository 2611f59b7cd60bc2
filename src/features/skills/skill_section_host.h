#pragma once

#include <QPointer>
#include <QWidget>

class GameMenuPage;
class skill_panel;

// The skills section of the character page: the skill panel is built the first time the
// section is shown, bound to the player model's loadout right after, and bound again whenever
// the page's context refreshes. A read-only section (another player's character) never
// builds it.
class skill_section_host : public QWidget {
    Q_OBJECT
public:
    explicit skill_section_host(GameMenuPage* page, bool read_only = false, QWidget* parent = nullptr);

    // Nullptr until the section was first shown.
    skill_panel* panel() const { return _panel; }
    void refresh_context();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameMenuPage* _page;
    bool _read_only;
    QPointer<skill_panel> _panel;
};
