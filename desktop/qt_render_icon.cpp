// Renders the program icon into the icon theme's PNGs at build time:
// qm_render_icon DIR SIZE... writes DIR/<N>x<N>/apps/quillmoor.png for each size N.
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_program_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: qm_render_icon DIR SIZE...\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    const auto app = qm::ensure_offscreen_qt_app(argc, argv);
    for (int size : sizes) {
        const QString folder = QString::fromStdString(dir) + QStringLiteral("/%1x%1/apps").arg(size);
        const QImage image = qm::program_icon_image(size);
        if (image.isNull() || !QDir().mkpath(folder) || !image.save(folder + "/quillmoor.png")) {
            std::fprintf(stderr, "qm_render_icon: cannot write the %dx%d icon into %s\n", size, size, dir.c_str());
            return 2;
        }
    }
    return 0;
}
