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
