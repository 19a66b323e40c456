#pragma once
// The fuzz harnesses: each writes the bytes as its file in the working directory (or
// decodes its arguments from them), runs the code under test, and aborts when it breaks
// one of its promises. The harness of <name>_fuzz.cpp is fuzz_<name>.
#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

int fuzz_scenario_file(const uint8_t* data, size_t size);
int fuzz_accounts_file(const uint8_t* data, size_t size);
int fuzz_finance_dat(const uint8_t* data, size_t size);
int fuzz_plot_reader(const uint8_t* data, size_t size);
int fuzz_range_reader(const uint8_t* data, size_t size);
int fuzz_history_table(const uint8_t* data, size_t size);
int fuzz_compare_reader(const uint8_t* data, size_t size);
int fuzz_history_reader(const uint8_t* data, size_t size);
int fuzz_sensitivity_reader(const uint8_t* data, size_t size);
int fuzz_printer_settings(const uint8_t* data, size_t size);
int fuzz_print_file(const uint8_t* data, size_t size);
int fuzz_engine_run(const uint8_t* data, size_t size);
int fuzz_inflation(const uint8_t* data, size_t size);
int fuzz_refinance(const uint8_t* data, size_t size);
int fuzz_amortisation(const uint8_t* data, size_t size);

}  // namespace qm::fuzz
