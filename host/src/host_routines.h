#pragma once
// The host database's stored routines, written in C++ for the embedded database.
#include "platform/data/sqlite/oracle_sqlite.h"

// Registers every routine of the host that the library's statements call. Later areas
// add theirs beside these (RegisterHostRoutines is the one place the host fills the registry).
void RegisterHostRoutines(OracleRoutines &routines);
// The payable-title package and its neighbours (host_routines_titulo_pagar.cpp).
void RegisterTituloPagarRoutines(OracleRoutines &routines);
// Occurrence rights and the receipts' texts (host_routines_recibos.cpp).
void RegisterRecibosRoutines(OracleRoutines &routines);
// The routines behind a title's cost lines (host_routines_custo.cpp).
void RegisterCustoTituloRoutines(OracleRoutines &routines);

// Refuses a call of Rotina with fewer than Min or more than Max arguments, as Oracle
// does (PLS-00306, the routine named).
void ExpectRoutineArgs(const char *Rotina, const QVector<QVariant> &Args, int Min, int Max);
inline void ExpectRoutineArgs(const char *Rotina, const QVector<QVariant> &Args, int Quantos)
{
    ExpectRoutineArgs(Rotina, Args, Quantos, Quantos);
}

// Package state of KORVA.PKG_KORVA: the session's company.
inline const char *const kSessionCompanyVariable = "KORVA.PKG_KORVA.EMPRESA";
