#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

// The fastest ticks a 1 ms precise Qt timer delivers with no work per tick: the ceiling for the
// viewer's tick rate. Runs for the seconds given (default 5) and prints "ticks/s N".
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    long ticks = 0;
    QElapsedTimer clock;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (clock.elapsed() >= static_cast<qint64>(seconds * 1000)) application.quit();
    });
    clock.start();
    timer.start();
    QApplication::exec();
    std::printf("ticks/s %.1f\n", static_cast<double>(ticks) * 1000.0 / static_cast<double>(clock.elapsed()));
    return 0;
}
