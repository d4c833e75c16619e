#pragma once
// What carga_host reports to bench_library_load through its pipe for one load.
struct TCargaHost {
    double Seconds = -1;    // dlopen to the exports bound
    double CpuSeconds = 0;  // the process's processor time over the same span
    double Faults = 0;      // page faults over it
    double ResidentKb = 0;  // growth of resident memory over it
    double PeakKb = 0;      // the process's resident peak at the end
    double WindowsMade = 0; // 1 when the library's first global window exists after the load
};
