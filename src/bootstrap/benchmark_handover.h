#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Where a benchmark build hands the whole run over to its device benchmark, in place of
// the update checks and the login. Lives under the boot screen for the rest of the run.
class BenchmarkHandover : public QObject {
    Q_OBJECT
public:
    static constexpr const char* INTERACTION = "mobile_interaction_benchmark";
    static constexpr const char* LOAD = "mobile_load_benchmark";

    // Starts the benchmark on the screen as its only child, by the start the program installed.
    BenchmarkHandover(const QString& benchmark, QWidget* screen);
};
