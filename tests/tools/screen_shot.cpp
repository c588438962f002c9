// What the display in $DISPLAY shows, for the integration tests, the benchmarks and the pictures:
//   screen_shot FILE.png [WIDTH]        writes the screen to a PNG file, scaled to WIDTH if given
//   screen_shot colour X Y              prints the colour at X, Y as "#rrggbb"
//   screen_shot image FILE X Y          prints the colour at X, Y of the picture FILE
//   screen_shot wait X Y COLOUR SECS    looks every 5 ms until X, Y shows COLOUR ("#rrggbb");
//                                       prints the clock then (ms since 1970), exit 1 when SECS
//                                       passed first
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QColor ColourAt(QScreen* screen, int x, int y) {
    return screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: screen_shot FILE.png [WIDTH] | colour X Y | image FILE X Y | "
                     "wait X Y COLOUR SECS\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = app.primaryScreen();
    if (std::strcmp(argv[1], "colour") == 0 && argc == 4) {
        const QColor colour = ColourAt(screen, std::atoi(argv[2]), std::atoi(argv[3]));
        std::printf("%s\n", colour.name().toUtf8().constData());
        return 0;
    }
    if (std::strcmp(argv[1], "image") == 0 && argc == 5) {
        const QImage image(argv[2]);
        if (image.isNull()) return 1;
        const QColor colour = image.pixelColor(std::atoi(argv[3]), std::atoi(argv[4]));
        std::printf("%s\n", colour.name().toUtf8().constData());
        return 0;
    }
    if (std::strcmp(argv[1], "wait") == 0 && argc == 6) {
        const QColor wanted(argv[4]);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < std::atoi(argv[5]) * 1000LL) {
            if (ColourAt(screen, std::atoi(argv[2]), std::atoi(argv[3])) == wanted) {
                std::printf("%lld\n",
                            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                return 0;
            }
            QThread::msleep(5);
        }
        return 1;
    }
    QImage shot = screen->grabWindow(0).toImage();
    if (argc > 2) shot = shot.scaledToWidth(std::atoi(argv[2]), Qt::SmoothTransformation);
    // 256 colours keep the pictures small.
    return shot.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither).save(argv[1]) ? 0 : 1;
}
