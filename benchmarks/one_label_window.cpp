// The yardstick for the client's start-up: the smallest Qt Widgets program, one 576x1024
// window with one label, which quits once that window has been drawn for the first time.
// Timing it and `VT_EXIT_AFTER_LOGIN_PAINT=1 vt_client` as whole processes, side by side,
// tells what the client's start costs beyond Qt's own.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class quit_after_paint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool _seen = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Veltara"));
    quit_after_paint watcher;
    label.installEventFilter(&watcher);
    // As large as the client's portrait window: the first paint and its buffer grow with it.
    label.resize(576, 1024);
    label.show();
    return QApplication::exec();
}
