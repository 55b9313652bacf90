// Binwise: the program entry. Creates the three windows in their fixed order and runs
// the event loop until the browser window closes.
#include <windows.h>

#include "forms/application.h"
#include "windows/BW32.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    bw::Application.Initialize();
    bw::Application.CreateForm(BW1);  // the first form: the main window
    bw::Application.CreateForm(hab);  // hidden until the vertical label is clicked
    bw::Application.CreateForm(hp);   // hidden until the Hints button is clicked
    bw::Application.Run();
    return 0;
}
