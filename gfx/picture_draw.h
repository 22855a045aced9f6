// Putting a decoded picture onto a drawing context.
#pragma once

#include "gfx/picture.h"
#include "platform/dc.h"

// Draws the whole picture with its top-left pixel at (x, y), limited by the context's clip
// box. A picture without an alpha plane replaces what is there; one with an alpha plane is
// blended over what the surface holds now. Only rows whose pixels really changed are reported
// (NoteChanged), so drawing the same pixels again reports nothing.
void DrawPicture(const CDC& dc, const CPicture& pic, int x, int y);
