#pragma once

#include <QPointer>
#include <QWidget>

class FrameClock;
class LoadingOverlayFlow;
class PatchClient;
class QLabel;
class QProgressBar;
class QPushButton;
class update_repair_popup;

// The resource update section of the settings dialog's advanced page: the revision mounted
// at start, the patch status, the download progress, and the player's ways to check,
// download or apply a patch and to repair the resources. It holds no state of its own and
// reads the patch client when it is built and on every change.
class update_panel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SPACING = 12;
    static constexpr int TEXT_SIZE = 18;
    static constexpr int BAR_HEIGHT = 20;
    static constexpr int BUTTON_HEIGHT = 52;

    update_panel(PatchClient* patch_client, LoadingOverlayFlow* loading, QWidget* parent = nullptr,
                 FrameClock* clock = nullptr);

    void refresh();

    QLabel* revision_line() const { return _revision; }
    QLabel* status_line() const { return _status; }
    QProgressBar* progress_bar() const { return _bar; }
    QPushButton* check_button() const { return _check; }
    QPushButton* apply_button() const { return _apply; }
    QPushButton* repair_button() const { return _repair; }
    update_repair_popup* repair_popup() const { return _popup; }

private:
    QPushButton* _add_button(const QString& name, const QString& caption);
    void _frame();
    void _ask_repair();

    QPointer<PatchClient> _patch;
    LoadingOverlayFlow* _loading;
    QLabel* _revision = nullptr;
    QLabel* _status = nullptr;
    QProgressBar* _bar = nullptr;
    QPushButton* _check = nullptr;
    QPushButton* _apply = nullptr;
    QPushButton* _repair = nullptr;
    QPointer<update_repair_popup> _popup;
};
