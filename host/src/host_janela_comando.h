#pragma once
// korva-host commands that open one of the library's windows on the host database.
class HostDatabase;

// Hands the session over, runs the window export (first argument ignored, modal) and
// returns the process exit code; the caller has made sure of a display, since the window
// waits for its user.
// Whatever the window left uncommitted is rolled back afterwards.
int AbreJanelaHost(HostDatabase &host, const char *Comando, const char *Exportacao);
