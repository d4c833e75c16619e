#pragma once
// A module's registrations as a constant table, run in order against the two
// registries. Generated modules use it so that their code is data, not calls.
#include "platform/soap/remotable.h"

enum class TSoapStep : quint8 {
    Interface,        // A namespace, B WSDL encoding
    SOAPAction,       // A default action
    InvokeOptions,    // Flags the options
    MethodInfo,       // A method, B external name, C return name, Flags XML options
    ParamInfo,        // A method, B parameter, C namespace attribute text, Flags XML options
    XSInfo,           // A namespace, B name, C external name
    XSClass,          // A namespace, B name, C external name
    ExternalPropName, // B property, C external name
};

// The texts are UTF-16 literals: the registries refer to them where they lie instead of
// converting and copying each one at load. Their lengths are counted when the table is
// compiled, so a load never measures a text.
struct TSoapRegStep {
    TSoapStep Step;
    quint16 LenA, LenB, LenC;
    const TTypeInfo *Info; // the interface, class, array or enumeration
    const char16_t *A;
    const char16_t *B;
    const char16_t *C;
    int Flags;

    template <size_t NA, size_t NB, size_t NC>
    constexpr TSoapRegStep(TSoapStep S, const TTypeInfo *I, const char16_t (&TA)[NA], const char16_t (&TB)[NB],
                           const char16_t (&TC)[NC], int F)
        : Step(S), LenA(quint16(NA - 1)), LenB(quint16(NB - 1)), LenC(quint16(NC - 1)), Info(I), A(TA), B(TB), C(TC),
          Flags(F)
    {
        static_assert(NA <= 0x10000 && NB <= 0x10000 && NC <= 0x10000, "a registration text longer than 65535");
    }
};

struct TSoapRegTable {
    const TSoapRegStep *Steps;
    int Count;
};

// How many registrations of each sort some tables make.
struct TSoapRegCounts {
    int Steps = 0, Types = 0, Props = 0, Methods = 0, Params = 0;
    void Add(const TSoapRegTable *Tables, int Count);
};
// Room in the registries and the log for that many more registrations.
void ReserveSoapRegistration(const TSoapRegCounts &Counts);

void RunSoapRegistration(const TSoapRegStep *Steps, int Count);
// A module's tables in their order, with room made in the registries for all of them first.
void RunSoapRegistration(const TSoapRegTable *Tables, int Count);
