#include "host_cheques_comando.h"

#include "host_database.h"
#include "host_saida.h"
#include "korva_library.h"
#include "platform/data/sqlconnection.h"
#include "platform/exceptions.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>

int AbreChequesHost(HostDatabase &host)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "korva-host cheques: the cheque window needs a display (DISPLAY or WAYLAND_DISPLAY)\n");
        return 2;
    }
    host.WriteHandOver();
    KorvaLibrary lib;
    lib.DBSync(host.Session().get());
    int codigo = 0;
    try {
        lib.Function<void (*)(std::int32_t, bool)>("ex_impressao_cheque_drobana")(0, true);
    } catch (const EAbort &) {
        codigo = 1;
    } catch (const Exception &e) {
        std::fprintf(stderr, "korva-host cheques: %s\n", e.what());
        codigo = 1;
    }
    lib.LibExit();
    // The window commits the numbers of the cheques the printer took; nothing else stays.
    host.Session()->Rollback();
    return codigo;
}
