#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

// The fastest ticks a 1 ms precise Qt timer delivers with no work per tick: the ceiling for the
// viewer's tick rate. Runs for the seconds given (default 5) and prints "ticks/s N".
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    double seconds = 5.0;
    if (argc > 1) {
        // The whole argument must be a number of seconds, more than none and at most a day.
        char* end = nullptr;
        seconds = std::strtod(argv[1], &end);
        if (end == argv[1] || *end != '\0' || !(seconds > 0.0 && seconds <= 86400.0)) {
            std::fprintf(stderr, "usage: %s [seconds, more than 0 and at most 86400]\n", argv[0]);
            return 2;
        }
    }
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
