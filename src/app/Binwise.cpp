// Binwise: the program entry. Creates the three windows in their fixed order and runs
// the event loop until the browser window closes.
#include <windows.h>

#include "forms/application.h"
#include "windows/BW32.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    // Errors inside the loop end their handler and are shown there; one that escapes
    // start-up (a window that cannot be made) is shown, and the program ends with a code
    // that says so, never through the runtime's abort.
    try {
        bw::Application.Initialize();
        bw::Application.CreateForm(BW1);  // the first form: the main window
        bw::Application.CreateForm(hab);  // hidden until the vertical label is clicked
        bw::Application.CreateForm(hp);   // hidden until the Hints button is clicked
        bw::Application.Run();
    } catch (...) {
        return bw::Application.StartFailed(std::current_exception());
    }
    return 0;
}
