#include "platform/soap/soapregistrationtable.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"

namespace {
// The literal itself, not a copy: it lives as long as the module that registers it.
QString Text(const char16_t *S, quint16 Length)
{
    return Length ? QString::fromRawData(reinterpret_cast<const QChar *>(S), Length) : QString();
}
QString TextA(const TSoapRegStep &S)
{
    return Text(S.A, S.LenA);
}
QString TextB(const TSoapRegStep &S)
{
    return Text(S.B, S.LenB);
}
QString TextC(const TSoapRegStep &S)
{
    return Text(S.C, S.LenC);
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
        case TSoapStep::Interface: Inv->RegisterInterface(Intf, TextA(S), TextB(S), QString(), QString()); break;
        case TSoapStep::SOAPAction: Inv->RegisterDefaultSOAPAction(Intf, TextA(S)); break;
        case TSoapStep::InvokeOptions: Inv->RegisterInvokeOptions(Intf, TIntfInvokeOptions(S.Flags)); break;
        case TSoapStep::MethodInfo: Inv->RegisterMethodInfo(Intf, TextA(S), TextB(S), TextC(S), S.Flags); break;
        case TSoapStep::ParamInfo:
            Inv->RegisterParamInfo(Intf, TextA(S), TextB(S), QString(), TextC(S), S.Flags);
            break;
        case TSoapStep::XSInfo: Rem->RegisterXSInfo(S.Info, TextA(S), TextB(S), TextC(S)); break;
        case TSoapStep::XSClass:
            Rem->RegisterXSClass(static_cast<const TRemotableClass *>(S.Info), TextA(S), TextB(S), TextC(S), false,
                                 ocDefault);
            break;
        case TSoapStep::ExternalPropName: Rem->RegisterExternalPropName(S.Info, TextB(S), TextC(S)); break;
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
            Methods += Step == TSoapStep::MethodInfo;
            Params += Step == TSoapStep::ParamInfo;
        }
}

void ReserveSoapRegistration(const TSoapRegCounts &Counts)
{
    RemClassRegistry()->Reserve(Counts.Types, Counts.Props);
    InvRegistry()->Reserve(Counts.Methods, Counts.Params);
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
