// korva_contractgen DESCRIPTION OUTDIR BASENAME
// Turns one service-contract description into BASENAME.h and BASENAME.cpp.
#include "contract.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 4) {
        std::fprintf(stderr, "usage: korva_contractgen DESCRIPTION OUTDIR BASENAME\n");
        return 2;
    }
    try {
        Contract C = ParseContract(Args[1]);
        CheckContract(C);
        WriteContract(C, Args[2], Args[3]);
    } catch (const QString &Why) {
        std::fprintf(stderr, "%s\n", qPrintable(Why));
        return 1;
    }
    return 0;
}
