// Another program for trying drag and drop with the breeding program by hand under X: a window
// that takes what is dropped on it and prints it (the text, and the size of a picture), and that
// offers a text of its own when the mouse drags from it.
//
//   drop-peer [TEXT]     TEXT: what a drag from the window offers (default: one gene line)
//
// It prints "ready" once it shows its window, "dropped text: ..." and "dropped image: W x H" per drop, and
// "dragged: <action>" when a drag from it ends.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

class TDropPeer : public QWidget {
public:
    explicit TDropPeer(QString aOffered) : FOffered(std::move(aOffered)) {
        setAcceptDrops(true);
        setWindowTitle("drop-peer");
        resize(300, 200);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* anEvent) override { anEvent->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* anEvent) override { anEvent->acceptProposedAction(); }
    void dropEvent(QDropEvent* anEvent) override {
        const QMimeData* dropped = anEvent->mimeData();
        if (dropped->hasText()) std::printf("dropped text: %s\n", dropped->text().toUtf8().constData());
        if (dropped->hasImage()) {
            const auto image = qvariant_cast<QImage>(dropped->imageData());
            std::printf("dropped image: %d x %d\n", image.width(), image.height());
        }
        std::printf("dropped formats: %s\n", dropped->formats().join(", ").toUtf8().constData());
        std::fflush(stdout);
        anEvent->acceptProposedAction();
    }
    void mousePressEvent(QMouseEvent*) override { FPressed = true; }
    void mouseMoveEvent(QMouseEvent*) override {
        if (!FPressed) return;
        FPressed = false;
        auto* drag = new QDrag(this);
        auto* offered = new QMimeData;
        offered->setText(FOffered);
        drag->setMimeData(offered);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("dragged: %s\n", action == Qt::CopyAction ? "copied" : action == Qt::IgnoreAction ? "refused" : "other");
        std::fflush(stdout);
    }
    void mouseReleaseEvent(QMouseEvent*) override { FPressed = false; }

private:
    QString FOffered;
    bool FPressed = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TDropPeer peer(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("peer = 6, 0, 0, 2, 2, 4, 4;"));
    peer.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
