#include "platform/soap/soapregistrationtable.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"

#include <string>

namespace {
// The literal itself, not a copy: it lives as long as the module that registers it.
QString Text(const char16_t *S)
{
    if (!S || !*S)
        return QString();
    return QString::fromRawData(reinterpret_cast<const QChar *>(S), qsizetype(std::char_traits<char16_t>::length(S)));
}
} // namespace

void RunSoapRegistration(const TSoapRegStep *Steps, int Count)
{
    TInvokableClassRegistry *Inv = InvRegistry();
    TRemotableTypeRegistry *Rem = RemClassRegistry();
    for (int I = 0; I < Count; ++I) {
        const TSoapRegStep &S = Steps[I];
        const auto *Intf = static_cast<const TInterfaceInfo *>(S.Info);
        switch (S.Step) {
        case TSoapStep::Interface: Inv->RegisterInterface(Intf, Text(S.A), Text(S.B), QString(), QString()); break;
        case TSoapStep::SOAPAction: Inv->RegisterDefaultSOAPAction(Intf, Text(S.A)); break;
        case TSoapStep::InvokeOptions: Inv->RegisterInvokeOptions(Intf, TIntfInvokeOptions(S.Flags)); break;
        case TSoapStep::MethodInfo: Inv->RegisterMethodInfo(Intf, Text(S.A), Text(S.B), Text(S.C), S.Flags); break;
        case TSoapStep::ParamInfo:
            Inv->RegisterParamInfo(Intf, Text(S.A), Text(S.B), QString(), Text(S.C), S.Flags);
            break;
        case TSoapStep::XSInfo: Rem->RegisterXSInfo(S.Info, Text(S.A), Text(S.B), Text(S.C)); break;
        case TSoapStep::XSClass:
            Rem->RegisterXSClass(static_cast<const TRemotableClass *>(S.Info), Text(S.A), Text(S.B), Text(S.C), false,
                                 ocDefault);
            break;
        case TSoapStep::ExternalPropName: Rem->RegisterExternalPropName(S.Info, Text(S.B), Text(S.C)); break;
        }
    }
}

void TSoapRegCounts::Add(const TSoapRegTable *Tables, int Count)
{
    for (int T = 0; T < Count; ++T)
        for (int I = 0; I < Tables[T].Count; ++I) {
            const TSoapStep Step = Tables[T].Steps[I].Step;
            ++Steps;
            Types += Step == TSoapStep::XSInfo || Step == TSoapStep::XSClass;
            Props += Step == TSoapStep::ExternalPropName;
        }
}

void ReserveSoapRegistration(const TSoapRegCounts &Counts)
{
    RemClassRegistry()->Reserve(Counts.Types, Counts.Props);
    SoapRegistrationLog().Reserve(Counts.Steps);
}

void RunSoapRegistration(const TSoapRegTable *Tables, int Count)
{
    TSoapRegCounts Counts;
    Counts.Add(Tables, Count);
    ReserveSoapRegistration(Counts);
    for (int T = 0; T < Count; ++T)
        RunSoapRegistration(Tables[T].Steps, Tables[T].Count);
}
