#include "platform/soap/soapregistrationtable.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"

namespace {
QString Text(const char *S)
{
    return S && *S ? QString::fromUtf8(S) : QString();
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
