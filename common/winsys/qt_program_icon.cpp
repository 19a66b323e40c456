#include "common/winsys/qt_program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace qm {

namespace {

const char* const ICON_RESOURCE = ":/icons/quillmoor.svg";
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

QImage program_icon_image(int size) {
    QSvgRenderer svg{QString::fromLatin1(ICON_RESOURCE)};
    if (!svg.isValid()) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

// Drawn at each size rather than scaled from one picture, so that small icons stay sharp;
// no icon engine plugin is needed.
QIcon program_icon() {
    QIcon icon;
    for (int size : ICON_SIZES) {
        const QImage image = program_icon_image(size);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace qm
