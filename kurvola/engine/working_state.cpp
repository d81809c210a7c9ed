/*
 * Defines the process-wide state shared by the numeric routines and the windows, gives it its
 * start values, and checks whether a curve fits the grid. A constant at the end of the file
 * triggers the reset during static initialisation; it must stay below the fields, because the
 * strings have to be constructed before they are assigned.
 */
#include "kurvola/engine/working_state.h"

namespace kurvola {

int Ntab;
int NtabMin;
double dT;
Column T;
Column F;
Column Fmax;
Column Fmin;
double Delk;
double DelkP;
int StPly;
MnkCoefs CoefKor;
int ArgTitle;
int FunTitle;

int Nfur;
int Ns_MNK;
int Drob;
int CI_MNK;
double CI1;
double CI2;
int SpectrAo;
int FreqUnit;
int MinIter;
int MaxIter;
std::array<int, 9> FmtCodes;

Harmonics FourA;
Harmonics FourB;
Column SplB, SplC, SplD;
Column Spl2B, Spl2C, Spl2D;
Column Fsgl;
int SglReady;
int SglIter;
int SglStop;
MnkCoefs CoefMNK;
GridArgs GrfArg;
GridValues GrfVal;
GridArgs MnkY;

std::string FileName;
int FileNameKnown;
std::string StartDir;
int DataErr;
int DataModified;
int TableChanged;
int GraphsShown;
int TableShown;
int TabLines;

void ResetWorkingState() {
    Ntab = 24;
    NtabMin = 3;
    dT = 0.1;
    T.fill(0.0);
    F.fill(0.0);
    Fmax.fill(0.0);
    Fmin.fill(0.0);
    Delk = 1.0;
    DelkP = 20.0;
    StPly = 3;
    CoefKor.fill(0.0);
    ArgTitle = 0;
    FunTitle = 0;

    // -1 marks both as not yet chosen, since 0 is a possible degree or harmonic count.
    Nfur = -1;
    Ns_MNK = -1;
    Drob = 1;
    CI_MNK = 0;
    CI1 = 0.0;
    CI2 = 0.0;
    SpectrAo = 0;
    FreqUnit = 0;
    MinIter = 9;
    MaxIter = 7777;
    FmtCodes.fill(0);

    FourA.fill(0.0);
    FourB.fill(0.0);
    for (Column* c : {&SplB, &SplC, &SplD, &Spl2B, &Spl2C, &Spl2D, &Fsgl}) c->fill(0.0);
    SglReady = 0;
    SglIter = 0;
    SglStop = 0;
    CoefMNK.fill(0.0);
    GrfArg.fill(0.0);
    GrfVal.fill(0.0);
    MnkY.fill(0.0);

    FileName = "fourier.fou";
    FileNameKnown = 0;
    StartDir.clear();
    DataErr = 0;
    DataModified = 0;
    TableChanged = 0;
    GraphsShown = 0;
    TableShown = -1;
    TabLines = 0;
}

bool GridCurveFits(int blk) {
    // Checking the limits first keeps the product in GridLast() small. With N = 100 and Drob = 10
    // the last index is 1000, so offset 4040 fits and 4050 does not.
    if (Ntab < 1 || Ntab > kMaxSteps || Drob < 1 || Drob > kMaxDrob) return false;
    return blk >= 0 && blk + GridLast() < kGridValues;
}

namespace {
// The state holds its start values before main, like the static fields it stands for.
[[maybe_unused]] const bool start_values_set = (ResetWorkingState(), true);
}  // namespace

}  // namespace kurvola
