#pragma once
// korva-host cheques: the library's cheque printing window on the host database.
class HostDatabase;

// Opens the window modally (a display is needed: the window waits for its user) and
// returns the process exit code.
int AbreChequesHost(HostDatabase &host);
