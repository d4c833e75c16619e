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
#include <cstdlib>
#include <ctime>

// Page faults of this process so far (first touches of pages among them).
inline long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Processor time of this process so far, in seconds.
inline double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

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

// Steps a raw statement to its end reading every value in its stored type, as the fastest
// reader of the same rows would (a number is never turned into text); returns the rows and
// adds the bytes seen: 8 for a number, a text's or blob's own length.
inline std::int64_t PassaLinhasBrutas(sqlite3_stmt *st, std::int64_t &bytes)
{
    std::int64_t rows = 0;
    std::int64_t soma = 0;
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(st, c);
                bytes += 8;
                break;
            case SQLITE_FLOAT:
                soma += static_cast<std::int64_t>(sqlite3_column_double(st, c));
                bytes += 8;
                break;
            case SQLITE_TEXT:
                if (const int n = sqlite3_column_bytes(st, c)) {
                    soma += sqlite3_column_text(st, c)[n - 1];
                    bytes += n;
                }
                break;
            case SQLITE_BLOB: bytes += sqlite3_column_bytes(st, c); break;
            default: break;
            }
        }
        ++rows;
    }
    // The values were read, not only counted.
    asm volatile("" : : "r"(soma) : "memory");
    return rows;
}

#include <cstring>

// Starts the peak of resident memory (VmHWM) over from what is resident now, so a run's
// peak is its own and not that of an earlier, larger one.
inline void RecomecaPicoMemoria()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// VmHWM: the peak of resident memory since the process started or since the last
// RecomecaPicoMemoria, in KiB.
inline long PicoDesdeRecomecoKb()
{
    long kb = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kb = std::strtol(line + 6, nullptr, 10);
                break;
            }
        std::fclose(f);
    }
    return kb;
}

#include <QString>

// Whether the database has this table or view, as the dialect asks when it rewrites a
// statement for a raw handle.
inline bool TabelaExiste(sqlite3 *db, const QString &name)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                       -1, &s, nullptr);
    const QByteArray u = name.toUtf8();
    sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

#include <malloc.h>

// Bytes of the heap in use now, mapped blocks included: what a data set holds is the
// difference it makes, free of the pages an earlier, larger run left resident.
inline long long HeapEmUsoBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks) + static_cast<long long>(m.hblkhd);
}

#include <algorithm>
#include <vector>

// The median of a bench's rounds.
inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
