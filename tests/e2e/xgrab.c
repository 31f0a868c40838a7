/* Holds an active pointer grab on the root window until killed, so that Wine's pointer warps
 * fail and the cursor lives only inside Wine (clicks then land exactly where they are sent). */
#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    int status = GrabNotViewable;
    for (int attempt = 0; attempt < 50; ++attempt) {
        status = XGrabPointer(display, root, False, events, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (status == GrabSuccess) break;
        usleep(100000);
    }
    if (status != GrabSuccess) {
        fprintf(stderr, "grab failed: %d\n", status);
        return 1;
    }
    XSync(display, False);
    printf("grabbed\n");
    fflush(stdout);
    for (;;) pause();
}
