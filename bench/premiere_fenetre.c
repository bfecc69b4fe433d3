// premiere_fenetre <program> [arguments...]: starts the program and prints the
// milliseconds from its start to the mapping of its first window on $DISPLAY
// (without a window manager, as under Xvfb, the program's top-level windows
// are children of the root window), then ends it. Exit status 1 when the
// program ends or shows nothing within 30 s.
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double ms_depuis(const struct timespec *t0)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (t.tv_sec - t0->tv_sec) * 1e3 + (t.tv_nsec - t0->tv_nsec) / 1e6;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: premiere_fenetre <programme> [arguments...]\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "premiere_fenetre: no display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    struct timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int trouve = 0;
    while (!trouve && ms_depuis(&t0) < 30000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) {
                printf("%.1f\n", ms_depuis(&t0));
                trouve = 1;
                break;
            }
        }
        if (trouve || waitpid(pid, NULL, WNOHANG) == pid) break;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 20);
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    return trouve ? 0 : 1;
}
