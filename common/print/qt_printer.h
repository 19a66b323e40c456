#pragma once
// The print system on Qt's print support: a context is a QPainter on a QPrinter, one
// print job per document, for a queue of the system's printing (CUPS); the PDF printer
// draws a print's documents as the pages of one PDF and writes it whole into its
// directory at the print's end. Pages are laid out at 300 dots per inch, the printer
// units of the programs' page layouts, with half an inch of every edge left clear.
// Installs itself as the print system while it lives. It needs a Qt application; a
// program without one (a command-line print) gets an offscreen one on first use.
#include <QCoreApplication>
#include <memory>

#include "common/print/printer_dc.h"

namespace qm {

constexpr int PRINTER_DPI = 300;

class QtPrintSystem : public PrintSystem {
public:
    std::string default_printer() override;
    std::unique_ptr<PrinterDC> create_dc(const PrinterDevice& printer, std::string& why) override;
    // Qt's page set-up dialog; NoDialog in a program without widgets.
    SetupResult setup_dialog(HWND owner, const PrinterDevice& printer) override;

private:
    void ensure_app();
    std::unique_ptr<QCoreApplication> app_;
    PrintSystemInstall installed_{this};  // last: gone before the application
};

}  // namespace qm
