#pragma once
// Reading a file whose name the program chose (plotinf.tmp, finance.dat, the settings
// file, a scenario that finance.dat names): whatever stands there, the read never blocks
// and never runs without end. The file is opened without waiting (a FIFO without a
// writer, a device), taken only when it is a regular file, and read up to a limit.
#include <cstddef>
#include <string>

namespace qm {

enum class ReadOutcome {
    read,         // bytes holds the file, or its first limit + 1 bytes
    cannot_open,  // no such file, a directory, or one the user may not read: as a missing file
    refused,      // something else than a regular file
};

struct FileRead {
    ReadOutcome outcome = ReadOutcome::cannot_open;
    std::string bytes;
    std::size_t size = 0;  // the file's whole length
    // cannot_open: the system's reason; refused: one line naming the file and the fault
    // ("plotinf.tmp is not a regular file").
    std::string why;

    bool ok() const { return outcome == ReadOutcome::read; }
};

// Reads at most limit + 1 bytes: enough to tell a file longer than the limit.
FileRead read_regular_file(const std::string& path, std::size_t limit);

// The same for a file that is read whole or not at all: one longer than the limit is
// refused ("plotinf.tmp is longer than 16777216 bytes").
FileRead read_whole_file(const std::string& path, std::size_t limit);

}  // namespace qm
