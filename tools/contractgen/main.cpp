// korva_contractgen DESCRIPTION OUTDIR BASENAME
// Turns one service-contract description into BASENAME.h and BASENAME.cpp.
// korva_contractgen --counts DESCRIPTION
// Prints what the description declares and registers, by kind, to hold against the
// service's own figures.
#include "contract.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

QString Counts(const Contract &C)
{
    QStringList Out;
    Out << QStringLiteral("module %1").arg(C.Module);
    int Intf = 0, Action = 0, Options = 0, Methods = 0, Params = 0;
    for (const InterfaceDecl &I : C.Interfaces) {
        Out << QStringLiteral("interface %1 operations %2").arg(I.Name).arg(I.Ops.size());
        for (const Operation &Op : I.Ops)
            Out << QStringLiteral("operation %1.%2 parameters %3").arg(I.Name, Op.Name).arg(Op.Params.size());
        ++Intf;
        Action += I.HasSoapAction;
        Options += !I.Options.isEmpty();
        if (!I.MethodInfo)
            continue;
        for (const Operation &Op : I.Ops) {
            if (!Op.MethodInfo)
                continue;
            ++Methods;
            for (const Param &P : Op.Params)
                Params += P.Reg.Present;
            Params += Op.ResultReg.Present;
        }
    }
    int Elements = 0, Props = 0, Specified = 0, Nillable = 0, Reference = 0, Unqualified = 0, Items = 0;
    for (const ClassDecl &X : C.Classes) {
        Elements += !X.Element.isEmpty();
        for (const Property &P : X.Props) {
            ++Props;
            Specified += (P.Flags & 1) != 0;
            Nillable += (P.Flags & 4) != 0;
            Unqualified += (P.Flags & 8) != 0;
            Reference += (P.Flags & 128) != 0;
            Items += !P.ItemName.isEmpty();
        }
    }
    Out << QStringLiteral("classes %1 elements %2 arrays %3 enumerations %4")
               .arg(C.Classes.size())
               .arg(Elements)
               .arg(C.Arrays.size())
               .arg(C.Enums.size());
    Out << QStringLiteral("properties %1 specified %2 always-written %3 nillable %4 reference %5 unqualified %6")
               .arg(Props)
               .arg(Specified)
               .arg(Props - Specified)
               .arg(Nillable)
               .arg(Reference)
               .arg(Unqualified);
    const int XSInfo = int(C.Arrays.size() + C.Enums.size()), XSClass = int(C.Classes.size()) + Elements;
    Out << QStringLiteral("registrations %1: interface %2 soapaction %3 options %4 method %5 param %6 xsinfo %7 "
                          "xsclass %8 itemname %9")
               .arg(Intf + Action + Options + Methods + Params + XSInfo + XSClass + Items)
               .arg(Intf)
               .arg(Action)
               .arg(Options)
               .arg(Methods)
               .arg(Params)
               .arg(XSInfo)
               .arg(XSClass)
               .arg(Items);
    return Out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    const QStringList Args = App.arguments();
    const bool CountsOnly = Args.size() == 3 && Args[1] == QLatin1String("--counts");
    if (Args.size() != 4 && !CountsOnly) {
        std::fprintf(stderr, "usage: korva_contractgen DESCRIPTION OUTDIR BASENAME | --counts DESCRIPTION\n");
        return 2;
    }
    try {
        Contract C = ParseContract(Args[CountsOnly ? 2 : 1]);
        CheckContract(C);
        if (CountsOnly)
            std::fputs(qPrintable(Counts(C)), stdout);
        else
            WriteContract(C, Args[2], Args[3]);
    } catch (const QString &Why) {
        std::fprintf(stderr, "%s\n", qPrintable(Why));
        return 1;
    }
    return 0;
}
