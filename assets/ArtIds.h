// The resource ids of the pictures in this folder. Resource scripts read this file too.
#pragma once

// In both programs.
#define IDI_APP 128
#define IDI_MOVIE_RIGHT_CLICK 148  // These three are drawn into movies: 32 x 32, no partial transparency.
#define IDI_MOVIE_LEFT_CLICK 149
#define IDI_MOVIE_CURSOR 150

// Marks that are drawn at the system's icon size and fill only a part of it. Places are given for 32 x 32.
#define IDI_TAB_LEFT 131         // The top left 20 x 17.
#define IDI_TAB_RIGHT 132        // The top left 20 x 17.
#define IDI_TIP 137              // The top left 16 x 16.
#define IDI_POSITION 145         // Points up at (6, 0).
#define IDI_SELECTION_START 146  // Stands on (15, 22).
#define IDI_SELECTION_END 147    // Stands on (15, 22).
#define IDI_HANDLE 157           // Centred on (3, 3).

// Button faces: the middle 16 x 16 of 32 x 32.
#define IDI_PLAY 151
#define IDI_PAUSE 154
#define IDI_PICK_WINDOW 186

#define IDI_TRAY_PAUSED 138
#define IDI_NOTICE 182
#define IDI_NEW_VERSION 183

#define IDCUR_HAND 143
#define IDCUR_PREVIEW 159

#define IDB_OBJECT_TYPES 163  // Zoom, image, annotation, mosaic: 16 x 16 each, on pure green.
