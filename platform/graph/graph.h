// The DOS graphics library of the programs: video modes and pages, text windows and text output, and
// the 16-colour drawing primitives, on the process's virtual PC (pc::machine()). The names begin with an
// underscore as the programs call them, so they live in this namespace:
//
//     using namespace graph;   // or: using graph::_setcolor; ...
//     _setvideomoderows(_ERESCOLOR, 43);
//     _setcolor(14);
//     _rectangle(_GFILLINTERIOR, 10, 10, 100, 50);
//
// Colours, positions and styles are the process's own; the memory drawn on, the mode and the pages are
// the machine's. Drawing goes to the active page, the front ends show the visual page. Graphics calls
// made in text mode draw nothing.
#pragma once

#include <cstdint>

namespace graph {

// Video modes.
inline constexpr short _DEFAULTMODE = -1;    // the mode found when the program started
inline constexpr short _TEXTC80 = 3;         // 80 x 25 colour text
inline constexpr short _ERESCOLOR = 16;      // 640 x 350, 16 colours (EGA)
inline constexpr short _VRES16COLOR = 18;    // 640 x 480, 16 colours (VGA)
inline constexpr short _MAXTEXTROWS = -1;    // for _setvideomoderows: as many rows as the mode can show

// _rectangle and _ellipse.
inline constexpr short _GBORDER = 3;
inline constexpr short _GFILLINTERIOR = 2;

// _putimage actions.
inline constexpr short _GOR = 0;
inline constexpr short _GAND = 1;
inline constexpr short _GPRESET = 2;
inline constexpr short _GPSET = 3;
inline constexpr short _GXOR = 4;

// _clearscreen areas.
inline constexpr short _GCLEARSCREEN = 0;
inline constexpr short _GVIEWPORT = 1;  // the whole screen: there are no viewports
inline constexpr short _GWINDOW = 2;    // the text window

// _wrapon.
inline constexpr short _GWRAPOFF = 0;
inline constexpr short _GWRAPON = 1;

struct rccoord {
    short row;
    short col;
};

struct xycoord {
    short xcoord;
    short ycoord;
};

// Modes. Both give the number of text rows, or 0 when the mode (or that row count) is missing; then
// nothing changes. A mode set clears the screen and resets colours, positions, styles and the text window.
// Rows: text 25; 640 x 350: 25 (8 x 14 font) or 43 (8 x 8); 640 x 480: 30 (8 x 16) or 60 (8 x 8).
short _setvideomode(short mode);
short _setvideomoderows(short mode, short rows);
// Pages: the previous page, or -1 (and no change) for a page the mode lacks (text 8, 640 x 350 two,
// 640 x 480 one).
short _setactivepage(short page);
short _setvisualpage(short page);
short _getactivepage();
short _getvisualpage();

// Text output, in the text window (rows and columns 1-based, relative to the window). In text mode it
// writes characters with the current attribute into the active page; in graphics modes it draws opaque
// 8-dot cells (text colour on colour 0) of the BIOS graphics font (int 43h, height at 0040:0085), the rows
// placed by that height. '\n' starts the next row; writing the window's last column goes on at the next
// row (with wrap on) and writing its last cell scrolls the window up.
rccoord _settextposition(short row, short col);  // gives the previous position
rccoord _gettextposition();
void _settextwindow(short row1, short col1, short row2, short col2);
void _outtext(const char* text);
short _wrapon(short option);                      // gives the previous option
short _settextcolor(short colour);                // 0 to 15, 16 to 31 blink in text mode; gives the previous
short _gettextcolor();
// Background of text-mode output, 0 to 15 (graphics text keeps colour 0 behind its glyphs); gives the
// previous one.
long _setbkcolor(long colour);
long _getbkcolor();
// Clears the screen or the text window of the active page: blanks in the current attribute (text), colour
// 0 (graphics); the text position goes to the window's top left.
void _clearscreen(short area);

// Drawing in the current colour on the active page; everything is clipped to the screen.
short _setcolor(short colour);  // gives the previous colour
short _getcolor();
short _setpixel(short x, short y);  // the pixel's previous colour, or -1 off screen
short _getpixel(short x, short y);  // -1 off screen
xycoord _moveto(short x, short y);  // gives the previous position
xycoord _getcurrentposition();
// A line from the current position to (x, y), both ends drawn, through the line style (bit 15 for the
// first pixel); the position moves to (x, y).
short _lineto(short x, short y);
void _setlinestyle(unsigned short mask);
unsigned short _getlinestyle();
// Border (through the line style) or interior (through the fill mask); corners in any order.
short _rectangle(short control, short x1, short y1, short x2, short y2);
// The ellipse inside the bounding rectangle; border or interior as for _rectangle.
short _ellipse(short control, short x1, short y1, short x2, short y2);
// Fills the 4-connected area around (x, y) that is bounded by the boundary colour and the screen's edges,
// through the fill mask. 0 (nothing drawn) when (x, y) is off screen or of the boundary colour.
short _floodfill(short x, short y, short boundary);
// Fill mask: 8 bytes, one per pixel row of an 8 x 8 cell aligned to the screen, bit 7 leftmost; 1 bits
// take the colour, 0 bits are left as they are. A null mask is solid (the start-up mask).
void _setfillmask(const unsigned char* mask);
// Copies the mask into the 8 bytes given and returns them, or returns null for the solid mask.
unsigned char* _getfillmask(unsigned char* mask);

// Images. _imagesize gives the bytes _getimage needs for the rectangle (corners in any order); the saved
// image keeps the whole rectangle, also where it lies off screen, so that putting it back at the same
// place restores exactly what was on screen. _putimage places the image's top left at (x, y), clipped,
// combining each pixel with the screen by the action (_GPSET, _GPRESET, _GAND, _GOR, _GXOR).
long _imagesize(short x1, short y1, short x2, short y2);
void _getimage(short x1, short y1, short x2, short y2, void* image);
void _putimage(short x, short y, const void* image, short action);

// Tests: back to the state of a freshly started program (the next call takes the machine's mode as the
// start-up mode again).
void reset_library();

}  // namespace graph
