// korva_contractgen DESCRIPTION OUTDIR BASENAME
// Turns one service-contract description into BASENAME.h and BASENAME.cpp, and
// BASENAME_destrutores.cpp, the test programs' check of its owning destructors.
// korva_contractgen --counts DESCRIPTION
// Prints what the description declares and registers, by kind, to hold against the
// service's own figures.
#include "contract.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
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
        int Declared = 0, Registered = 0;
        for (const Operation &Op : I.Ops) {
            Out << QStringLiteral("operation %1.%2 parameters %3").arg(I.Name, Op.Name).arg(Op.Params.size());
            Declared += int(Op.Params.size());
            for (const Param &P : Op.Params)
                Registered += P.Reg.Present;
        }
        Out << QStringLiteral("interface %1 parameters %2 registered %3").arg(I.Name).arg(Declared).arg(Registered);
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
    Out << QStringLiteral("texts %1").arg(C.Texts.size());
    Out << QStringLiteral("properties %1 specified %2 always-written %3 nillable %4 reference %5 unqualified %6")
               .arg(Props)
               .arg(Specified)
               .arg(Props - Specified)
               .arg(Nillable)
               .arg(Reference)
               .arg(Unqualified);
    Out << QStringLiteral("always-written properties %1").arg(Props - Specified);
    int Values = 0;
    for (const EnumDecl &E : C.Enums)
        Values += int(E.Values.size());
    Out << QStringLiteral("enumeration values %1").arg(Values);
    // Per routine, what it registers by kind, and its first and last registration.
    QHash<QString, const ClassDecl *> ClassOf, ElementOf;
    for (const ClassDecl &X : C.Classes) {
        ClassOf.insert(X.Name, &X);
        if (!X.Element.isEmpty())
            ElementOf.insert(X.Element, &X);
    }
    QSet<QString> Arrays, Enums, Texts;
    for (const ArrayDecl &A : C.Arrays)
        Arrays.insert(A.Name);
    for (const EnumDecl &E : C.Enums)
        Enums.insert(E.Name);
    for (const TextDecl &T : C.Texts)
        Texts.insert(T.Name);
    auto Label = [&](const QString &E) {
        if (Enums.contains(E))
            return QStringLiteral("enumeration ") + E;
        if (Texts.contains(E))
            return QStringLiteral("text ") + E;
        if (ElementOf.contains(E) && !ClassOf.contains(E))
            return QStringLiteral("element class ") + E;
        return E;
    };
    for (const Routine &R : C.Routines) {
        int A = 0, En = 0, Tx = 0, Cl = 0, El = 0, It = 0;
        for (const QString &E : R.Entries) {
            if (const ClassDecl *X = ClassOf.value(E)) {
                ++Cl;
                for (const Property &P : X->Props)
                    It += !P.ItemName.isEmpty();
            } else if (ElementOf.contains(E))
                ++El;
            else if (Arrays.contains(E))
                ++A;
            else if (Enums.contains(E))
                ++En;
            else if (Texts.contains(E))
                ++Tx;
        }
        Out << QStringLiteral("routine %1 arrays %2 enumerations %3 classes %4 elements %5 itemnames %6 calls %7")
                   .arg(R.Name)
                   .arg(A)
                   .arg(En)
                   .arg(Cl)
                   .arg(El)
                   .arg(It)
                   .arg(A + En + Tx + Cl + El + It);
        if (!R.Entries.isEmpty())
            Out << QStringLiteral("routine %1 first %2 last %3")
                       .arg(R.Name, Label(R.Entries.first()), Label(R.Entries.last()));
    }
    const int XSInfo = int(C.Arrays.size() + C.Enums.size() + C.Texts.size()),
              XSClass = int(C.Classes.size()) + Elements;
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
