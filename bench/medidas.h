#pragma once
// What every benchmark reports beside its rate.
#include <sys/resource.h>

// Peak resident memory of this process so far, in KiB.
inline long PicoMemoriaKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

#include <unistd.h>
#include <cstdio>

// Resident memory of this process now, in KiB: held per row is the difference it makes.
inline long MemoriaAtualKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#include <sqlite3.h>
#include <cstdint>

// Steps a raw statement to its end touching every value's bytes, as the fastest reader of
// the same rows would; returns the rows and adds the bytes seen.
inline std::int64_t PassaLinhasBrutas(sqlite3_stmt *st, std::int64_t &bytes)
{
    std::int64_t rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c);
        ++rows;
    }
    return rows;
}
