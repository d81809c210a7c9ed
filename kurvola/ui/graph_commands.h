// The graph commands of the main window's menu "Графики": each approximation of the table (Fourier
// series, interpolating and smoothing spline, least-squares polynomial) alone or with its derivatives or
// integrals in one, two or three stacked graphs, and the comparisons of the approximations on one graph.
// Every command takes its settings from the main window, fills the plotting grid (GrfArg, GrfVal) and
// hands each graph to Graph03; then the picture submenu follows the layout it filled.
#pragma once

namespace kurvola {

// The settings of the Fourier, comparison and spectrum commands: SpectrAo, FreqUnit, Drob, Nfur and
// Ns_MNK from the main window's controls.
void TakeSeriesSettings();

// Drawing routines; each draws into its layout and leaves the picture submenu alone.
void DrawFourier();
void DrawFourierP1();
void DrawFourierP12();
// The series with its integrals (order 1 or 2). False when an integration constant is bad: its message
// has been shown and nothing is drawn.
bool DrawFourierIntegrals(int order);
// kind 0: the interpolating spline through F; 1: the one through the smoothed ordinates Fsgl. The
// approximation graph of kind 1 asks whether to draw the corridor; Cancel draws nothing.
void DrawSpline(int kind);
void DrawSplineP1(int kind);
void DrawSplineP12(int kind);
void DrawSplineI1(int kind);
void DrawSplineI12(int kind);
// set 0 the polynomial, 1 with its 1st derivative, 2 with both derivatives, 3 with its 1st integral, 4
// with both integrals; report 1 also shows the message of a successful fit.
void DrawMnk(int set, int report);
void DrawCompareFunc();
void DrawCompareDeriv(int order);  // order 1 or 2
void DrawCompareInt(int order);

// Connects every graph and spectrum item of the main window (Form1) to its command, and hands the main
// window the graphs its series, smoothing and polynomial commands end with.
void ConnectGraphCommands();

}  // namespace kurvola
