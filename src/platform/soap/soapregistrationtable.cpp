#include "platform/soap/soapregistrationtable.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"

namespace {
// The literal itself, not a copy: it lives as long as the module that registers it.
QStringView View(const char16_t *S, quint16 Length)
{
    return Length ? QStringView(S, Length) : QStringView();
}

// A step's kind is the kind of its call in the log.
static_assert(int(TSoapStep::Interface) == int(TSoapRegistrationKind::Interface) &&
              int(TSoapStep::SOAPAction) == int(TSoapRegistrationKind::SOAPAction) &&
              int(TSoapStep::InvokeOptions) == int(TSoapRegistrationKind::InvokeOptions) &&
              int(TSoapStep::MethodInfo) == int(TSoapRegistrationKind::MethodInfo) &&
              int(TSoapStep::ParamInfo) == int(TSoapRegistrationKind::ParamInfo) &&
              int(TSoapStep::XSInfo) == int(TSoapRegistrationKind::XSInfo) &&
              int(TSoapStep::XSClass) == int(TSoapRegistrationKind::XSClass) &&
              int(TSoapStep::ExternalPropName) == int(TSoapRegistrationKind::ExternalPropName));
} // namespace

// The steps make the registries' own calls, with the table's texts viewed where they lie,
// and the whole table is registered and logged under the three locks at once (taken in
// the order every other path takes them: interfaces, types, log).
void RunSoapRegistration(const TSoapRegStep *Steps, int Count)
{
    TInvokableClassRegistry &Inv = *InvRegistry();
    TRemotableTypeRegistry &Rem = *RemClassRegistry();
    TSoapRegistrationLog &Log = SoapRegistrationLog();
    QMutexLocker InvLock(&Inv.FLock);
    QMutexLocker RemLock(&Rem.FLock);
    QMutexLocker LogLock(&Log.FLock);
    for (int I = 0; I < Count; ++I) {
        const TSoapRegStep &S = Steps[I];
        const auto *Intf = static_cast<const TInterfaceInfo *>(S.Info);
        const QStringView A = View(S.A, S.LenA), B = View(S.B, S.LenB), C = View(S.C, S.LenC);
        QStringView Name = A, Owner;
        bool Accepted = false;
        switch (S.Step) {
        case TSoapStep::Interface:
            Accepted = Inv.AddInterface(Intf, TSoapTexts::Text(A), TSoapTexts::Text(B), QString(), QString());
            break;
        case TSoapStep::SOAPAction: Accepted = Inv.AddSOAPAction(Intf, TSoapTexts::Text(A)); break;
        case TSoapStep::InvokeOptions:
            Accepted = Inv.AddInvokeOptions(Intf, TIntfInvokeOptions(S.Flags));
            Name = Log.FTexts.Keep(QString::number(TIntfInvokeOptions(S.Flags)));
            break;
        case TSoapStep::MethodInfo: Accepted = Inv.AddMethod(Intf, A, B, C, S.Flags); break;
        case TSoapStep::ParamInfo:
            Accepted = Inv.AddParam(Intf, A, B, QStringView(), C, S.Flags);
            Name = B;
            Owner = A;
            break;
        case TSoapStep::XSInfo:
        case TSoapStep::XSClass:
            // A type registered without a name goes by its own.
            Name = B.isEmpty() ? Rem.FTexts.Keep(QString::fromUtf8(S.Info->Name)) : B;
            Accepted = Rem.AddType(S.Info, A, Name, C, false, ocDefault, Log.FModule);
            break;
        case TSoapStep::ExternalPropName:
            Accepted = Rem.AddProp(S.Info, B, C);
            Name = B;
            break;
        }
        Log.Append(TSoapRegistrationKind(S.Step), S.Info->Name, Name, Accepted, Owner);
    }
}

void TSoapRegCounts::Add(const TSoapRegTable *Tables, int Count)
{
    int Kinds[int(TSoapStep::ExternalPropName) + 1] = {};
    for (int T = 0; T < Count; ++T)
        for (int I = 0; I < Tables[T].Count; ++I)
            ++Kinds[int(Tables[T].Steps[I].Step)];
    auto Of = [&Kinds](TSoapStep Step) { return Kinds[int(Step)]; };
    for (const int N : Kinds)
        Steps += N;
    Types += Of(TSoapStep::XSInfo) + Of(TSoapStep::XSClass);
    Props += Of(TSoapStep::ExternalPropName);
    Methods += Of(TSoapStep::MethodInfo);
    Params += Of(TSoapStep::ParamInfo);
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
