#include "common/print/qt_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/draw/qt_painter_canvas.h"
#include "common/draw/qt_string.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"

namespace qm {

namespace {

QPageSize page_size_named(const std::string& key) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.key().toStdString() == key) return size;
    }
    return {};
}

void apply_setup(QPrinter& printer, const PageSetup& setup) {
    const QPageSize size = page_size_named(setup.paper);
    if (size.isValid()) printer.setPageSize(size);
    if (setup.orientation == DMORIENT_PORTRAIT) printer.setPageOrientation(QPageLayout::Portrait);
    if (setup.orientation == DMORIENT_LANDSCAPE) printer.setPageOrientation(QPageLayout::Landscape);
}

// Why no file can be made in the directory, in the system's words; empty when one can.
// A file made and removed at once asks the file system itself, which also answers for
// root and for directories such as /proc that no permission bits describe.
std::string cannot_create_in(const std::string& directory) {
    const std::string probe = directory + "/.quillmoor-pdf-" + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return "";
}

// The PDF printer's directory as an absolute path, or empty with the reason when it
// cannot take files.
std::string pdf_directory(const std::string& port, std::string& why) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(port, ec);
    if (ec) {
        why = ec.message();
        return "";
    }
    std::string path = dir.lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    why = cannot_create_in(path);
    return why.empty() ? path : "";
}

// The printer as its page set-up leaves it, or null with the reason.
std::unique_ptr<QPrinter> make_printer(const PrinterDevice& device, std::string& directory, std::string& why) {
    std::unique_ptr<QPrinter> printer;
    if (device.is_pdf()) {
        std::string reason;
        directory = pdf_directory(device.port, reason);
        if (directory.empty()) {
            why = cfmt("cannot write PDF pages into %s: %s", device.port.c_str(), reason.c_str());
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(qs(device.device));
        if (info.isNull()) {
            why = cfmt("The printer %s is not known to the system's printing.", device.device.c_str());
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer->setResolution(PRINTER_DPI);
    apply_setup(*printer, read_page_setup(device));
    return printer;
}

class QtPrinterDC : public PrinterDC {
public:
    QtPrinterDC(std::unique_ptr<QPrinter> printer, std::string directory)
        : printer_(std::move(printer)), directory_(std::move(directory)) {}
    ~QtPrinterDC() override {
        if (painter_) abort_doc();
    }

    int set_abort_proc(AbortProc proc) override {
        abort_ = std::move(proc);
        return 1;
    }

    int start_doc(const std::string& doc_name) override {
        if (painter_) return SP_ERROR;
        printer_->setDocName(qs(doc_name));
        if (!directory_.empty()) {
            file_ = directory_ + "/" + doc_name + ".pdf";
            printer_->setOutputFileName(qs(file_));
        }
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(printer_.get())) return SP_ERROR;
        painter_ = std::move(painter);
        page_ = std::make_unique<QtPainterCanvas>(*painter_);
        canvas_ = std::make_unique<YieldingCanvas>(*page_, abort_);
        page_done_ = false;
        return 1;
    }

    int new_frame() override {
        if (!painter_) return SP_ERROR;
        page_done_ = true;
        return 1;
    }

    int end_doc() override {
        if (!painter_) return SP_ERROR;
        const bool ended = close_painter();
        return ended ? 1 : SP_ERROR;
    }

    // An abandoned document leaves nothing: the printer drops the job, the PDF printer
    // removes its file.
    int abort_doc() override {
        if (!painter_) return SP_ERROR;
        printer_->abort();
        close_painter();
        if (!file_.empty()) std::remove(file_.c_str());
        return 1;
    }

    Canvas* canvas() override {
        if (!painter_) return nullptr;
        if (page_done_) {
            printer_->newPage();
            page_done_ = false;
        }
        return canvas_.get();
    }

    int horz_res() const override { return printer_->width(); }
    int vert_res() const override { return printer_->height(); }
    Size physical_page_size() const override {
        const QRect full = printer_->pageLayout().fullRectPixels(printer_->resolution());
        return {full.width(), full.height()};
    }
    int16_t orientation() const override {
        return printer_->pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    std::string output_directory() const override { return directory_; }

private:
    bool close_painter() {
        canvas_.reset();
        page_.reset();
        const bool ended = painter_->end();
        painter_.reset();
        return ended;
    }

    std::unique_ptr<QPrinter> printer_;
    std::string directory_;  // the PDF printer's; empty for a print queue
    std::string file_;       // the document's PDF file
    AbortProc abort_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtPainterCanvas> page_;
    std::unique_ptr<YieldingCanvas> canvas_;
    bool page_done_ = false;
};

}  // namespace

void QtPrintSystem::ensure_app() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quillmoor";
    static char* argv[] = {name, nullptr};
    app_ = ensure_offscreen_qt_app(argc, argv);
}

std::string QtPrintSystem::default_printer() {
    ensure_app();
    return QPrinterInfo::defaultPrinterName().toStdString();
}

std::unique_ptr<PrinterDC> QtPrintSystem::create_dc(const PrinterDevice& printer, std::string& why) {
    ensure_app();
    std::string directory;
    std::unique_ptr<QPrinter> qprinter = make_printer(printer, directory, why);
    if (!qprinter) return nullptr;
    return std::make_unique<QtPrinterDC>(std::move(qprinter), directory);
}

PrintSystem::SetupResult QtPrintSystem::setup_dialog(HWND owner, const PrinterDevice& printer) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return SetupResult::NoDialog;
    std::string directory, why;
    std::unique_ptr<QPrinter> qprinter = make_printer(printer, directory, why);
    if (!qprinter) return SetupResult::NoDialog;
    auto* qt = dynamic_cast<QtPlatform*>(installed_platform());
    QPageSetupDialog dialog(qprinter.get(), qt ? qt->window_widget(owner) : nullptr);
    dialog.setWindowTitle(qs(printer.device));
    if (dialog.exec() != QDialog::Accepted) return SetupResult::Cancelled;
    const QPageLayout layout = qprinter->pageLayout();
    const int16_t orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (!write_page_setup(printer, {layout.pageSize().key().toStdString(), orientation}))
        platform().MessageBox(owner, cfmt("Cannot keep the page set-up in %s", settings_path().c_str()), "FILE ERROR",
                              MB_OK | MB_ICONSTOP);
    return SetupResult::Confirmed;
}

}  // namespace qm
