#include "common/print/qt_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/base/atomic_file.h"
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

// Every page the programs print keeps this much of the sheet clear on each side, more
// where the printer cannot print nearer the edge.
constexpr double PAGE_MARGIN_POINTS = 36;  // half an inch

// The page as the printer's set-up chooses it, at the programs' resolution.
template <class Device>
void lay_out(Device& device, const PageSetup& setup) {
    device.setResolution(PRINTER_DPI);
    const QPageSize size = page_size_named(setup.paper);
    if (size.isValid()) device.setPageSize(size);
    if (setup.orientation == DMORIENT_PORTRAIT) device.setPageOrientation(QPageLayout::Portrait);
    if (setup.orientation == DMORIENT_LANDSCAPE) device.setPageOrientation(QPageLayout::Landscape);
    const double m = PAGE_MARGIN_POINTS;
    device.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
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
    lay_out(*printer, read_page_setup(device));
    return printer;
}

// A print queue's context prints each document as a job of its own. The PDF printer's
// draws the documents of a print into memory, each on a page of its own, and end_print
// writes them as one file: a print gives one PDF, whole, and a print that is abandoned
// leaves the last one as it was.
class QtPrinterDC : public PrinterDC {
public:
    explicit QtPrinterDC(std::unique_ptr<QPrinter> queue) : queue_(std::move(queue)) {}
    QtPrinterDC(std::string directory, const PageSetup& setup) : directory_(std::move(directory)), setup_(setup) {
        start_pdf();
    }
    ~QtPrinterDC() override {
        if (doc_open_) abort_doc();
        if (painter_) close_painter();
    }

    int set_abort_proc(AbortProc proc) override {
        abort_ = std::move(proc);
        return 1;
    }

    int start_doc(const std::string& doc_name) override {
        if (doc_open_) return SP_ERROR;
        if (queue_) queue_->setDocName(qs(doc_name));
        if (!painter_ && !open_painter()) return SP_ERROR;
        // The abort procedure's answer holds for one document.
        canvas_ = std::make_unique<YieldingCanvas>(*page_, abort_);
        doc_open_ = true;
        return 1;
    }

    int new_frame() override {
        if (!doc_open_) return SP_ERROR;
        page_done_ = true;
        return 1;
    }

    int end_doc() override {
        if (!doc_open_) return SP_ERROR;
        doc_open_ = false;
        if (queue_) return close_painter() ? 1 : SP_ERROR;
        ++pdf_pages_;
        page_done_ = true;  // the next document begins a page of its own
        return 1;
    }

    // An abandoned document leaves nothing: the queue drops the job, the PDF printer
    // the whole print.
    int abort_doc() override {
        if (!doc_open_) return SP_ERROR;
        doc_open_ = false;
        if (queue_) {
            queue_->abort();
            close_painter();
        } else {
            start_pdf();
        }
        return 1;
    }

    int end_print(const std::string& name, std::string& why) override {
        if (doc_open_) return SP_ERROR;
        if (queue_) return 1;
        const std::string path = directory_ + "/" + name + ".pdf";
        if (pdf_pages_ == 0) {
            why = cfmt("Nothing was printed into %s.", path.c_str());
            return SP_ERROR;
        }
        pdf_->setTitle(qs(name));
        close_painter();
        const QByteArray bytes = pdf_bytes_->data();
        start_pdf();
        std::string reason;
        // The print's name is the program's, in a directory that may be shared.
        if (!write_file_atomically(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                   KEPT_FILE, nullptr, &reason)) {
            why = cfmt("Cannot write %s: %s", path.c_str(), reason.c_str());
            return SP_ERROR;
        }
        return 1;
    }

    Canvas* canvas() override {
        if (!doc_open_) return nullptr;
        if (page_done_) {
            device()->newPage();
            page_done_ = false;
        }
        return canvas_.get();
    }

    int horz_res() const override { return device()->width(); }
    int vert_res() const override { return device()->height(); }
    Size physical_page_size() const override {
        const QRect full = device()->pageLayout().fullRectPixels(PRINTER_DPI);
        return {full.width(), full.height()};
    }
    int16_t orientation() const override {
        return device()->pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    std::string output_directory() const override { return directory_; }
    FontMetrics measure_font(const Font& f) override { return font_metrics_on(f, device()); }

private:
    QPagedPaintDevice* device() const {
        if (queue_) return queue_.get();
        return pdf_.get();
    }

    // A fresh print for the PDF printer: nothing drawn yet.
    void start_pdf() {
        if (painter_) close_painter();
        pdf_.reset();
        pdf_bytes_ = std::make_unique<QBuffer>();
        pdf_bytes_->open(QIODevice::WriteOnly);  // the writer takes it as it finds it
        pdf_ = std::make_unique<QPdfWriter>(pdf_bytes_.get());
        lay_out(*pdf_, setup_);
        pdf_pages_ = 0;
    }

    bool open_painter() {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(device())) return false;
        painter_ = std::move(painter);
        page_ = std::make_unique<QtPainterCanvas>(*painter_);
        page_done_ = false;
        return true;
    }

    bool close_painter() {
        canvas_.reset();
        page_.reset();
        const bool ended = painter_->end();
        painter_.reset();
        return ended;
    }

    std::unique_ptr<QPrinter> queue_;  // a print queue's; null for the PDF printer
    std::string directory_;            // the PDF printer's
    PageSetup setup_;
    std::unique_ptr<QBuffer> pdf_bytes_;
    std::unique_ptr<QPdfWriter> pdf_;
    int pdf_pages_ = 0;  // documents ended in the print so far
    AbortProc abort_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtPainterCanvas> page_;
    std::unique_ptr<YieldingCanvas> canvas_;
    bool doc_open_ = false;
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
    if (printer.is_pdf()) return std::make_unique<QtPrinterDC>(directory, read_page_setup(printer));
    return std::make_unique<QtPrinterDC>(std::move(qprinter));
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
