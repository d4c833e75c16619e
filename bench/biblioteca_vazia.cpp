// The floor of bench_library_load: a library with the two exports a host binds first and
// nothing else, no dependencies, no start-up.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void DBSync(std::int32_t, void *, std::int32_t) {}
extern "C" __attribute__((visibility("default"))) void ex_titulo_pagar(std::int32_t, bool) {}
