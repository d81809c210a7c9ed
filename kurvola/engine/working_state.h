// Kurvola's working state: one process-wide set of plain fields of fixed capacity. The numeric
// routines read their inputs here and write their results here; the windows fill it from their
// controls before each command and show it. Nothing is allocated after start.
#pragma once

#include <array>
#include <string>

namespace kurvola {

// Capacities.
inline constexpr int kMaxSteps = 100;                           // N, argument steps of the table
inline constexpr int kTabSize = kMaxSteps + 1;                  // points 0..N
inline constexpr int kMaxHarmonics = 50;                        // N/2
inline constexpr int kMaxDrob = 10;                             // subdivision of a step on the grid
inline constexpr int kGridSize = kTabSize * kMaxDrob;           // 1010 grid arguments
inline constexpr int kGridBlocks = 5;                           // curves of one graph or table
inline constexpr int kGridValues = kGridBlocks * kGridSize;     // 5050
inline constexpr int kMaxMnkDegree = 100;                       // the degree edit allows up to N
inline constexpr int kMnkTerms = kMaxMnkDegree + 1;

// The literal constants every formula uses (not the full-precision ones).
inline constexpr double kPi = 3.141592653589;
inline constexpr double k2Pi = 6.283185307178;
inline constexpr double kPiHalf = 1.5707963267945;

using Column = std::array<double, kTabSize>;           // one value per table point
using Harmonics = std::array<double, kMaxHarmonics + 1>;
using MnkCoefs = std::array<double, kMnkTerms>;         // c0..cm in ascending powers
using GridArgs = std::array<double, kGridSize>;
using GridValues = std::array<double, kGridValues>;

// Table and corridor.
extern int Ntab;        // N; the table has points 0..N
extern int NtabMin;     // lowest N the table editor offers
extern double dT;       // argument step
extern Column T;        // arguments i*dT, filled when the table is accepted
extern Column F;        // function values
extern Column Fmax;     // upper corridor bound
extern Column Fmin;     // lower corridor bound
extern double Delk;     // half-width of a constant corridor
extern double DelkP;    // half-width of a relative corridor, percent of F
extern int StPly;       // degree of the polynomial smoothing the corridor bounds
extern MnkCoefs CoefKor;
extern int ArgTitle;    // 0 "t, c", 1 "Fi, рад.", 2 "Арг."
extern int FunTitle;    // 0 "S, м", 1 "S, мм", 2 "Psi, рад.", 3 "F"

// Approximation settings.
extern int Nfur;        // Fourier harmonics summed; -1 until the first table
extern int Ns_MNK;      // least-squares degree; -1 until the first table
extern int Drob;        // subdivision of a step for graphs and tables, 1..10
extern int CI_MNK;      // 1: integration constants fitted by least squares
extern double CI1;      // constant of the 1st integration
extern double CI2;      // constant of the 2nd integration
extern int SpectrAo;    // 1: the amplitude spectrum includes A0/2
extern int FreqUnit;    // 0 "1/c", 1 "Гц"
extern int MinIter;     // smoothing run: minimum iterations
extern int MaxIter;     // smoothing run: maximum iterations, never below MinIter
extern std::array<int, 9> FmtCodes;  // table number formats [0..7], separator flag [8]

// Results.
extern Harmonics FourA;  // A0..A50
extern Harmonics FourB;  // B0..B50, B0 always 0
extern Column SplB, SplC, SplD;     // spline last built through a column (F or Fsgl)
extern Column Spl2B, Spl2C, Spl2D;  // auxiliary spline through second-derivative node values
extern Column Fsgl;      // ordinates of the smoothing spline
extern int SglReady;     // 1: Fsgl may be used by graphs and tables
extern int SglIter;      // iteration count of the last smoothing run
extern int SglStop;      // stop request of the smoothing run
extern MnkCoefs CoefMNK;  // least-squares polynomial of the table
extern GridArgs GrfArg;   // refined grid arguments k*dT/Drob (or frequencies for spectra)
extern GridValues GrfVal;  // curves on the grid, block j at j*GridBlockLen()
extern GridArgs MnkY;     // scratch copy of one curve for an integration constant

// Fields of the windows.
extern std::string FileName;  // last data file read (up to 199 characters)
extern int FileNameKnown;     // a data file name has been read
extern std::string StartDir;  // working folder at start, with a trailing separator
extern int DataErr;           // table editor hand-over flag
extern int DataModified;      // the table editor changed the table since the last read or write
extern int TableChanged;      // changes of N or dT since the table was last accepted
extern int GraphsShown;       // 0..3: graph layout currently filled
extern int TableShown;        // -1: no table shown
extern int TabLines;          // lines of the shown table, heading included

// Sets every field to its value at program start (done once before main as well).
void ResetWorkingState();

// Distance between curves in GrfVal: 101 values per unit of Drob.
inline int GridBlockLen() { return kTabSize * Drob; }
// Index of the last grid point of a curve, N*Drob.
inline int GridLast() { return Ntab * Drob; }
// True when N and Drob are inside the capacities, so a curve of N*Drob+1 values starting at `blk`
// lies inside GrfVal and its arguments inside GrfArg.
bool GridCurveFits(int blk);

}  // namespace kurvola
