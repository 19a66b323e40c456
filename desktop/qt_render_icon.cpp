// Renders the program icon into the icon theme's PNGs at build time:
// qm_render_icon DIR writes DIR/<N>x<N>/apps/quillmoor.png for every size.
#include <QDir>
#include <cstdio>
#include <string>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_program_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: qm_render_icon DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const auto app = qm::ensure_offscreen_qt_app(argc, argv);
    for (int size : qm::PROGRAM_ICON_SIZES) {
        const QString folder = QString::fromStdString(dir) + QStringLiteral("/%1x%1/apps").arg(size);
        const QImage image = qm::program_icon_image(size);
        if (image.isNull() || !QDir().mkpath(folder) || !image.save(folder + "/quillmoor.png")) {
            std::fprintf(stderr, "qm_render_icon: cannot write the %dx%d icon into %s\n", size, size, dir.c_str());
            return 2;
        }
    }
    return 0;
}
