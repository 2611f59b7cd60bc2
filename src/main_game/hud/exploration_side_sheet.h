#pragma once

#include "ui/parts/side_sheet_shell.h"

#include <functional>

class FrameClock;
class GameMenuPage;
class exploration_sheet;

// The play screen's side sheet: the landscape HUD's exploration sheet (chat or one menu
// page over a veil) behind the interface the screen's chat sheet and feature router talk to.
// It fills `SafeArea` and shows exactly while the sheet holds something.
class exploration_side_sheet : public side_sheet_shell {
    Q_OBJECT
public:
    exploration_side_sheet(FrameClock& clock, QWidget* parent);

    // The play screen's factory: the sheet runs on the frame clock of the screen that holds
    // the parent (the global one outside a play screen).
    static std::function<side_sheet_shell*(QWidget* parent)> factory();

    exploration_sheet* sheet() const { return _sheet; }

    void open_chat(const QString& channel, const QString& unsent_text) override;
    void update_chat(const QStringList& lines, const QString& channel) override;
    void open_page(const QString& title, GameMenuPage* page) override;
    void dismiss() override;
    QString kind() const override;
    QString input_text() const override;
    void clear_input() override;
    QPushButton* send_button() const override;
    QWidget* panel() const override;
    QAbstractButton* close_button() const override;

private:
    exploration_sheet* _sheet = nullptr;
};
