#pragma once
// The functions libkorvafin.so exports to its host, bound by name with dlsym.
//
// Calling convention: x86-64 Linux has one (the System V AMD64 ABI); every export uses
// it, takes its arguments in declaration order and returns nothing. A Boolean is one
// byte (C++ bool).
//
// "By reference": an argument documented so is the address of the host's variable that
// holds the object (TF_Processar_Retorno **, TQuery **, ...), not the object itself;
// the library reads the object through that address and never frees it.
//
// Exceptions: no export catches one. Whatever the called operation raises (an
// Exception of platform/exceptions.h, EAbort included for a run that showed its
// message and was cancelled) leaves the export and reaches the host, which shares the
// C++ runtime with the library.
//
// DBSync must be the host's first call, LibExit its last before dlclose.
#include <cstdint>

class SqlConnection;

// Exported by exact name whatever the library's default symbol visibility.
#define KORVAFIN_EXPORT extern "C" __attribute__((visibility("default")))

// Hands the host's database session over. Of the three arguments only the second, the
// host's open connection, is used; the library adopts it without logging in and reads
// (and deletes, uncommitted) the host's "*BDE*" rows of korva.korva_session.
KORVAFIN_EXPORT void DBSync(std::int32_t Ignorado1, SqlConnection *Handle, std::int32_t Ignorado2);
// Frees the library's global windows and its data module.
KORVAFIN_EXPORT void LibExit();

// The accounts-payable window. The first argument is ignored; Modal shows it modally
// (then freed when it closes) or leaves it open.
KORVAFIN_EXPORT void ex_titulo_pagar(std::int32_t Ignorado, bool Modal);
// The bank list, opened as the window exports open theirs (for the host's own use: in the
// system the payment-method window opens it).
KORVAFIN_EXPORT void ex_banco(std::int32_t Ignorado, bool Modal);

// Function types for dlsym.
using TExTituloPagar = void (*)(std::int32_t, bool);
using TDBSync = void (*)(std::int32_t, SqlConnection *, std::int32_t);
using TLibExit = void (*)();

// Remittance generators and return readers, one per entry of the bank registry
// (korvafin/bancos.inc). A generator takes the batch window by reference (the address of
// the host's variable that holds it) and the confirmation window as the object itself; a
// reader takes the return window by reference.
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TF_Processar_Retorno;
#define KORVA_REMESSA(key, exportacao, ...)                                                                            \
    KORVAFIN_EXPORT void exportacao(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
#define KORVA_RETORNO(key, exportacao, ...) KORVAFIN_EXPORT void exportacao(TF_Processar_Retorno **F);
#include "korvafin/bancos.inc"

using TExportaRemessa = void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);
using TExportaRetorno = void (*)(TF_Processar_Retorno **);

// Printed documents of outgoing invoices. The boleto exports take the host's boleto query
// and its matrix printer, the duplicata exports the host's invoice window, all by
// reference.
class TDataSet;
class TRDprint;
class TF_Nota_Faturada;
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(TDataSet **Boletos, TRDprint **Impressora);
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_bradesco(TDataSet **Boletos, TRDprint **Impressora);
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_credinosp(TDataSet **Boletos, TRDprint **Impressora);
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_real(TDataSet **Boletos, TRDprint **Impressora);
KORVAFIN_EXPORT void ex_impressao_boleto_mirandol(TDataSet **Boletos, TRDprint **Impressora);
KORVAFIN_EXPORT void ex_impressao_duplicata_kastelmor(TF_Nota_Faturada **F);
KORVAFIN_EXPORT void ex_impressao_duplicata_telvora(TF_Nota_Faturada **F);

using TExportaBoletos = void (*)(TDataSet **, TRDprint **);
using TExportaDuplicatas = void (*)(TF_Nota_Faturada **);
