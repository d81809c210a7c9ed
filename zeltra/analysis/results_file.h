// The results file: the time history of one integration run.
//
// Binary, little-endian, fields packed without padding:
//   offset 0  int16   point_count  steps asked for
//   offset 2  float64 time_step    integration step (s)
//   offset 10 int16   decimation   a record follows every decimation-th step
//   offset 12 records, each 3 * node_count float32: accelerations, velocities, displacements of nodes
//             1..node_count. Record 0 is the state at t = 0, record r the state after step r * decimation.
// The node count is not stored: it comes from the input-data file. A completed run holds
// point_count / decimation + 1 records; a run that failed holds only those written before it failed.
#pragma once

#include "zeltra/model/data_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace zeltra {

inline constexpr long RESULTS_HEADER_BYTES = 12;

struct ResultsHeader {
    int16_t point_count = 0;
    double time_step = 0.0;
    int16_t decimation = 1;
};

// Records a complete run writes.
int32_t results_record_count(const ResultsHeader& header);

// Results of the writer.
inline constexpr int16_t RESULTS_WRITTEN = 0;
inline constexpr int16_t RESULTS_NOT_CREATED = 1;    // the file could not be created or a write failed
inline constexpr int16_t RESULTS_OUT_OF_RANGE = 2;   // a value is not finite or too large for float32

// Writes a results file in place of the old one; the old file stays until close() succeeds. Names are
// data-file names (open_data_file).
class ResultsFileWriter {
public:
    // Creates the file and writes the header. RESULTS_WRITTEN or RESULTS_NOT_CREATED.
    int16_t create(const std::string& path, const ResultsHeader& header, int16_t node_count);
    // One record from the 1-based state arrays a, v, x. A value that float32 cannot hold is refused
    // (RESULTS_OUT_OF_RANGE) and nothing of the record is written.
    int16_t write_record(const double* a, const double* v, const double* x);
    // Closes the file with the records written so far. RESULTS_WRITTEN or RESULTS_NOT_CREATED.
    int16_t close();

private:
    std::unique_ptr<ReplacingFile> file_;
    int16_t node_count_ = 0;
};

// Results of the reader.
inline constexpr int16_t RESULTS_READ = 0;
inline constexpr int16_t RESULTS_NOT_FOUND = 1;   // open: the file cannot be opened
inline constexpr int16_t RESULTS_DAMAGED = 2;     // a short header, a header out of range, a non-finite value
inline constexpr int16_t RESULTS_END = 3;         // read_record: no further complete record
inline constexpr int16_t RESULTS_SHORT = 4;       // fewer records than a complete run holds

// Reads a results file from its start, one record at a time.
class ResultsFileReader {
public:
    ResultsFileReader() = default;
    ResultsFileReader(const ResultsFileReader&) = delete;
    ResultsFileReader& operator=(const ResultsFileReader&) = delete;
    ~ResultsFileReader();

    // Opens the file and reads its header; node_count is the model's (1..100). The header must hold
    // point_count >= 1, decimation >= 1 and a finite time_step > 0.
    int16_t open(const std::string& path, int16_t node_count);
    // The same on an open stream, which the reader closes.
    int16_t open(std::FILE* stream, int16_t node_count);
    const ResultsHeader& header() const { return header_; }
    // Records read so far.
    int32_t records_read() const { return records_read_; }
    // The next record into the 1-based arrays a, v, x. RESULTS_END after the last complete record or
    // after the records a complete run holds; RESULTS_DAMAGED for a record with a value that is not
    // finite. After either, no further record comes until rewind().
    int16_t read_record(float* a, float* v, float* x);
    // Back to the start of the open file: the header read and checked again, no records read.
    // RESULTS_READ, RESULTS_DAMAGED (the header no longer passes; the file is closed) or
    // RESULTS_NOT_FOUND (no file is open).
    int16_t rewind();
    void close();

private:
    int16_t read_header();

    std::FILE* file_ = nullptr;
    ResultsHeader header_;
    int16_t node_count_ = 0;
    int32_t records_read_ = 0;
    bool ended_ = false;
};

// The last state of a run: the velocities and displacements of the last of the records a complete run
// holds, into the 1-based arrays. RESULTS_READ, RESULTS_NOT_FOUND, RESULTS_DAMAGED (the header, or a
// value that is not finite) or RESULTS_SHORT (the run ended early, or the file was cut); on any but
// RESULTS_READ the arrays stay as they were.
int16_t read_last_results_state(const std::string& path, int16_t node_count, float* velocity, float* displacement);
// The same on an open stream, which is closed.
int16_t read_last_results_state(std::FILE* stream, int16_t node_count, float* velocity, float* displacement);

}  // namespace zeltra
