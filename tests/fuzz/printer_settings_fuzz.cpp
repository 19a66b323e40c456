// The settings file reader: any content gives an entry without surrounding blanks, a
// device entry that splits into non-empty pieces or none, a page set-up of a known
// orientation, and a write that keeps the file readable with the new value.
#include <string>

#include "common/print/printer_settings.h"
#include "fuzz_support.h"
#include "harnesses.h"

namespace qm::fuzz {

int fuzz_printer_settings(const uint8_t* data, size_t size) {
    const char* path = "fuzz-settings.ini";
    put_input(path, data, size);
    const SettingsPathInstall settings(path);

    const std::string entry = GetProfileString("windows", "device", ",,,");
    require(entry.empty() || (entry.front() != ' ' && entry.back() != ' '));
    PrinterDevice d;
    if (split_device_entry(entry, d)) require(!d.device.empty() && !d.driver.empty() && !d.port.empty());
    const PageSetup s = read_page_setup({"PDF", "pdf", "."});
    require(s.orientation == 0 || s.orientation == 1 || s.orientation == 2);

    require(WriteProfileString("windows", "device", "PDF,pdf,."));
    require(GetProfileString("windows", "device", "") == "PDF,pdf,.");
    return 0;
}

}  // namespace qm::fuzz
