#pragma once

#include "ui/kit/floating_layer.h"
#include "ui/pages/game_menu_page.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// The landscape side sheet as the play screen sees it: it lives in `SafeArea` and takes no
// input while `blocked` answers true (the modal dialog or a social popup is open). In chat
// mode it shows one channel's lines and a composer, and raises what the player does; the play
// screen decides what is sent. This base is the hidden stand-in until the side sheet is built.
// It lies over the landscape HUD by design, a floating layer.
class side_sheet_shell : public QWidget, public floating_layer {
    Q_OBJECT
public:
    explicit side_sheet_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("ExplorationSheet");
        hide();
    }

    virtual void set_input_blocked_when(std::function<bool()> blocked) { _blocked = std::move(blocked); }
    bool input_blocked() const { return _blocked && _blocked(); }

    // Chat mode: opens on a channel with the text left unsent last time.
    virtual void open_chat(const QString& channel, const QString& unsent_text)
    {
        Q_UNUSED(channel);
        Q_UNUSED(unsent_text);
    }
    virtual void update_chat(const QStringList& lines, const QString& channel)
    {
        Q_UNUSED(lines);
        Q_UNUSED(channel);
    }
    // Page mode: shows a menu page (taken over) under its title. The stand-in only keeps the
    // latest page, hidden.
    virtual void open_page(const QString& title, GameMenuPage* page)
    {
        Q_UNUSED(title);
        delete _page;
        _page = page;
        page->setParent(this);
        page->hide();
    }
    virtual void dismiss() { hide(); }
    // The chat composer's send button while the chat shows, else none.
    virtual QPushButton* send_button() const { return nullptr; }
    // "chat", "page", or empty while closed.
    virtual QString kind() const { return {}; }
    // The sheet's panel and its close button, where the tutorial guide points; none here.
    virtual QWidget* panel() const { return nullptr; }
    virtual QAbstractButton* close_button() const { return nullptr; }
    // The composer's text (empty without a composer), and emptying it.
    virtual QString input_text() const { return {}; }
    virtual void clear_input() {}

Q_SIGNALS:
    void closed();
    void chat_submitted(const QString& message);
    void channel_selected(const QString& channel);
    void chat_link_clicked(const QString& value);

private:
    std::function<bool()> _blocked;
    QPointer<GameMenuPage> _page;
};
