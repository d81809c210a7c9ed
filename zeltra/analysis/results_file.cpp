/*
 * Writes and reads the time history of a run as packed little-endian fields. The writer checks and
 * encodes a whole record before any of it goes to the file, and its close puts the file in place.
 * The reader validates the header on opening, then hands out records until the expected count, the
 * end of the data or a damaged value stops it. The last-state functions run the reader to its end
 * and accept the result only when the run is complete.
 */
#include "zeltra/analysis/results_file.h"

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "zeltra/model/model_records.h"

namespace zeltra {

namespace {

// The value as the file holds it: the bits of U, lowest byte first.
template <typename T, typename U>
void encode_little_endian(T value, unsigned char* bytes) {
    // Shifting the bits makes the file independent of the machine's byte order: an int16 of 300,
    // 0x012C, is stored as 2C 01.
    const U bits = std::bit_cast<U>(value);
    for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename T, typename U>
T decode_little_endian(const unsigned char* bytes) {
    U bits = 0;
    for (size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(bytes[i]) << (8 * i);
    return std::bit_cast<T>(bits);
}

template <typename T, typename U>
void put_little_endian(std::FILE* f, T value) {
    unsigned char bytes[sizeof(U)];
    encode_little_endian<T, U>(value, bytes);
    std::fwrite(bytes, 1, sizeof(U), f);
}

template <typename T, typename U>
bool get_little_endian(std::FILE* f, T& value) {
    unsigned char bytes[sizeof(U)];
    // A short read leaves value untouched.
    if (std::fread(bytes, 1, sizeof(U), f) != sizeof(U)) return false;
    value = decode_little_endian<T, U>(bytes);
    return true;
}

bool fits_float(double value) {
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace

int32_t results_record_count(const ResultsHeader& header) {
    // The extra record is the state at t = 0: 1000 steps with decimation 10 give 101 records, and
    // so do 1005, as the division drops the rest. The test also keeps a decimation of 0 out of the
    // division.
    if (header.point_count < 0 || header.decimation < 1) return 0;
    return header.point_count / header.decimation + 1;
}

int16_t ResultsFileWriter::create(const std::string& path, const ResultsHeader& header, int16_t node_count) {
    // This bound is what keeps the records of write_record within its fixed buffer.
    if (node_count < 1 || node_count > NODE_CAPACITY) return RESULTS_NOT_CREATED;
    node_count_ = node_count;
    file_ = std::make_unique<ReplacingFile>(path);
    std::FILE* f = file_->stream();
    if (f == nullptr) return RESULTS_NOT_CREATED;
    // Written field by field, the header takes 2 + 8 + 2 = 12 bytes; writing the struct whole
    // would include its padding.
    put_little_endian<int16_t, uint16_t>(f, header.point_count);
    put_little_endian<double, uint64_t>(f, header.time_step);
    put_little_endian<int16_t, uint16_t>(f, header.decimation);
    // The stream's error flag stays set once raised, so one test covers the three writes above.
    return std::ferror(f) ? RESULTS_NOT_CREATED : RESULTS_WRITTEN;
}

int16_t ResultsFileWriter::write_record(const double* a, const double* v, const double* x) {
    std::FILE* f = file_ ? file_->stream() : nullptr;
    if (f == nullptr) return RESULTS_NOT_CREATED;
    unsigned char bytes[3 * NODE_CAPACITY * 4];
    size_t n = 0;
    for (const double* values : {a, v, x}) {
        for (int i = 1; i <= node_count_; ++i) {
            // Returning here, before the fwrite, keeps the file at a record boundary, so the
            // earlier records can still be committed.
            if (!fits_float(values[i])) return RESULTS_OUT_OF_RANGE;
            encode_little_endian<float, uint32_t>(static_cast<float>(values[i]), bytes + n);
            n += 4;
        }
    }
    if (std::fwrite(bytes, 1, n, f) != n) return RESULTS_NOT_CREATED;
    return RESULTS_WRITTEN;
}

int16_t ResultsFileWriter::close() {
    // Without a created file, or on a second call, file_ is null and the result is
    // RESULTS_NOT_CREATED.
    const bool written = file_ && file_->commit();
    file_.reset();
    return written ? RESULTS_WRITTEN : RESULTS_NOT_CREATED;
}

ResultsFileReader::~ResultsFileReader() { close(); }

int16_t ResultsFileReader::open(const std::string& path, int16_t node_count) {
    close();
    std::FILE* stream = open_data_file(path, "rb");
    if (stream == nullptr) return RESULTS_NOT_FOUND;
    return open(stream, node_count);
}

int16_t ResultsFileReader::open(std::FILE* stream, int16_t node_count) {
    // The reader owns the stream from here on and closes it even when the header is refused.
    close();
    node_count_ = node_count;
    file_ = stream;
    if (file_ == nullptr) {
        header_ = ResultsHeader{};
        records_read_ = 0;
        return RESULTS_NOT_FOUND;
    }
    return read_header();
}

int16_t ResultsFileReader::rewind() {
    if (file_ == nullptr) return RESULTS_NOT_FOUND;
    std::clearerr(file_);
    // The header is read from the file, not from what the stream still holds of it.
    std::fflush(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
        close();
        return RESULTS_DAMAGED;
    }
    return read_header();
}

int16_t ResultsFileReader::read_header() {
    // The old state is cleared first, so a refused header leaves the default one behind and no
    // records counted.
    header_ = ResultsHeader{};
    records_read_ = 0;
    ended_ = false;
    ResultsHeader h;
    // The fields must be read in file order. The node count is checked here too, since it sizes
    // the reads into the fixed buffers of read_record. A NaN time step would pass the <= 0 test,
    // hence isfinite.
    if (!get_little_endian<int16_t, uint16_t>(file_, h.point_count) ||
        !get_little_endian<double, uint64_t>(file_, h.time_step) ||
        !get_little_endian<int16_t, uint16_t>(file_, h.decimation) || node_count_ < 1 ||
        node_count_ > NODE_CAPACITY || h.point_count < 1 || h.decimation < 1 || !std::isfinite(h.time_step) ||
        h.time_step <= 0.0) {
        close();
        return RESULTS_DAMAGED;
    }
    header_ = h;
    return RESULTS_READ;
}

int16_t ResultsFileReader::read_record(float* a, float* v, float* x) {
    // The count limit also means that data after the last expected record are ignored.
    if (file_ == nullptr || ended_ || records_read_ >= results_record_count(header_)) return RESULTS_END;
    // One read a record: the viewers read up to 32768 records of 300 values for each request.
    unsigned char bytes[3 * NODE_CAPACITY * 4];
    const size_t count = 3 * static_cast<size_t>(node_count_);
    // Whatever stops the reading ends it: a later call finds no record either.
    if (std::fread(bytes, 4, count, file_) != count) {
        ended_ = true;
        return RESULTS_END;
    }
    // The record is decoded here first, so a damaged one leaves the caller's arrays as they were.
    float values[3 * NODE_CAPACITY];
    for (size_t i = 0; i < count; ++i) {
        values[i] = decode_little_endian<float, uint32_t>(bytes + 4 * i);
        if (!std::isfinite(values[i])) {
            ended_ = true;
            return RESULTS_DAMAGED;
        }
    }
    // The file holds the three groups one after another, from 0: with 3 nodes, a is at 0 to 2, v
    // at 3 to 5 and x at 6 to 8. The caller's arrays start at 1.
    for (int i = 1; i <= node_count_; ++i) {
        a[i] = values[i - 1];
        v[i] = values[node_count_ + i - 1];
        x[i] = values[2 * node_count_ + i - 1];
    }
    ++records_read_;
    return RESULTS_READ;
}

void ResultsFileReader::close() {
    // Closing twice does no harm, as the pointer is null the second time. The header and the
    // record count stay readable.
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

namespace {

int16_t read_last_state(ResultsFileReader& reader, int16_t opened, int16_t node_count, float* velocity,
                        float* displacement) {
    if (opened != RESULTS_READ) return opened;
    const auto size = static_cast<size_t>(node_count) + 1;
    std::vector<float> a(size), v(size), x(size);
    int16_t result = RESULTS_READ;
    // A read that finds no record leaves the arrays alone, so after the loop they hold the last
    // complete record.
    while ((result = reader.read_record(a.data(), v.data(), x.data())) == RESULTS_READ) {
    }
    if (result == RESULTS_DAMAGED) return RESULTS_DAMAGED;
    if (reader.records_read() < results_record_count(reader.header())) return RESULTS_SHORT;
    // The caller's arrays are written only now, after the checks for damage and completeness.
    for (int i = 1; i <= node_count; ++i) {
        velocity[i] = v[static_cast<size_t>(i)];
        displacement[i] = x[static_cast<size_t>(i)];
    }
    return RESULTS_READ;
}

}  // namespace

int16_t read_last_results_state(const std::string& path, int16_t node_count, float* velocity, float* displacement) {
    ResultsFileReader reader;
    return read_last_state(reader, reader.open(path, node_count), node_count, velocity, displacement);
}

int16_t read_last_results_state(std::FILE* stream, int16_t node_count, float* velocity, float* displacement) {
    ResultsFileReader reader;
    return read_last_state(reader, reader.open(stream, node_count), node_count, velocity, displacement);
}

}  // namespace zeltra
