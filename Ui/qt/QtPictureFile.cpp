#include "Ui/qt/QtPictureFile.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"
#include "Ui/qt/QtCanvas.h"

namespace {

// Closes a file descriptor and removes the file it was made for, unless kept.
class TTemporaryFile {
public:
    TTemporaryFile(int aDescriptor, std::string aName) : FDescriptor(aDescriptor), FName(std::move(aName)) {}
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (FDescriptor >= 0) ::close(FDescriptor);
        if (!FKept) ::unlink(FName.c_str());
    }

    int Descriptor() const { return FDescriptor; }
    const std::string& Name() const { return FName; }
    // Closes the descriptor, reporting a failure to write back what was buffered.
    void Close() {
        const int descriptor = FDescriptor;
        FDescriptor = -1;
        if (::close(descriptor) != 0) throw EInOutError(errno);
    }
    void Keep() { FKept = true; }

private:
    int FDescriptor;
    std::string FName;
    bool FKept = false;
};

// A new file beside aPath under a hidden name of its own. The base name is shortened so that
// the temporary name stays within the file system's limit wherever aPath itself does.
TTemporaryFile CreateTemporaryBeside(const std::string& aPath) {
    static std::atomic<unsigned> counter{0};
    constexpr size_t kMaxBaseLength = 200;
    constexpr int kAttempts = 100;
    const size_t slash = aPath.rfind('/');
    const size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = aPath.substr(0, baseStart);
    const std::string base = aPath.substr(baseStart, kMaxBaseLength);
    for (int attempt = 1;; ++attempt) {
        std::string name =
            folder + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return {descriptor, std::move(name)};
        if (errno != EEXIST || attempt == kAttempts) throw EInOutError(errno);
    }
}

QImage PaintPicture(TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    QImage image(aSize.Width, aSize.Height, QImage::Format_RGB32);
    if (image.isNull()) throw EInOutError(ENOMEM);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvas canvas(painter, QApplication::palette());
    if (aPaint) aPaint(canvas);
    painter.end();
    return image;
}

}  // namespace

void WritePicturePng(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    const QImage image = PaintPicture(aSize, aPaint);

    TTemporaryFile temporary = CreateTemporaryBeside(aPath);
    {
        QFile file;
        if (!file.open(temporary.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw EInOutError(EIO);
        QImageWriter writer(&file, "png");
        errno = 0;
        if (!writer.write(image) || !file.flush()) throw EInOutError(errno != 0 ? errno : EIO);
    }
    if (::fsync(temporary.Descriptor()) != 0) throw EInOutError(errno);
    temporary.Close();
    if (std::rename(temporary.Name().c_str(), aPath.c_str()) != 0) throw EInOutError(errno);
    temporary.Keep();
}
