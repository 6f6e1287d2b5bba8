#include "recorder/ui/PellowApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) { return CPellowApp().Run(); }
