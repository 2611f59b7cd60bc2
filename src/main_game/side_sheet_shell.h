#pragma once

#include <QWidget>
#include <functional>

// The landscape side sheet as the play screen sees it: it lives in `SafeArea` and takes no
// input while `blocked` answers true (the modal dialog or a social popup is open). This base
// is the hidden stand-in until the side sheet is built.
class side_sheet_shell : public QWidget {
    Q_OBJECT
public:
    explicit side_sheet_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("ExplorationSheet");
        hide();
    }

    virtual void set_input_blocked_when(std::function<bool()> blocked) { _blocked = std::move(blocked); }
    bool input_blocked() const { return _blocked && _blocked(); }

private:
    std::function<bool()> _blocked;
};
