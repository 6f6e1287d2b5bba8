// Resource scripts read this file too.
#pragma once

#include "assets/ArtIds.h"

#define IDD_PLAYER 100

#define IDC_PLAY IDOK  // So that Enter plays and pauses.
#define IDC_POSITION 1001
#define IDC_TIME 1002
#define IDC_DESCRIPTION 1003
#define IDC_NOTICE 1004
