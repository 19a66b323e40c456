#pragma once
// Our stand-in for the system profile that names the printer: an ini file of [sections]
// and entry=value lines in the user's configuration directory,
// $XDG_CONFIG_HOME/quillmoor/quillmoor.ini (~/.config when XDG_CONFIG_HOME is unset).
// Its entry "device" of section [windows] names the printer as NAME,DRIVER,PORT; a
// section per printer keeps the page set-up chosen for it. Other sections belong to
// whoever keeps them there (the planner's recent scenarios, planner/shell/recent_files.h).
#include <cstdint>
#include <string>
#include <vector>

#include "common/base/scoped_install.h"

namespace qm {

// The settings file in use. A path set here (tests) wins over the default place;
// an empty one returns to it. A SettingsPathInstall sets one for its lifetime.
std::string settings_path();
void set_settings_path(const std::string& path);
std::string chosen_settings_path();  // the path set here; empty for the default place

using SettingsPathInstall = ScopedInstall<chosen_settings_path, set_settings_path>;

// The entry's value with the blanks around it removed, or def when the file, the
// section or the entry is missing. Section and entry names match in any case.
std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& def);

// The settings file is read only when it is a regular file of a sensible length: one
// line naming it and its fault when it is something else (a FIFO, a device), which every
// reading then takes for a missing file; empty when it is fine or missing.
std::string settings_file_fault();

// Sets the entry, adding it (and its section) where missing and keeping every other
// line of the file; false when the file cannot be read or written, or when a text holds
// a control character (it would break the file's lines).
bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

// A printer as the device entry names it: DRIVER "pdf" is the PDF printer, which writes
// each print document as a PDF file into the directory PORT; any other driver is the
// system printer (print queue) NAME.
struct PrinterDevice {
    std::string device;
    std::string driver;
    std::string port;

    bool is_pdf() const { return driver == "pdf"; }
};

// Splits "NAME,DRIVER,PORT" at its first two commas (the port is the rest, so that a
// directory may hold commas), each piece without the blanks around it. False when a
// piece is missing or empty: there is no printer then.
bool split_device_entry(const std::string& entry, PrinterDevice& out);

// The device entry when the profile has none: the system's default print queue, or,
// on a system without one (empty name), the PDF printer into the working directory.
std::string default_device_entry(const std::string& system_printer);

// The page set-up chosen for a printer in its set-up dialog. paper: a page size name
// ("A4", "Letter", ...), empty for the printer's own; orientation: 1 portrait,
// 2 landscape, 0 the printer's own.
struct PageSetup {
    std::string paper;
    int16_t orientation = 0;
};
PageSetup read_page_setup(const PrinterDevice& printer);
bool write_page_setup(const PrinterDevice& printer, const PageSetup& setup);

}  // namespace qm
