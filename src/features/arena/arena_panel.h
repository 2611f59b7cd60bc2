#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class GamePlayerState;
class QPushButton;

// The base of the panels the arena hub mounts in its body: the host sets `state` before the
// panel enters the screen, and the panel reads the player model once, when it first shows.
// A panel holds nothing between builds: its host throws it away and makes a new one.
class arena_panel : public QWidget {
    Q_OBJECT
public:
    explicit arena_panel(QWidget* parent = nullptr);

    std::shared_ptr<GamePlayerState> state;

    bool built() const { return _built; }
    // A menu-look button with that minimum height and pixel font size, added to the host's
    // layout when the host has one.
    static QPushButton* button(const QString& caption, QWidget* host, int height = 52, int font_size = 20);

Q_SIGNALS:
    // A dialog content for the play screen's modal dialog; the host forwards it unchanged.
    void content_requested(const QString& title, QWidget* content, const QString& close_text);

protected:
    void showEvent(QShowEvent* event) override;
    virtual void _build() = 0;

private:
    bool _built = false;
};
