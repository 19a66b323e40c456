#pragma once
// The file readers' fuzz harnesses: each writes the bytes as its file in the working
// directory, runs the reader, and aborts when the reader breaks one of its promises.
#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

int fuzz_scenario_file(const uint8_t* data, size_t size);
int fuzz_accounts_file(const uint8_t* data, size_t size);
int fuzz_finance_dat(const uint8_t* data, size_t size);
int fuzz_plot_reader(const uint8_t* data, size_t size);
int fuzz_printer_settings(const uint8_t* data, size_t size);
int fuzz_print_file(const uint8_t* data, size_t size);

}  // namespace qm::fuzz
